// The new player on small configurations: the starting model, and content it refuses as a whole.
#include <gtest/gtest.h>

#include <functional>

#include "../patrol/DayModelWorld.h"

namespace precinct::model {
namespace {

using test::DayModelWorld;
using test::Json;
using test::Pool;
using test::Row;

// Creates new players from small row sets and checks the model that results. StartRows returns a
// complete, valid configuration by value, so a test can erase, add or edit rows before it builds a
// DayModelWorld from them. Start has to come before the command, because it readies the bus that
// the command goes through. The tests then read the profile, wallet, station and officers back
// from the world. The refusal test instead compares the saved chunks from before and after the
// command.
Json Fluff(const std::string& id, Json hats = Json::array({"cap"})) {
    return test::FluffRow(id, Json::array({"x"}), std::move(hats));
}

// The set mixes starting and non-starting entries, so a test can see both sides of the choice:
// lab, bench and spare lack IsAvailableFromStart. Two pools share the lowest number 1 and stand
// after a pool numbered 2, so neither the first row nor the number alone decides which pool is
// picked.
std::vector<Json> StartRows() {
    return {
        test::Currency("SoftCurrency", 100),
        test::Currency("HardCurrency", 5),
        test::Meta("MaxOwnedCops", "4"),
        test::Meta("MaxCopExperience", "300"),
        test::Meta("MaxCopEnergy", "6"),
        test::Meta("EnergyReplenishTime", "1800"),
        Row("RoomConfig", "hall", {{"IsAvailableFromStart", true}}),
        Row("RoomConfig", "lab"),
        Row("RoomItemConfig", "desk", {{"IsAvailableFromStart", true}, {"RoomId", "hall"}}),
        Row("RoomItemConfig", "bench", {{"RoomId", "hall"}}),
        Fluff("fluff"),
        Row("PoliceOfficerConfig", "rookie",
            {{"IsAvailableFromStart", true}, {"StartExperience", 12}, {"FluffSet", "fluff"}}),
        Row("PoliceOfficerConfig", "veteran",
            {{"IsAvailableFromStart", true}, {"StartExperience", 30}, {"FluffSet", "fluff"}}),
        Row("PoliceOfficerConfig", "spare", {{"FluffSet", "fluff"}}),
        Pool("later", 2, 10),
        Pool("earliest", 1, 10),
        Pool("also_first", 1, 10),
    };
}

TEST(NewPlayer, BuildsTheStartingModel) {
    DayModelWorld world(StartRows());
    // Start returns false when there was no save to load, which is the state a new player is
    // created in.
    ASSERT_FALSE(world.Start());
    const auto outcome = world.Run(CreateNewPlayerCommand{});
    ASSERT_TRUE(outcome.Ok()) << outcome.Message;

    const auto* profile = world.profile.Data();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->RegDate, world.clock.UtcNow());
    EXPECT_EQ(profile->PatrolPoolId, "earliest");  // the earlier of the two lowest numbers
    EXPECT_EQ(world.wallet.GetCurrencyAmount("SoftCurrency"), 100);
    EXPECT_EQ(world.wallet.GetCurrencyAmount("HardCurrency"), 5);
    ASSERT_EQ(world.station.Rooms().size(), 1u);
    EXPECT_NE(world.station.GetItem("desk"), nullptr);
    // The bench stands in the owned hall but lacks the start flag, so owning a room does not bring
    // its other items.
    EXPECT_EQ(world.station.GetItem("bench"), nullptr);
    // Two of the three officer rows carry the start flag. The check is an ASSERT because the lines
    // below index entries 0 and 1.
    ASSERT_EQ(world.cops.Cops().size(), 2u);
    const CopData& rookie = *world.cops.Cops()[0];
    EXPECT_EQ(rookie.Experience, 12);
    EXPECT_EQ(rookie.MaxExperience, 300);
    // The values are energy, maximum energy and replenish time: an officer starts full, with 6 of
    // 6 from MaxCopEnergy and 1800 from EnergyReplenishTime.
    EXPECT_EQ(rookie.EnergyData, (EnergyData{6, 6, 1800}));
    // A GUID text has 32 hex digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(rookie.Id.size(), 36u);
    EXPECT_NE(rookie.Id, world.cops.Cops()[1]->Id);
    ASSERT_TRUE(rookie.FluffSetData.SpritesPaths);
    EXPECT_EQ(rookie.FluffSetData.SpritesPaths->HatPath, "PolicePortrait/Hat/cap");
    EXPECT_NE(world.StoredSave().find("earliest"), std::string::npos);  // the bus saved it all
}

TEST(NewPlayer, WithoutEnergyDesignValuesOfficersStartWithout) {
    auto rows = StartRows();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Json& row) { return row["Id"] == "MaxCopEnergy"; }),
               rows.end());
    DayModelWorld world(rows);
    world.Start();
    ASSERT_TRUE(world.Run(CreateNewPlayerCommand{}).Ok());
    // Without its row the maximum falls to 0 and the starting energy with it, while 1800 still
    // comes from its own row. The command succeeds all the same.
    EXPECT_EQ(world.cops.Cops()[0]->EnergyData, (EnergyData{0, 0, 1800}));
}

TEST(NewPlayer, ContentNoPlayerCouldStartWithIsRefusedAsAWhole) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Json>&)> change;
        // Texts that must all occur in the one refusal message. A case with two entries shows that
        // checking goes on after the first problem.
        std::vector<const char*> problems;
    };
    auto drop = [](const char* type) {
        // The type is captured by value because the returned function runs after the call to drop
        // has ended.
        return [type](std::vector<Json>& rows) {
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [&](const Json& row) {
                                          // The leading dot makes the suffix match a whole type
                                          // name, so ".PatrolPoolConfig" would not match a longer
                                          // name that merely ends in PatrolPoolConfig.
                                          return row["$type"].get<std::string>().ends_with(std::string(".") + type);
                                      }),
                       rows.end());
        };
    };
    const Case cases[] = {
        {"no pool", drop("PatrolPoolConfig"), {"no patrol pool"}},
        {"a missing appearance set and a starting item of a room not owned",
         [](std::vector<Json>& rows) {
             rows.push_back(
                 Row("PoliceOfficerConfig", "stranger", {{"IsAvailableFromStart", true}, {"FluffSet", "nowhere"}}));
             // The lab has no start flag, so this starting item would stand in a room the player
             // does not own.
             rows.push_back(Row("RoomItemConfig", "microscope", {{"IsAvailableFromStart", true}, {"RoomId", "lab"}}));
         },
         {"stranger names the appearance set nowhere", "microscope belongs to room lab"}},
        {"an appearance set without hats",
         [](std::vector<Json>& rows) {
             // The new set does harm only once a starting officer uses it, so veteran is pointed
             // at it below.
             rows.push_back(Fluff("bare", Json::array()));
             for (auto& row : rows)
                 if (row["Id"] == "veteran") row["FluffSet"] = "bare";
         },
         {"appearance set bare has an empty or blank HatFilename"}},
        {"more officers than the limit",
         [](std::vector<Json>& rows) {
             // Rookie and veteran both start, so a limit of 1 is passed by one officer.
             for (auto& row : rows)
                 if (row["Id"] == "MaxOwnedCops") row["Value"] = "1";
         },
         {"2 officers would pass the owned-officer limit 1"}},
        {"a negative start amount",
         [](std::vector<Json>& rows) { rows.push_back(test::Currency("Tokens", -3)); },
         {"Tokens starts with the negative amount -3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = StartRows();
        c.change(rows);
        DayModelWorld world(rows);
        world.Start();
        // Taken after Start and before the command, so a difference later can come only from the
        // command.
        const auto chunks = world.Chunks();
        const auto outcome = world.Run(CreateNewPlayerCommand{});
        EXPECT_EQ(outcome.Status, framework::CommandStatus::Refused);
        EXPECT_NE(outcome.Message.find("A new player cannot be created"), std::string::npos) << outcome.Message;
        for (const char* problem : c.problems) EXPECT_NE(outcome.Message.find(problem), std::string::npos) << problem;
        EXPECT_EQ(world.profile.Data(), nullptr);
        EXPECT_EQ(world.Chunks(), chunks);
        // A refusal must not write a save either, since the next Start would load it instead of
        // reporting that none exists.
        EXPECT_EQ(world.StoredSave(), "<none>");
    }
}

}  // namespace
}  // namespace precinct::model
