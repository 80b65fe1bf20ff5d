/*
 * Loads a whole file below the root folder into memory and turns open and read failures into
 * ResourceError.
 */
#include "framework/localization/ResourceReader.h"

#include <fstream>
#include <iterator>

namespace precinct::framework {

std::string FileResourceReader::ReadBytes(std::string_view path) const {
    const auto file = _root / std::filesystem::path(path);
    // Binary mode keeps line endings and other bytes unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ResourceError("resource " + std::string(path) + " cannot be opened (" + file.string() + ")");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end does not set bad(), so an empty file gives an empty string.
    if (in.bad()) throw ResourceError("resource " + std::string(path) + " cannot be read (" + file.string() + ")");
    return bytes;
}

}  // namespace precinct::framework
