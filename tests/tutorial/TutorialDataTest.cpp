// The completed set and its chunk "TUTORIAL"; the rows the configuration refuses.
#include <gtest/gtest.h>

#include "TutorialTestbed.h"
#include "framework/save/Errors.h"
#include "model/tutorial/TutorialConfigs.h"

namespace precinct::tutorial::test {
namespace {

// The chunk is a JSON array, so the order of completion survives a save. Adding "b" a second time
// returns false and leaves it in its first place.
TEST(TutorialSaveData, TheChunkIsTheIdsInTheOrderCompletedAndLoadingReplacesTheSet) {
    TutorialSaveData data;
    EXPECT_EQ(data.Key(), "TUTORIAL");
    EXPECT_EQ(data.GetData(), "[]");
    EXPECT_TRUE(data.AddCompleted("b"));
    EXPECT_TRUE(data.AddCompleted("a"));
    EXPECT_FALSE(data.AddCompleted("b"));
    EXPECT_EQ(data.GetData(), R"(["b","a"])");

    TutorialSaveData loaded;
    loaded.AddCompleted("third");
    // The set held "third" before, and it is gone afterwards: loading does not merge.
    loaded.SetData(data.GetData());
    EXPECT_EQ(loaded.Completed(), (std::vector<std::string>{"b", "a"}));
    loaded.RemoveCompleted("b");
    EXPECT_EQ(loaded.GetData(), R"(["a"])");

    // A missing chunk and a JSON null both mean that nothing is completed, and both clear what was
    // held before.
    for (const std::optional<std::string>& empty : {std::optional<std::string>(), std::optional<std::string>("null")}) {
        loaded.SetData(empty);
        EXPECT_TRUE(loaded.Completed().empty());
    }
}

// The texts cover a wrong outer type, wrong elements and broken JSON. In the array that ends in
// null the first element is valid, yet "a" must not get in: the whole chunk is checked before the
// set changes.
TEST(TutorialSaveData, AChunkThatIsNoArrayOfTextsIsRefusedAndChangesNothing) {
    TutorialSaveData data;
    data.AddCompleted("kept");
    for (const char* bad : {"{}", "[1]", R"(["a",null])", "[", "\"a\""}) {
        EXPECT_THROW(data.SetData(std::string(bad)), framework::SaveFormatError) << bad;
        EXPECT_EQ(data.Completed(), std::vector<std::string>{"kept"}) << bad;
    }
}

TEST(TutorialConfig, RowsThatCannotRunAreLeftOutAtLoadWithTheirReasonAndTheRestLoads) {
    // A null reason marks a row that must load. The others are each wrong in one respect, so the
    // logged reason can be tied to it. A trigger with a route is refused, while a stage may have
    // one.
    const struct {
        precinct::testing::Json Row;
        const char* Reason;  // nullptr: loads
    } cases[] = {
        {Stage("stage", 1, {{"Route", "Application/LoadStation"}, {"ViewPath", "Tutorial/A"}}), nullptr},
        {Trigger("trigger", {{"RequiredFeature", "Gangs"}}), nullptr},
        {Trigger("routed", {{"Route", "Application/LoadStation"}}), "Route in TutorialTrigger must be empty"},
        {Stage("", 2), "Id is empty"},
        {Trigger(""), "Id is empty"},
        {Stage("unknown", 3, {{"ClassName", "Tutorial.TutorialStage"}}),
         "ClassName \"Tutorial.TutorialStage\" names no tutorial script class"},
        {Stage("unnamed", 4, {{"ClassName", ""}}), "ClassName \"\" names no tutorial script class"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row.dump());
        // Each row gets its own testbed, so a refused row cannot be hidden by a good one and the
        // row count is either zero or one.
        Testbed bed(Content{c.Row});
        const auto rows = bed.config.Get<model::TutorialScriptConfig>();
        EXPECT_EQ(rows.size(), c.Reason ? 0u : 1u);
        if (c.Reason) {
            EXPECT_TRUE(bed.log.Contains(std::string("is left out: ") + c.Reason));
            // With its only row left out, the tutorial still starts without an error and reports
            // that no stage runs.
            EXPECT_EQ(bed.Start(), std::nullopt);
        } else {
            EXPECT_TRUE(rows.front()->Validate(bed.config.GetAll()));
        }
    }
    // Both kinds read every field.
    Testbed bed(Content{Stage("s", 7, {{"ViewPath", "V"}, {"Route", "R/A"}, {"RequiredFeature", "F"}},
                              model::TutorialScriptClassNames::BuildStep)});
    const model::ITutorialConfig& row = *bed.config.Get<model::TutorialStageConfig>("s");
    EXPECT_EQ(row.GetId(), "s");
    EXPECT_EQ(row.GetViewPath(), "V");
    EXPECT_EQ(row.GetLoadRoute(), "R/A");
    EXPECT_EQ(row.GetOrder(), 7);
    EXPECT_EQ(row.GetRequiredFeature(), "F");
}

}  // namespace
}  // namespace precinct::tutorial::test
