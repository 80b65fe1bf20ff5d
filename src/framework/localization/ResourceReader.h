// Reads packed resources (such as "BinConfigs/Locales") by their path below the resources root.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace precinct::framework {

// A resource that is missing or cannot be read; the message names its path.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IResourceReader {
public:
    virtual ~IResourceReader() = default;
    // The resource's bytes; throws ResourceError.
    virtual std::string ReadBytes(std::string_view path) const = 0;
};

// Resources as files below a folder (the build's resources/ folder).
class FileResourceReader final : public IResourceReader {
public:
    explicit FileResourceReader(std::filesystem::path root) : _root(std::move(root)) {}
    std::string ReadBytes(std::string_view path) const override;

private:
    std::filesystem::path _root;
};

}  // namespace precinct::framework
