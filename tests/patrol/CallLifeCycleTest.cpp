// A call's life through the day's systems, played frame by frame on a small city: scheduling, its
// appearance, dispatch, the car's trip and the report, expiry, and the end of the day.
#include <gtest/gtest.h>

#include "support/PatrolDay.h"

namespace precinct::patrol {
namespace {

using namespace test;

std::vector<Json> Rows(std::vector<Json> calls, std::vector<std::string> ids, Json pool = Json::object()) {
    std::vector<Json> rows = {
        Currency("SoftCurrency"),   Currency("HardCurrency"),         Flag("Energy", true),
        Meta("MaxOwnedCops", "20"), Flag("CallChoisesFeature", true), Pool("pool", ids, std::move(pool))};
    for (auto& call : calls) rows.push_back(std::move(call));
    return rows;
}

struct SmallCity {
    FakeCity city{{{"Park", {10, 0, 0}}, {"Market", {0, 0, 20}}}};
    StraightLineMesh mesh;
};

class CallLifeCycle : public ::testing::Test {
protected:
    void Start(std::vector<Json> rows,
               std::vector<std::tuple<std::string, int, int>> officers = {{"a", 20, 5}, {"b", 10, 5}}) {
        app = std::make_unique<PatrolApp>(rows);
        app->Player(officers, "pool");
        day = std::make_unique<PatrolDay>(*app, places.city, places.mesh);
        day->Begin();
    }
    // Frames until the call is on the map.
    void Appear(const std::string& callId) {
        ASSERT_TRUE(day->RunUntil([&] { return day->Record(callId) != nullptr; })) << callId;
    }
    float TimeOfSignal(const std::string& name) {
        EXPECT_TRUE(day->RunUntil([&] {
            return std::find(day->Signals.begin(), day->Signals.end(), name) != day->Signals.end();
        })) << name;
        return day->Time();
    }

    SmallCity places;
    std::unique_ptr<PatrolApp> app;
    std::unique_ptr<PatrolDay> day;
};

TEST_F(CallLifeCycle, ACarTakesHalfTheTripOutTheStayAtThePointAndHalfTheTripBack) {
    Start(Rows({Call("c", "Park", {{"CompleteTime", 20}, {"TimeOnPoint", 10}})}, {"c"}));
    Appear("c");
    ASSERT_TRUE(day->Controller().SendToCall("c", {"a"}).Ok());
    const float sent = day->Time();
    const float arrived = TimeOfSignal("c_on_point");
    EXPECT_TRUE(day->Get<FakeCity>().Point("Park").IsLightVisible() == false);
    const float left = TimeOfSignal("c_report");
    EXPECT_TRUE(day->Get<FakeCity>().StationLight);
    const float back = TimeOfSignal("c_completed");
    EXPECT_NEAR(arrived - sent, 5.0f, 0.1f);
    EXPECT_NEAR(left - arrived, 10.0f, 0.1f);
    EXPECT_NEAR(back - left, 5.0f, 0.1f);
    EXPECT_FALSE(day->Get<FakeCity>().StationLight);
    EXPECT_TRUE(day->RunUntil([&] { return day->Finished(); }, 10));
    EXPECT_TRUE(app->errors.Errors.empty()) << app->errors.Errors.front();
}

}  // namespace
}  // namespace precinct::patrol
