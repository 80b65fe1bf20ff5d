// The packed resources the game reads at run time (configuration and locale bundles, window
// templates, scenes, pictures), addressed by '/'-separated paths relative to one root
// directory ("BinConfigs/config"), and where that root is found.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace precinct::platform {

// A resource path that is refused, a resource that is missing or unreadable, or no root.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourceRoot {
public:
    // directory must exist (ResourceError otherwise).
    explicit ResourceRoot(std::filesystem::path directory);

    const std::filesystem::path& Directory() const { return _directory; }

    // Every call checks its path first: an empty or absolute path, or one with a ".." part or a
    // NUL character, could reach outside the root and is refused with a ResourceError.
    // The file is read as it is; a missing one is a ResourceError naming the path and the root.
    std::vector<std::uint8_t> ReadBytes(std::string_view path) const;
    std::string ReadText(std::string_view path) const;
    // None when no such file exists; a file that exists but cannot be read is still an error.
    std::optional<std::vector<std::uint8_t>> TryReadBytes(std::string_view path) const;
    std::optional<std::string> TryReadText(std::string_view path) const;
    // True for a file (directories are not resources).
    bool Exists(std::string_view path) const;
    // The file that a path names.
    std::filesystem::path FileOf(std::string_view path) const;

private:
    std::filesystem::path _directory;
};

// The build packs resources into build/<preset>/resources and the game is
// build/<preset>/src/app/precinct: for that layout, <executable's folder>/../../resources.
// ResourceError listing where it looked when that folder does not exist.
std::filesystem::path ResourcesBesideBuild(const std::filesystem::path& executable);

// explicitDirectory when given (ResourceError when it does not exist), else
// ResourcesBesideBuild(executable).
std::filesystem::path FindResourceDirectory(const std::optional<std::filesystem::path>& explicitDirectory,
                                            const std::filesystem::path& executable);

// The running program's file (from /proc/self/exe), for FindResourceDirectory.
std::filesystem::path CurrentExecutable();

}  // namespace precinct::platform
