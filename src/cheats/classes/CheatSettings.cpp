/*
 * Describes the show-on-start toggle to the panel and keeps the subscriptions that report its
 * changes.
 */
#include "cheats/classes/CheatSettings.h"

namespace precinct::cheats {

// The toggle finds its getter and its listener through the ids in DependsOn, so these must match
// the entries below it.
framework::CheatClass<CheatSettings> CheatSettings::DescribeCheats() {
    using C = CheatSettings;
    using K = framework::CheatMethodTypes;
    const framework::CheatGroupMarker general{"@cheat_settings_general", "General"};
    return {
        .Name = "Cheat Settings",
        .Order = 99999,
        .Methods = {{&C::ToggleShowOnStart,
                     "@showonstart_toggle",
                     "Show On Start",
                     {.Kind = K::Toggle, .Group = general, .DependsOn = {"@showonstart_get", "@showonstart_listen"}}},
                    {&C::GetShowOnStart, "@showonstart_get", "", {.Group = general, .Hidden = true}},
                    {&C::ShowOnStartHandler, "@showonstart_listen", "", {.Group = general}}}};
}

void CheatSettings::ShowOnStartHandler(framework::CheatRefresh callback, bool subscribe) {
    // Erasing first means that subscribing twice replaces the old entry, and with subscribe false
    // this is the whole removal.
    std::erase_if(_subscriptions, [&](const auto& entry) { return entry.first == callback; });
    if (subscribe) _subscriptions.emplace_back(callback, _service.OnShowOnStartChanged().Subscribe(callback));
}

}  // namespace precinct::cheats
