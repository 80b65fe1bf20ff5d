// The shipped configuration bundle: it loads and links, every row passes its check, every reference
// the game follows names an entity of the right kind, every text key is in every shipped locale, and
// every id is safe inside a route, a query or a timer id.
#include <gtest/gtest.h>

#include <set>

#include "ShippedContent.h"
#include "framework/config/MetaConfig.h"
#include "model/config/Constants.h"
#include "model/config/CurrencyConfigs.h"
#include "model/config/FeatureConfigs.h"
#include "model/config/LaborConfigs.h"
#include "model/config/OfficerConfigs.h"
#include "model/config/StationConfigs.h"
#include "model/patrol/PatrolConfigs.h"
#include "model/patrol/PatrolPoolConfigResolver.h"
#include "platform/log/TypeName.h"

namespace precinct::model {
namespace {

using test::ShippedContent;

// Loads the real bundle for each test and walks the entities, so a content mistake fails here
// rather than during play. Loading already rejects broken links between entities; these tests add
// what it cannot see, such as ids kept as plain strings, lists that must not be empty, and texts
// in the locale tables. Most checks are non-fatal and name the row at fault, so one run reports
// many mistakes. A kind with no rows passes its loop unnoticed, which is why the last test asks
// for minimum amounts.
class ContentCheck : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a half-loaded
    // bundle.
    void SetUp() override { ASSERT_NO_THROW(content.LoadConfig()); }

    template <class T>
    std::vector<const T*> All() const {
        return content.manager.Get<T>();
    }
    const framework::EntityMap& Map() const { return content.manager.GetAll(); }
    // The lookup gives null both for an unknown id and for an entity of another class, so one
    // check covers both. The second argument only tells the reader which row holds the id.
    template <class T>
    void ExpectIs(const std::string& id, const std::string& from) const {
        EXPECT_NE(Map().FindAs<T>(id), nullptr) << from << " names " << id << ", which is not a " << ShortTypeName<T>();
    }
    template <class T>
    static std::string ShortTypeName() {
        return platform::ShortTypeName<T>();
    }

    ShippedContent content;
};

TEST_F(ContentCheck, EveryRowPassesItsCheck) {
    platform::CaptureLog problems;
    for (const framework::EntityWithId* entity : Map()) {
        // Patrol pools have their own check that also takes a log to explain what is wrong, so
        // they are picked out by cast. Other entities go through the common check.
        const bool valid = dynamic_cast<const PatrolPoolConfig*>(entity)
                               ? static_cast<const PatrolPoolConfig*>(entity)->Validate(Map(), problems)
                               : entity->Validate(Map());
        EXPECT_TRUE(valid) << entity->ToString();
    }
    // The message is evaluated only when the check fails, so the first text is not asked of an
    // empty log.
    EXPECT_TRUE(problems.Lines().empty()) << problems.Texts().front();
}

// Follows ids the way the game does: pools to calls, calls to choices, officers and applicants to
// their looks, and owned things to their level rows.
TEST_F(ContentCheck, EveryReferenceTheGameFollowsResolves) {
    for (const auto* pool : All<PatrolPoolConfig>()) {
        // An empty id marks the end of the chain and is allowed.
        if (!pool->NextPoolId.empty()) ExpectIs<PatrolPoolConfig>(pool->NextPoolId, pool->Id);
        EXPECT_FALSE(pool->NewCallsList.empty()) << pool->Id;
        for (const auto& callId : pool->NewCallsList) {
            const auto* call = Map().FindAs<CallConfig>(callId);
            if (!call) continue;  // reported by the pool's check
            // Every difficulty of the pool's calls is priced and paid in experience.
            EXPECT_GT(pool->GetReward(call->Difficulty), 0) << pool->Id << " " << call->Difficulty;
            EXPECT_GT(pool->GetExp(call->Difficulty), 0) << pool->Id << " " << call->Difficulty;
            EXPECT_GT(pool->GetDifficulty(call->Difficulty), 0) << pool->Id << " " << call->Difficulty;
        }
    }
    for (const auto* call : All<CallConfig>()) {
        const auto& keys = TutorialDifficulty::All;
        // Difficulty is free text in the row, so it is held against the known keys; an unknown one
        // would find no reward or label.
        EXPECT_NE(std::find(std::begin(keys), std::end(keys), call->Difficulty), std::end(keys)) << call->Id;
        EXPECT_FALSE(call->Point.empty()) << call->Id;
        EXPECT_GT(call->RequiredExpSum, 0) << call->Id;
        for (const auto& choiceId : call->ChoiceList) ExpectIs<ChoiceCallConfig>(choiceId, call->Id);
    }
    for (const auto* officer : All<PoliceOfficerConfig>()) ExpectIs<FluffSetConfig>(officer->FluffSet, officer->Id);
    for (const auto* kind : All<ApplicantConfig>()) {
        EXPECT_FALSE(kind->FluffSet.empty()) << kind->Id;
        for (const auto& setId : kind->FluffSet) ExpectIs<FluffSetConfig>(setId, kind->Id);
        // An applicant with an empty price id still loads, with a null price, so that has to be
        // caught here.
        EXPECT_NE(kind->Price, nullptr) << kind->Id;
    }
    for (const auto* exchange : All<LaborExchangeConfig>()) {
        // Sums the caps of all groups. With caps of 2 and 3 and a batch of 5 the check just
        // passes; a batch of 6 could not be filled.
        std::int64_t caps = 0;
        for (const auto& group : exchange->ApplicantGroups) {
            ExpectIs<ApplicantConfig>(group.Key, exchange->Id);
            caps += group.Value;
        }
        // The generator fills every batch only when the caps leave room for it.
        EXPECT_GE(caps, exchange->MaxItemsPerUpdate) << exchange->Id;
    }
    for (const auto* set : All<FluffSetConfig>()) {
        // Each part of a look needs at least one entry, and no entry may be blank, since a blank
        // one could be drawn like any other.
        for (const auto* list : {&set->FaceFilename, &set->HairFilename, &set->EyesFilename, &set->NoseFilename,
                                 &set->MouthFilename, &set->AccessoryFilename, &set->HatFilename, &set->NameLocKey,
                                 &set->SurnameLocKey, &set->BiographyLocKey}) {
            EXPECT_FALSE(list->empty()) << set->Id;
            for (const auto& name : *list) EXPECT_FALSE(name.empty()) << set->Id;
        }
    }
    // Every room and item has the level rows 1 and 2, so it can be owned and upgraded.
    auto hasLevel = [&](const std::string& owner, int level) {
        // Rooms and items keep their levels in separate row classes, so both are searched for the
        // owner's id.
        for (const auto* row : All<RoomLevelConfig>())
            if (row->RoomId == owner && row->Level == level) return true;
        for (const auto* row : All<RoomItemLevelConfig>())
            if (row->RoomItemId == owner && row->Level == level) return true;
        return false;
    };
    for (const auto* room : All<RoomConfig>())
        for (int level : {1, 2}) EXPECT_TRUE(hasLevel(room->Id, level)) << room->Id << " level " << level;
    for (const auto* item : All<RoomItemConfig>()) {
        for (int level : {1, 2}) EXPECT_TRUE(hasLevel(item->Id, level)) << item->Id << " level " << level;
        // An item given at the start makes no sense in a room the player does not have yet.
        if (item->IsAvailableFromStart) {
            EXPECT_TRUE(item->Room->IsAvailableFromStart) << item->Id;
        }
    }
}

// First gathers each key the content or the code can ask for, then looks all of them up in each
// locale. The set keeps a shared key from being checked twice.
TEST_F(ContentCheck, EveryTextKeyIsInEveryShippedLocale) {
    std::set<std::string> keys = {std::string(CallSuccessChance::Low), std::string(CallSuccessChance::Medium),
                                  std::string(CallSuccessChance::High),
                                  std::string(Constants::OfficerLidOnCallBusyReason),
                                  std::string(Constants::OfficerLidBusyNoEnergyReason)};
    // Empty keys are skipped, so optional texts may be left out. Where a text is required, as for
    // calls, that is checked before adding.
    auto add = [&](const std::string& key) {
        if (!key.empty()) keys.insert(key);
    };
    for (const auto* room : All<RoomConfig>()) add(room->LidName), add(room->LidDesc);
    for (const auto* item : All<RoomItemConfig>()) add(item->LidName), add(item->LidDesc);
    for (const auto* call : All<CallConfig>()) {
        for (const auto* key : {&call->LidName, &call->LidDesc, &call->LidPlace}) {
            EXPECT_FALSE(key->empty()) << call->Id;
            add(*key);
        }
        // This key is put together from the difficulty, so it appears in no row and would
        // otherwise be missed.
        add("Lid" + call->Difficulty);  // the call window's difficulty label
    }
    for (const auto* choice : All<ChoiceCallConfig>())
        for (const auto* key : {&choice->Title, &choice->District, &choice->Description, &choice->Answer1,
                                &choice->Answer2, &choice->Answer3})
            add(*key);
    for (const auto* set : All<FluffSetConfig>())
        for (const auto* list : {&set->NameLocKey, &set->SurnameLocKey, &set->BiographyLocKey})
            for (const auto& key : *list) add(key);
    for (const auto* officer : All<PoliceOfficerConfig>()) add(officer->NameLocalizationKey);
    for (const auto* free : All<EmptyCostConfig>()) add(free->LidButtonText);

    const auto locales = test::LoadShippedLocales(content.resources);
    // Guards the loop below, which would pass without checking anything if no locale were found.
    ASSERT_GE(locales.size(), 2u);
    for (const auto& [locale, table] : locales) {
        for (const auto& key : keys) {
            auto it = table.find(key);
            // A key present with an empty text counts as missing.
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << locale << " has no text for " << key;
        }
    }
}

// Ids are placed unescaped next to these characters, so one inside an id would split it at the
// wrong place.
TEST_F(ContentCheck, NoIdCarriesARouteOrTimerSeparator) {
    for (const framework::EntityWithId* entity : Map())
        EXPECT_EQ(entity->Id.find_first_of("/?&=:"), std::string::npos) << entity->ToString();
}

// Covers what row-by-row checks cannot: that the needed rows exist at all, with flags on and
// enough content to start a game.
TEST_F(ContentCheck, ANewPlayerHasWhatPlayNeeds) {
    for (const char* id : {"SoftCurrency", "HardCurrency"}) ExpectIs<CurrencyConfig>(id, "the wallet");
    for (std::string_view id :
         {Constants::MaxOwnedCopsId, Constants::MaxCopEnergyId, Constants::EnergyReplenishTimeId,
          Constants::MaxCopExperienceId, Constants::CallLowChanceThresholdId, Constants::CallMediumChanceThresholdId,
          Constants::DayStartTimeId, Constants::NightStartTimeId, Constants::CrimeIconsCollectionId})
        ExpectIs<framework::MetaConfig>(std::string(id), "the design values");
    for (std::string_view id :
         {Constants::Features::StationFeature, Constants::EnergyFeatureId, Constants::LaborExchangeFeatureId}) {
        const auto* flag = Map().FindAs<FeatureConfig>(id);
        // The null test comes first, so a missing flag fails like one that is off.
        EXPECT_TRUE(flag && flag->IsEnabled) << id;
    }
    // The pools form a chain from the first pool over at least three pools.
    PatrolPoolConfigResolver resolver(content.manager);
    const PatrolPoolConfig* pool = &resolver.GetFirstPatrolConfig();
    // Remembers visited pools. Inserting a known id reports false and stops the walk, so a chain
    // that loops back ends too: a, b, c, a counts as 3.
    std::set<std::string> chain;
    while (pool && chain.insert(pool->Id).second) pool = resolver.GetNextPatrolPoolConfig(pool);
    EXPECT_GE(chain.size(), 3u);
    EXPECT_GE(All<CallConfig>().size(), 12u);
    const auto calls = All<CallConfig>();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto* call) { return call->IsFake; }));
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto* call) { return call->HasChoices(); }));
    const auto starting = All<PoliceOfficerConfig>();
    // Exactly three, not at least three: adding or removing a starting officer means changing this
    // number as well.
    EXPECT_EQ(
        std::count_if(starting.begin(), starting.end(), [](const auto* cop) { return cop->IsAvailableFromStart; }), 3);
}

}  // namespace
}  // namespace precinct::model
