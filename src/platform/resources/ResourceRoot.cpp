/*
 * Turns '/'-separated resource paths into files under one root directory and reads them whole.
 * Reads and existence checks go through FileOf, which refuses unacceptable paths before the disk
 * is touched. The Try readers pass the checked file to ReadWhole, and the throwing readers wrap
 * them with Require, so absence becomes an error only there. The free functions at the end choose
 * the root directory to construct from.
 */
#include "platform/resources/ResourceRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace precinct::platform {

namespace {

// A path as it can stand in a message: quoted, control characters escaped.
std::string Quoted(std::string_view path) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : path) {
        // The unsigned cast keeps bytes from 0x80 up, such as UTF-8 text, out of the control
        // range, where a signed char would be negative. A newline becomes \x0a and a quote \x22.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '"' || c == '\\') {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        } else {
            text += c;
        }
    }
    return text + "\"";
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Reads a whole file into a string or a byte vector; none when there is no such file.
template <typename Container>
std::optional<Container> ReadWhole(const std::filesystem::path& file, std::string_view path) {
    auto fail = [&](int error) {
        return ResourceError("resource " + std::string(path) + " cannot be read from " + file.string() + ": " +
                             std::strerror(error));
    };
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a middle part of the path is a file, so the resource is just as absent as
        // with ENOENT. Other errors, such as denied permission, throw.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw fail(errno);
    }
    // Closes the descriptor on every way out from here, including the throws below.
    struct FileCloser {
        int Fd;
        ~FileCloser() { ::close(Fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw fail(errno);
    if (S_ISDIR(info.st_mode)) return std::nullopt;  // a directory is no resource
    if (!S_ISREG(info.st_mode))
        throw ResourceError("resource " + std::string(path) + " is not a regular file: " + file.string());
    auto readSome = [&](char* into, std::size_t size) {
        for (;;) {
            const ssize_t n = ::read(fd, into, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            // A read interrupted by a signal is retried; 0 is returned only at the end of the
            // file.
            if (errno != EINTR) throw fail(errno);
        }
    };
    // The size from fstat is only a first guess; the reads decide the final length. If it says 10
    // and the file now holds 14 bytes, the first loop takes 10, the second appends 4, and the next
    // read returns 0.
    Container bytes(static_cast<std::size_t>(info.st_size), {});
    std::size_t have = 0;
    // One read may deliver less than asked, so it continues from the bytes already held.
    while (have < bytes.size()) {
        const std::size_t n = readSome(reinterpret_cast<char*>(bytes.data()) + have, bytes.size() - have);
        if (n == 0) break;  // the file shrank since fstat
        have += n;
    }
    // Drops the zero-filled tail left when the file ended early.
    bytes.resize(have);
    char more[4096];  // the file grew since fstat
    while (const std::size_t n = readSome(more, sizeof more)) bytes.insert(bytes.end(), more, more + n);
    return bytes;
}

template <typename Container>
Container Require(std::optional<Container> bytes, std::string_view path, const std::filesystem::path& root) {
    if (!bytes) throw ResourceError("resource " + std::string(path) + " not found in " + root.string());
    return std::move(*bytes);
}

}  // namespace

ResourceRoot::ResourceRoot(std::filesystem::path directory) : _directory(std::move(directory)) {
    if (!IsDirectory(_directory)) throw ResourceError("resources directory " + _directory.string() + " does not exist");
}

std::filesystem::path ResourceRoot::FileOf(std::string_view path) const {
    auto refuse = [&](const char* why) {
        return ResourceError("resource path " + Quoted(path) + " is refused: " + why);
    };
    if (path.empty()) throw refuse("it is empty");
    // The system call takes a C string and would stop at the NUL, opening another file than the
    // one named.
    if (path.find('\0') != std::string_view::npos) throw refuse("it holds a NUL character");
    // Joining an absolute path with operator/ would discard _directory altogether.
    if (path.front() == '/') throw refuse("it must be relative to the resources directory");
    const std::filesystem::path relative(path);
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : relative)
        if (part == "..") throw refuse("it must not leave the resources directory");
    return _directory / relative;
}

std::optional<std::vector<std::uint8_t>> ResourceRoot::TryReadBytes(std::string_view path) const {
    return ReadWhole<std::vector<std::uint8_t>>(FileOf(path), path);
}

std::optional<std::string> ResourceRoot::TryReadText(std::string_view path) const {
    return ReadWhole<std::string>(FileOf(path), path);
}

std::vector<std::uint8_t> ResourceRoot::ReadBytes(std::string_view path) const {
    return Require(TryReadBytes(path), path, _directory);
}

std::string ResourceRoot::ReadText(std::string_view path) const { return Require(TryReadText(path), path, _directory); }

// A refused path still throws here; only file system errors count as false.
bool ResourceRoot::Exists(std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(path), ec);
}

std::filesystem::path ResourcesBesideBuild(const std::filesystem::path& executable) {
    // For /w/build/x/src/app/precinct the parent is /w/build/x/src/app, and two steps up give
    // /w/build/x/resources. The ".." parts are folded as text, without following links.
    const auto candidate =
        (std::filesystem::absolute(executable).parent_path() / ".." / ".." / "resources").lexically_normal();
    if (!IsDirectory(candidate))
        throw ResourceError("no resources directory found; looked in: " + candidate.string() +
                            " (give the directory explicitly)");
    return candidate;
}

std::filesystem::path FindResourceDirectory(const std::optional<std::filesystem::path>& explicitDirectory,
                                            const std::filesystem::path& executable) {
    // A given directory that is missing is an error, with no fallback to the build layout.
    if (!explicitDirectory) return ResourcesBesideBuild(executable);
    if (!IsDirectory(*explicitDirectory))
        throw ResourceError("resources directory " + explicitDirectory->string() + " does not exist");
    return *explicitDirectory;
}

std::filesystem::path CurrentExecutable() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw ResourceError("cannot find the running program: /proc/self/exe: " + ec.message());
    return path;
}

}  // namespace precinct::platform
