/*
 * Feeds pointer, wheel and key input to UI trees, mostly built from JSON, and checks what nodes
 * and widgets make of it. Input goes in two ways: the event system takes raw screen positions with
 * a pointer id, while the driver takes a node path and works out the position. The outcome is read
 * from a list that handlers append to, where the order across nodes counts, or from the state of a
 * widget. Y grows upwards, so a larger y is nearer the top.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Widgets.h"

namespace precinct::platform {
namespace {

// Notes every pointer event it hears as "<node>:<event>".
class Probe : public Component,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IDropHandler {
public:
    // Kept by reference: the probes of a test write into one list, which gives the order of events
    // across nodes.
    explicit Probe(std::vector<std::string>& heard) : _heard(heard) {}
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    // PointerDrag is the node being dragged; the node dropped on is the probe's own, which Note
    // puts in front.
    void OnDrop(PointerEventData& data) override { Note("drop from " + data.PointerDrag->Name()); }

private:
    void Note(const std::string& what) { _heard.push_back(GetNode().Name() + ":" + what); }
    std::vector<std::string>& _heard;
};

class InputTest : public UiFixture {
protected:
    void SetUp() override {
        // Card covers 100 to 200 on both axes and Slot 500 to 600 across at the same height, so
        // (150, 150) and (550, 150) are their centres.
        Node& canvas = Make(CanvasJson("Canvas", 0,
                                       Box("Card", 100, 100, 100, 100, R"({"type": "Image"})") + "," +
                                           Box("Slot", 500, 100, 100, 100, R"({"type": "Image"})")));
        canvas.Require("Card").AddComponent<Probe>(heard);
        canvas.Require("Slot").AddComponent<Probe>(heard);
    }
    std::vector<std::string> heard;
};

TEST_F(InputTest, MovingLessThanTheDragThresholdStillClicks) {
    events.PointerDown(0, {150, 150});
    events.PointerMove(0, {156, 157});  // under 10 pixels from the press
    // sqrt(36 + 49) = 9.2, so the release still counts as a click.
    events.PointerUp(0, {156, 157});
    EXPECT_EQ(heard, std::vector<std::string>{"Card:click"});
}

TEST_F(InputTest, ADragPastTheThresholdBeginsDragsAndDropsInsteadOfClicking) {
    events.PointerDown(0, {150, 150});
    events.PointerMove(0, {157, 156});  // 9.2 pixels: not yet
    EXPECT_TRUE(heard.empty());
    // 150 pixels from the press: this one move gives both the begin and the first drag.
    events.PointerMove(0, {300, 150});
    EXPECT_TRUE(events.IsDragging(0));
    events.PointerMove(0, {550, 150});
    // The drop goes to the node under the pointer and comes before the dragged node's end.
    events.PointerUp(0, {550, 150});
    // The press target is the drag target itself, so the press stands, but the release is over another node.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Card:begin", "Card:drag", "Card:drag", "Slot:drop from Card", "Card:end"}));
}

TEST_F(InputTest, PointersAreTrackedByIdAndAFailingHandlerIsLogged) {
    events.SetDragThreshold(0);
    events.PointerDown(1, {150, 150});
    events.PointerDown(2, {550, 150});
    EXPECT_EQ(events.PressedPointers().size(), 2u);
    // Released in the opposite order, so each click has to go by that pointer's own press and not
    // by the latest one.
    events.PointerUp(2, {550, 150});
    events.PointerUp(1, {150, 150});
    EXPECT_EQ(heard, (std::vector<std::string>{"Slot:click", "Card:click"}));

    auto& button = world.Require("Canvas/Card").AddComponent<Button>();
    auto sub = button.OnClick.AddListener([] { throw std::runtime_error("broken listener"); });
    driver.Click("Canvas/Card");
    EXPECT_TRUE(
        log.Contains("[Scene]: a listener of an event of Button on 'Canvas/Card' failed: std::runtime_error: "
                     "broken listener"));
}

// A held button hears its press at once and the end of it however the press ends, exactly once.
TEST_F(InputTest, APressIsHeardOnceAndItsEndHoweverThePressEnds) {
    auto& card = world.Require("Canvas/Card");
    auto& press = card.AddComponent<PressEvents>();
    std::vector<std::string> seen;
    auto down = press.OnDown.AddListener([&] { seen.push_back("down"); });
    auto up = press.OnUp.AddListener([&] { seen.push_back("up"); });
    struct Case {
        const char* Name;
        std::function<void()> End;
    };
    // The last case sends no release: hiding the node has to end the press by itself.
    const Case cases[] = {
        {"released over it", [&] { driver.Release("Canvas/Card"); }},
        {"released elsewhere",
         [&] {
             events.PointerUp(0, {900, 900});
         }},
        {"its node hidden", [&] { card.SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared before the node is shown and the pointer lifted, so a stray event from either
        // step would end up in the comparison.
        seen.clear();
        card.SetActive(true);
        // Nothing is held here, so this release must stay silent.
        events.PointerUp(0, {0, 0});
        driver.Press("Canvas/Card");
        EXPECT_TRUE(press.IsHeld());
        c.End();
        // A second release for the first two cases and the first one for the hidden node; in none
        // of them may it add another "up".
        events.PointerUp(0, {150, 150});
        EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
        EXPECT_FALSE(press.IsHeld());
    }

    // A button that is not interactable is not pressed.
    card.SetActive(true);
    card.AddComponent<Button>().SetInteractable(false);
    seen.clear();
    driver.Click("Canvas/Card");
    EXPECT_TRUE(seen.empty());
}

// Backing out reaches the front-most listener only: a later canvas, or a canvas of its own inside a
// lower one, is in front; a hidden one is not there; with no listener nothing takes it.
TEST_F(InputTest, ACancelGoesToTheFrontMostNodeThatListens) {
    EXPECT_FALSE(driver.Cancel());
    Node& back = Make(CanvasJson("Back", 5, Box("Popup", 0, 0, 100, 100, R"({"type": "CancelEvents"})")));
    // Made after Back but sorted below it, 1 against 5. Own leaves that order through its override
    // and, at 9, stands in front of both.
    Node& front =
        Make(CanvasJson("Front", 1,
                        Box("Screen", 0, 0, 100, 100, R"({"type": "CancelEvents"})",
                            Box("Own", 0, 0, 10, 10, R"({"type": "Canvas", "overrideSorting": true, "sortingOrder": 9},
                                        {"type": "CancelEvents"})"))));
    std::vector<Subscription> subs;
    for (Node* node : {&back.Require("Popup"), &front.Require("Screen"), &front.Require("Screen/Own")})
        subs.push_back(node->RequireComponent<CancelEvents>().Cancelled.AddListener(
            [this, node] { heard.push_back(node->Name()); }));

    // The listeners stand at 9, 5 and 1: hiding the front-most one passes the next cancel on to
    // the one behind it.
    EXPECT_TRUE(driver.Cancel());
    front.Require("Screen/Own").SetActive(false);
    driver.Cancel();
    back.SetActive(false);
    driver.Cancel();
    EXPECT_EQ(heard, (std::vector<std::string>{"Own", "Popup", "Screen"}));
}

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ADragThatAScrollViewTakesCancelsTheButtonPressedUnderIt) {
    // The content spans -600 to 400, so its top meets the top of the 400-high view. Row starts 900
    // up in it, which puts it at 300 to 400, in sight, with 600 left to scroll.
    Node& canvas =
        Make(CanvasJson("Canvas", 0,
                        Box("View", 0, 0, 400, 400,
                            R"({"type": "Image"}, {"type": "Mask"}, {"type": "ScrollRect", "content": "Content"})",
                            Box("Content", 0, -600, 400, 1000, "",
                                Box("Row", 0, 900, 400, 100, R"({"type": "Image"}, {"type": "Button"})")))));
    int clicks = 0;
    auto sub = canvas.Require("View/Content/Row").RequireComponent<Button>().OnClick.AddListener([&] { ++clicks; });
    auto& content = canvas.Require("View/Content").RequireComponent<RectTransform>();

    driver.Click("Canvas/View/Content/Row");
    EXPECT_EQ(clicks, 1);

    // Dragging up by 300 scrolls the content up, and the row does not click.
    driver.Drag({200, 350}, {200, 650});
    EXPECT_EQ(clicks, 1);
    // -600 + 300 = -300: the whole drag counts from the press, with nothing lost to the threshold.
    EXPECT_EQ(content.AnchoredPosition(), (Vec2{0, -300}));

    // The content never leaves the viewport uncovered.
    driver.Drag({200, 100}, {200, 1500});
    // A move of 1400 from -300 would give 1100; the position stops at 0, where the content's
    // bottom meets the view's.
    EXPECT_EQ(content.AnchoredPosition(), (Vec2{0, 0}));
    ui.Layout();
    auto& scroll = canvas.Require("View").RequireComponent<ScrollRect>();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-5);
    events.Scroll({200, 200}, {0, 3});  // the wheel up scrolls back towards the top
    ui.Layout();
    // Three wheel units move the content by 120, which is 40 per unit.
    EXPECT_EQ(content.AnchoredPosition(), (Vec2{0, -120}));
}

TEST_F(WidgetTest, TogglesSlidersDropdownsAndInputFieldsFollowThePointerAndKeys) {
    // Captions, the hint and the check mark have raycastTarget off so that a press on them reaches
    // the widget behind. One canvas carries all four widgets, and later steps rely on the state
    // that earlier ones leave.
    Node& canvas = Make(CanvasJson(
        "Canvas", 0,
        Box("Music", 0, 0, 100, 100, R"({"type": "Image"}, {"type": "Toggle", "isOn": true, "graphic": "Check"})",
            Box("Check", 0, 0, 50, 50, R"({"type": "Image", "raycastTarget": false})")) +
            "," +
            Box("Volume", 0, 200, 400, 50,
                R"({"type": "Image"}, {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 2.4,
                    "fillRect": "Fill"})",
                R"({"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}]})") +
            "," +
            Box("Language", 0, 400, 300, 60,
                R"({"type": "Image"}, {"type": "Dropdown", "options": ["English", "Deutsch", "Русский"],
                    "captionText": "Caption"})",
                Box("Caption", 0, 0, 300, 60, R"({"type": "Text", "raycastTarget": false})")) +
            "," +
            Box("Name", 0, 600, 300, 60,
                R"({"type": "Image"}, {"type": "InputField", "characterLimit": 4, "textComponent": "Shown",
                    "placeholder": "Hint"})",
                Box("Shown", 0, 0, 300, 60, R"({"type": "Text", "raycastTarget": false})") + "," +
                    Box("Hint", 0, 0, 300, 60, R"({"type": "Text", "text": "Your name", "raycastTarget": false})"))));

    std::vector<bool> music;
    auto musicSub = canvas.Require("Music").RequireComponent<Toggle>().OnValueChanged.AddListener(
        [&](bool on) { music.push_back(on); });
    EXPECT_TRUE(driver.IsOn("Canvas/Music"));
    EXPECT_TRUE(driver.IsActive("Canvas/Music/Check"));
    driver.Click("Canvas/Music");
    EXPECT_FALSE(driver.IsOn("Canvas/Music"));
    EXPECT_FALSE(driver.IsActive("Canvas/Music/Check"));
    EXPECT_EQ(music, std::vector<bool>{false});

    EXPECT_EQ(driver.SliderValue("Canvas/Volume"), 2);  // rounded to a whole number
    // 2 of 10 puts the fill's right anchor at 0.2.
    EXPECT_EQ(canvas.Require("Volume/Fill").RequireComponent<RectTransform>().AnchorMax(), (Vec2{0.2f, 1}));
    driver.Drag({10, 225}, {310, 225}, 3);  // a slider follows the pointer from the first movement
    // 310 of 400 across is 7.75 of 10, rounded to 8.
    EXPECT_EQ(driver.SliderValue("Canvas/Volume"), 8);

    EXPECT_EQ(driver.ReadText("Canvas/Language/Caption"), "English");
    driver.Click("Canvas/Language");
    // Items count from 0, so Item 2 is the third option. The assertion stops the test here, as the
    // next click needs the list.
    ASSERT_TRUE(driver.IsActive("Canvas/Language/Dropdown List/Item 2"));
    driver.Click("Canvas/Language/Dropdown List/Item 2");
    EXPECT_EQ(driver.ReadText("Canvas/Language/Caption"), "Русский");
    EXPECT_EQ(world.Find("Canvas/Language/Dropdown List"), nullptr);
    driver.Click("Canvas/Language");
    EXPECT_THROW(driver.Click("Canvas/Music"), UiDriverError);  // the open list's blocker covers it
    driver.ClickAt(driver.CenterOf("Canvas/Music"));            // a press elsewhere closes the list
    EXPECT_EQ(world.Find("Canvas/Blocker"), nullptr);
    // Still off from the first click: the press that closed the list was not passed on to the
    // toggle beneath.
    EXPECT_FALSE(driver.IsOn("Canvas/Music"));

    std::vector<std::string> ended;
    auto endSub = canvas.Require("Name").RequireComponent<InputField>().OnEndEdit.AddListener(
        [&](std::string text) { ended.push_back(text); });
    EXPECT_TRUE(driver.IsActive("Canvas/Name/Hint"));
    driver.Type("Canvas/Name", "Mayaß");  // four characters fit
    EXPECT_EQ(driver.ReadText("Canvas/Name"), "Maya");
    EXPECT_EQ(driver.ReadText("Canvas/Name/Shown"), "Maya");
    EXPECT_FALSE(driver.IsActive("Canvas/Name/Hint"));
    events.KeyDown(Key::Backspace);
    events.KeyDown(Key::Enter);
    // The listener hears the finished text once, at Enter, and nothing for the keystrokes before.
    EXPECT_EQ(ended, std::vector<std::string>{"May"});
    events.TextInput("x");  // the edit has ended
    EXPECT_EQ(driver.ReadText("Canvas/Name"), "May");
}

TEST_F(WidgetTest, InputFieldsKeepOnlyWhatTheirContentTypeAccepts) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A minus counts only at the start, and a second point is dropped. Limit 0 means no limit; a
    // limit counts characters, not bytes, as the three Cyrillic letters kept take six bytes in
    // UTF-8.
    const Case cases[] = {
        {ContentType::IntegerNumber, 0, "-12a3", "-123"},
        {ContentType::IntegerNumber, 0, "4-5", "45"},
        {ContentType::DecimalNumber, 0, "-1.2.3x", "-1.23"},
        {ContentType::Alphanumeric, 0, "ab c!9", "abc9"},
        {ContentType::Standard, 0, "a\tb", "ab"},
        {ContentType::Standard, 3, "Привет", "При"},
    };
    Node& node = world.ActiveScene().CreateRoot("Field");
    auto& field = node.AddComponent<InputField>();
    for (const auto& c : cases) {
        // Emptied first, so the new type and limit never meet the text of the previous row.
        field.SetTextWithoutNotify("");
        field.SetContentType(c.type);
        field.SetCharacterLimit(c.limit);
        field.SetText(c.typed);
        EXPECT_EQ(field.GetText(), c.kept) << c.typed;
    }
}

}  // namespace
}  // namespace precinct::platform
