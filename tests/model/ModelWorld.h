// The game model put together by hand on a fake clock: every provider, the save store on memory
// preferences and the command bus with every handler, so that tests can run commands end to end and
// compare the stored save before and after. BasicModelWorld holds what every such world shares;
// ModelWorld is the plain one, with a fixed officer limit, scripted draws and no migrations.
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

// Parts gives the configuration store (`config`, with Load and Manager), the officer limit (`design`)
// and the game's draws (`random`); they are built before everything that reads them.
template <class Parts>
class BasicModelWorld : public Parts {
public:
    using Parts::config;
    using Parts::design;
    using Parts::random;

    // Two worlds may share preferences, so that a second one loads what the first saved.
    BasicModelWorld(const std::vector<Json>& rows, platform::MemoryPreferences* sharedPrefs, const char* now)
        : clock(platform::ParseIso8601(now)), prefs(sharedPrefs ? *sharedPrefs : ownPrefs) {
        config.Load(rows);
        const auto& manager = config.Manager();
        handlers = {
            std::make_shared<SetOfficerBusyCommand::Handler>(busy),
            std::make_shared<CompleteCopRestCommandHandler>(cops),
            std::make_shared<FireCopCommandHandler>(cops, busy),
            std::make_shared<BuyRoomCommandHandler>(station, wallet, manager, analytics),
            std::make_shared<BuyRoomItemCommandHandler>(station, wallet, manager, analytics),
            std::make_shared<UpgradeRoomCommandHandler>(station, wallet, timers, analytics),
            std::make_shared<UpgradeRoomItemCommandHandler>(station, wallet, analytics),
            std::make_shared<CompleteUpgradeRoomCommandHandler>(station, analytics),
            std::make_shared<GenerateApplicantsCommandHandler>(labor, laborResolver, generator),
            std::make_shared<StartNewLaborExchangeTimerCommandHandler>(laborTimers),
            std::make_shared<StartNewAdsLaborExchangeTimerCommandHandler>(laborTimers),
            std::make_shared<HireCopCommandHandler>(wallet, labor, cops, manager, analytics, idRandom),
        };
        providers = {Unowned(wallet), Unowned(station), Unowned(cops), Unowned(labor), Unowned(timers)};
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

    platform::CaptureLog log;
    platform::FakeUtcClock clock;
    framework::SimulationUpdateService update{log};
    framework::GTime gTime{update, clock};
    framework::TimerService timers{update, gTime};
    RecordingAnalytics analytics;
    PlayerWallet wallet{log};
    CopsProvider cops{design, log};
    OfficerBusyService busy{timers};
    PoliceStation station{config.Manager(), log};
    RewardBonusEvaluator bonus{station};
    platform::SeededRandom idRandom{42};
    LaborExchangeResolver laborResolver{config.Manager()};
    LaborExchangeProvider labor{config.Manager(), laborResolver, log};
    ApplicantGenerator generator{config.Manager(), cops, random, idRandom};
    LaborExchangeUpdateService laborTimers{timers, labor, config.Manager(), gTime};

    platform::MemoryPreferences ownPrefs;
    platform::MemoryPreferences& prefs;
    framework::LocalSaveDataRepository repository{prefs, log};
    std::vector<std::shared_ptr<framework::ISaveDataProvider>> providers;
    std::vector<std::shared_ptr<framework::ICommandHandler>> handlers;
    std::unique_ptr<framework::LocalDataSaver> saver;
    std::unique_ptr<framework::CommandsProcessor> processor;

protected:
    // Builds the save store over migrations and loads the save (migrating it) when there is one, then
    // builds the bus. False when no save existed.
    bool Open(framework::IMigrationService& migrations) {
        saver = std::make_unique<framework::LocalDataSaver>(providers, repository, migrations, log);
        bool loaded = true;
        try {
            saver->Load();
        } catch (const framework::SaveNotExistException&) {
            loaded = false;
        }
        processor = std::make_unique<framework::CommandsProcessor>(handlers, *saver, log);
        return loaded;
    }

    template <class T>
    static std::shared_ptr<framework::ISaveDataProvider> Unowned(T& object) {
        return std::shared_ptr<framework::ISaveDataProvider>(std::shared_ptr<framework::ISaveDataProvider>(), &object);
    }
};

struct PlainWorldParts {
    TestConfig config;
    FixedDesign design{4};
    // Only some picks matter to these tests: the others take the first choice.
    ScriptedRandom random{ScriptedRandom::Beyond::Lowest};
};

class ModelWorld : public BasicModelWorld<PlainWorldParts> {
public:
    explicit ModelWorld(const std::vector<Json>& rows, const char* now = "2024-05-01T12:00:00Z")
        : BasicModelWorld(rows, nullptr, now) {}

    // Builds the save store and the bus; call once the providers hold the starting state. Arms the store
    // and writes a first save.
    void Start() {
        Open(migrations);
        ASSERT_TRUE(saver->Save().Ok());
    }

    framework::MigrationService migrations{{}};
};

}  // namespace precinct::model::test
