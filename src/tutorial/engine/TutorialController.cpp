#include "tutorial/engine/TutorialController.h"

#include <algorithm>

namespace precinct::tutorial {

framework::ActionTable TutorialController::Actions() {
    return {
        NotRoutable("Init", &TutorialController::Init),
        NotRoutable("Start", &TutorialController::Start),
    };
}

TutorialScriptList TutorialController::Build(std::vector<const model::TutorialScriptConfig*> rows) const {
    TutorialScriptList scripts;
    for (const model::TutorialScriptConfig* row : rows) {
        std::shared_ptr<TutorialScript> script = _classes.Create(row->ClassName);
        script->SetConfig(row);
        if (script->IsCompleted())
            script->Dispose();
        else
            scripts.push_back(std::move(script));
    }
    return scripts;
}

platform::Task<> TutorialController::Init() {
    co_await platform::OwnedBy(Lifetime());
    _log.Info("[Tutor] Init");
    std::vector<const model::TutorialScriptConfig*> stageRows;
    for (const auto* row : _config.Get<model::TutorialStageConfig>()) stageRows.push_back(row);
    std::stable_sort(stageRows.begin(), stageRows.end(),
                     [](const auto* a, const auto* b) { return a->Order < b->Order; });
    std::vector<const model::TutorialScriptConfig*> triggerRows;
    for (const auto* row : _config.Get<model::TutorialTriggerConfig>()) triggerRows.push_back(row);
    TutorialScriptList stages = Build(std::move(stageRows));
    TutorialScriptList triggers = Build(std::move(triggerRows));
    co_await _service.FillCollections(std::move(stages), std::move(triggers));
    _service.Begin();
}

platform::Task<std::optional<std::string>> TutorialController::Start() {
    co_await platform::OwnedBy(Lifetime());
    co_await Init();
    std::optional<std::string> running;
    for (const auto& stage : _service.Stages)
        if (stage->IsRunning()) {
            running = stage->Id();
            break;
        }
    _log.Info("[Tutor] Started with stage: " + running.value_or("None"));
    co_return running;
}

}  // namespace precinct::tutorial
