// The testers' tutorial shortcuts (builds with PRECINCT_CHEATS only): finish every script, start the
// tutorial over, or skip the stage that runs now.
#pragma once

#include "framework/cheats/CheatClass.h"
#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/DataSaver.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/tasks/Task.h"
#include "tutorial/engine/TutorialSaveData.h"
#include "tutorial/engine/TutorialService.h"

namespace precinct::tutorial {

class TutorialCheats {
public:
    static constexpr const char* ContinueRoute = "Application/ContinueLoadingFlow";

    TutorialCheats(ITutorialData& data, const framework::IConfigManager& config, framework::IAppRouter& router,
                   framework::IDataSaver& saver, TutorialService& service, platform::ILog& log)
        : _data(data), _config(config), _router(router), _saver(saver), _service(service), _log(log) {}
    static framework::CheatClass<TutorialCheats> DescribeCheats();

    // Every stage and trigger row completed and saved; then the loading flow goes on without them.
    platform::Task<> FinishTutorial();
    // The completed set emptied and saved; the scripts built already run on.
    void RestartTutorial();
    // The stage that runs and is not completed yet (without one, the first available stage not
    // completed) is completed and saved; the next frame disposes it and starts the next. Nothing before
    // the tutorial's per-frame work began, nor without such a stage.
    void CompleteStageTutorial();

private:
    void Save();

    ITutorialData& _data;
    const framework::IConfigManager& _config;
    framework::IAppRouter& _router;
    framework::IDataSaver& _saver;
    TutorialService& _service;
    platform::ILog& _log;
};

// Adds the class to the cheat menu ("Tutorial", after the classes added before it).
void InstallTutorialCheats(platform::Container& container);

}  // namespace precinct::tutorial
