// A container with the framework pieces the model's installers take from it, on a fake clock: the
// update services and timers, analytics, seeded draws, the router, and the save store on memory
// preferences with the migrations the installer binds. The test loads its rows, binds the
// framework (and the signal bus when its installer wants one), installs its model and starts the
// container.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/MigrationService.h"
#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/time/Iso8601.h"

namespace precinct::model::test {

// Config is the test's configuration store; it is declared first so that it outlives the container.
template <class Config>
class InstallerFixture : public ::testing::Test {
protected:
    void BindFramework(framework::ConfigManager& manager) {
        using platform::Container;
        container.Bind<framework::ConfigManager>().As<framework::IConfigManager>().FromInstance(manager);
        container.Bind<framework::PersistentRunner>().FromInstance(runner);
        container.Bind<framework::GeneralUpdateService>().FromInstance(general);
        container.Bind<framework::GTime>().FromInstance(gTime);
        container.Bind<framework::TimerService>()
            .As<framework::ITimerService, framework::ISaveDataProvider>()
            .FromInstance(timers);
        container.Bind<RecordingAnalytics>().As<framework::IAnalyticsService>().FromInstance(analytics);
        container.Bind<platform::SeededRandom>().As<platform::IRandom>().FromInstance(random);
        container.Bind<framework::AppRouter>().FromFactory(
            [](Container& c) { return std::make_shared<framework::AppRouter>(c.Log()); });
        container.Bind<framework::MigrationService>().As<framework::IMigrationService>().FromFactory([](Container& c) {
            return std::make_shared<framework::MigrationService>(c.ResolveAll<framework::IMigrationStrategy>());
        });
        container.Bind<framework::LocalDataSaver>().As<framework::IDataSaver>().FromFactory([this](Container& c) {
            return std::make_shared<framework::LocalDataSaver>(c.ResolveAll<framework::ISaveDataProvider>(), repository,
                                                               *c.Resolve<framework::IMigrationService>(), c.Log());
        });
        container.Bind<framework::CommandsProcessor>().As<framework::ICommandsProcessor>().FromFactory(
            [](Container& c) {
                return std::make_shared<framework::CommandsProcessor>(c.ResolveAll<framework::ICommandHandler>(),
                                                                      *c.Resolve<framework::IDataSaver>(), c.Log());
            });
    }

    Config config;
    platform::CaptureLog log;
    platform::FakeUtcClock clock{platform::ParseIso8601("2024-05-01T12:00:00Z")};
    framework::PersistentRunner runner{log, {.StartFastThread = false}};
    framework::GeneralUpdateService general{runner, log};
    framework::GTime gTime{general, clock};
    framework::TimerService timers{general, gTime};
    RecordingAnalytics analytics;
    platform::SeededRandom random{3};
    platform::SignalBus bus{log};  // for the tests that bind it; it outlives the container
    platform::MemoryPreferences prefs;
    framework::LocalSaveDataRepository repository{prefs, log};
    platform::Container container{log};
};

}  // namespace precinct::model::test
