// The fixture of the day tests: a small city (points "Park" and "Market"), a pool of the test's calls
// in their order, and a player of the test's officers.
#pragma once

#include <gtest/gtest.h>

#include "PatrolDay.h"

namespace precinct::patrol::test {

using Officers = std::vector<std::tuple<std::string, int, int>>;  // id, experience, energy

// The rows of a day of these calls, in this order, with the pool's extra members and further rows (which
// replace the default rows of their id).
inline std::vector<Json> DayRows(std::vector<Json> calls, Json pool = Json::object(), std::vector<Json> extra = {}) {
    std::vector<std::string> ids;
    for (const auto& call : calls) ids.push_back(call["Id"].get<std::string>());
    std::vector<Json> rows;
    for (auto& row : {Currency("SoftCurrency"), Currency("HardCurrency"), Flag("Energy", true),
                      Meta("MaxOwnedCops", "20"), Flag("CallChoisesFeature", true)})
        if (std::none_of(extra.begin(), extra.end(), [&row](const Json& e) { return e["Id"] == row["Id"]; }))
            rows.push_back(row);
    rows.push_back(Pool("pool", ids, std::move(pool)));
    for (auto& call : calls) rows.push_back(std::move(call));
    for (auto& row : extra) rows.push_back(std::move(row));
    return rows;
}

class DayTest : public ::testing::Test {
protected:
    void Start(const std::vector<Json>& rows, const Officers& officers = {{"a", 20, 5}, {"b", 10, 5}}) {
        day.reset();
        app = std::make_unique<PatrolApp>(rows);
        app->Player(officers, "pool");
        day = std::make_unique<PatrolDay>(*app, city, mesh);
        day->Begin();
    }
    // Frames until the call is on the map.
    void Appear(const std::string& callId) {
        ASSERT_TRUE(day->RunUntil([&] { return day->Record(callId) != nullptr; })) << callId;
    }
    bool Fired(const std::string& name) const {
        return std::find(day->Signals.begin(), day->Signals.end(), name) != day->Signals.end();
    }
    // Frames until the signal fires; the simulated time then.
    float TimeOfSignal(const std::string& name) {
        EXPECT_TRUE(day->RunUntil([&] { return Fired(name); })) << name;
        return day->Time();
    }
    std::vector<std::string> WorldErrors() const { return app->errors.Errors; }

    FakeCity city{{{"Park", {10, 0, 0}}, {"Market", {0, 0, 20}}}};
    StraightLineMesh mesh;
    std::unique_ptr<PatrolApp> app;
    std::unique_ptr<PatrolDay> day;
};

}  // namespace precinct::patrol::test
