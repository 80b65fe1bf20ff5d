// The cheat menu's own settings: whether the panel opens when the game starts. Last on the main page.
#pragma once

#include "cheats/registry/CheatService.h"
#include "framework/cheats/CheatClass.h"

namespace precinct::cheats {

class CheatSettings {
public:
    explicit CheatSettings(ICheatService& service) : _service(service) {}
    static framework::CheatClass<CheatSettings> DescribeCheats();

    void ToggleShowOnStart() { _service.SetShowOnStart(!_service.ShowOnStart()); }
    bool GetShowOnStart() const { return _service.ShowOnStart(); }
    void ShowOnStartHandler(framework::CheatRefresh callback, bool subscribe);

private:
    ICheatService& _service;
    std::vector<std::pair<framework::CheatRefresh, platform::Subscription>> _subscriptions;
};

}  // namespace precinct::cheats
