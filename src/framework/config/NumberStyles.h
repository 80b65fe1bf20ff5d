// Locale-free readers of the number and boolean texts found in design values and saves.
// Each reads the whole text or nothing; none depends on the process locale.
//
// Integer style: ASCII white space around the number, a leading "+" or "-", decimal digits.
// Any style: white space around; a sign before or after the number, or parentheses for a
// negative one; "." as decimal point; "," between integer digits (ignored); an exponent
// ("e" or "E", optional sign, digits); the currency sign U+00A4 before or after. Trailing NUL
// characters are ignored in both styles.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace precinct::framework {

std::optional<std::int32_t> ParseInt32IntegerStyle(std::string_view text);
std::optional<std::int64_t> ParseInt64IntegerStyle(std::string_view text);

// A value beyond the float range does not parse; one too small to represent reads as zero.
std::optional<float> ParseFloatAnyStyle(std::string_view text);
// The value must be whole (a zero fraction such as "1.0" or an exponent such as "1e3" is fine).
std::optional<std::int32_t> ParseInt32AnyStyle(std::string_view text);

// "True" or "False" in any letter case, with Unicode white space or NULs around it.
std::optional<bool> ParseBoolean(std::string_view text);

}  // namespace precinct::framework
