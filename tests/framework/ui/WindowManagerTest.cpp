// The window manager through real templates: windows made once from "Ui/<ClassName>", shown, hidden by
// their close, shown again as they were left, and the failures of a window that cannot be made.
#include <gtest/gtest.h>

#include "UiTestEnvironment.h"
#include "framework/ui/UiWindowManager.h"
#include "framework/ui/WindowRegistration.h"

namespace precinct::framework {
namespace {

using testing::UiNode;

// Runs the window manager against JSON templates on a headless canvas. The fixture registers the
// window types, writes one template and binds the manager and windows in a container; the tests
// then show windows through that container and close them by a click or a direct call. Results are
// read from the node tree and from the manager's own log lines. Registration and templates have to
// be in place before the first show, because that is when a window is made.
class ShiftWindow final : public UiWindowBase {
public:
    // A static function is not virtual, so the base's bindings are added only by this explicit
    // call.
    static void DescribeBindings(platform::BindingTypeBuilder<ShiftWindow>& b) {
        UiWindowBase::DescribeBindings(b);
        b.Property("Title", &ShiftWindow::Title);
    }
    const std::string& Title() const { return _title; }
    // Raising "Title" is what moves the new string into the bound Text; a plain assignment to the
    // field would leave the old one on screen.
    void SetTitle(std::string title) { SetProperty(_title, std::move(title), "Title"); }
    // Lets a test tell a window that was made inactive from one that was enabled and hidden again.
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }

private:
    std::string _title = "Shift";
};

// Registered and bound, but no template exists for it.
class UntemplatedWindow final : public UiWindowBase {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<UntemplatedWindow>& b) {
        UiWindowBase::DescribeBindings(b);
    }
};

// Never bound in the container.
class UnboundWindow final : public UiWindowBase {};

class WindowManagerTest : public ::testing::Test {
protected:
    WindowManagerTest() {
        RegisterSceneViewModel<ShiftWindow>(env.types, env.registry);
        RegisterSceneViewModel<UntemplatedWindow>(env.types, env.registry);
        // The root carries the window component, and its children bind to it. Title does not take
        // raycasts. Close lies 220 units below it and both are 80 high, so they do not overlap and
        // a click on Close meets its own image.
        env.AddTemplate("ShiftWindow",
                        UiNode("ShiftWindow", 0, 0, 600, 400, R"({"type": "ShiftWindow"}, {"type": "Image"})",
                               UiNode("Title", 0, 100, 500, 80,
                                      R"({"type": "Text", "raycastTarget": false},
                                         {"type": "PropertyBinding", "source": "Title", "target": "Text.text"})") +
                                   ", " +
                                   UiNode("Close", 0, -120, 200, 80,
                                          R"({"type": "Image"}, {"type": "Button", "onClick": ["Close"]})")));
        BindUiWindowManager(container, [this]() -> platform::Node& { return env.canvas.CreateChild("Windows"); });
        // UnboundWindow is left out of this list, which is what makes resolving it fail.
        RegisterWindows<ShiftWindow, UntemplatedWindow>(container, env.assets);
    }

    // Takes the result at once, with no frame run in between, so showing must not depend on an
    // update.
    template <class T>
    std::shared_ptr<T> Show() {
        return container.Resolve<IUiManager>()->ShowInstanceAsync<T>().Result();
    }

    // Filters by prefix so that other log entries, such as a failing listener's, do not disturb
    // the exact comparisons.
    std::vector<std::string> ManagerLines() const {
        std::vector<std::string> lines;
        for (const auto& text : env.log.Texts())
            if (text.starts_with("[UI_MANAGER]")) lines.push_back(text);
        return lines;
    }

    // Declared before the container, so the container is destroyed first, while the world, nodes
    // and log it works with still exist.
    testing::UiTestEnvironment env;
    platform::Container container{env.log};
};

TEST_F(WindowManagerTest, AWindowKeepsItsIdentityAndStateWhileHiddenAndShownAgain) {
    auto window = Show<ShiftWindow>();
    EXPECT_TRUE(env.driver.IsActive("Canvas/Windows/ShiftWindow"));
    window->SetTitle("Night shift");
    EXPECT_EQ(env.driver.ReadText("Canvas/Windows/ShiftWindow/Title"), "Night shift");

    env.driver.Click("Canvas/Windows/ShiftWindow/Close");
    EXPECT_FALSE(env.driver.IsActive("Canvas/Windows/ShiftWindow"));

    auto again = Show<ShiftWindow>();
    // The pointers are equal, so this is the same object and not a new one with copied state; the
    // child count of 1 below confirms that no second copy was made.
    EXPECT_EQ(again, window);
    EXPECT_EQ(again->Title(), "Night shift");
    EXPECT_EQ(env.driver.ReadText("Canvas/Windows/ShiftWindow/Title"), "Night shift");
    EXPECT_EQ(env.canvas.Require("Windows").ChildCount(), 1u);
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{
                                  "[UI_MANAGER]: Requiring instance of ShiftWindow",
                                  "[UI_MANAGER]: Instance of ShiftWindow was shown",
                                  "[UI_MANAGER]: Instance of ShiftWindow was hidden",
                                  "[UI_MANAGER]: Requiring instance of ShiftWindow",
                                  "[UI_MANAGER]: Instance of ShiftWindow was shown",
                              }));
}

TEST_F(WindowManagerTest, ShowingTwiceThenClosingOnceHidesTwiceAndLeavesNoSubscription) {
    auto window = Show<ShiftWindow>();
    Show<ShiftWindow>();
    env.log.Clear();
    // Each show subscribes to the close, so one close after two shows writes the hidden line
    // twice.
    window->Close();
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{"[UI_MANAGER]: Instance of ShiftWindow was hidden",
                                                        "[UI_MANAGER]: Instance of ShiftWindow was hidden"}));
    env.log.Clear();
    // Activated by hand and not through the manager, so no manager subscription exists. If one had
    // been left over, this close would hide the window and write a line.
    window->GetNode().SetActive(true);
    window->Close();
    EXPECT_TRUE(ManagerLines().empty());
    EXPECT_TRUE(window->GetNode().ActiveSelf());
}

TEST_F(WindowManagerTest, AWindowIsMadeInactiveAndItsCloseReachesOnlyItsOwnListenersUntilShown) {
    // Resolves the window without showing it, so the manager has not subscribed to its close.
    auto window = container.Resolve<UiWindowManager>()->GetFromContainer<ShiftWindow>();
    EXPECT_FALSE(window->GetNode().ActiveSelf());
    EXPECT_EQ(window->enables, 0);

    int closes = 0;
    auto watch = window->AddOnClose([&](UiWindowBase& closed) {
        EXPECT_EQ(&closed, window.get());
        ++closes;
    });
    window->GetNode().SetActive(true);
    window->Close();
    // A second close is reported again, since Close does not depend on the window having been
    // hidden by the first.
    window->Close();
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(window->GetNode().ActiveSelf());
    EXPECT_TRUE(ManagerLines().empty());
}

TEST_F(WindowManagerTest, AFailingCloseListenerIsLoggedAndTheWindowStillHides) {
    auto window = Show<ShiftWindow>();
    auto watch = window->AddOnClose([](UiWindowBase&) { throw std::runtime_error("camera focus lost"); });
    int later = 0;
    // Added after the throwing listener, so it counts only if the dispatch carries on past the
    // failure.
    auto watch2 = window->AddOnClose([&](UiWindowBase&) { ++later; });
    window->Close();
    EXPECT_FALSE(window->GetNode().ActiveSelf());
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(env.log.Contains("camera focus lost"));
}

TEST_F(WindowManagerTest, AWindowThatCannotBeMadeIsLoggedAndTheFailureReachesTheCaller) {
    auto manager = container.Resolve<IUiManager>();
    // Result is not called here: the exception leaves ShowInstanceAsync itself. The two causes
    // keep their own exception types but share the wording of the log line.
    EXPECT_THROW((void)manager->ShowInstanceAsync<UntemplatedWindow>(), platform::AssetError);
    EXPECT_THROW((void)manager->ShowInstanceAsync<UnboundWindow>(), platform::MissingBindingError);
    EXPECT_EQ(ManagerLines(), (std::vector<std::string>{
                                  "[UI_MANAGER]: Requiring instance of UntemplatedWindow",
                                  "[UI_MANAGER]: No registered UntemplatedWindow window in container!",
                                  "[UI_MANAGER]: Requiring instance of UnboundWindow",
                                  "[UI_MANAGER]: No registered UnboundWindow window in container!",
                              }));
    // A failed attempt leaves no half-made node under the parent.
    EXPECT_EQ(env.canvas.Require("Windows").ChildCount(), 0u);
}

TEST_F(WindowManagerTest, DisposingTheContainerDestroysItsWindows) {
    auto window = Show<ShiftWindow>();
    container.Dispose();
    // The shared pointer keeps the object alive after its node has been destroyed, so its state
    // can still be asked.
    EXPECT_TRUE(window->Destroyed());
    EXPECT_EQ(env.canvas.Require("Windows").ChildCount(), 0u);
    window->Dispose();  // its object is gone already: nothing happens
}

}  // namespace
}  // namespace precinct::framework
