// The station as the first screen at window sizes from a small phone to a desktop monitor: the reference
// layout fits inside the window, so every button a player may need lies inside it, and the buttons of
// the top-most window can be pressed where they are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Widgets.h"
#include "startup/LaunchFixture.h"

namespace precinct::startup {
namespace {

using testing::Launch;

void CollectButtons(platform::Node& node, std::vector<platform::Node*>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (node.GetComponent<platform::Button>()) out.push_back(&node);
    for (platform::Node* child : node.Children()) CollectButtons(*child, out);
}

struct Size {
    float Width;
    float Height;
};

class ScreenSizes : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenSizes, EveryButtonIsInsideTheWindowAndTheTopWindowsButtonsCanBePressed) {
    const Size size = GetParam();
    platform::MemoryPreferences prefs;
    platform::FixedScreen screen(size.Width, size.Height);
    Launch launch(prefs, {}, &screen);
    launch.Frames(30);
    ASSERT_TRUE(launch.Shown("StationHudViewModel"));
    ASSERT_TRUE(launch.Shown("PlayerAnalyticsWindowViewModel"));

    auto driver = launch.Driver();
    std::vector<platform::Node*> buttons;
    CollectButtons(launch.game->Windows().GetNode(), buttons);
    ASSERT_FALSE(buttons.empty());
    for (platform::Node* button : buttons) {
        const auto rect = button->GetComponent<platform::RectTransform>()->ScreenRect();
        EXPECT_GE(rect.X, -0.5f) << button->Path();
        EXPECT_GE(rect.Y, -0.5f) << button->Path();
        EXPECT_LE(rect.X + rect.Width, size.Width + 0.5f) << button->Path();
        EXPECT_LE(rect.Y + rect.Height, size.Height + 0.5f) << button->Path();
        if (button->Path().find("PlayerAnalyticsWindowViewModel") != std::string::npos) {
            EXPECT_TRUE(driver.IsClickable(button->Path())) << button->Path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FromPhoneToMonitor, ScreenSizes,
                         ::testing::Values(Size{360, 640}, Size{540, 960}, Size{600, 900}, Size{800, 600},
                                           Size{1000, 1000}, Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& sized) {
                             return std::to_string(static_cast<int>(sized.param.Width)) + "x" +
                                    std::to_string(static_cast<int>(sized.param.Height));
                         });

}  // namespace
}  // namespace precinct::startup
