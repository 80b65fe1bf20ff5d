// The whole game model put together by hand on a fake clock, patrol entities included: every provider,
// the save store with both migration steps on memory preferences, and the command bus with every
// handler of the model, the reward and the new player among them. Two worlds may share preferences,
// so that a second one loads what the first saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../ModelTestSupport.h"
#include "PatrolTestSupport.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/MigrationService.h"
#include "framework/save/SaveLayout.h"
#include "framework/update/PersistentRunner.h"
#include "framework/update/UpdateService.h"
#include "model/ModelCommands.h"
#include "model/busy/BusyCommands.h"
#include "model/labor/ApplicantGenerator.h"
#include "model/labor/LaborCommands.h"
#include "model/labor/LaborController.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/labor/LaborExchangeUpdateService.h"
#include "model/migrations/MigrationStrategy0To1.h"
#include "model/migrations/MigrationStrategy1To2.h"
#include "model/newplayer/CreateNewPlayer.h"
#include "model/patrol/PatrolPoolConfigResolver.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/reward/GrantPatrolReward.h"
#include "model/station/PoliceStation.h"
#include "model/station/RewardBonusEvaluator.h"
#include "model/station/StationCommands.h"
#include "model/timers/InvestigationHooks.h"
#include "model/wallet/PlayerWallet.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/time/Iso8601.h"

namespace precinct::model::test {

// Hands every command to the bus that exists once the world has started.
class LateProcessor final : public framework::ICommandsProcessor {
public:
    framework::CommandOutcome ExecutePending(std::unique_ptr<framework::IPendingCommand> command) override {
        if (!Target) throw std::logic_error("the world has not started");
        return Target->ExecutePending(std::move(command));
    }
    framework::ICommandsProcessor* Target = nullptr;
};

class DayModelWorld {
public:
    explicit DayModelWorld(const std::vector<Json>& rows, platform::MemoryPreferences* sharedPrefs = nullptr,
                           const char* now = "2024-05-01T12:00:00Z")
        : clock(platform::ParseIso8601(now)), prefs(sharedPrefs ? *sharedPrefs : ownPrefs) {
        config.config.Load(rows);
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
            std::make_shared<GrantPatrolRewardHandler>(profile, analytics, wallet, cops, pools, bonus, log),
            std::make_shared<CreateNewPlayerCommandHandler>(investigations, manager, pools, wallet, station, cops,
                                                            generator, profile, idRandom, log),
        };
        providers = {Unowned(wallet), Unowned(station), Unowned(profile),
                     Unowned(cops),   Unowned(labor),   Unowned(timers)};
    }

    // Loads the save (migrating it) when there is one, then builds the bus. False when no save existed.
    bool Start() {
        saver = std::make_unique<framework::LocalDataSaver>(providers, repository, migrationService, log);
        bool loaded = true;
        try {
            saver->Load();
        } catch (const framework::SaveNotExistException&) {
            loaded = false;
        }
        processor = std::make_unique<framework::CommandsProcessor>(handlers, *saver, log);
        commands.Target = processor.get();
        return loaded;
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
    const PatrolPoolConfig& Pool(const std::string& id) const { return *config.Manager().Get<PatrolPoolConfig>(id); }

    PatrolTestConfig config;
    platform::CaptureLog log;
    platform::FakeUtcClock clock;
    framework::SimulationUpdateService update{log};
    framework::GTime gTime{update, clock};
    framework::TimerService timers{update, gTime};
    RecordingAnalytics analytics;
    DesignDataResolver design{config.Manager()};
    FeatureConfigResolver features{config.Manager()};
    PlayerWallet wallet{log};
    CopsProvider cops{design, log};
    OfficerBusyService busy{timers};
    PoliceStation station{config.Manager(), log};
    RewardBonusEvaluator bonus{station};
    framework::PersistentRunner runner{log, {false}};
    PlayerGlobalParametersProvider profile{update, gTime, runner};
    platform::SeededRandom random{7};  // the game's draws
    platform::SeededRandom idRandom{42};
    LaborExchangeResolver laborResolver{config.Manager()};
    LaborExchangeProvider labor{config.Manager(), laborResolver, log};
    ApplicantGenerator generator{config.Manager(), cops, random, idRandom};
    LaborExchangeUpdateService laborTimers{timers, labor, config.Manager(), gTime};
    LateProcessor commands;
    LaborController laborFeature{features, commands, log};
    PatrolPoolConfigResolver pools{config.Manager()};
    NoInvestigations investigations;
    std::shared_ptr<MigrationStrategy0To1> step0{std::make_shared<MigrationStrategy0To1>(pools, log)};
    std::shared_ptr<MigrationStrategy1To2> step1{
        std::make_shared<MigrationStrategy1To2>(config.Manager(), generator, laborResolver, laborTimers, gTime, log)};
    framework::MigrationService migrationService{{step0, step1}};

    platform::MemoryPreferences ownPrefs;
    platform::MemoryPreferences& prefs;
    framework::LocalSaveDataRepository repository{prefs, log};
    std::vector<std::shared_ptr<framework::ISaveDataProvider>> providers;
    std::vector<std::shared_ptr<framework::ICommandHandler>> handlers;
    std::unique_ptr<framework::LocalDataSaver> saver;
    std::unique_ptr<framework::CommandsProcessor> processor;

private:
    template <class T>
    static std::shared_ptr<framework::ISaveDataProvider> Unowned(T& object) {
        return std::shared_ptr<framework::ISaveDataProvider>(std::shared_ptr<framework::ISaveDataProvider>(), &object);
    }
};

}  // namespace precinct::model::test
