// The registry: argument conversion, kinds against signatures, grouping and order, dependencies and
// enumerators, execution, refusals, and what registering and unregistering leave in the registers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cheats/registry/CheatService.h"
#include "framework/cheats/CheatClassEntry.h"
#include "platform/log/Errors.h"
#include "platform/prefs/MemoryPreferences.h"

namespace precinct::cheats {
namespace {

using framework::CheatMethodTypes;
using framework::CheatType;
using framework::CheatValue;
using K = CheatMethodTypes;

// Cheats of every shape the registry distinguishes; each call is recorded.
class Probe {
public:
    static framework::CheatClass<Probe> DescribeCheats() {
        using C = Probe;
        return {
            .Name = "Probe",
            .Methods = {
                {&C::Count, "count", "Count", {.Group = {"a", "First a"}, .Parameters = {{"n", {}}, {"all", true}}}},
                {&C::Flip, "flip", "Flip", {.Kind = K::Toggle, .Group = {"b", "B"}, .DependsOn = {"state"}}},
                {&C::State, "late", "Late", {.Group = {"a", "Second a"}, .Order = -1}},
                {&C::State, "state", "", {.Group = {"b", "B"}, .Order = 5, .Hidden = true}},
                {&C::Values, "values", "Values", {.Group = {"e", "E"}, .DependsOn = {"pick"}}},
                {&C::Pick,
                 "pick",
                 "Pick {0}",
                 {.Group = {"e", "E"}, .Linked = true, .Parameters = {{"value", {}}, {"extra", {}}}}},
                {&C::State, "foreign", "Foreign", {.Group = {"a", ""}, .DependsOn = {"state"}}},
                {&C::Flip, "ungrouped", "Ungrouped"}}};
    }
    void Count(int n, bool all) { calls.push_back("count " + std::to_string(n) + (all ? " all" : "")); }
    void Flip() { calls.push_back("flip"); }
    bool State() const { return true; }
    std::vector<int> Values() { return {10, 20}; }
    void Pick(int value, std::int64_t extra) {
        calls.push_back("pick " + std::to_string(value) + " " + std::to_string(extra));
    }

    std::vector<std::string> calls;
};

// A Toggle whose method takes a parameter: not a toggle.
class BadToggle {
public:
    static framework::CheatClass<BadToggle> DescribeCheats() {
        return {.Name = "Bad", .Methods = {{&BadToggle::Set, "set", "Set", {.Kind = K::Toggle, .Group = {"g", "G"}}}}};
    }
    void Set(int) {}
};

struct Registry {
    Registry() {
        framework::AddCheatClass<BadToggle>(container,
                                            [](platform::Container&) { return std::make_shared<BadToggle>(); });
        framework::AddCheatClass<Probe>(container, [this](platform::Container&) { return probe; });
    }
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    platform::CaptureLog log;
    platform::Container container{log};
    platform::MemoryPreferences prefs;
    CheatService service{container, prefs, log};
};

const CheatGroupReference& GroupOf(const CheatGroups& groups, const std::string& id) {
    for (const auto& [classRef, list] : groups)
        for (const auto& group : list)
            if (group.Id() == id) return group;
    throw std::runtime_error("no group " + id);
}

std::vector<std::string> Ids(const std::vector<MethodRef>& cheats) {
    std::vector<std::string> ids;
    for (const auto& cheat : cheats) ids.push_back(cheat->Id);
    return ids;
}

TEST(CheatValueConversion, ConvertsTheWayTypedTextReadsAndRefusesTheRest) {
    struct Case {
        CheatValue From;
        CheatType To;
        CheatValue Expected;  // monostate: refused
    };
    const std::vector<Case> cases{
        {std::string("12"), CheatType::Integer, std::int64_t{12}},
        {std::string("+5"), CheatType::Integer, std::int64_t{5}},
        {std::string("-5"), CheatType::Integer, std::int64_t{-5}},
        {std::string("1.5"), CheatType::Float, 1.5},
        {std::int64_t{3}, CheatType::Float, 3.0},
        {2.0, CheatType::Integer, std::int64_t{2}},
        {std::string("True"), CheatType::Bool, true},
        {std::int64_t{0}, CheatType::Bool, false},
        {0.25, CheatType::Text, std::string("0.25")},
        {true, CheatType::Text, std::string("true")},
        {std::monostate{}, CheatType::Integer, std::int64_t{0}},
        {std::monostate{}, CheatType::Text, std::string()},
        {std::string("x"), CheatType::Char, std::string("x")},
        {std::string("abc"), CheatType::Integer, std::monostate{}},
        {std::string("12 "), CheatType::Integer, std::monostate{}},
        {std::string(""), CheatType::Integer, std::monostate{}},
        {2.5, CheatType::Integer, std::monostate{}},
        {std::string("nan"), CheatType::Float, std::monostate{}},
        {std::string("yes"), CheatType::Bool, std::monostate{}},
        {std::string("ab"), CheatType::Char, std::monostate{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(framework::CheatValueText(c.From) + " to " + std::string(framework::CheatTypeName(c.To)));
        if (std::holds_alternative<std::monostate>(c.Expected))
            EXPECT_THROW(framework::ConvertCheatValue(c.From, c.To), platform::ArgumentError);
        else
            EXPECT_EQ(framework::CheatValueText(framework::ConvertCheatValue(c.From, c.To)),
                      framework::CheatValueText(c.Expected));
    }
}

TEST(CheatKinds, EachKindAcceptsOnlyItsSignature) {
    using T = CheatType;
    struct Case {
        K Kind;
        framework::CheatSignature Signature;
        bool Fits;
    };
    const std::vector<Case> cases{
        {K::Operation, {{T::Integer, T::Bool, T::Text}, T::Void}, true},
        {K::Operation, {{T::Refresh}, T::Void}, false},
        {K::DataGetter, {{}, T::Float}, true},
        {K::DataGetter, {{}, T::Void}, false},
        {K::DataGetter, {{T::Integer}, T::Bool}, false},
        {K::ImageGetter, {{}, T::Text}, true},
        {K::ImageGetter, {{}, T::Integer}, false},
        {K::Listener, {{T::Refresh, T::Bool}, T::Void}, true},
        {K::Listener, {{T::Bool, T::Refresh}, T::Void}, false},
        {K::Toggle, {{}, T::Void}, true},
        {K::Toggle, {{T::Integer}, T::Void}, false},
        {K::Range, {{T::Float}, T::Void}, true},
        {K::Range, {{T::Integer}, T::Void}, false},
        {K::Enumerator, {{}, T::List}, true},
        {K::Enumerator, {{}, T::Text}, false},
        {K::Message, {{}, T::Message}, true},
        {K::Message, {{}, T::Text}, false},
        {K::None, {{T::Refresh, T::List}, T::Task}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(framework::CheatKindName(c.Kind)));
        EXPECT_EQ(!framework::CheckCheatKind(c.Kind, c.Signature).has_value(), c.Fits);
    }
    EXPECT_EQ(DefaultCheatKind({{}, T::Bool}), K::DataGetter);
    EXPECT_EQ(DefaultCheatKind({{}, T::Void}), K::Operation);
    EXPECT_EQ(DefaultCheatKind({{T::Refresh, T::Bool}, T::Void}), K::Listener);
    EXPECT_EQ(DefaultCheatKind({{}, T::List}), K::Enumerator);
}

TEST(CheatRegistry, AFaultyClassIsSkippedAndTheOthersRegisterGroupedAndOrdered) {
    Registry r;
    const CheatGroups groups = r.service.RegisterCheats(std::nullopt);

    ASSERT_EQ(groups.Size(), 1u);
    EXPECT_EQ(groups.begin()->first->Name, "Probe");
    EXPECT_TRUE(r.log.Contains("BadToggle is left out of the cheat menu"));
    EXPECT_TRUE(r.log.Contains("2 cheat classes found, registered 1 by context key: null"));
    EXPECT_TRUE(
        r.log.Contains("Probe: cheat \"Ungrouped\" (id \"ungrouped\") missing CheatGroup attribute.\n"
                       "CheatGroup attribute is mandatory for now"));

    // Groups in the order their ids first occur, named after their first declared member; members by
    // sorting order, equal orders in declaration order.
    std::vector<std::string> groupIds;
    for (const auto& group : groups.begin()->second) groupIds.push_back(group.Id());
    EXPECT_EQ(groupIds, (std::vector<std::string>{"a", "b", "e"}));
    const auto& a = GroupOf(groups, "a");
    EXPECT_EQ(a.Name(), "First a");
    EXPECT_EQ(Ids(a.CheatReferences), (std::vector<std::string>{"count", "late", "foreign"}));
    EXPECT_EQ(Ids(GroupOf(groups, "b").CheatReferences), (std::vector<std::string>{"flip", "state"}));

    // A dependency id of another group resolves to nothing; in its own group to its member.
    EXPECT_TRUE(a.CheatReferences[2]->Dependencies.empty());
    EXPECT_EQ(Ids(GroupOf(groups, "b").CheatReferences[0]->Dependencies), std::vector<std::string>{"state"});
    EXPECT_EQ(r.service.Register().begin()->second.size(), 7u);
}

TEST(CheatRegistry, AnEnumeratorCopiesItsTemplatesOncePerValue) {
    Registry r;
    const CheatGroups groups = r.service.RegisterCheats("key");
    const auto& e = GroupOf(groups, "e");
    const auto& values = e.CheatReferences[0];
    ASSERT_EQ(values->Dependencies.size(), 3u);
    std::vector<std::string> names;
    std::vector<int> links;
    for (const auto& copy : values->Dependencies) {
        names.push_back(copy->Name);
        links.push_back(copy->Link.value_or(-1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Pick 10", "Pick 20", "Pick {0}"}));
    EXPECT_EQ(links, (std::vector<int>{0, 1, 0}));

    values->Dependencies[1]->Execute({std::string("5")});
    EXPECT_EQ(r.probe->calls, std::vector<std::string>{"pick 20 5"});
    EXPECT_THROW(values->Dependencies[1]->Execute({std::string("5"), std::string("6")}), platform::ArgumentError);
}

TEST(CheatRegistry, ExecuteConvertsFillsDefaultsAndRefusesExtraArguments) {
    Registry r;
    const CheatGroups groups = r.service.RegisterCheats("key");
    const auto& count = GroupOf(groups, "a").CheatReferences[0];

    count->Execute({std::string("12")});  // "all" takes its declared default
    count->Execute({std::int64_t{3}, false});
    EXPECT_THROW(count->Execute({std::int64_t{1}, true, std::string("extra")}), platform::ArgumentError);
    EXPECT_THROW(count->Execute({std::string("twelve")}), platform::ArgumentError);
    EXPECT_THROW(count->Execute({std::string("99999999999")}), platform::ArgumentError);  // beyond int
    EXPECT_EQ(r.probe->calls, (std::vector<std::string>{"count 12 all", "count 3"}));
}

TEST(CheatRegistry, UnregisteringEmptiesBothRegisters) {
    Registry r;
    r.service.RegisterCheats("key");
    r.service.RegisterCheats("key");  // a second registration adds new instances
    EXPECT_EQ(r.service.GroupsRegister().Size(), 2u);

    const CheatGroups removed = r.service.UnregisterCheats(std::nullopt);
    EXPECT_EQ(removed.Size(), 2u);
    EXPECT_TRUE(r.service.GroupsRegister().Empty());
    EXPECT_TRUE(r.service.Register().Empty());
    EXPECT_TRUE(r.log.Contains("Unregistered 2 cheats by context key: null"));
}

TEST(CheatRegistry, ShowOnStartIsTheStoredOneAndEveryChangeIsAnnounced) {
    for (const auto& [stored, shown] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {std::nullopt, false}, {"1", true}, {"0", false}, {"2", false}, {"true", false}}) {
        Registry r;
        if (stored) r.prefs.SetString(CheatService::ShowOnStartKey, *stored);
        EXPECT_EQ(r.service.ShowOnStart(), shown) << stored.value_or("missing");
    }
    Registry r;
    int raised = 0;
    auto subscription = r.service.OnShowOnStartChanged().Subscribe([&] { ++raised; });
    r.service.SetShowOnStart(true);
    EXPECT_EQ(r.prefs.GetString(CheatService::ShowOnStartKey), "1");
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace precinct::cheats
