// Clear data: every preference is deleted, the save kept first under ClearedSaveBackupKey, in one batch.
// The run that held the data must be torn down before, so nothing of it is saved over the cleared data.
#pragma once

#include "platform/prefs/Preferences.h"

namespace precinct::startup {

class ClearDataFlow {
public:
    // The preference that keeps the save deleted by clear data.
    static constexpr const char* ClearedSaveBackupKey = "cleared_player_save_backup";

    explicit ClearDataFlow(platform::IPreferences& preferences) : _preferences(preferences) {}
    void Run();

private:
    platform::IPreferences& _preferences;
};

}  // namespace precinct::startup
