// The panel driven through Dear ImGui's input: the opening gesture, the main page's order, pages
// across closing, operation inputs, and toggles that redraw only when their class says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImGuiDriver.h"
#include "cheats/registry/CheatService.h"
#include "framework/cheats/CheatClassEntry.h"
#include "platform/prefs/MemoryPreferences.h"

namespace precinct::cheats {
namespace {

using K = framework::CheatMethodTypes;

class Tools {
public:
    static framework::CheatClass<Tools> DescribeCheats() {
        using C = Tools;
        const framework::CheatGroupMarker g{"tools", "Tools"};
        return {
            .Name = "Tools",
            .Order = 99999,
            .Methods = {
                {&C::Spawn, "spawn", "Spawn", {.Group = g, .Parameters = {{"count", {}}, {"all", true}, {"note", {}}}}},
                {&C::Flip, "flip", "Lights", {.Kind = K::Toggle, .Group = g, .DependsOn = {"on", "listen"}}},
                {&C::On, "on", "", {.Group = g, .Hidden = true}},
                {&C::Listen, "listen", "", {.Group = g}}}};
    }
    void Spawn(int count, bool all, const std::string& note) {
        calls.push_back(std::to_string(count) + (all ? " all " : " some ") + note);
    }
    void Flip() {
        on = !on;
        listeners.Invoke();
    }
    bool On() const { return on; }
    void Listen(framework::CheatRefresh callback, bool subscribe) { listeners.Subscribe(callback, subscribe); }

    std::vector<std::string> calls;
    bool on = false;
    framework::CheatRefreshList listeners;
};

class First {
public:
    static framework::CheatClass<First> DescribeCheats() {
        return {.Name = "First", .Methods = {{&First::Noop, "noop", "Noop", {.Group = {"g", "G"}}}}};
    }
    void Noop() {}
};

class Hidden {
public:
    static framework::CheatClass<Hidden> DescribeCheats() {
        return {.Name = "Hidden", .Hidden = true, .Methods = {{&Hidden::Noop, "noop", "Noop", {.Group = {"g", "G"}}}}};
    }
    void Noop() {}
};

struct PanelFixture : ::testing::Test {
    PanelFixture() {
        framework::AddCheatClass<Tools>(container, [this](platform::Container&) { return tools; });
        framework::AddCheatClass<Hidden>(container, [](platform::Container&) { return std::make_shared<Hidden>(); });
        framework::AddCheatClass<First>(container, [](platform::Container&) { return std::make_shared<First>(); });
        panel.DisplayCheats(service.RegisterCheats("test"));
    }
    void HoldRight(float seconds, float step = 0.1f) {
        imgui.HoldRight(true);
        for (float t = 0; t < seconds - 1e-4f; t += step) imgui.Frame(panel, step);
        imgui.HoldRight(false);
        imgui.Frame(panel, step);
    }

    std::shared_ptr<Tools> tools = std::make_shared<Tools>();
    platform::CaptureLog log;
    platform::Container container{log};
    platform::MemoryPreferences prefs;
    CheatService service{container, prefs, log};
    testing::ImGuiDriver imgui;
    CheatPanel panel{log};
};

TEST_F(PanelFixture, TheGestureOpensAfterAFullSecondHeld) {
    HoldRight(0.9f);
    EXPECT_FALSE(panel.IsShown());
    HoldRight(0.9f);  // holding again starts the full second again
    EXPECT_FALSE(panel.IsShown());
    HoldRight(1.2f);
    EXPECT_TRUE(panel.IsShown());

    panel.Hide();
    for (int frame = 0; frame < 12; ++frame) imgui.Frame(panel, 0.1f, 3);  // three fingers
    EXPECT_TRUE(panel.IsShown());
}

TEST_F(PanelFixture, ButtonsFollowSortingOrderAndAPageSurvivesClosing) {
    panel.Show();
    imgui.Frame(panel);
    std::vector<std::string> names;
    for (const auto& button : panel.Buttons()) names.push_back(button->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Tools"}));  // -1 before 99999, hidden has none

    ASSERT_TRUE(imgui.Click(panel, "Tools"));
    ASSERT_TRUE(imgui.Click(panel, "Close"));
    EXPECT_FALSE(panel.IsShown());
    panel.Show();
    imgui.Frame(panel);
    EXPECT_EQ(panel.ActivePage()->Name, "Tools");
    EXPECT_TRUE(panel.BackVisible());
    ASSERT_TRUE(imgui.Click(panel, "Back"));
    EXPECT_EQ(panel.ActivePage(), nullptr);
}

TEST_F(PanelFixture, AnOperationRunsOnlyWithEveryRequiredInputFilled) {
    panel.Show();
    imgui.Frame(panel);
    imgui.Click(panel, "Tools");
    imgui.Click(panel, "Spawn");  // count is empty: nothing runs
    EXPECT_TRUE(tools->calls.empty());

    imgui.Type(panel, "count", "12");
    imgui.Click(panel, "Spawn");  // "all" starts on, the note may stay empty
    imgui.Click(panel, "all");
    imgui.Type(panel, "note", "x");
    imgui.Click(panel, "Spawn");
    EXPECT_EQ(tools->calls, (std::vector<std::string>{"12 all ", "12 some x"}));
}

TEST_F(PanelFixture, AToggleListensWhileItsControlLives) {
    {
        CheatPanel own(log);
        own.DisplayCheats(service.GroupsRegister());
        own.Show();
        imgui.Frame(own);
        imgui.Click(own, "Tools");
        EXPECT_EQ(tools->listeners.Count(), 1u);  // the toggle's control subscribed
        imgui.Click(own, "Lights");
        EXPECT_TRUE(tools->on);
        imgui.Click(own, "Lights");
        EXPECT_FALSE(tools->on);
    }
    EXPECT_EQ(tools->listeners.Count(), 0u);  // and unsubscribed with the panel
}

TEST_F(PanelFixture, HidingClassesRemovesTheirButtonsAndClosesTheirPage) {
    panel.Show();
    imgui.Frame(panel);
    imgui.Click(panel, "Tools");
    panel.HideCheats(service.UnregisterCheats("test"));
    imgui.Frame(panel);
    EXPECT_TRUE(panel.Buttons().empty());
    EXPECT_EQ(panel.ActivePage(), nullptr);
}

}  // namespace
}  // namespace precinct::cheats
