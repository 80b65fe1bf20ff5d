// The current gang: chosen by date once the configuration has loaded, kept across saves while it
// runs, given up when it ends; gang rows whose members are no cases fail the load.
#include <gtest/gtest.h>

#include "../investigations/InvestigationWorld.h"
#include "model/ModelErrors.h"

namespace precinct::model {
namespace {

using test::Json;

// Start and finish are passed on as raw text, so a test can also hand in a date that does not
// parse. The default member "two_step" is a case from test::CaseRows(), so a gang built without
// members links.
Json Gang(const std::string& id, const char* start, const char* finish, Json members = Json::array({"two_step"})) {
    return test::Row("GangConfig", id,
                     {{"Name", "Lid_" + id},
                      {"Reward", 100},
                      {"StartEventDate", start},
                      {"FinishEventDate", finish},
                      {"InvestigationsIds", std::move(members)}});
}

// The case rows are needed because loading checks every gang member against them. The gangs follow
// in the order given, and that order decides which of two overlapping gangs wins.
std::vector<Json> WithGangs(std::vector<Json> gangs) {
    auto rows = test::CaseRows();
    rows.insert(rows.end(), gangs.begin(), gangs.end());
    return rows;
}

// Builds a new world for each moment and passes no preferences, so no stored gang can influence
// the choice. The id is copied into the returned string before the world that owns the gang goes
// away.
std::string CurrentAt(const std::vector<Json>& rows, const char* now) {
    test::InvestigationWorld world(rows, nullptr, now);
    world.Start();
    const GangData* gang = world.gangs.GetCurrentGang();
    return gang ? gang->Id : "<none>";
}

TEST(GangController, TheFirstGangWhoseDatesStrictlyEncloseNowIsCurrent) {
    const auto rows = WithGangs({Gang("early", "2024-01-01T00:00:00Z", "2024-06-01T00:00:00Z"),
                                 Gang("overlap", "2024-03-01T00:00:00Z", "2024-09-01T00:00:00Z"),
                                 Gang("late", "2024-09-01T00:00:00Z", "2025-01-01T00:00:00Z")});
    // At 04-01 both run and the earlier row wins; 09-01 is the finish of one and the start of the other.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-04-01T00:00:00Z", "early"},  {"2024-07-01T00:00:00Z", "overlap"}, {"2024-09-01T00:00:00Z", "<none>"},
        {"2024-01-01T00:00:00Z", "<none>"}, {"2024-09-01T00:00:01Z", "late"},    {"2026-01-01T00:00:00Z", "<none>"},
    };
    // Both ends are exclusive: at 2024-01-01T00:00:00Z now equals the start of "early", so nothing
    // runs, and one second after midnight on 09-01 "late" does.
    for (const auto& [now, expected] : cases) EXPECT_EQ(CurrentAt(rows, now), expected) << now;
}

TEST(GangController, ARunningGangKeepsItsRecordAcrossASaveAndAnEndedOneGivesWay) {
    const auto rows = WithGangs({Gang("spring", "2024-03-01T00:00:00Z", "2024-06-01T00:00:00Z"),
                                 Gang("summer", "2024-06-01T00:00:00Z", "2024-09-01T00:00:00Z")});
    // Outlives the three worlds below, which hand the gang record to each other only through it.
    platform::MemoryPreferences prefs;
    {
        test::InvestigationWorld first(rows, &prefs, "2024-05-01T00:00:00Z");
        first.Start();
        // Must come before the command, whose save then carries the finished case to the next
        // world.
        first.gangs.FinishGangInvestigation("two_step");
        ASSERT_TRUE(first.Run(TakeInvestigationCommand{"two_step"}).Ok());  // any command saves
        EXPECT_EQ(first.gangs.GetData(), R"({"Id":"spring","FinishInvestigationsIds":["two_step"]})");
    }
    {
        test::InvestigationWorld second(rows, &prefs, "2024-05-20T00:00:00Z");
        second.Start();
        const GangData* gang = second.gangs.GetCurrentGang();
        ASSERT_NE(gang, nullptr);
        EXPECT_EQ(gang->FinishInvestigationsIds, std::vector<std::string>{"two_step"});
        // The saved record holds just the id and the finished cases, so the config pointer has to
        // be found again by id among the rows of this world's own manager.
        EXPECT_EQ(gang->Config, second.config.Manager().Get<GangConfig>("spring"));
    }
    // The stored record still names "spring", which ended on 06-01. "summer" replaces it and
    // starts with an empty list instead of inheriting "two_step".
    test::InvestigationWorld third(rows, &prefs, "2024-07-01T00:00:00Z");
    third.Start();
    const GangData* gang = third.gangs.GetCurrentGang();
    ASSERT_NE(gang, nullptr);
    EXPECT_EQ(gang->Id, "summer");
    EXPECT_TRUE(gang->FinishInvestigationsIds.empty());

    // Ninety days after 07-01 is 09-29, past the end of "summer" on 09-01, and no later gang
    // exists.
    third.clock.Advance(std::chrono::hours(24 * 90));
    third.Frame(std::chrono::seconds(1));
    EXPECT_EQ(third.gangs.GetCurrentGang(), nullptr);
    EXPECT_EQ(third.gangs.GetData(), std::nullopt);
    // Without a current gang there is no record to add to, so the call throws instead of being
    // ignored.
    EXPECT_THROW(third.gangs.FinishGangInvestigation("two_step"), InvalidOperationError);
}

TEST(GangController, BeforeTheConfigurationLoadsTheStoredRecordStays) {
    test::InvestigationConfigStore empty;
    platform::CaptureLog log;
    platform::FakeUtcClock clock(platform::ParseIso8601("2024-05-01T00:00:00Z"));
    framework::SimulationUpdateService update{log};
    framework::GTime gTime{update, clock};
    GangController gangs(empty.Manager(), gTime, log);
    // With no rows loaded there are no dates to judge the record by, so it is kept with a null
    // Config. Code that reads the current gang this early has to expect that null.
    gangs.SetData(R"({"Id":"spring","FinishInvestigationsIds":[]})");
    ASSERT_NE(gangs.GetCurrentGang(), nullptr);
    EXPECT_EQ(gangs.GetCurrentGang()->Config, nullptr);
}

TEST(GangController, AMemberThatIsNoCaseFailsTheLoadAndValidation) {
    test::InvestigationConfigStore store;
    try {
        // "look" is an action of "two_step", not a case. It stands second to show that a valid
        // first member does not end the check.
        store.Load(WithGangs({Gang("bad", "2024-01-01T00:00:00Z", "2025-01-01T00:00:00Z", {"two_step", "look"})}));
        ADD_FAILURE() << "loaded";
    } catch (const framework::ConfigLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("Found invalid investigation look in pool bad"), std::string::npos)
            << error.what();
    }
    // The members are valid here, so the unreadable start date alone makes the load fail.
    EXPECT_THROW(store.Load(WithGangs({Gang("dates", "May 2024", "2025-01-01T00:00:00Z")})),
                 framework::ConfigLoadError);

    // Loads the cases without gangs, then validates a gang built by hand, so that the return value
    // and the log line of Validate are seen without the load error around them.
    store.Load(test::CaseRows());
    GangConfig gang;
    gang.Id = "g";
    gang.InvestigationsIds = {"two_step", "nothing"};
    platform::CaptureLog log;
    EXPECT_FALSE(gang.Validate(store.Manager().GetAll(), log));
    EXPECT_TRUE(log.Contains("Found invalid investigation nothing in pool g"));
}

}  // namespace
}  // namespace precinct::model
