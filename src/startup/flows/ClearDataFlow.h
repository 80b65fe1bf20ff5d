// Clear data: the player starts again as a new player, but nothing a player could want back is lost.
// Every preference is deleted in one batch, except that the save, its version and its backups are kept
// first under numbered names ("cleared_1_local_player_save", ...), and the copies of earlier clears
// stay. The run that held the data must be torn down before, so nothing of it is saved over the
// cleared data.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace precinct::startup {

class ClearDataFlow {
public:
    // Where an earlier build kept the cleared save; kept by every later clear.
    static constexpr const char* LegacyClearedSaveKey = "cleared_player_save_backup";

    // location: where the preferences are kept, as a person would look for them (a file path).
    ClearDataFlow(platform::IPreferences& preferences, std::string location, platform::ILog& log)
        : _preferences(preferences), _location(std::move(location)), _log(log) {}

    // The name under which the clear numbered `number` keeps the preference `key`.
    static std::string KeptKey(int number, std::string_view key);
    // The number the next clear keeps its copies under (1 for the first).
    int NextNumber() const;
    // "cleared_<n>_": what the names of the next clear's copies begin with.
    std::string NextPrefix() const;
    const std::string& Location() const { return _location; }

    // Returns the copies made, each as (the preference, the name it is kept under).
    std::vector<std::pair<std::string, std::string>> Run();

private:
    bool HasKept(int number) const;

    platform::IPreferences& _preferences;
    std::string _location;
    platform::ILog& _log;
};

}  // namespace precinct::startup
