// Where the save lives in the device preferences: three text values.
#pragma once

#include <string_view>

namespace precinct::framework::SaveKeys {

// The save chunk map.
inline constexpr std::string_view LocalSaveDataKey = "local_player_save";
// The profile version as decimal text; absent means version 0 (a save no migration has touched).
inline constexpr std::string_view ProfileVersionDataKey = "local_player_profile_version";
// A JSON array of {"ProfileVersion": n, "Data": map text}, at most one per version.
inline constexpr std::string_view BackupDataKey = "local_player_backup";

}  // namespace precinct::framework::SaveKeys
