// Tests of optional or empty texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace precinct::framework::Utils {

// Null is tested before the first character is read. This overload also keeps a null pointer from
// being turned into a string_view, which would be undefined behaviour.
inline bool IsNullOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }
inline bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
inline bool IsNullOrEmpty(const std::string& s) { return s.empty(); }
inline bool IsNullOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }

template <typename Text>
bool NotNullOrEmpty(const Text& s) {
    return !IsNullOrEmpty(s);
}

}  // namespace precinct::framework::Utils
