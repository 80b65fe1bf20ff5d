// Patrol configuration: loading and its refusals, the checks, the reward tables, the sheet parser and
// the pool resolver.
#include <gtest/gtest.h>

#include "PatrolTestSupport.h"
#include "framework/save/Errors.h"
#include "model/patrol/PatrolPoolConfigResolver.h"

namespace precinct::model {
namespace {

using namespace std::chrono_literals;
using test::Call;
using test::Json;
using test::Pairs;
using test::PatrolTestConfig;
using test::Pool;
using test::Row;

// The message of the load failure of the rows.
std::string LoadError(const std::vector<Json>& rows) {
    // Each call gets a store of its own, so a refused row cannot affect the next case. An empty
    // answer means that the rows loaded; an exception of another type passes through and fails the
    // test.
    PatrolTestConfig config;
    try {
        config.Load(rows);
    } catch (const framework::ConfigLoadError& error) {
        return error.what();
    }
    return "";
}

TEST(PatrolConfig, DayAndNightStartComeFromThePoolOrFromTheDesignValues) {
    // Both 0 and -5 count as a start that is not set, so the pool designed falls back to the
    // design values, while own sets its day start and keeps it.
    PatrolTestConfig config({
        test::Meta("StartDayTime", "25200"),
        test::Meta("StartNightTime", "not a number"),
        Row("PatrolPoolConfig", "designed", {{"DayTimeStart", 0}, {"NightTimeStart", -5}}),
        Pool("own", 2, 10, "", {{"DayTimeStart", 36000}}),
    });
    const auto* designed = config.Manager().Get<PatrolPoolConfig>("designed");
    // 25200 s / 3600 is 7 hours.
    EXPECT_EQ(designed->DayStartTime, 7h);
    // A design value that is present but unreadable gives the 19 hour default. One that is missing
    // altogether is refused at load, as the next test shows.
    EXPECT_EQ(designed->NightStartTime, 19h);  // the value is not a number: 68400 s
    EXPECT_EQ(config.Manager().Get<PatrolPoolConfig>("own")->DayStartTime, 10h);
}

TEST(PatrolConfig, RowsNoDayCouldUseAreRefusedAtLoadNamingTheRow) {
    struct Case {
        const char* name;
        Json row;
        const char* fragment;
    };
    // The first two cases use Row because Pool fills in both starts itself; each leaves one start
    // unset in a store that has no design values. CompleteTime has to be strictly greater than
    // TimeOnPoint, so 4 against 4 is refused just as 3 against 4 is. The calls c and d are not
    // configured either, yet the repeated c is what the error names.
    const Case cases[] = {
        {"day start without its design value", Row("PatrolPoolConfig", "p", {{"NightTimeStart", 1}}), "StartDayTime"},
        {"night start without its design value", Row("PatrolPoolConfig", "p", {{"DayTimeStart", 1}}), "StartNightTime"},
        {"clock that does not run", Pool("p", 1, 1, "", {{"TimeSpeed", 0}}), "TimeSpeed"},
        {"clock that runs backwards", Pool("p", 1, 1, "", {{"TimeSpeed", -2}}), "TimeSpeed"},
        {"trip as long as the stay", Call("p", {{"CompleteTime", 4}, {"TimeOnPoint", 4}}), "CompleteTime"},
        {"trip shorter than the stay", Call("p", {{"CompleteTime", 3}, {"TimeOnPoint", 4}}), "CompleteTime"},
        {"unknown start type", Call("p", {{"StartType", 2}}), "start type"},
        {"call listed twice", Pool("p", 1, 1, "", {{"NewCallsList", {"c", "d", "c"}}}), "the call c is listed twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = LoadError({c.row});
        // Every case uses the id p, so one check serves them all.
        EXPECT_NE(error.find("id=p"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    // A start type may also be given by its name.
    EXPECT_EQ(LoadError({Call("c", {{"StartType", "Answer"}})}), "");
}

TEST(PatrolConfig, ChecksReportTheFirstBadReference) {
    // This loads although three pools hold bad references: loading does not look them up, Validate
    // does, and for that it takes the whole set of entities.
    PatrolTestConfig config({
        Call("call"),
        test::Weather("rain"),
        Row("WeatherConfig", "fog"),
        Pool("good", 1, 1, "", {{"NewCallsList", {"call"}}, {"WeatherList", Pairs({{"rain", 5}})}}),
        Pool("old_list", 2, 1, "", {{"CallsList", Pairs({{"rain", 1}})}}),
        Pool("new_list", 3, 1, "", {{"NewCallsList", {"call", "ghost"}}}),
        Pool("weather", 4, 1, "", {{"WeatherList", Pairs({{"call", 5}})}}),
    });
    const auto& all = config.Manager().GetAll();
    platform::CaptureLog log;
    EXPECT_TRUE(config.Manager().Get<PatrolPoolConfig>("good")->Validate(all, log));
    // An entity named rain exists, but as a weather. The id has to belong to the right class and
    // not merely be known; the pool called weather fails for the opposite mistake.
    EXPECT_FALSE(config.Manager().Get<PatrolPoolConfig>("old_list")->Validate(all, log));
    EXPECT_FALSE(config.Manager().Get<PatrolPoolConfig>("new_list")->Validate(all, log));
    // The overload without a log gives the same verdict and adds no line to this log, so the
    // weather message appears once below.
    EXPECT_FALSE(config.Manager().Get<PatrolPoolConfig>("weather")->Validate(all));
    EXPECT_FALSE(config.Manager().Get<PatrolPoolConfig>("weather")->Validate(all, log));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Found invalid call rain in pool old_list",
                                                     "Found invalid call ghost in pool new_list",
                                                     "Found invalid weather call in pool weather"}));

    // Built by hand and valid at first (10 is greater than 4, and the response time is positive).
    // One field is then broken at a time and put back, so each refusal has a single cause.
    CallConfig call;
    call.Id = "c";
    call.CompleteTime = 10;
    call.TimeOnPoint = 4;
    call.ResponseTime = 1;
    EXPECT_TRUE(call.Validate(all));
    call.ResponseTime = 0;
    EXPECT_FALSE(call.Validate(all));
    call.ResponseTime = 1;
    call.TimeOnPoint = -1;
    EXPECT_FALSE(call.Validate(all));
}

TEST(PatrolConfig, TablesAnswerTheFirstExactKeyAndZeroOtherwise) {
    PatrolTestConfig config({Pool("p", 1, 1, "",
                                  {{"SoftReward", Pairs({{"easy", 5}, {"easy", 9}, {"hard", 20}})},
                                   {"ExpReward", Pairs({{"easy", 2}})},
                                   {"Difficulty", Pairs({{"easy", 1.5}})}})});
    const auto& pool = *config.Manager().Get<PatrolPoolConfig>("p");
    // Easy is listed twice, with 5 and then 9, and the first entry wins.
    EXPECT_EQ(pool.GetReward("easy"), 5);
    EXPECT_EQ(pool.GetReward("hard"), 20);
    // Keys are compared with their case.
    EXPECT_EQ(pool.GetReward("Easy"), 0);
    EXPECT_EQ(pool.GetExp("easy"), 2);
    // Each table answers for itself: hard has a reward but no experience entry, so it gives 0.
    EXPECT_EQ(pool.GetExp("hard"), 0);
    EXPECT_FLOAT_EQ(pool.GetDifficulty("easy"), 1.5f);
    EXPECT_FLOAT_EQ(pool.GetDifficulty("middle"), 0.0f);

    ChoiceCallConfig choice;
    choice.ExpAnswer1 = 10;
    choice.ExpAnswer2 = 20;
    choice.ExpAnswer3 = 30;
    // The index counts from 0 while the fields count from 1, so index 0 reads ExpAnswer1. An index
    // outside 0 to 2 gives 0 and does not throw.
    const std::pair<int, int> answers[] = {{-1, 0}, {0, 10}, {1, 20}, {2, 30}, {3, 0}};
    for (const auto& [index, exp] : answers) EXPECT_EQ(choice.GetAnswerExp(index), exp) << index;
}

TEST(PatrolConfig, SheetCellsOfEverySeparatorGiveThePair) {
    PatrolPoolConfig pool;
    pool.Id = "p";
    PatrolPoolConfig::PatrolPoolParser parser;
    EXPECT_EQ(parser.GetBaseType(), "Police.Model.Configs.PatrolPoolConfig");
    // Each inner list is one row of cells. The first cell is split at a colon, an equals sign or a
    // comma and its first two pieces make the pair, so the extra cell and the trailing piece are
    // ignored and all four rows give easy and 5.
    parser.ParseComplexList(pool, "SoftReward", {{"easy:5"}, {"easy=5"}, {"easy,5", "ignored"}, {"easy:5:more"}});
    EXPECT_EQ(pool.SoftReward, (std::vector<IntPair>(4, IntPair{"easy", 5})));
    parser.ParseComplexList(pool, "WeatherList", {{"rain=12.5"}});
    EXPECT_EQ(pool.WeatherList, (std::vector<FloatPair>{{"rain", 12.5f}}));
    // A column name the parser does not know is passed over without an exception.
    parser.ParseComplexList(pool, "Unknown", {{"x:1"}});

    // In turn: a row without cells, a cell without a separator, a value that is not a number, and
    // a fraction. ExpReward refuses 1.5, although WeatherList accepted 12.5 above.
    const std::vector<std::vector<std::string>> badBlocks[] = {{{}}, {{"easy"}}, {{"easy:five"}}, {{"easy:1.5"}}};
    for (const auto& block : badBlocks) {
        EXPECT_THROW(parser.ParseComplexList(pool, "ExpReward", block), ListColumnError);
        // The table is still empty after each refusal, so the blocks do not influence one another.
        EXPECT_TRUE(pool.ExpReward.empty());
    }
    CallConfig notAPool;
    // The class of the target is checked even when there are no rows to parse.
    EXPECT_THROW(parser.ParseComplexList(notAPool, "SoftReward", {}), std::invalid_argument);
}

class PoolResolverTest : public ::testing::Test {
protected:
    // The lowest number is not in the first row and occurs twice, so taking the first row, or the
    // last of two equals, would be noticed.
    PatrolTestConfig config{
        Pool("second", 2, 50, "third"), Pool("first", 1, 30, "second"),     Pool("also_first", 1, 30, "second"),
        Pool("third", 3, 80, ""),       Pool("dangling", 4, 80, "nowhere"),
    };
    PatrolPoolConfigResolver resolver{config.Manager()};
    // Dereferences the lookup without a check, so the id has to be one of the pools above.
    const PatrolPoolConfig& P(const char* id) { return *config.Manager().Get<PatrolPoolConfig>(id); }
};

TEST_F(PoolResolverTest, FirstNextAndByNumber) {
    EXPECT_EQ(&resolver.GetFirstPatrolConfig(), &P("first"));  // earlier of the two lowest numbers
    EXPECT_EQ(resolver.GetNextPatrolPoolConfig(&P("first")), &P("second"));
    // An empty next id marks the end of the chain.
    EXPECT_EQ(resolver.GetNextPatrolPoolConfig(&P("third")), &P("third"));  // follows itself
    // A next id that names no pool gives null and not an exception; the failed lookup leaves its
    // line in the log.
    EXPECT_EQ(resolver.GetNextPatrolPoolConfig(&P("dangling")), nullptr);
    EXPECT_TRUE(config.Log().Contains("[ConfigManager] entity(id=nowhere) not found"));
    EXPECT_EQ(&resolver.GetPoolByNumber(1), &P("first"));
    EXPECT_EQ(&resolver.GetPoolByNumber(3), &P("third"));
    // An unknown number throws, while an unknown id below gives null.
    EXPECT_THROW(resolver.GetPoolByNumber(7), InvalidOperationError);
    EXPECT_EQ(resolver.GetPoolById("second"), &P("second"));
    EXPECT_EQ(resolver.GetPoolById("ghost"), nullptr);
}

TEST_F(PoolResolverTest, ReadyToSwitchFromTheThresholdOn) {
    // The threshold of first is 30 and belongs to the ready side: 29 is not enough, 30 is.
    const std::pair<std::int64_t, bool> cases[] = {{29, false}, {30, true}, {31, true}, {-1, false}};
    for (const auto& [progression, ready] : cases)
        EXPECT_EQ(resolver.IsReadyToSwitch(progression, &P("first")), ready) << progression;
    try {
        resolver.IsReadyToSwitch(1, nullptr);
        ADD_FAILURE() << "a null pool was accepted";
    } catch (const framework::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "currentPoolConfig");
    }
    EXPECT_THROW(resolver.GetNextPatrolPoolConfig(nullptr), framework::ArgumentNullError);
}

TEST(PoolResolver, AStoreWithoutPoolsHasNoFirstPool) {
    // The store is not empty: it holds an entity of another class, so the refusals are about pools
    // alone.
    PatrolTestConfig config({test::Meta("x", "1")});
    PatrolPoolConfigResolver resolver(config.Manager());
    EXPECT_THROW(resolver.GetFirstPatrolConfig(), InvalidOperationError);
    EXPECT_THROW(resolver.GetPoolByNumber(1), InvalidOperationError);
}

}  // namespace
}  // namespace precinct::model
