// The game model put together by hand on a fake clock: every provider, the save store on memory
// preferences and the command bus with every handler, so that tests can run commands end to end and
// compare the stored save before and after.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/MigrationService.h"
#include "framework/save/SaveLayout.h"
#include "framework/update/UpdateService.h"
#include "model/ModelCommands.h"
#include "model/busy/BusyCommands.h"
#include "model/busy/OfficerBusy.h"
#include "model/labor/ApplicantGenerator.h"
#include "model/labor/LaborCommands.h"
#include "model/labor/LaborController.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/labor/LaborExchangeUpdateService.h"
#include "model/officers/CopsProvider.h"
#include "model/station/PoliceStation.h"
#include "model/station/RewardBonusEvaluator.h"
#include "model/station/StationCommands.h"
#include "model/wallet/PlayerWallet.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/time/Iso8601.h"

namespace precinct::model::test {

class ModelWorld {
public:
    explicit ModelWorld(const std::vector<Json>& rows, const char* now = "2024-05-01T12:00:00Z")
        : clock(platform::ParseIso8601(now)) {
        config.Load(rows);
        handlers = {
            std::make_shared<SetOfficerBusyCommand::Handler>(busy),
            std::make_shared<CompleteCopRestCommandHandler>(cops),
            std::make_shared<FireCopCommandHandler>(cops, busy),
            std::make_shared<BuyRoomCommandHandler>(station, wallet, config.manager, analytics),
            std::make_shared<BuyRoomItemCommandHandler>(station, wallet, config.manager, analytics),
            std::make_shared<UpgradeRoomCommandHandler>(station, wallet, timers, analytics),
            std::make_shared<UpgradeRoomItemCommandHandler>(station, wallet, analytics),
            std::make_shared<CompleteUpgradeRoomCommandHandler>(station, analytics),
            std::make_shared<GenerateApplicantsCommandHandler>(labor, resolver, generator),
            std::make_shared<StartNewLaborExchangeTimerCommandHandler>(laborTimers),
            std::make_shared<StartNewAdsLaborExchangeTimerCommandHandler>(laborTimers),
            std::make_shared<HireCopCommandHandler>(wallet, labor, cops, config.manager, analytics, idRandom),
        };
        providers = {Unowned<framework::ISaveDataProvider>(wallet), Unowned<framework::ISaveDataProvider>(station),
                     Unowned<framework::ISaveDataProvider>(cops), Unowned<framework::ISaveDataProvider>(labor),
                     Unowned<framework::ISaveDataProvider>(timers)};
    }

    // Builds the save store and the bus; call once the providers hold the starting state. Arms the store
    // and writes a first save.
    void Start() {
        saver = std::make_unique<framework::LocalDataSaver>(providers, repository, migrations, log);
        try {
            saver->Load();
        } catch (const framework::SaveNotExistException&) {
        }
        ASSERT_TRUE(saver->Save().Ok());
        processor = std::make_unique<framework::CommandsProcessor>(handlers, *saver, log);
    }

    template <class TCommand>
    framework::CommandOutcome Run(TCommand command) {
        return SendCommand(*processor, std::move(command));
    }

    // One frame: the clock moves, then the timers finish what has ended.
    void Frame(platform::TimeSpan advance) {
        clock.Advance(advance);
        update.Update(0.016f);
    }

    std::string StoredSave() const { return prefs.GetString(framework::SaveKeys::LocalSaveDataKey, "<none>"); }
    // Every provider's chunk as it is in memory now.
    std::vector<std::string> Chunks() const {
        std::vector<std::string> chunks;
        for (const auto& provider : providers) chunks.push_back(provider->GetData().value_or("<none>"));
        return chunks;
    }

    TestConfig config;
    platform::CaptureLog log;
    platform::FakeUtcClock clock;
    framework::SimulationUpdateService update{log};
    framework::GTime gTime{update, clock};
    framework::TimerService timers{update, gTime};
    RecordingAnalytics analytics;
    FixedDesign design{4};
    PlayerWallet wallet{log};
    CopsProvider cops{design, log};
    OfficerBusyService busy{timers};
    PoliceStation station{config.manager, log};
    RewardBonusEvaluator bonus{station};
    ScriptedRandom random;  // the game's draws
    platform::SeededRandom idRandom{42};
    LaborExchangeResolver resolver{config.manager};
    LaborExchangeProvider labor{config.manager, resolver, log};
    ApplicantGenerator generator{config.manager, cops, random, idRandom};
    LaborExchangeUpdateService laborTimers{timers, labor, config.manager, gTime};

    platform::MemoryPreferences prefs;
    framework::LocalSaveDataRepository repository{prefs, log};
    framework::MigrationService migrations{{}};
    std::vector<std::shared_ptr<framework::ISaveDataProvider>> providers;
    std::vector<std::shared_ptr<framework::ICommandHandler>> handlers;
    std::unique_ptr<framework::LocalDataSaver> saver;
    std::unique_ptr<framework::CommandsProcessor> processor;

private:
    template <class I, class T>
    static std::shared_ptr<I> Unowned(T& object) {
        return std::shared_ptr<I>(std::shared_ptr<I>(), &object);
    }
};

}  // namespace precinct::model::test
