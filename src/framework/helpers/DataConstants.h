// Fixed names and texts of the game data: the configuration resource, the dividers of list texts
// and the date formats of data texts.
#pragma once

#include <string_view>

namespace precinct::framework::Utils {

// The configuration resource is LocalConfigsPath and ConfigsTag joined by the path separator.
inline constexpr std::string_view LocalConfigsPath = "BinConfigs";
inline constexpr std::string_view ConfigsTag = "config";
inline constexpr char ListDivider = ';';
inline constexpr char ListDataDivider = ',';
inline constexpr std::string_view IgnoreCharId = "*";
inline constexpr std::string_view CustomDataCharId = "^";
inline constexpr std::string_view DateTimeJsonFormatString = "hh:mm dd.MM.yyyy";
inline constexpr std::string_view DateTimeParseExactFormatString = "HH':'mm dd'.'MM'.'yyyy";

}  // namespace precinct::framework::Utils
