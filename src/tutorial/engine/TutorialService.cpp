/*
 * Keeps two lists of scripts moving. FillCollections starts the triggers one by one and then hands
 * over to StartNextTutorialStage, which takes the first available stage in list order. From then
 * on DoUpdate polls both lists, because completion is read from IsCompleted and not awaited. Both
 * paths start a script through StartStage, which holds the availability check and the log lines.
 */
#include "tutorial/engine/TutorialService.h"

#include <exception>
#include <utility>

#include "platform/tasks/RunDetached.h"

namespace precinct::tutorial {

platform::Task<> TutorialService::FillCollections(TutorialScriptList stages, TutorialScriptList triggers) {
    Stages.insert(Stages.end(), stages.begin(), stages.end());
    for (auto& trigger : triggers) {
        if (!trigger->IsAvailable()) {
            _log.Warning("[Tutor] skip trigger tutorial " + trigger->Id() + ": is not available");
            trigger->Dispose();
            continue;
        }
        std::exception_ptr failure;
        try {
            co_await StartStage(*trigger, _log);
        } catch (const platform::TaskCanceledError&) {
            // Cancellation does not count as a failed start: it ends the whole fill, so neither
            // the later triggers nor the first stage are started.
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            _log.Warning("[Tutor] Can not start " + trigger->Id() + ": " + platform::DescribeException(failure));
            trigger->Dispose();
            continue;
        }
        // A trigger joins the list only after its Start has finished, so DoUpdate does not poll it
        // while it is still starting.
        Triggers.push_back(std::move(trigger));
    }
    co_await StartNextTutorialStage();
}

platform::Task<> TutorialService::StartNextTutorialStage() {
    for (const auto& stage : Stages)
        if (stage->IsAvailable()) return StartStage(*stage, _log);
    return platform::Task<>::Completed();
}

platform::Task<> TutorialService::StartStage(TutorialScript& stage, platform::ILog& log) {
    const std::string id = stage.Id();
    if (!stage.IsAvailable()) {
        log.Error("[Tutor] " + id + " is not available");
        co_return;
    }
    log.Info("[Tutor] " + id + " staring");
    co_await stage.Start();
    log.Info("[Tutor] " + id + " started");
}

void TutorialService::DoUpdate(float delta) {
    // The waits tick before the lists are walked, so a script that a tick completes can be dropped
    // in the same frame.
    _wallTime.Scheduler.Tick(delta);

    bool stageRemoved = false;
    for (auto it = Stages.begin(); it != Stages.end();) {
        if ((*it)->IsCompleted()) {
            (*it)->Dispose();
            it = Stages.erase(it);
            stageRemoved = true;
        } else {
            ++it;
        }
    }
    // Nothing waits for it: a stage that runs already refuses the start, and the refusal is logged.
    if (stageRemoved) platform::RunDetached(StartNextTutorialStage(), _log);

    for (std::size_t i = 0; i < Triggers.size();) {
        if (!Triggers[i]->IsCompleted()) {
            ++i;
            continue;
        }
        // Taken out of its slot before the slot is overwritten. With A, B, C and A completed, C
        // moves to index 0 and i stays 0, so C is checked next. Trigger order is not kept, unlike
        // the order of the stages.
        std::shared_ptr<TutorialScript> completed = std::move(Triggers[i]);
        Triggers[i] = std::move(Triggers.back());
        Triggers.pop_back();
        completed->Dispose();
    }
}

void TutorialService::Dispose() {
    UpdatableService::Dispose();
    for (auto* list : {&Stages, &Triggers}) {
        for (const auto& script : *list) script->Dispose();
        list->clear();
    }
}

}  // namespace precinct::tutorial
