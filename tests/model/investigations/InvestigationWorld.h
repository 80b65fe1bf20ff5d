// The game model with the investigations and the gangs on a fake clock: every provider, the save
// store, the command bus with every handler and the finished-timer dispatch, so that a case can be
// played from take to reward through commands while the clock moves, saved and loaded again.
//
// CaseRows gives a small configuration: the rooms "desk_room" (2 slots, capacity 2, an item that
// speeds stages up by 25 %) and "lab" (1 slot), and the cases
//   two_step:  "look" (no room, sets clue) -> "close" (desk_room, needs clue, sets success)
//   choice:    "start" -> "left" | "right" (each sets its mark) -> "use_left" | "use_right" (needs it)
//              plus "third", offered with the two choices but beyond the two that are shown
//   risky:     "gamble" sets failed (no skip); "careful" (lab, skip for 15) sets success
//   far:       "visit" (the garage, which is not built) or "lab_work" (lab); no reward, no gang
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../ModelWorld.h"
#include "fixtures/game/KeyLocalization.h"
#include "model/gangs/GangController.h"
#include "model/investigations/InvestigationCommands.h"
#include "model/investigations/InvestigationTimerHooks.h"
#include "model/timers/TimersHandlerSystem.h"
#include "platform/notify/LocalNotifications.h"

namespace precinct::model::test {

inline Json ActionRow(const std::string& id, Json conditions, Json results, Json departments, double timer = 100,
                      int skip = 3, int exp = 7) {
    return Row("InvestigationActionConfig", id,
               {{"LidName", "Lid_" + id},
                {"LidDesc", "LidDesc_" + id},
                {"SkipHardCost", skip},
                {"ActionTimer", timer},
                {"Conditions", std::move(conditions)},
                {"Results", std::move(results)},
                {"Departments", std::move(departments)},
                {"ExpReward", exp}});
}

inline Json CaseRow(const std::string& id, int order, Json actions, Json results = Json::array(), int soft = 50,
                    int hard = 2, const std::string& gang = "gang_a") {
    return Row("InvestigationConfig", id,
               {{"Order", order},
                {"GroupingName", gang},
                {"DifficultyRatingStar", 3},
                {HardCurrencyRewardMember, hard},
                {SoftCurrencyRewardMember, soft},
                {"Actions", std::move(actions)},
                {"Results", std::move(results)}});
}

inline std::vector<Json> CaseRows() {
    const Json none = Json::array();
    return {
        Currency("SoftCurrency"),
        Currency("HardCurrency"),
        Row("RoomConfig", "desk_room"),
        Row("RoomLevelConfig", "desk_room_1",
            {{"RoomId", "desk_room"}, {"Level", 1}, {"InvestigationsCount", 2}, {"InvestigationSlots", 2}}),
        Row("RoomItemConfig", "fast_desk", {{"RoomId", "desk_room"}}),
        Row("RoomItemLevelConfig", "fast_desk_1",
            {{"RoomItemId", "fast_desk"}, {"Level", 1}, {"InvestigationAccelerator", 0.25}}),
        Row("RoomConfig", "lab"),
        Row("RoomLevelConfig", "lab_1", {{"RoomId", "lab"}, {"Level", 1}, {"InvestigationSlots", 1}}),
        ActionRow("look", {"!clue"}, {"set(clue)"}, none),
        ActionRow("close", {"clue", "!success"}, {"set(success)"}, {"desk_room"}, 120),
        CaseRow("two_step", 1, {"look", "close"}),
        ActionRow("start", {"!started"}, {"set(started)"}, none),
        ActionRow("left", {"started", "!picked"}, {"set(picked)", "set(went_left)"}, none),
        ActionRow("right", {"started", "!picked"}, {"set(picked)", "set(went_right)"}, none),
        ActionRow("third", {"started", "!picked"}, {"set(picked)"}, none),
        ActionRow("use_left", {"went_left"}, {"set(success)"}, none),
        ActionRow("use_right", {"went_right"}, {"set(success)"}, none),
        CaseRow("choice", 2, {"start", "left", "right", "third", "use_left", "use_right"}),
        ActionRow("gamble", {"!failed", "!success"}, {"set(failed)"}, none, 50, 0),
        ActionRow("careful", {"!failed", "!success"}, {"set(success)"}, {"lab"}, 80, 15),
        CaseRow("risky", 3, {"gamble", "careful"}, {"set(risk,high)"}, 10, 0),
        Row("RoomConfig", "garage"),
        Row("RoomLevelConfig", "garage_1", {{"RoomId", "garage"}, {"Level", 1}, {"InvestigationSlots", 1}}),
        ActionRow("visit", none, {"set(success)"}, {"garage"}),
        ActionRow("lab_work", none, {"set(success)"}, {"lab"}),
        CaseRow("far", 4, {"visit", "lab_work"}, Json::array(), 0, 0, ""),
    };
}

// The investigation and gang classes on top of the economy's.
struct InvestigationConfigStore : TestConfig {
    InvestigationConfigStore() {
        RegisterInvestigationEntities(registry);
        RegisterGangEntities(registry);
    }
};

struct InvestigationWorldParts {
    InvestigationConfigStore config;
    FixedDesign design{4};
    ScriptedRandom random{ScriptedRandom::Beyond::Lowest};
};

class NoLabor final : public ILaborFeature {
public:
    bool IsEnabled() const override { return false; }
    void Refresh(bool) override {}
};

class InvestigationWorld : public BasicModelWorld<InvestigationWorldParts> {
public:
    explicit InvestigationWorld(const std::vector<Json>& rows = CaseRows(),
                                platform::MemoryPreferences* sharedPrefs = nullptr,
                                const char* now = "2024-05-01T12:00:00Z")
        : BasicModelWorld(rows, sharedPrefs, now) {
        handlers.push_back(std::make_shared<TakeInvestigationCommand::Handler>(feature, analytics));
        handlers.push_back(std::make_shared<StartInvestigationActionCommand::Handler>(
            StartInvestigationActionCommand::Handler::Services{feature, station, cops, busy, timers, localization,
                                                               notifications, analytics}));
        handlers.push_back(
            std::make_shared<FinishInvestigationActionCommand::Handler>(feature, station, cops, analytics, log));
        handlers.push_back(std::make_shared<SkipInvestigationStageCommand::Handler>(
            SkipInvestigationStageCommand::Handler::Services{feature, station, cops, busy, timers, wallet, analytics}));
        handlers.push_back(std::make_shared<GrantInvestigationRewardCommand::Handler>(feature, wallet, analytics));
        providers.push_back(Unowned(model));
        providers.push_back(Unowned(gangs));
    }

    // Builds the save store (loading a save when there is one), the bus and the timer dispatch; a
    // world without a save gets one officer "cop1", both rooms, the fast item and 10 hard currency
    // first. True when a save was loaded.
    bool Start() {
        if (!prefs.HasKey(framework::SaveKeys::LocalSaveDataKey)) {
            cops.AddNewOfficer(MakeCop("cop1"));
            cops.AddNewOfficer(MakeCop("cop2"));
            station.CreateRoom("desk_room");
            station.CreateItem("fast_desk");
            station.CreateRoom("lab");
            wallet.AddCurrency("HardCurrency", CurrencyAmount(10));
        }
        const bool loaded = Open(migrations);
        hooks = std::make_unique<InvestigationTimerHooks>(feature, config.Manager());
        dispatch =
            std::make_unique<TimersHandlerSystem>(timers, config.Manager(), *processor, labor, noLabor, *hooks, log);
        if (!loaded) {
            EXPECT_TRUE(saver->Save().Ok());
        }
        return loaded;
    }

    const InvestigationState& State(const std::string& id) { return *feature.GetState(id); }
    framework::CommandOutcome Begin(const std::string& id, const std::string& action, const std::string& cop = "cop1") {
        return Run(StartInvestigationActionCommand{id, action, cop});
    }

    framework::MigrationService migrations{{}};
    FeatureConfigResolver features{config.Manager()};
    InvestigationsModel model{config.Manager(), timers, station, log};
    InvestigationFeature feature{config.Manager(), features, model, station, timers};
    GangController gangs{config.Manager(), gTime, log};
    std::shared_ptr<precinct::testing::KeyLocalization> localization =
        std::make_shared<precinct::testing::KeyLocalization>();
    platform::RecordingNotifications notifications;
    NoLabor noLabor;
    std::unique_ptr<InvestigationTimerHooks> hooks;
    std::unique_ptr<TimersHandlerSystem> dispatch;
};

}  // namespace precinct::model::test
