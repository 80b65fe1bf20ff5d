// The end-of-day reward through the command bus: energy, currency, experience, the pool switch, the
// finished day and the analytics, and refusals and failures that change nothing.
#include <gtest/gtest.h>

#include "../patrol/DayModelWorld.h"

namespace precinct::model {
namespace {

using test::Call;
using test::DayModelWorld;
using test::Json;
using test::Pairs;
using test::Pool;
using test::Row;

// Sends the end-of-day reward through the command bus and checks what it leaves in the wallet, the
// officers, the profile, the analytics and the stored save. Build sets up a world from these rows
// with two officers and a first save, Command turns a short list of records into a day's result,
// and the tests run it and read the state back. Build has to come first, since the other helpers
// use the world it creates. The later tests put a handler of their own on a separate bus, with
// analytics that record the sequence or a wallet that fails.
std::vector<Json> RewardRows(double bonus = 0) {
    // The amounts lie around the threshold of p1, which is 20: two easy calls or one hard call
    // reach it exactly, and a middle one stays 1 short. The difficulty veryeasy is in neither
    // table, so the free call pays nothing.
    const Json rewards = Pairs({{"easy", 10}, {"middle", 19}, {"hard", 20}});
    const Json exps = Pairs({{"easy", 4}, {"middle", 1}, {"hard", 0}});
    return {
        test::Currency("SoftCurrency"),
        test::Meta("MaxOwnedCops", "5"),
        Row("RoomConfig", "room", {{"IsAvailableFromStart", true}, {"BonusMultiplier", bonus}}),
        Row("RoomLevelConfig", "room_1", {{"RoomId", "room"}, {"Level", 1}}),
        Call("easy", {{"Difficulty", "easy"}, {"EnergyConsume", 3}}),
        Call("easy4", {{"Difficulty", "easy"}, {"EnergyConsume", 4}}),
        Call("middle", {{"Difficulty", "middle"}, {"EnergyConsume", 1}}),
        Call("hard", {{"Difficulty", "hard"}, {"EnergyConsume", 1}}),
        Call("free", {{"Difficulty", "veryeasy"}, {"EnergyConsume", -2}}),
        Call("fake", {{"Difficulty", "easy"}, {"EnergyConsume", 2}, {"IsFake", true}}),
        Pool("p1", 1, 20, "p2", {{"SoftReward", rewards}, {"ExpReward", exps}}),
        Pool("p2", 2, 0, "p3", {{"SoftReward", rewards}, {"ExpReward", exps}}),
        Pool("p3", 3, 20, "nowhere", {{"SoftReward", rewards}, {"ExpReward", exps}}),
    };
}

// One record of the day in short form: the call's id, how it ended, and the ids of the officers
// sent.
struct Sent {
    const char* call;
    CallState state;
    std::vector<const char*> cops;
};

class RewardTest : public ::testing::Test {
protected:
    void Build(double bonus = 0) {
        // Replaces any earlier world, so a test may call Build once per case and start each from
        // the same state.
        world = std::make_unique<DayModelWorld>(RewardRows(bonus));
        // Data() is null until Init has run, so this has to come before the pool is set.
        world->profile.Init();
        world->profile.Data()->PatrolPoolId = "p1";
        world->station.CreateRoom("room");
        // Officer a starts with experience 10 and energy 5, b with 20 and 5; the expected values
        // below count from these.
        world->cops.AddNewOfficer(test::MakeCop("a", 10, 5, 6));
        world->cops.AddNewOfficer(test::MakeCop("b", 20, 5, 6));
        ASSERT_FALSE(world->Start());
        // Stores a save before the command runs, which gives the tests of refusal and failure
        // something to compare with.
        ASSERT_TRUE(world->saver->Save().Ok());
    }

    GrantPatrolRewardCommand Command(const char* poolId, const std::vector<Sent>& records) {
        const auto& pool = world->Pool(poolId);
        // The result's own multiplier is 1, so a bonus in the cases comes from the station's room.
        auto result = std::make_shared<MatchResult>(pool, 1.0f);
        PatrolCopList copies;
        // The records refer to copies of the officers, and the same copies go along with the
        // command. An officer named in two records is therefore one object, as in a real day.
        for (const auto& cop : world->cops.Cops()) copies.push_back(std::make_shared<PatrolCopData>(*cop));
        copies.push_back(test::DayCop("gone", 0));  // an officer fired during the day
        auto copy = [&](const std::string& id) {
            for (const auto& cop : copies)
                if (cop->Id == id) return cop;
            // A misspelt officer id in a case stops the test here and does not go on as a null
            // officer.
            throw std::logic_error("no copy " + id);
        };
        for (const auto& sent : records) {
            auto record = std::make_shared<CallResult>(*world->config.Manager().Get<CallConfig>(sent.call), "0");
            record->State = sent.state;
            for (const char* id : sent.cops) record->PatrolCops.push_back(copy(id));
            result->FinishedMissions.push_back(record);
        }
        // The 3 is the day number, which the analytics check expects back as day3.
        return {3, result, &pool, copies};
    }

    // Reads the station's officer and not the day's copy, so it shows what the command really
    // applied.
    int Energy(const char* id) const { return world->cops.GetOfficer(id)->EnergyData.Energy; }
    int Experience(const char* id) const { return world->cops.GetOfficer(id)->Experience; }
    std::string Soft() const { return world->wallet.GetCurrencyAmount("SoftCurrency").str(); }
    const test::RecordedEvent* Event(const std::string& name) const {
        // Gives the first event of that name, or null. The pointer leads into the world's own
        // record, so it has to be used before the next Build.
        for (const auto& event : world->analytics.Events)
            if (event.Name == name) return &event;
        return nullptr;
    }

    std::unique_ptr<DayModelWorld> world;
};

TEST_F(RewardTest, DayScenarios) {
    struct Case {
        const char* name;
        double bonus;
        const char* pool;
        std::vector<Sent> records;
        const char* soft;  // the wallet afterwards
        // Untouched officers read 5, 5, 10, 20.
        int energyA, energyB, experienceA, experienceB;
        const char* poolAfter;
    };
    using S = CallState;
    // A bonus of 0.25 turns 10 into 12.5, which is paid as 12. Energy stops at 0: the costs 3 + 4
    // exceed the 5 that a has, while b pays 4 and keeps 1. Two easy calls make 20, which equals
    // the threshold of p1 and switches to p2; 19 does not. A cost of -2 leaves energy at 5 and
    // does not raise it to 7. The day on p3 also reaches its threshold, but its next pool is not
    // configured, so the pool stays.
    const Case cases[] = {
        {"every call ignored, none fake",
         0,
         "p1",
         {{"easy", S::Ignored, {}}, {"hard", S::Ignored, {}}},
         "0",
         5,
         5,
         10,
         20,
         "p1"},
        {"a threshold of 0 moves on after any day", 0, "p2", {{"easy", S::Ignored, {}}}, "0", 5, 5, 10, 20, "p3"},
        {"the station bonus 0.25 on a reward of 10",
         0.25,
         "p1",
         {{"easy", S::Completed, {"a"}}},
         "12",
         2,
         5,
         14,
         20,
         "p1"},
        {"one officer on two calls of costs 3 and 4",
         0,
         "p1",
         {{"easy", S::Failed, {"a"}}, {"easy4", S::Failed, {"a", "b"}}},
         "0",
         0,
         1,
         10,
         20,
         "p1"},
        {"a false alarm left alone pays without officers",
         0.25,
         "p1",
         {{"fake", S::Ignored, {}}},
         "12",
         5,
         5,
         10,
         20,
         "p1"},
        {"a false alarm answered costs energy and pays nothing",
         0,
         "p1",
         {{"fake", S::Fake, {"a", "b"}}},
         "0",
         3,
         3,
         10,
         20,
         "p1"},
        {"a false alarm the questions failed still pays",
         0,
         "p1",
         {{"fake", S::Failed, {"a"}}},
         "10",
         3,
         5,
         14,
         20,
         "p1"},
        {"a total equal to the threshold switches",
         0,
         "p1",
         {{"easy", S::Completed, {"a"}}, {"easy", S::Completed, {"b"}}},
         "20",
         2,
         2,
         14,
         24,
         "p2"},
        {"one less does not", 0, "p1", {{"middle", S::Completed, {"a", "b"}}}, "19", 4, 4, 11, 21, "p1"},
        {"a next pool that is not configured keeps the pool",
         0,
         "p3",
         {{"hard", S::Completed, {"b"}}},
         "20",
         5,
         4,
         10,
         20,
         "p3"},
        {"a negative cost never raises energy", 0, "p1", {{"free", S::Completed, {"a"}}}, "0", 5, 5, 10, 20, "p1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.bonus);
        // Build has set p1; the cases for p2 and p3 need the profile to stand on the pool the
        // command names.
        world->profile.Data()->PatrolPoolId = c.pool;
        const auto outcome = world->Run(Command(c.pool, c.records));
        ASSERT_TRUE(outcome.Ok()) << outcome.Message;
        EXPECT_EQ(Soft(), c.soft);
        EXPECT_EQ(Energy("a"), c.energyA);
        EXPECT_EQ(Energy("b"), c.energyB);
        EXPECT_EQ(Experience("a"), c.experienceA);
        EXPECT_EQ(Experience("b"), c.experienceB);
        EXPECT_EQ(world->profile.Data()->PatrolPoolId, c.poolAfter);
        // The day counts as finished even when it paid nothing.
        EXPECT_EQ(world->profile.Data()->FinishedDays, 1);
        const auto* soft = Event("soft_currency");
        ASSERT_NE(soft, nullptr);
        // The wallet starts empty, so its balance afterwards is also the day's reward, and the
        // event is sent even when that is 0.
        EXPECT_EQ(*soft->Parameters.Find("value"), framework::AnalyticsValue(std::stoi(c.soft)));
        EXPECT_EQ(*soft->Parameters.Find("item_id"), framework::AnalyticsValue(std::string("day3")));
        EXPECT_NE(Event("day_end"), nullptr);
        // The profile's chunk is stored as text inside the save, so its quotes are escaped there.
        // The test never saves after the command, so finding the new count shows that running the
        // command did.
        EXPECT_NE(world->StoredSave().find("\\\"FinishedDays\\\":1"), std::string::npos);
    }
}

TEST_F(RewardTest, TheDaysRewardIsWhatTheCommandCredits) {
    // 0.7 of 10 is just below 7 in single precision: a result shown as floor(1.7 x 10) said 17, 16 was paid.
    for (const double bonus : {0.0, 0.25, 0.7}) {
        SCOPED_TRACE(bonus);
        Build(bonus);
        // Covers records that pay and records that do not. Without a bonus the two completed calls
        // and the false alarm left alone give 10 + 19 + 10 = 39; the false alarm found out and the
        // failed call add nothing.
        auto command = Command("p1", {{"easy", CallState::Completed, {"a"}},
                                      {"middle", CallState::Completed, {"b"}},
                                      {"fake", CallState::Ignored, {}},
                                      {"fake", CallState::Fake, {"a"}},
                                      {"hard", CallState::Failed, {"b"}}});
        // Computed before the run, because the command is moved into it.
        const std::int64_t shown = DayReward(*command.Result, world->bonus);
        ASSERT_TRUE(world->Run(std::move(command)).Ok());
        EXPECT_EQ(std::to_string(shown), Soft());
    }
}

TEST_F(RewardTest, NothingHappensWithoutAChangeToMake) {
    Build();
    std::vector<std::string> changed;
    auto watch = world->cops.OnOfficerDataChanged().Subscribe([&](const std::string& id) { changed.push_back(id); });
    int walletEvents = 0;
    auto watch2 = world->wallet.OnCurrencyChanged().Subscribe([&](const std::string&) { ++walletEvents; });
    // No energy cost, no experience in the table, no reward for the difficulty.
    ASSERT_TRUE(world->Run(Command("p1", {{"free", CallState::Completed, {"a"}}})).Ok());
    // The cost of -2 changes no energy and the call gives no experience, so no officer may be
    // announced as changed.
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(walletEvents, 0);
    // The balance would read 0 in either case, so this looks at the entries themselves: crediting
    // 0 would have created one.
    EXPECT_FALSE(world->wallet.Model().Currencies.size() > 0) << "the wallet took a zero entry";
}

TEST_F(RewardTest, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        double bonus;
        std::vector<Sent> records;
        const char* message;
    };
    // In the first case the record of a could be paid on its own, so an unchanged world shows that
    // one bad officer refuses the whole command and not just its own record. In the second, 10
    // times a bonus of 1e9 is about 1e10, above the int maximum of 2147483647.
    const Case cases[] = {
        {"experience for an officer who is gone",
         0,
         {{"easy", CallState::Completed, {"a"}}, {"easy", CallState::Completed, {"b", "gone"}}},
         "Officer with id:gone does not exist"},
        {"a reward beyond the int range", 1e9, {{"easy", CallState::Completed, {"a"}}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.bonus);
        // The stored text and the live chunks are both kept, since a refusal has to leave the save
        // and the state in memory alone.
        const auto save = world->StoredSave();
        const auto chunks = world->Chunks();
        const auto outcome = world->Run(Command("p1", c.records));
        EXPECT_EQ(outcome.Status, framework::CommandStatus::Refused);
        EXPECT_NE(outcome.Message.find(c.message), std::string::npos) << outcome.Message;
        EXPECT_EQ(world->Chunks(), chunks);
        EXPECT_EQ(world->StoredSave(), save);
        // No currency event may report a reward that was not paid.
        EXPECT_EQ(Event("soft_currency"), nullptr);
    }
    Build();
    auto command = Command("p1", {});
    // A command without a result is answered with a refusal and not with an exception.
    command.Result = nullptr;
    EXPECT_EQ(world->Run(command).Status, framework::CommandStatus::Refused);
}

// Sends nothing: writes each event into the shared sequence with the pool and the finished days as
// they stand when it is sent.
class SequenceAnalytics final : public framework::IAnalyticsService {
public:
    SequenceAnalytics(std::vector<std::string>& sequence, const PlayerGlobalParametersProvider& profile)
        : _sequence(sequence), _profile(profile) {}
    void SendEvent(std::string eventName, std::optional<framework::AnalyticsParameters>, bool) override {
        _sequence.push_back(eventName + " pool=" + _profile.Data()->PatrolPoolId.value_or("") +
                            " days=" + std::to_string(_profile.Data()->FinishedDays));
    }

private:
    // Both are held by reference, so the list and the profile have to outlive the service.
    std::vector<std::string>& _sequence;
    const PlayerGlobalParametersProvider& _profile;
};

TEST_F(RewardTest, EventsComeRecordByRecordInTheirOrder) {
    using S = CallState;
    struct Case {
        const char* name;
        std::vector<Sent> records;
        // In the first case easy pays 10, then gives both officers 4 experience for 3 energy: a
        // reaches 2 and 14, b 2 and 24. The failed easy4 takes energy from a without an event.
        // Middle pays 19, making 29, and leaves b at 1 and 25. That a shows 2 and not 0 proves
        // that energy is taken record by record, and within a record the wallet comes before the
        // officers.
        std::vector<std::string> sequence;
    };
    // The officers start with energy 5 and experience 10 (a) and 20 (b); each officer event shows the
    // officer as it stands when the event is raised.
    const Case cases[] = {
        {"two officers, three records, the pool switches",
         {{"easy", S::Completed, {"a", "b"}}, {"easy4", S::Failed, {"a"}}, {"middle", S::Completed, {"b"}}},
         {"wallet 10", "officer a energy=2 exp=14", "officer b energy=2 exp=24", "wallet 29",
          "officer b energy=1 exp=25", "soft_currency pool=p1 days=0", "day_end pool=p2 days=0"}},
        {"energy spent on calls that pay nothing raises no officer event",
         {{"easy", S::Failed, {"a"}}, {"fake", S::Fake, {"b"}}},
         {"soft_currency pool=p1 days=0", "day_end pool=p1 days=0"}},
        {"a reward without experience, and a call that pays neither",
         {{"hard", S::Completed, {"a"}}, {"free", S::Completed, {"b"}}},
         {"wallet 20", "soft_currency pool=p1 days=0", "day_end pool=p2 days=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        std::vector<std::string> sequence;
        SequenceAnalytics analytics(sequence, world->profile);
        // A handler of the test's own, working on the world's models but with the analytics that
        // write into the sequence.
        auto handler = std::make_shared<GrantPatrolRewardHandler>(world->profile, analytics, world->wallet, world->cops,
                                                                  world->pools, world->bonus, world->log);
        framework::CommandsProcessor bus({handler}, *world->saver, world->log);
        // The subscribers write into the same list as the analytics, which fixes the order between
        // wallet, officer and analytics events and not just within each kind. The balance read
        // here already includes the credit.
        auto walletWatch = world->wallet.OnCurrencyChanged().Subscribe(
            [&](const std::string& id) { sequence.push_back("wallet " + world->wallet.GetCurrencyAmount(id).str()); });
        auto officerWatch = world->cops.OnOfficerDataChanged().Subscribe([&](const std::string& id) {
            sequence.push_back("officer " + id + " energy=" + std::to_string(Energy(id.c_str())) +
                               " exp=" + std::to_string(Experience(id.c_str())));
        });
        auto command = Command("p1", c.records);
        ASSERT_TRUE(SendCommand(bus, command).Ok());
        EXPECT_EQ(sequence, c.sequence);
        // Both analytics events still showed 0 days, so the day is counted after them. The pool
        // changes between the two: soft_currency sees the old one, day_end the new.
        EXPECT_EQ(world->profile.Data()->FinishedDays, 1);
    }
}

// A wallet that fails on every credit, as a full disk or a broken handler might.
class FailingWallet final : public IWallet {
public:
    explicit FailingWallet(IWallet& inner) : _inner(inner) {}
    platform::Signal<const std::string&>& OnCurrencyChanged() override { return _inner.OnCurrencyChanged(); }
    void SetCurrency(const std::string& id, const CurrencyAmount& amount) override { _inner.SetCurrency(id, amount); }
    // The one method that does not forward, so the command gets as far as its first credit before
    // it fails.
    void AddCurrency(const std::string&, const CurrencyAmount&) override {
        throw std::runtime_error("injected wallet failure");
    }
    void RemoveCurrency(const std::string& id, const CurrencyAmount& amount) override {
        _inner.RemoveCurrency(id, amount);
    }
    bool HasEnough(const std::string& id, const CurrencyAmount& amount) const override {
        return _inner.HasEnough(id, amount);
    }
    CurrencyAmount GetCurrencyAmount(const std::string& id) const override { return _inner.GetCurrencyAmount(id); }

private:
    // The world's own wallet: balances and subscriptions are the real ones, and an undo can be
    // checked on the world.
    IWallet& _inner;
};

TEST_F(RewardTest, AFailureWhileApplyingUndoesEverything) {
    Build();
    FailingWallet wallet(world->wallet);
    auto handler = std::make_shared<GrantPatrolRewardHandler>(world->profile, world->analytics, wallet, world->cops,
                                                              world->pools, world->bonus, world->log);
    // A bus of its own for the failing handler, but with the world's saver, so a save by mistake
    // would show in the world's stored text.
    framework::CommandsProcessor failing({handler}, *world->saver, world->log);
    const auto save = world->StoredSave();
    const auto chunks = world->Chunks();
    // Writing an identical save again would leave the text equal, so the number of commits is
    // compared as well.
    const auto commits = world->prefs.CommitCount();

    // Enough to switch the pool, spend energy and pay experience before the wallet fails.
    auto command = Command("p1", {{"easy", CallState::Completed, {"a"}}, {"easy", CallState::Completed, {"b"}}});
    const auto outcome = SendCommand(failing, command);
    // The exception does not leave the bus: it comes back as a refusal that carries its message.
    EXPECT_EQ(outcome.Status, framework::CommandStatus::Refused);
    EXPECT_NE(outcome.Message.find("injected wallet failure"), std::string::npos);
    EXPECT_EQ(world->Chunks(), chunks);
    // The rewards 10 + 10 reach the threshold of p1, so without the undo a switch to p2 could
    // remain.
    EXPECT_EQ(world->profile.Data()->PatrolPoolId, "p1");
    EXPECT_EQ(world->profile.Data()->FinishedDays, 0);
    EXPECT_EQ(world->StoredSave(), save);
    EXPECT_EQ(world->prefs.CommitCount(), commits);
    EXPECT_TRUE(world->log.Contains("every change is undone"));
}

}  // namespace
}  // namespace precinct::model
