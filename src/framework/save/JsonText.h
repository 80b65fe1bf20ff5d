// Writing JSON string literals by hand: the save map and the backup list are written without
// building a document, so a 1 MB save costs one pass over its bytes.
#pragma once

#include <string>
#include <string_view>

namespace precinct::framework {

// True when text is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF),
// which is exactly what the JSON reader accepts inside a string.
bool IsValidUtf8(std::string_view text);

// Appends text as a quoted JSON string; returns false (having appended nothing) when text is not
// valid UTF-8, since the reader would refuse what we wrote.
[[nodiscard]] bool AppendJsonString(std::string& out, std::string_view text);

}  // namespace precinct::framework
