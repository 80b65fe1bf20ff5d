// SDL input into the UI's event system: mouse and touch through the real raycast, the wheel, typing,
// and the window's resize.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/RenderBackend.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFixture.h"  // Box and CanvasJson
#include "platform/ui/Widgets.h"
#include "platform/window/SdlUiInput.h"

namespace precinct::platform {
namespace {

class ScrollProbe final : public Component, public IScrollHandler {
public:
    void OnScroll(PointerEventData& data) override {
        at = data.Position;
        delta = data.ScrollDelta;
    }
    Vec2 at;
    Vec2 delta;
};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlUiInputTest : public ::testing::Test {
protected:
    SdlUiInputTest() {
        RegisterUiComponents(registry);
        world.CreateScene("Test");
        auto t = Template::Parse(
            "Ui/Test",
            CanvasJson("Canvas", 0,
                       Box("Ok", 100, 50, 200, 100, R"({"type": "Image"}, {"type": "Button"})") + "," +
                           Box("Backdrop", 0, 200, 400, 100, R"({"type": "Image"})") + "," +
                           R"({"name": "Full", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                 "anchorMax": [1, 1], "sizeDelta": [0, 0]}]})"),
            registry);
        Instantiator::Instantiate(t, world.ActiveScene());
        sub = world.Require("Canvas/Ok").RequireComponent<Button>().OnClick.AddListener([this] { ++clicks; });
    }

    // The centre of a node in SDL window coordinates (y down), with as many window units as pixels.
    SDL_Point SdlCentreOf(const char* path) {
        Vec2 c = driver.CenterOf(path);
        return {static_cast<int>(c.X), static_cast<int>(screen.Info().Height - c.Y)};
    }

    CaptureLog log;
    ComponentRegistry registry;
    SceneWorld world{log};
    WindowScreen screen{400, 300};
    RecordingRenderBackend backend;
    UiSystem ui{world, screen, backend};
    EventSystem events{ui, log};
    UiDriver driver{world, ui, events};
    SdlUiInput input{events, ui, screen};
    Subscription sub;
    int clicks = 0;
};

TEST_F(SdlUiInputTest, AMouseClickAtAButtonsCentreClicksItThroughTheRaycast) {
    const SDL_Point at = SdlCentreOf("Canvas/Ok");
    EXPECT_EQ(at.x, 200);
    EXPECT_EQ(at.y, 200);  // 100 px up from the bottom of a 300 px window
    EXPECT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, at.x, at.y)));
    EXPECT_TRUE(input.Handle(MouseButton(SDL_MOUSEBUTTONUP, at.x, at.y)));
    EXPECT_EQ(clicks, 1);

    // The right button, and the mouse events SDL makes up from touches, are no presses.
    SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, at.x, at.y);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(input.Handle(right));
    EXPECT_FALSE(input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, at.x, at.y, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.Handle(MouseButton(SDL_MOUSEBUTTONUP, at.x, at.y, SDL_TOUCH_MOUSEID)));
    EXPECT_EQ(clicks, 1);

    // A window of half as many units as pixels (a high-density display): SDL's coordinates are halved.
    screen.Resize({200, 150}, {400, 300});
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, at.x / 2, at.y / 2));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, at.x / 2, at.y / 2));
    EXPECT_EQ(clicks, 2);

    // A press on the button released elsewhere is no click.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, at.x / 2, at.y / 2));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 5, 5));
    EXPECT_EQ(clicks, 2);
}

TEST_F(SdlUiInputTest, EachFingerIsItsOwnPointerAndTapsClick) {
    // The button's centre is (0.5, 2/3) of the window, measured from the top.
    input.Handle(Finger(SDL_FINGERDOWN, 40, 0.5f, 2.0f / 3));
    input.Handle(Finger(SDL_FINGERDOWN, 41, 0.1f, 0.1f));
    EXPECT_EQ(input.PointerOf(7, 40), 1);
    EXPECT_EQ(input.PointerOf(7, 41), 2);
    auto pressed = events.PressedPointers();
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0].Position, (Vec2{200, 100}));
    EXPECT_EQ(pressed[1].Position, (Vec2{40, 270}));

    input.Handle(Finger(SDL_FINGERMOTION, 41, 0.2f, 0.1f));
    EXPECT_EQ(events.PressedPointers()[1].FrameDelta, (Vec2{40, 0}));
    input.Handle(Finger(SDL_FINGERUP, 40, 0.5f, 2.0f / 3));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input.PointerOf(7, 40), std::nullopt);

    // A lifted finger's id is given to the next finger; touches SDL makes up from the mouse are dropped.
    input.Handle(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    EXPECT_EQ(input.PointerOf(7, 42), 1);
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f);
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_FALSE(input.Handle(fromMouse));
    // A finger the window never saw go down is ignored.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 99, 0.5f, 0.5f)));
    EXPECT_EQ(events.PressedPointers().size(), 2u);
}

TEST_F(SdlUiInputTest, TheWheelScrollsWhatIsUnderTheMouseAndCountsForTheFrame) {
    auto& probe = world.Require("Canvas/Backdrop").AddComponent<ScrollProbe>();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 50;
    EXPECT_TRUE(input.Handle(wheel));
    EXPECT_EQ(probe.at, (Vec2{100, 250}));
    EXPECT_EQ(probe.delta, (Vec2{0, 1.5f}));

    // "Natural" scrolling reports flipped values: they are turned back.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.Handle(wheel);
    EXPECT_EQ(probe.delta, (Vec2{0, -1.5f}));
    EXPECT_EQ(events.WheelThisFrame(), (Vec2{0, 0}));
    events.EndFrame();
    input.Handle(wheel);
    EXPECT_EQ(events.WheelThisFrame(), (Vec2{0, -1.5f}));
}

TEST_F(SdlUiInputTest, TypingReachesTheFocusedField) {
    Node& field = world.Require("Canvas/Backdrop");
    auto& edit = field.AddComponent<InputField>();
    driver.Click("Canvas/Backdrop");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Ab", sizeof text.text.text);
    EXPECT_TRUE(input.Handle(text));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(input.Handle(key));
    key.key.keysym.sym = SDLK_F5;
    EXPECT_FALSE(input.Handle(key));
    EXPECT_EQ(edit.GetText(), "A");
}

TEST_F(SdlUiInputTest, EscapeAndThePhonesBackButtonBackOutWithNothingFocused) {
    int cancels = 0;
    auto cancelled =
        world.Require("Canvas/Backdrop").AddComponent<CancelEvents>().Cancelled.AddListener([&] { ++cancels; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        key.key.keysym.sym = code;
        EXPECT_TRUE(input.Handle(key));
    }
    EXPECT_EQ(cancels, 2);
}

TEST_F(SdlUiInputTest, AResizeLaysTheCanvasesOutAgainButAWindowWithNoAreaKeepsTheLastLayout) {
    auto* full = world.Require("Canvas/Full").GetComponent<RectTransform>();
    ui.Layout();
    EXPECT_EQ(full->ScreenRect(), (Rect{0, 0, 400, 300}));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 800;
    resize.window.data2 = 600;
    EXPECT_TRUE(input.Handle(resize));
    EXPECT_EQ(full->ScreenRect(), (Rect{0, 0, 800, 600}));

    resize.window.data1 = 0;
    resize.window.data2 = 0;
    input.Handle(resize);
    EXPECT_EQ(screen.Info().Width, 800);
    ui.Layout();
    EXPECT_EQ(full->ScreenRect(), (Rect{0, 0, 800, 600}));
}

}  // namespace
}  // namespace precinct::platform
