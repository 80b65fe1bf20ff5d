// The current gang and the save chunk "GANG": {"Id", "FinishInvestigationsIds"} or null.
//
// The current gang is the first GangConfig in the store's order whose dates enclose the game clock's
// now (both strictly). It is chosen when asked, once the configuration has loaded, rather than when
// the controller is built (before any configuration exists): a held record of a gang that is no longer
// running (or no longer configured) gives way to the gang running now, and a record of the running
// gang keeps its finished cases. Before the configuration loads the held record stays as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/update/GTime.h"
#include "model/gangs/GangConfig.h"
#include "platform/log/Log.h"

namespace precinct::model {

struct GangData {
    std::string Id;
    std::vector<std::string> FinishInvestigationsIds;
    const GangConfig* Config = nullptr;  // linked, not saved
};

class GangController final : public framework::ISaveDataProvider {
public:
    GangController(const framework::IConfigManager& configManager, const framework::GTime& gTime, platform::ILog& log)
        : _configManager(configManager), _gTime(gTime), _log(log) {}

    // The record of the gang running now, or null.
    const GangData* GetCurrentGang();
    // Appends the case to the current gang's finished cases; an InvalidOperationError without one.
    void FinishGangInvestigation(const std::string& investigationId);

    const std::string& Key() const override { return _key; }
    // The record of the gang running now; none (a JSON null) without one.
    std::optional<std::string> GetData() const override;
    // Replaces the held record by the stored one (none for a JSON null), then chooses again.
    void SetData(const std::optional<std::string>& jsonData) override;

private:
    void Choose() const;

    const framework::IConfigManager& _configManager;
    const framework::GTime& _gTime;
    platform::ILog& _log;
    const std::string _key = "GANG";
    // Chosen again whenever read, so it follows the clock.
    mutable std::optional<GangData> _current;
};

}  // namespace precinct::model
