// The officer card family: experience bands, which changes a card announces, the busy state it shows,
// copying another card, and the hot-bar token's drag order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/widgets/OfficerCard.h"
#include "platform/log/Log.h"

namespace precinct::model {
namespace {

using platform::TimeSpan;

// Drives officer cards with two hand-made services whose public fields the tests change between
// calls: the experience thresholds and the time each officer stays busy. A card is filled from
// officer data, and a recorder then collects the property names it announces, so tests can check
// which changes are reported as well as the values. The recorder is attached after the first fill,
// which keeps the initial announcements out of the results.
class Thresholds final : public IExperienceFeature {
public:
    // The feature reports itself off, yet the band tests still expect results, so the bands must
    // not depend on it.
    bool IsEnabled() const override { return false; }
    std::int32_t LowExpThreshold() const override { return low; }
    std::int32_t MediumExpThreshold() const override { return medium; }
    std::int32_t low = 10, medium = 20;
};

class Busy final : public IOfficerBusyService {
public:
    // The kind of busy period is ignored: an entry in the map makes the officer busy for every
    // kind.
    bool IsCopBusy(const std::string& id, OfficerBusyType) const override { return IsCopBusy(id); }
    bool IsCopBusy(const std::string& id) const override { return left.contains(id); }
    void StartCopBusy(const std::string&, OfficerBusyType, TimeSpan) override {}
    void ResetCopBusy(const std::string&) override {}
    void EndCopBusy(const std::string&) override {}
    void RemoveCopBusy(const std::string&) override {}
    TimeSpan GetBusyTimer(const std::string& id, OfficerBusyType) const override { return GetBusyTimer(id); }
    TimeSpan GetBusyTimer(const std::string& id) const override {
        auto it = left.find(id);
        // An officer without an entry has zero time left, which is the answer a card would get
        // once a period is over.
        return it == left.end() ? TimeSpan::zero() : it->second;
    }
    std::map<std::string, TimeSpan> left;
};

struct Heard {
    // The handler captures this object's address, so a recorder must stay where it was built. The
    // name list is declared before the subscription and is therefore ready for the first event.
    explicit Heard(platform::IBindable& model)
        : watch(model.PropertyChanged().Subscribe(
              [this](platform::IBindable&, const std::string& name) { names.push_back(name); })) {}
    // Hands over the names and empties the list, so the next call returns only what was announced
    // since.
    std::vector<std::string> Take() { return std::exchange(names, {}); }
    std::vector<std::string> names;
    platform::Subscription watch;
};

// Officers built here differ only by id and experience, so a test that compares two of them
// controls every other difference itself.
CopData Officer(std::string id, std::int32_t experience) {
    CopData cop;
    cop.Id = std::move(id);
    cop.Experience = experience;
    cop.MaxExperience = 300;
    cop.EnergyData = {4, 6, 1800};
    cop.FluffSetData.NameLocKey = "LidNameMale01";
    cop.FluffSetData.SurnameLocKey = "LidSurname01";
    cop.FluffSetData.SpritesPaths = FluffSetSpritesPaths{"F", "H", "E", "N", "M", "A", "T"};
    return cop;
}

class OfficerCardTest : public ::testing::Test {
protected:
    platform::CaptureLog log;
    Thresholds thresholds;
    Busy busy;
    PoliceOfficerViewModel card{[](PoliceOfficerViewModel&) {}, busy, thresholds, log};
};

TEST_F(OfficerCardTest, ExperienceFallsInOneBandByTheThresholdsReadOnEveryCall) {
    // Both limits belong to the lower band: with 10/20, 10 is low, 11 and 20 are medium and 21 is
    // high. Equal limits leave no medium band. With reversed limits 20/10 the low test wins, so 15
    // is low.
    struct Row {
        std::int32_t low, medium, experience;
        const char* band;
    } rows[] = {{10, 20, -3, "low"},    {10, 20, 0, "low"},   {10, 20, 10, "low"}, {10, 20, 11, "medium"},
                {10, 20, 20, "medium"}, {10, 20, 21, "high"}, {20, 20, 20, "low"}, {20, 20, 21, "high"},
                {20, 10, 15, "low"},    {20, 10, 21, "high"}};
    for (const auto& row : rows) {
        thresholds.low = row.low;
        thresholds.medium = row.medium;
        card.SetExperience(row.experience);
        const std::string band = card.IsLowExp() ? "low" : card.IsMediumExp() ? "medium" : "high";
        EXPECT_EQ(band, row.band) << row.experience << " with " << row.low << "/" << row.medium;
        // The chain above stops at the first match and would hide an overlap, so the three flags
        // are added up to show that exactly one is set.
        EXPECT_EQ(card.IsLowExp() + card.IsMediumExp() + card.IsHighExp(), 1);
    }
}

TEST_F(OfficerCardTest, ACardAnnouncesOnlyWhatChangedAndAnExperienceChangeWithItsBands) {
    const CopData cop = Officer("a", 12);
    card.UpdateModel(cop);
    Heard heard(card);
    card.UpdateModel(cop);
    card.SetExperience(12);
    EXPECT_TRUE(heard.Take().empty());
    // Moves from medium (12) to high (25). All three band names are announced, including IsLowExp,
    // which was false before and stays false.
    card.SetExperience(25);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"Experience", "IsLowExp", "IsMediumExp", "IsHighExp"}));
    EXPECT_EQ(card.Officer(), &cop);
    EXPECT_EQ(card.Portrait().HatPath(), "T");
}

TEST_F(OfficerCardTest, ABusyOfficerShowsTheTimeLeftWhichStaysAsItWasOnceThePeriodEnds) {
    const CopData cop = Officer("a", 12);
    busy.left["a"] = std::chrono::minutes(7);
    card.UpdateModel(cop);
    EXPECT_TRUE(card.IsOnRest());
    EXPECT_EQ(card.RestTime(), std::chrono::minutes(7));
    busy.left.clear();
    // The refill asks the busy service again and clears the rest flag, but it does not overwrite
    // the 7 minutes with the zero the service would now give.
    card.UpdateModel(cop);
    EXPECT_FALSE(card.IsOnRest());
    EXPECT_EQ(card.RestTime(), std::chrono::minutes(7));
}

TEST_F(OfficerCardTest, CopyingAnotherCardKeepsTheOfficerAndAnnouncesOnlyTheDifferences) {
    const CopData mine = Officer("a", 12);
    CopData theirs = Officer("b", 12);
    theirs.EnergyData.Energy = 1;
    theirs.FluffSetData.SpritesPaths->HatPath = "T2";
    card.UpdateModel(mine);
    PoliceOfficerViewModel other([](PoliceOfficerViewModel&) {}, busy, thresholds, log);
    other.UpdateModel(theirs);
    // Set directly on the other card while the busy service knows nothing of it, so the flag can
    // reach this card only by copying.
    other.GameplayOfficerInfo().SetIsBusy(true);
    Heard heard(card);
    Heard heardInfo(card.GameplayOfficerInfo());
    card.SetupWithBufferData(other);
    // Both officers have experience 12, so only the energy is announced. The id changes from "a"
    // to "b" without an announcement.
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"Energy"});
    EXPECT_EQ(heardInfo.Take(), std::vector<std::string>{"IsBusy"});
    EXPECT_EQ(card.Id(), "b");
    // After copying, the card shows the other officer's values but still points at its own data,
    // so Officer() and Id() no longer describe the same officer.
    EXPECT_EQ(card.Officer(), &mine);
    EXPECT_EQ(card.Portrait().HatPath(), "T2");
}

TEST(HotBarToken, TheSelectionChangesBeforeTheDragEventsAreRaised) {
    platform::CaptureLog log;
    Thresholds thresholds;
    Busy busy;
    SimplifiedPoliceOfficerViewModel token(busy, thresholds, log);
    std::vector<std::string> seen;
    // The handlers read the selection while the event is raised, so the expected words hold only
    // if the token changes its state first.
    auto started = token.DragStarted.Subscribe(
        [&](SimplifiedPoliceOfficerViewModel& t) { seen.push_back(t.IsSelected() ? "started selected" : "started"); });
    auto finished = token.DragFinished.Subscribe([&](SimplifiedPoliceOfficerViewModel& t) {
        seen.push_back(t.IsSelected() ? "finished selected" : "finished");
    });
    token.OnDragStarted();
    token.OnDragFinished();
    EXPECT_EQ(seen, (std::vector<std::string>{"started selected", "finished"}));
    const PatrolCopData copy(Officer("a", 33));
    token.UpdateModel(copy);
    // The token takes its power from the officer's experience, here 33, and passes the same data
    // to the card inside it.
    EXPECT_EQ(token.Power(), 33);
    EXPECT_EQ(token.OfficerViewModel().Experience(), 33);
}

}  // namespace
}  // namespace precinct::model
