// Officers: their checked changes, the owned-officer limit, portrait paths, ids and the "OFFICERS" chunk.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "../ModelTestSupport.h"
#include "framework/save/Errors.h"
#include "model/ModelErrors.h"
#include "model/config/OfficerConfigs.h"
#include "model/officers/CopsProvider.h"
#include "model/officers/Guid.h"
#include "platform/random/Random.h"

namespace precinct::model {
namespace {

using test::MakeCop;

// Checks officer records and the provider that owns the list of them. The fixture builds a
// provider with a limit of three officers and subscribes to its change event, noting each
// announced id and how many officers the list held at that moment. Tests change officers through
// the provider, then compare the records, the announcements and the captured log. Loading a chunk
// or adding an officer also announces, so tests clear the notes after their setup where only later
// events matter.
class CopsProviderTest : public ::testing::Test {
protected:
    CopsProviderTest() {
        watch = cops.OnOfficerDataChanged().Subscribe([this](const std::string& id) {
            raised.push_back(id);
            countsSeen.push_back(cops.Cops().size());
        });
    }

    test::FixedDesign design{3};
    platform::CaptureLog log;
    CopsProvider cops{design, log};
    std::vector<std::string> raised;
    std::vector<std::size_t> countsSeen;
    platform::Subscription watch;
};

TEST(CopRecords, SkillIsTheExperienceTenthRoundedDown) {
    // The pair -1 and -1 tells rounding down from plain integer division, which would cut -1 / 10
    // to 0.
    const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {25, 2}, {-1, -1}};
    for (const auto& [experience, skill] : cases) {
        CopData cop;
        cop.Experience = experience;
        EXPECT_EQ(cop.Skill(), skill) << experience;
    }
}

TEST(CopRecords, APatrolCopyNeverReachesTheSavedOfficer) {
    auto cop = MakeCop("x", 12, 5);
    // The patrol copy holds its own energy, experience and appearance, so a day can spend them
    // while the saved officer keeps 5, 12 and hat_x.
    PatrolCopData copy(*cop);
    copy.EnergyData.Energy = 1;
    copy.Experience = 40;
    copy.FluffSetData.Hat = "other";
    EXPECT_EQ(cop->EnergyData.Energy, 5);
    EXPECT_EQ(cop->Experience, 12);
    EXPECT_EQ(cop->FluffSetData.Hat, "hat_x");
    EXPECT_EQ(PatrolCopData(*cop).Id, "x");
}

TEST(CopRecords, PortraitPathsAreTheFoldersAndTheFileNames) {
    FluffSetData fluff = test::TestFluff("F");
    ASSERT_TRUE(fluff.SpritesPaths);
    EXPECT_EQ(fluff.SpritesPaths->FacePath, "PolicePortrait/Face/face_F");
    EXPECT_EQ(fluff.SpritesPaths->AccessoryPath, "PolicePortrait/Accessory/acc_F");
    EXPECT_EQ(fluff.SpritesPaths->HatPath, "PolicePortrait/Hat/hat_F");
    FluffSetData missing = fluff;
    missing.Nose.clear();
    // The copy arrives with paths already filled, so they are cleared first. Otherwise the last
    // check could not show that a failed FillPaths leaves them unset.
    missing.SpritesPaths.reset();
    EXPECT_THROW(missing.FillPaths(), ModelError);
    EXPECT_FALSE(missing.SpritesPaths);
}

TEST(CopRecords, IdsAreVersionFourGuidTextsFromTheGivenRandom) {
    platform::SeededRandom first(7), second(7);
    // The third group starts with 4, the GUID version, and the fourth with 8, 9, a or b, the
    // variant.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = NewGuidText(first);
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        // Both generators share the seed 7 and are drawn from once per round, so they stay in step
        // and must give equal ids.
        EXPECT_EQ(id, NewGuidText(second));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
    PoliceOfficerConfig config;
    config.StartExperience = 7;
    // Experience comes from the config's StartExperience, while the last argument, 90, becomes the
    // maximum.
    CopData made(first, config, test::TestFluff(), {3, 3, 60}, 90);
    EXPECT_TRUE(std::regex_match(made.Id, form));
    EXPECT_EQ(made.Experience, 7);
    EXPECT_EQ(made.MaxExperience, 90);
}

TEST_F(CopsProviderTest, ChangesAreCheckedAndAnnounced) {
    enum Op { SetEnergy, AddEnergy, RemoveEnergy, SetExperience, AddExperience };
    struct Case {
        Op Operation;
        const char* Id;
        int Amount;
        // Energy and Experience are what officer x must hold afterwards, even in the cases that
        // name another officer.
        int Energy;      // after (5 before)
        int Experience;  // after (12 before)
        const char* Error;
        const char* Warning;
    };
    // The cases show that amounts are not clamped. Adding 3 energy to 5 gives 8 above the maximum
    // of 5, removing 7 gives -2, and adding 500 experience gives 512 above the maximum of 20.
    // Negative amounts and unknown ids throw, while adding or removing 0 only logs a warning.
    // Setting experience to 0 is an ordinary change.
    const Case cases[] = {
        {SetEnergy, "x", 2, 2, 12, nullptr, nullptr},
        {SetEnergy, "x", -1, 5, 12, "You are not able to setup negative energy amount", nullptr},
        {SetEnergy, "nobody", 2, 5, 12, "Officer with id:nobody does not exist", nullptr},
        {AddEnergy, "x", 3, 8, 12, nullptr, nullptr},
        {AddEnergy, "x", 0, 5, 12, nullptr, "You trying to add 0 energy"},
        {AddEnergy, "x", -3, 5, 12, "You trying to add negative energy amount", nullptr},
        {RemoveEnergy, "x", 7, -2, 12, nullptr, nullptr},
        {RemoveEnergy, "x", 0, 5, 12, nullptr, "You trying to remove 0 energy"},
        {RemoveEnergy, "x", -1, 5, 12, "You trying to remove negative energy amount", nullptr},
        {SetExperience, "x", 0, 5, 0, nullptr, nullptr},
        {SetExperience, "x", -1, 5, 12, "You are not able to setup negative experience amount", nullptr},
        {AddExperience, "x", 500, 5, 512, nullptr, nullptr},
        {AddExperience, "x", 0, 5, 12, nullptr, "You trying to add 0 experience"},
        {AddExperience, "x", -2, 5, 12, "You trying to add negative experience amount", nullptr},
        {AddExperience, "nobody", 1, 5, 12, "Officer with id:nobody does not exist", nullptr},
    };
    for (const auto& c : cases) {
        // Loading puts officer x back to 5 energy and 12 experience before each case. The seven
        // appearance names must all be filled, because an empty one makes the load throw.
        cops.SetData(R"([{"Id":"x","Experience":12,"MaxExperience":20,"EnergyData":{"Energy":5,"MaxEnergy":5},
                         "FluffSetData":{"Face":"f","Hair":"h","Eyes":"e","Nose":"n","Mouth":"m","Accessory":"a",
                                         "Hat":"t"}}])");
        // Loading announces x as well, so the notes are cleared before the operation runs.
        raised.clear();
        log.Clear();
        const std::string id = c.Id;
        auto run = [&] {
            switch (c.Operation) {
                case SetEnergy:
                    cops.SetOfficerEnergy(id, c.Amount);
                    break;
                case AddEnergy:
                    cops.AddOfficerEnergy(id, c.Amount);
                    break;
                case RemoveEnergy:
                    cops.RemoveOfficerEnergy(id, c.Amount);
                    break;
                case SetExperience:
                    cops.SetOfficerExperience(id, c.Amount);
                    break;
                case AddExperience:
                    cops.AddOfficerExperience(id, c.Amount);
                    break;
            }
        };
        // The operation appears as its number in the enum, so "2 x 7" is RemoveEnergy on x by 7.
        const std::string label = std::to_string(c.Operation) + " " + id + " " + std::to_string(c.Amount);
        if (c.Error) {
            try {
                run();
                // Reached only when the operation did not throw.
                ADD_FAILURE() << label;
            } catch (const std::exception& error) {
                EXPECT_STREQ(error.what(), c.Error) << label;
            }
        } else {
            run();
        }
        const CopData* cop = cops.GetOfficer("x");
        EXPECT_EQ(cop->EnergyData.Energy, c.Energy) << label;
        EXPECT_EQ(cop->Experience, c.Experience) << label;
        // A warning counts as no change, so neither it nor an error may announce the officer.
        const bool changed = !c.Error && !c.Warning;
        EXPECT_EQ(raised, changed ? std::vector<std::string>{"x"} : std::vector<std::string>{}) << label;
        if (c.Warning) {
            EXPECT_TRUE(log.Contains(c.Warning)) << label;
        }
    }
}

TEST_F(CopsProviderTest, TheLimitComesBeforeTheDuplicateCheck) {
    auto a = MakeCop("a");
    cops.AddNewOfficer(a);
    EXPECT_EQ(cops.Cops().front(), a);  // the object itself
    // With one officer of three the limit is not reached, so adding a again gets the duplicate
    // message.
    try {
        cops.AddNewOfficer(a);
        ADD_FAILURE();
    } catch (const ModelError& error) {
        EXPECT_STREQ(error.what(), "Unable to add new officer:a. Officer is already added");
    }
    cops.AddNewOfficer(MakeCop("b"));
    cops.AddNewOfficer(MakeCop("c"));
    // The list is now full. Officer a is a duplicate and d is new, but both get the limit message
    // because that check comes first.
    for (const char* id : {"a", "d"}) {
        try {
            cops.AddNewOfficer(MakeCop(id));
            ADD_FAILURE();
        } catch (const ModelError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("Unable to add new officer:") + id + ". Reached the maximum limit of cops");
        }
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"a", "b", "c"}));
    // Zero means that no officer may be added, not that there is no limit. After the removal two
    // officers remain, and adding e throws.
    design.MaxOwnedCops = 0;  // a missing design value
    cops.RemoveOfficer("b");
    EXPECT_THROW(cops.AddNewOfficer(MakeCop("e")), ModelError);
    // The last announcement is the removal of b, so the refused officer e was not announced.
    EXPECT_EQ(raised.back(), "b");
    EXPECT_EQ(cops.GetOfficer("b"), nullptr);
    // Removing an unknown officer throws, whereas looking one up returns null.
    EXPECT_THROW(cops.RemoveOfficer("b"), ModelError);
}

TEST_F(CopsProviderTest, TheChunkRoundTripsAndRecomputesPortraitPaths) {
    cops.AddNewOfficer(MakeCop("a", 11, 2, 4, 90));
    cops.AddNewOfficer(MakeCop("b", 3));
    const std::string chunk = *cops.GetData();
    // Skill is worked out from experience, so it is not stored.
    EXPECT_EQ(chunk.find("Skill"), std::string::npos);
    // A reverse search limited to position 0 tests whether the chunk starts with this text, which
    // fixes the order of the saved members.
    EXPECT_EQ(chunk.rfind(R"([{"Id":"a","Experience":11,"MaxExperience":100,"FluffSetData":{"Face":"face_a",)", 0), 0u);

    CopsProvider reloaded(design, log);
    reloaded.SetData(chunk);
    // Loading and saving again must give the same text, so a reload alone does not alter the save.
    EXPECT_EQ(*reloaded.GetData(), chunk);
    EXPECT_EQ(reloaded.GetOfficer("a")->EnergyData, (EnergyData{2, 4, 90}));

    // Saved paths that disagree with the file names are replaced; member order does not matter.
    cops.SetData(R"([{"EnergyData":{"EnergyReplenishTime":5,"Energy":1},"FluffSetData":{"SpritesPaths":
        {"FacePath":"Wrong/Path"},"Hat":"t","Face":"f","Hair":"h","Eyes":"e","Nose":"n","Mouth":"m","Accessory":"a"},
        "Id":"z","Unknown":true}])");
    const CopData* z = cops.GetOfficer("z");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->FluffSetData.SpritesPaths->FacePath, "PolicePortrait/Face/f");
    // MaxEnergy is absent from the text and reads as 0, and the unknown member does not stop the
    // load.
    EXPECT_EQ(z->EnergyData, (EnergyData{1, 0, 5}));
}

TEST_F(CopsProviderTest, LoadingReplacesTheListBeforeAnnouncingEachOfficer) {
    // The address is kept to show that loading refills the same list, so a reference taken from
    // Cops earlier stays usable.
    const CopList* list = &cops.Cops();
    cops.AddNewOfficer(MakeCop("old"));
    raised.clear();
    countsSeen.clear();
    CopsProvider source(design, log);
    source.AddNewOfficer(MakeCop("a"));
    source.AddNewOfficer(MakeCop("b"));
    cops.SetData(source.GetData());
    EXPECT_EQ(raised, (std::vector<std::string>{"a", "b"}));
    // Both announcements see two officers, so a listener told about a can already find b. Filling
    // the list while announcing would give 1 and 2.
    EXPECT_EQ(countsSeen, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(&cops.Cops(), list);
    EXPECT_EQ(cops.GetOfficer("old"), nullptr);
}

TEST_F(CopsProviderTest, ABadOfficerFailsTheWholeChunkAndKeepsTheList) {
    cops.AddNewOfficer(MakeCop("keep"));
    raised.clear();
    const std::string missingHat =
        R"([{"Id":"a","FluffSetData":{"Face":"f","Hair":"h","Eyes":"e","Nose":"n","Mouth":"m","Accessory":"a","Hat":""}}])";
    try {
        // The text is well formed and only the hat name is empty, so this is a ModelError rather
        // than the format error expected below.
        cops.SetData(missingHat);
        ADD_FAILURE();
    } catch (const ModelError& error) {
        EXPECT_STREQ(error.what(), "One of the cop's appearance sprites has no name or null");
    }
    // The texts cover a root that is not a list, an entry that is not an object, members of the
    // wrong type and text that does not parse. A bare null is refused too and is not read as an
    // empty list.
    for (const char* bad : {"{}", "[1]", R"([{"Id":5}])", R"([{"Experience":"many"}])", "not json", "null"})
        EXPECT_THROW(cops.SetData(std::string(bad)), framework::SaveFormatError) << bad;
    EXPECT_NE(cops.GetOfficer("keep"), nullptr);
    // Nothing may be announced for a chunk that fails, since the list still holds the earlier
    // officers.
    EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace precinct::model
