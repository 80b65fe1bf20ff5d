// Finished-timer dispatch: from the form of a timer's id to the command or refresh it runs.
#include <gtest/gtest.h>

#include <set>

#include "../ModelTestSupport.h"
#include "model/config/LaborConfigs.h"
#include "model/timers/TimersHandlerSystem.h"

namespace precinct::model {
namespace {

using test::Row;

// Raises finished-timer signals by hand and checks what the dispatcher does with each id. The
// command, labor and investigation fakes write into one shared list of calls, so a single
// comparison shows both which route was taken and that no other ran. The dispatcher subscribes to
// the fake timer signal and reads the configuration, the current exchange and the waiting stages
// to choose a route. The last test covers the parsing and rebuilding of investigation ids without
// the dispatcher.
class FakeTimers final : public framework::ITimerService {
public:
    platform::Signal<const std::string&>& OnTimerFinish() override { return Finish; }
    void SetTimer(const std::string&, platform::TimeSpan) override {}
    bool RemoveTimer(const std::string&) override { return false; }
    bool HasTimer(const std::string&) const override { return false; }
    platform::TimeSpan GetTimer(const std::string& id) const override { throw framework::TimerNotFoundError(id); }
    framework::TimerModel GetTimerModel(const std::string& id) const override {
        throw framework::TimerNotFoundError(id);
    }
    platform::Signal<const std::string&> Finish;
};

// Writes down every command as "<name> <json>"; optionally fails.
class RecordingCommands final : public framework::ICommandsProcessor {
public:
    framework::CommandOutcome ExecutePending(std::unique_ptr<framework::IPendingCommand> command) override {
        // Throws before anything is recorded, so a failing command leaves the list empty.
        if (Fail) throw std::runtime_error("the bus is broken");
        Calls.push_back(command->Name() + " " + command->Json());
        return {};
    }
    std::vector<std::string> Calls;
    bool Fail = false;
};

class FakeExchange final : public ILaborExchangeProvider {
public:
    platform::Signal<>& OnLaborExchangeChanged() override { return _changed; }
    const ApplicantList& Applicants() const override { return _applicants; }
    ApplicantData* GetApplicant(std::string_view) const override { return nullptr; }
    const LaborExchangeConfig* Config() const override { return Current; }
    void AddApplicants(ApplicantList, const LaborExchangeConfig*) override {}
    void UpdateLaborExchangeVersion() override {}
    const LaborExchangeConfig* Current = nullptr;

private:
    platform::Signal<> _changed;
    ApplicantList _applicants;
};

class FakeLaborFeature final : public ILaborFeature {
public:
    bool IsEnabled() const override { return true; }
    void Refresh(bool isAds) override { Calls.push_back(isAds ? "Refresh ads" : "Refresh"); }
    // Refers to the list owned by the recording commands, which therefore has to outlive this
    // fake.
    std::vector<std::string>& Calls;
    explicit FakeLaborFeature(std::vector<std::string>& calls) : Calls(calls) {}
};

class FakeInvestigations final : public IInvestigationHooks {
public:
    explicit FakeInvestigations(std::vector<std::string>& calls) : _calls(calls) {}
    // Both conditions must hold: the investigation is case1 and the full timer id is in the
    // waiting set.
    bool IsWaitingForTimer(const std::string& investigationId, const std::string& timerId) const override {
        return investigationId == "case1" && Waiting.count(timerId);
    }
    void FinishInvestigationAction(const InvestigationTimerParts& parts, framework::ICommandsProcessor&) override {
        // Writes the parsed parts out, with a marker for an absent room, so the four-part and
        // five-part ids give different text.
        _calls.push_back("Finish " + parts.InvestigationId + " " + parts.ActionId + " " + parts.CopId + " " +
                         parts.RoomId.value_or("<no room>"));
    }
    void CreateStartingStates() override {}
    std::set<std::string> Waiting;

private:
    std::vector<std::string>& _calls;
};

class TimersDispatchTest : public ::testing::Test {
protected:
    test::TestConfig config{Row("RoomConfig", "room_lobby"), Row("RoomConfig", "Rest_hall"),
                            Row("LaborExchangeConfig", "labor_a"), Row("LaborExchangeConfig", "labor_b")};
    FakeTimers timers;
    // Declared before the labor and investigation fakes, which keep references to its list. The
    // system comes last, as it is built from all the others, and is destroyed first.
    RecordingCommands commands;
    FakeExchange exchange;
    FakeLaborFeature labor{commands.Calls};
    FakeInvestigations investigations{commands.Calls};
    platform::CaptureLog log;
    TimersHandlerSystem system{timers, config.manager, commands, exchange, labor, investigations, log};

    void SetUp() override {
        exchange.Current = config.manager.Get<LaborExchangeConfig>("labor_a");
        investigations.Waiting = {"FBI:case1:act2:cop3", "FBI:case1:act2:cop3:room9"};
        // Clears whatever the set-up logged, since a test later asserts that this log has no "not
        // found" message.
        config.log.Clear();
    }
};

TEST_F(TimersDispatchTest, EachFormRunsItsCommand) {
    const std::pair<const char*, const char*> cases[] = {
        {"room_lobby", "CompleteUpgradeRoomCommand {\"RoomId\":\"room_lobby\"}"},
        {"Rest_hall", "CompleteUpgradeRoomCommand {\"RoomId\":\"Rest_hall\"}"},  // a room id wins over the rest form
        {"Rest_1b4e28ba-2fa1-11d2-883f-0016d3cca427",
         "CompleteCopRestCommand {\"CopId\":\"1b4e28ba-2fa1-11d2-883f-0016d3cca427\"}"},
        {"labor_a", "Refresh"},
        {"FBI:case1:act2:cop3", "Finish case1 act2 cop3 <no room>"},
        {"FBI:case1:act2:cop3:room9", "Finish case1 act2 cop3 room9"},
    };
    for (const auto& [timerId, expected] : cases) {
        SCOPED_TRACE(timerId);
        // Emptied for each id, so the comparison below demands exactly one call per timer.
        commands.Calls.clear();
        timers.Finish.Raise(timerId);
        EXPECT_EQ(commands.Calls, std::vector<std::string>{expected});
        EXPECT_TRUE(log.Contains(std::string("Handle finish timer ") + timerId));
    }
    EXPECT_FALSE(config.log.Contains("not found")) << "room checks must not warn for ids that are no room";
}

TEST_F(TimersDispatchTest, OtherFormsEndByTimeAlone) {
    // These come close to known forms: labor_b has a configuration row but is not the current
    // exchange, and rest_cop3 differs from the rest form by its lower-case first letter.
    const char* unknown[] = {"Investigation_cop3", "ads_labor_update_labor_a", "labor_b", "rest_cop3", ""};
    for (const char* timerId : unknown) {
        timers.Finish.Raise(timerId);
        EXPECT_TRUE(log.Contains(std::string("Unknown timer ") + timerId)) << timerId;
    }
    // Stages no longer waiting, and an id too short to name a stage, change nothing.
    timers.Finish.Raise("FBI:case1:act2:cop4");
    // The previous id fails because cop4 is not in the waiting set, this one because its
    // investigation is not case1.
    timers.Finish.Raise("FBI:case2:act2:cop3");
    // Splits into three parts, FBI, case1 and act2, so it has no cop and is logged as too short.
    timers.Finish.Raise("FBI:case1:act2");
    EXPECT_TRUE(commands.Calls.empty());
    EXPECT_TRUE(log.Contains("fewer than four parts"));

    exchange.Current = nullptr;  // no exchange yet: its id is no longer recognised
    timers.Finish.Raise("labor_a");
    EXPECT_TRUE(commands.Calls.empty());
}

TEST_F(TimersDispatchTest, FailuresStayInTheDispatcherAndDisposeUnsubscribes) {
    commands.Fail = true;
    // Handlers run inside Raise, so an exception the dispatcher let through would come out here.
    EXPECT_NO_THROW(timers.Finish.Raise("room_lobby"));
    EXPECT_TRUE(log.Contains("the bus is broken"));
    // Commands must work again before the last raise; otherwise an empty list would prove only
    // that the command threw, not that the system had unsubscribed.
    commands.Fail = false;
    system.Dispose();
    // A second call must be harmless.
    system.Dispose();
    timers.Finish.Raise("room_lobby");
    EXPECT_TRUE(commands.Calls.empty());
    EXPECT_TRUE(timers.Finish.Empty());
}

TEST(InvestigationTimerId, PartsRoundTrip) {
    // The parts after the prefix are investigation, action, cop and an optional room; a sixth part
    // is ignored.
    const auto parts = ParseInvestigationTimerId("FBI:inv:act:cop:room:extra");
    EXPECT_EQ(parts.InvestigationId, "inv");
    EXPECT_EQ(parts.RoomId, "room");
    // Without a room the rebuilt id ends at the cop, with no trailing colon.
    EXPECT_EQ(MakeInvestigationTimerId(ParseInvestigationTimerId("FBI:inv:act:cop")), "FBI:inv:act:cop");
    EXPECT_EQ(MakeInvestigationTimerId(ParseInvestigationTimerId("FBI:inv:act:cop:r")), "FBI:inv:act:cop:r");
    EXPECT_THROW(ParseInvestigationTimerId("FBI:inv:act"), InvestigationTimerIdError);
}

}  // namespace
}  // namespace precinct::model
