#include "platform/log/Check.h"

#include <string_view>

namespace precinct::platform {

namespace {

// The build hands the compiler paths relative to its own folder ("../../src/model/x.cpp"); the leading
// "./" and "../" steps say nothing about where the check is.
std::string_view SourcePath(std::string_view file) {
    while (true) {
        if (file.substr(0, 2) == "./") {
            file.remove_prefix(2);
        } else if (file.substr(0, 3) == "../") {
            file.remove_prefix(3);
        } else {
            return file;
        }
    }
}

}  // namespace

void FailInvariant(const char* file, int line, const std::string& message) {
    throw InvariantError(std::string(SourcePath(file)) + ":" + std::to_string(line) + ": " + message);
}

}  // namespace precinct::platform
