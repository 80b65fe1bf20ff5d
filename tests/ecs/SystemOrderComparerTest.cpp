/*
 * Registers small marker systems in a World and checks where they land in its simulation list, or
 * which error refuses them. The marks are base classes from SystemSortAttributes, so a system's
 * type alone carries its ordering wishes. The first test goes through World::AddSystem with a
 * table of registration sequences, and the second asks SystemOrderComparer directly. Registration
 * order matters, because a new system is placed among those already listed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ecs/EcsErrors.h"
#include "ecs/SystemOrderComparer.h"
#include "ecs/World.h"
#include "ecs/state/GameState.h"
#include "platform/log/TypeName.h"

namespace precinct::ecs {
namespace {

using Attr = SystemSortAttributes;

// Supplies an empty tick, so the types derived from it differ only in identity and marks.
struct Step : IEcsSimulationSystem {
    void Simulate(float) override {}
};
struct SysA : Step {};
struct SysB : Step {};
struct SysC : Step {};
struct BeforeB : Step, Attr::RunBefore<SysB> {};
struct AfterAAndBeforeC : Step, Attr::RunAfter<SysA>, Attr::RunBefore<SysC> {};
struct AfterCAndBeforeA : Step, Attr::RunAfter<SysC>, Attr::RunBefore<SysA> {};
struct AfterA : Step, Attr::RunAfter<SysA> {};
// Asks for both sides of SysB at once, which no position can satisfy.
struct AfterAndBeforeB : Step, Attr::RunAfter<SysB>, Attr::RunBefore<SysB> {};
struct First : Step, Attr::RunOrder<Attr::OrderTypes::Beginning> {};
struct AlsoFirst : Step, Attr::RunOrder<Attr::OrderTypes::Beginning> {};
struct Last : Step, Attr::RunOrder<Attr::OrderTypes::End> {};
struct BaseStep : Step {};
struct DerivedStep : BaseStep {};
struct BeforeBaseStep : Step, Attr::RunBefore<BaseStep> {};
struct MarkedBase : Step, Attr::RunBefore<SysB> {};
// Has no mark of its own; the one for SysB reaches it through MarkedBase.
struct InheritsMark : MarkedBase {};

using Factory = std::function<std::shared_ptr<IEcsSystem>()>;
// Defers construction, so the case table holds recipes and each call yields a new instance.
template <class T>
Factory Make() {
    return [] { return std::make_shared<T>(); };
}

// Conflict texts from the comparer carry the qualified type name, while the "can't run after" text
// and the expected orders use short names.
std::string Full(const char* name) { return "precinct::ecs::(anonymous namespace)::" + std::string(name); }

TEST(SystemOrderComparerTest, RegistrationScenarios) {
    struct Case {
        const char* Name;
        std::vector<Factory> Registered;
        std::vector<std::string> Order;  // empty when the last registration fails
        std::string Error;
    };
    // Example: with A, B, C listed, BeforeB takes index 1 and pushes B and C back.
    // AfterAAndBeforeC could stand at index 1 or 2 and gets 2, right before C. AfterAndBeforeB
    // passes alone because there is nothing to compare it with, but fails next to SysA, which its
    // marks don't even name.
    const Case cases[] = {
        {"no marks keep registration order", {Make<SysA>(), Make<SysB>(), Make<SysC>()}, {"SysA", "SysB", "SysC"}, ""},
        {"before B goes to B's place",
         {Make<SysA>(), Make<SysB>(), Make<SysC>(), Make<BeforeB>()},
         {"SysA", "BeforeB", "SysB", "SysC"},
         ""},
        {"after A and before C goes right before C",
         {Make<SysA>(), Make<SysB>(), Make<SysC>(), Make<AfterAAndBeforeC>()},
         {"SysA", "SysB", "AfterAAndBeforeC", "SysC"},
         ""},
        {"after A goes right after A", {Make<SysA>(), Make<SysB>(), Make<AfterA>()}, {"SysA", "AfterA", "SysB"}, ""},
        {"after C and before A contradicts",
         {Make<SysA>(), Make<SysB>(), Make<SysC>(), Make<AfterCAndBeforeA>()},
         {},
         "AfterCAndBeforeA can't run after SysC cause it already runs before SysA"},
        {"after and before the same type is accepted alone", {Make<AfterAndBeforeB>()}, {"AfterAndBeforeB"}, ""},
        {"after and before the same type fails once compared",
         {Make<SysA>(), Make<AfterAndBeforeB>()},
         {},
         "can't create order for simulate systems. conflict in " + Full("AfterAndBeforeB") + " attributes"},
        {"beginning goes first", {Make<SysA>(), Make<SysB>(), Make<First>()}, {"First", "SysA", "SysB"}, ""},
        {"a second beginning contradicts",
         {Make<SysA>(), Make<First>(), Make<AlsoFirst>()},
         {},
         "can't create order for simulate systems. conflict between: " + Full("AlsoFirst") + " and " + Full("First")},
        {"systems after a beginning keep their order",
         {Make<First>(), Make<SysA>(), Make<SysB>(), Make<SysC>()},
         {"First", "SysA", "SysB", "SysC"},
         ""},
        {"end stays last", {Make<Last>(), Make<SysA>(), Make<SysB>()}, {"SysA", "SysB", "Last"}, ""},
        {"beginning and end around others",
         {Make<Last>(), Make<SysA>(), Make<First>(), Make<SysB>()},
         {"First", "SysA", "SysB", "Last"},
         ""},
        {"a mark naming a base class covers derived classes",
         {Make<DerivedStep>(), Make<SysA>(), Make<BeforeBaseStep>()},
         {"BeforeBaseStep", "DerivedStep", "SysA"},
         ""},
        {"a mark on a base class is inherited",
         {Make<SysA>(), Make<SysB>(), Make<SysC>(), Make<InheritsMark>()},
         {"SysA", "InheritsMark", "SysB", "SysC"},
         ""},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps systems of one case from influencing the next.
        World world(
            1, [] { return std::make_unique<GameState>(); }, nullptr);
        std::string error;
        try {
            // The first refusal leaves the loop, so a failing case must put the refused system
            // last; the size check below counts on that.
            for (const Factory& make : c.Registered) world.AddSystem(make());
        } catch (const InvalidOperationError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.Error) << c.Name;
        if (!c.Error.empty()) {
            // With three registrations and the last refused, two must remain listed.
            EXPECT_EQ(world.SimulationSystems().size(), c.Registered.size() - 1) << c.Name << ": refused one is listed";
            continue;
        }
        std::vector<std::string> order;
        for (const IEcsSimulationSystem* system : world.SimulationSystems())
            order.push_back(platform::ShortTypeName(typeid(*system)));
        EXPECT_EQ(order, c.Order) << c.Name;
    }
}

TEST(SystemOrderComparerTest, ComparisonAnswers) {
    const SystemOrderComparer comparer;
    const SysA a;
    const SysB b;
    const BeforeB beforeB;
    const First first;
    const Last last;
    // Zero means that neither system's marks say anything about the other.
    EXPECT_EQ(comparer.Compare(a, b), 0);
    EXPECT_EQ(comparer.Compare(beforeB, b), -1);
    // The mark sits on the right-hand operand here, so Compare has to consult both sides and flip
    // the sign.
    EXPECT_EQ(comparer.Compare(b, beforeB), 1);
    EXPECT_EQ(comparer.Compare(a, first), 1);
    EXPECT_EQ(comparer.Compare(first, a), -1);
    EXPECT_EQ(comparer.Compare(last, a), 1);
    EXPECT_EQ(comparer.IsRunAfter(beforeB, b), std::optional<bool>(false));
    // Unlike Compare, this looks only at the first argument's marks: b has none, so there is no
    // answer even though beforeB names SysB.
    EXPECT_EQ(comparer.IsRunAfter(b, beforeB), std::nullopt);
    // One-sided in the same way: only last has an order mark, and it is the second argument.
    EXPECT_EQ(comparer.IsOrderAfter(a, last), std::nullopt);
    EXPECT_EQ(comparer.IsOrderAfter(last, first), std::optional<bool>(true));
}

}  // namespace
}  // namespace precinct::ecs
