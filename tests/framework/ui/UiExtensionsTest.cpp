// Keeping a list of card view models in step with the models, and cutting a list down.
#include <gtest/gtest.h>

#include "framework/ui/UiExtensions.h"
#include "framework/ui/ViewModel.h"

namespace precinct::framework {
namespace {

using platform::ListChange;
using platform::ListChangeKind;

// The name is the one thing the fill writes, so an empty name marks a card that has not been
// filled.
struct Card {
    std::string Name;
};
using Cards = platform::ObservableList<std::shared_ptr<Card>>;

// Copies the names in list order, so that a whole list can be compared at once.
std::vector<std::string> Names(const Cards& cards) {
    std::vector<std::string> names;
    for (const auto& card : cards) names.push_back(card->Name);
    return names;
}

// Each case starts from five cards. Models fill the existing cards by position, further models
// append new cards, and surplus cards go only when the flag is set. Removal runs from the end, so
// three models into five cards remove index 4 and then 3, and the remaining indexes stay valid.
// Refilling an existing card raises no list change, which is why the cases with the flag unset
// expect none.
TEST(UiExtensionsTest, SyncViewCollectionReusesByPositionAppendsFilledAndRemovesOnlyWithTheFlag) {
    struct Case {
        const char* name;
        std::vector<std::string> models;
        bool removeExtra;
        std::vector<std::string> names;
        std::vector<ListChange> changes;
    } cases[] = {
        {"three into five, flag set",
         {"Ann", "Bob", "Cid"},
         true,
         {"Ann", "Bob", "Cid"},
         {{ListChangeKind::Remove, 4, 0}, {ListChangeKind::Remove, 3, 0}}},
        {"three into five, flag unset", {"Ann", "Bob", "Cid"}, false, {"Ann", "Bob", "Cid", "old4", "old5"}, {}},
        {"no models, flag set",
         {},
         true,
         {},
         {{ListChangeKind::Remove, 4, 0},
          {ListChangeKind::Remove, 3, 0},
          {ListChangeKind::Remove, 2, 0},
          {ListChangeKind::Remove, 1, 0},
          {ListChangeKind::Remove, 0, 0}}},
        {"no models, flag unset", {}, false, {"old1", "old2", "old3", "old4", "old5"}, {}},
        {"seven into five",
         {"A", "B", "C", "D", "E", "F", "G"},
         true,
         {"A", "B", "C", "D", "E", "F", "G"},
         {{ListChangeKind::Add, 5, 0}, {ListChangeKind::Add, 6, 0}}},
    };
    for (const auto& c : cases) {
        Cards cards;
        for (int i = 1; i <= 5; ++i) cards.Add(std::make_shared<Card>(Card{"old" + std::to_string(i)}));
        // Holding the pointers keeps removed cards alive and lets the check below compare
        // identity, not just names.
        const std::vector<std::shared_ptr<Card>> before = cards.Items();
        std::vector<ListChange> changes;
        std::vector<std::string> namesWhenAdded;
        // The name is read inside the notification, when a listener first sees the card. Reading
        // it after the sync would not show whether the fill came before the append. The
        // subscription is held in a variable so that it lasts through the sync.
        auto watch = cards.Changed().Subscribe([&](const ListChange& change) {
            changes.push_back(change);
            if (change.Kind == ListChangeKind::Add) namesWhenAdded.push_back(cards.At(change.Index)->Name);
        });

        UiExtensions::SyncViewCollection(
            c.models, cards, [] { return std::make_shared<Card>(); },
            [](const std::string& model, const std::shared_ptr<Card>& card) { card->Name = model; }, c.removeExtra);

        EXPECT_EQ(Names(cards), c.names) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
        // The range stops at the shorter of the two lists: removed cards have no counterpart, and
        // appended ones have no earlier pointer.
        for (std::size_t i = 0; i < std::min(before.size(), cards.Count()); ++i)
            EXPECT_EQ(cards.At(i), before[i]) << c.name << ": entry " << i << " was replaced";
        for (const auto& name : namesWhenAdded) EXPECT_FALSE(name.empty()) << c.name << ": appended unfilled";
    }
}

// The second of two models throws while four cards exist and the removal flag is set. The count
// stays at four, so removal must come after all the filling. There is no rollback: the first card
// keeps the name Ann.
TEST(UiExtensionsTest, AFailingFillPassesThroughAndRemovesNothing) {
    Cards cards;
    for (int i = 0; i < 4; ++i) cards.Add(std::make_shared<Card>());
    const std::vector<std::string> models = {"Ann", "bad"};
    EXPECT_THROW(UiExtensions::SyncViewCollection(
                     models, cards, [] { return std::make_shared<Card>(); },
                     [](const std::string& model, const std::shared_ptr<Card>& card) {
                         if (model == "bad") throw std::invalid_argument("bad officer");
                         card->Name = model;
                     },
                     true),
                 std::invalid_argument);
    EXPECT_EQ(cards.Count(), 4u);
    EXPECT_EQ(cards.At(0)->Name, "Ann");
}

}  // namespace
}  // namespace precinct::framework
