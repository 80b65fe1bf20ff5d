// The tutorial's cheat class: finishing everything, starting over, and skipping the stage that runs.
#include <gtest/gtest.h>

#include "TutorialTestbed.h"
#include "tutorial/TutorialCheats.h"

namespace precinct::tutorial::test {
namespace {

using Type = TutorialStepType;

struct CheatBed {
    // Each canvas waits for an event of its own, such as end_Tutorial/A, so a script stays running
    // until a test fires that event or a cheat completes it.
    explicit CheatBed(Content rows) : bed(std::move(rows)) {
        for (const char* path : {"Tutorial/A", "Tutorial/B", "Tutorial/C"})
            bed.canvases->Templates[path] = {EventStep(Type::WaitEvent, std::string("end_") + path)};
        application->InjectAppRouter(bed.router);
    }
    // Stands for the route the finishing cheat runs.
    class ApplicationController final : public framework::RouteController<ApplicationController> {
    public:
        static framework::ActionTable Actions() {
            return {Action("ContinueLoadingFlow", &ApplicationController::ContinueLoadingFlow)};
        }
        void ContinueLoadingFlow() { ++Continued; }
        int Continued = 0;
    };

    // Builds a new cheat object for each call. What carries over from one cheat to the next is
    // therefore the testbed's state and nothing kept in the cheats.
    TutorialCheats cheats() {
        return TutorialCheats(bed.Data(), bed.config, *bed.router, *bed.saver, bed.Service(), bed.log);
    }
    Testbed bed;
    std::shared_ptr<ApplicationController> application = std::make_shared<ApplicationController>();
};

// Takes the extra members by value and sets the view path on that copy, so a ViewPath given in
// members would be overwritten.
Json Row(const char* id, int order, const char* path, Json members = Json::object()) {
    members["ViewPath"] = path;
    return Stage(id, order, std::move(members));
}

// In the first case the event completes "a", but no frame has run, so it still heads the list. The
// skip has to pass over it and complete "b". In the second case the head never started, so it is
// not completed either.
TEST(TutorialCheats, SkipCompletesTheStageThatRunsNotTheFirstInTheList) {
    struct Case {
        const char* Name;
        Content Rows;
        std::function<void(Testbed&)> Before;
        std::vector<std::string> CompletedBySkip;
        std::vector<std::string> RunningAfter;  // two frames later
    };
    const Case cases[] = {
        {"the first stage completed and not yet gone: the next one is skipped",
         Content{Row("a", 1, "Tutorial/A"), Row("b", 2, "Tutorial/B"), Row("c", 3, "Tutorial/C")},
         [](Testbed& bed) { bed.Fire("end_Tutorial/A"); },
         {"a", "b"},
         {"c"}},
        {"an unavailable stage first: the running one is skipped",
         Content{Row("locked", 1, "Tutorial/A", {{"RequiredFeature", "Gangs"}}), Row("b", 2, "Tutorial/B"),
                 Row("c", 3, "Tutorial/C")},
         nullptr,
         {"b"},
         {"c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CheatBed cheat(c.Rows);
        cheat.bed.Start();
        if (c.Before) c.Before(cheat.bed);
        // Taken after Before has run, since completing a stage by its event saves as well. The
        // skip itself may add exactly one save.
        const int saves = cheat.bed.saver->Saves;
        cheat.cheats().CompleteStageTutorial();
        EXPECT_EQ(cheat.bed.Data().Completed(), c.CompletedBySkip);
        EXPECT_EQ(cheat.bed.saver->Saves, saves + 1);
        // In the first case two completed stages are still listed at this point, and both have to
        // go before "c" is the one running.
        cheat.bed.Frames(2);
        EXPECT_EQ(cheat.bed.RunningStages(), c.RunningAfter);
    }
}

// The first testbed is started but has no rows; the second has a row but is never started. In both
// the cheat must return quietly and complete nothing.
TEST(TutorialCheats, SkipDoesNothingWithoutStagesOrBeforeTheTutorialBegan) {
    CheatBed none(Content{});
    none.bed.Start();
    none.cheats().CompleteStageTutorial();
    EXPECT_TRUE(none.bed.Data().Completed().empty());
    EXPECT_EQ(none.bed.saver->Saves, 0);

    CheatBed early(Content{Row("a", 1, "Tutorial/A")});
    early.cheats().CompleteStageTutorial();
    EXPECT_TRUE(early.bed.Data().Completed().empty());
}

TEST(TutorialCheats, FinishCompletesEveryRowAndContinuesRestartEmptiesTheSet) {
    // The trigger is there to show that finishing covers the configured rows of both kinds, not
    // just the list of stages.
    CheatBed cheat(
        Content{Row("a", 1, "Tutorial/A"), Row("b", 2, "Tutorial/B"), Trigger("t", {{"ViewPath", "Tutorial/C"}})});
    cheat.bed.Start();
    auto finished = cheat.cheats().FinishTutorial();
    ASSERT_TRUE(finished.IsCompleted());
    // Called for its exception: a failed task throws here, so an error inside the cheat is
    // reported as such.
    finished.Result();
    EXPECT_EQ(cheat.bed.Data().Completed(), (std::vector<std::string>{"a", "b", "t"}));
    EXPECT_EQ(cheat.application->Continued, 1);
    cheat.bed.Frames(2);
    EXPECT_TRUE(cheat.bed.StageIds().empty());
    EXPECT_TRUE(cheat.bed.canvases->Alive.empty());

    cheat.cheats().RestartTutorial();
    EXPECT_TRUE(cheat.bed.Data().Completed().empty());
    // One save for finishing, although three rows were completed, and one for the restart.
    EXPECT_EQ(cheat.bed.saver->Saves, 2);
}

}  // namespace
}  // namespace precinct::tutorial::test
