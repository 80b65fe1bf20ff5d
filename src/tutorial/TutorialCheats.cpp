/*
 * Lets a tester finish, restart or step through the tutorial by editing the record of completed
 * script ids. The three cheats change that record first and then go through Save, which writes it
 * out and logs a failure instead of passing it on. Only finishing also runs a route afterwards.
 */
#include "tutorial/TutorialCheats.h"

#include <memory>

#include "framework/cheats/CheatClassEntry.h"
#include "framework/routing/FlowExtensions.h"
#include "model/tutorial/TutorialConfigs.h"

namespace precinct::tutorial {

framework::CheatClass<TutorialCheats> TutorialCheats::DescribeCheats() {
    using C = TutorialCheats;
    const framework::CheatGroupMarker group{"tutorialGroup", "Tutorial"};
    return {.Name = "Tutorial",
            .Methods = {{&C::FinishTutorial, "finishTutorial", "Finish tutorial", {.Group = group}},
                        {&C::RestartTutorial, "restartTutorial", "Restart tutorial", {.Group = group}},
                        {&C::CompleteStageTutorial, "completeStageTutorial", "Skip Current Stage", {.Group = group}}}};
}

platform::Task<> TutorialCheats::FinishTutorial() {
    // The ids come from the config rows, not from the service's stages, so scripts that are not
    // listed there are marked too.
    for (const model::TutorialScriptConfig* row : _config.Get<model::TutorialScriptConfig>())
        _data.AddCompleted(row->Id);
    _log.Info("[CHEATS]: Every tutorial script is completed.");
    Save();
    // The route runs after Save, and also when saving failed, since Save only logs that.
    co_await framework::FlowExtensions::Run(_router, ContinueRoute);
}

void TutorialCheats::RestartTutorial() {
    _data.ClearCompleted();
    _log.Info("[CHEATS]: The tutorial starts over.");
    Save();
}

void TutorialCheats::CompleteStageTutorial() {
    if (!_service.IsRunning() || _service.Stages.empty()) return;
    // A stage completed since the last frame is still listed (and still running) until the next one.
    const TutorialScript* current = nullptr;
    // A running stage wins over one that is merely available, wherever it stands in the list.
    for (const auto& stage : _service.Stages)
        if (stage->IsRunning() && !stage->IsCompleted()) {
            current = stage.get();
            break;
        }
    // Entered only when the first loop found nothing. With A running but completed and B available
    // and not completed, A is passed over twice and B is chosen.
    for (auto it = _service.Stages.begin(); !current && it != _service.Stages.end(); ++it)
        if ((*it)->IsAvailable() && !(*it)->IsCompleted()) current = it->get();
    if (!current) return;
    _data.AddCompleted(current->Id());
    _log.Info("[CHEATS]: Tutorial stage " + current->Id() + " skipped.");
    Save();
}

void TutorialCheats::Save() {
    const framework::SaveResult saved = _saver.Save();
    if (!saved.Ok()) _log.Error("[CHEATS] The tutorial was changed but not saved: " + saved.Error);
}

void InstallTutorialCheats(platform::Container& c) {
    using platform::Container;
    using platform::Get;
    // The collaborators are resolved from the container handed to the factory, not from the one
    // being set up.
    framework::AddCheatClass<TutorialCheats>(c, [](Container& r) {
        return std::make_shared<TutorialCheats>(Get<ITutorialData>(r), Get<framework::IConfigManager>(r),
                                                Get<framework::IAppRouter>(r), Get<framework::IDataSaver>(r),
                                                Get<TutorialService>(r), r.Log());
    });
}

}  // namespace precinct::tutorial
