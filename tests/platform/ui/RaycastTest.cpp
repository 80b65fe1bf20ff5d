#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

namespace precinct::platform {
namespace {

const std::string kImage = R"({"type": "Image"})";
const std::string kButton = R"({"type": "Image"}, {"type": "Button"})";

class RaycastTest : public UiFixture {
protected:
    void SetUp() override {
        Make(CanvasJson(
            "Screen", 0,
            Box("Back", 0, 0, 1080, 1920, kImage) + "," +
                Box("Ok", 100, 100, 200, 100, kButton,
                    R"({"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "OK"}]})") +
                "," + Box("Ghost", 100, 100, 200, 100, R"({"type": "Image", "raycastTarget": false})") + "," +
                Box("Off", 400, 100, 100, 100, kButton, "", false) + "," +
                R"({"name": "Open", "components": [{"type": "CanvasGroup", "blocksRaycasts": false}], "children": [)" +
                Box("Passed", 400, 300, 100, 100, kButton) + "]}," +
                R"({"name": "Locked", "components": [{"type": "CanvasGroup", "interactable": false}], "children": [)" +
                Box("Button", 400, 500, 100, 100, kButton) + "]}," +
                Box("Clip", 600, 100, 100, 100, R"({"type": "Image"}, {"type": "Mask"})",
                    Box("Inner", 0, 0, 400, 100, kButton)) +
                "," + Box("Under", 700, 700, 200, 200, kButton)));
        Make(CanvasJson("Popup", 5, Box("Panel", 750, 750, 100, 100, kImage)));
    }

    std::string HitPath(Vec2 p) {
        ui.Layout();
        auto hit = ui.Raycast(p);
        return hit ? hit.Target->Path() : "(nothing)";
    }

    void CountClicks(const std::string& path) {
        auto& button = world.Require(path).RequireComponent<Button>();
        int* count = &_clicks[path];
        _subscriptions.push_back(button.OnClick.AddListener([count] { ++*count; }));
    }

    std::map<std::string, int> _clicks;
    std::vector<Subscription> _subscriptions;
};

TEST_F(RaycastTest, OnlyActiveRaycastTargetsThatBlockAreHitTopMostFirst) {
    const std::pair<Vec2, const char*> cases[] = {
        {{150, 150}, "Screen/Ok/Label"},       // the label on the button; the ghost above lets rays through
        {{450, 150}, "Screen/Back"},           // the inactive button is not there
        {{450, 350}, "Screen/Back"},           // a group that does not block raycasts
        {{450, 550}, "Screen/Locked/Button"},  // a non-interactable group still catches the pointer
        {{650, 150}, "Screen/Clip/Inner"},     // inside the mask
        {{850, 150}, "Screen/Back"},           // the same child, clipped away by the mask
        {{800, 800}, "Popup/Panel"},           // the canvas of higher sort order is on top
        {{710, 710}, "Screen/Under"},         {{-5, 10}, "(nothing)"},
    };
    for (const auto& [point, expected] : cases) EXPECT_EQ(HitPath(point), expected) << point.X << "," << point.Y;
}

TEST_F(RaycastTest, ClickByPathGoesThroughTheRaycast) {
    CountClicks("Screen/Ok");
    CountClicks("Screen/Locked/Button");
    driver.Click("Screen/Ok");
    EXPECT_EQ(_clicks["Screen/Ok"], 1);

    // Hit, but not interactable: the press lands and nothing happens.
    EXPECT_FALSE(driver.IsInteractable("Screen/Locked/Button"));
    driver.Click("Screen/Locked/Button");
    EXPECT_EQ(_clicks["Screen/Locked/Button"], 0);

    // Pressing on the button and releasing elsewhere is no click.
    events.PointerDown(0, {150, 150});
    events.PointerUp(0, {500, 1000});
    EXPECT_EQ(_clicks["Screen/Ok"], 1);
}

TEST_F(RaycastTest, ClickByPathRefusesWhatAPlayerCouldNotClick) {
    struct Refusal {
        const char* path;
        const char* message;
    };
    const Refusal cases[] = {
        {"Screen/Off", "cannot click 'Screen/Off': it is not active"},
        {"Screen/Under", "cannot click 'Screen/Under': the pointer at (800.0, 800.0) hits 'Popup/Panel'"},
        {"Screen/Open/Passed", "hits 'Screen/Back'"},
        {"Screen/Nowhere", "no node 'Screen/Nowhere'"},
    };
    for (const auto& c : cases) {
        try {
            driver.Click(c.path);
            ADD_FAILURE() << c.path;
        } catch (const UiDriverError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(RaycastTest, TheDrawListFollowsSortOrderAndClipsMaskedChildren) {
    ui.Render();
    const DrawList& frame = backend.LastFrame();
    ASSERT_NE(frame.FindText("OK"), nullptr);
    const TextCommand& label = *frame.FindText("OK");
    EXPECT_EQ(label.Area, (Rect{100, 1920 - 200, 200, 100}));  // y down in the draw list

    // The masked child is drawn inside the mask's clip.
    std::size_t i = 0;
    for (; i < frame.Size(); ++i)
        if (std::holds_alternative<PushClipCommand>(frame.Commands()[i])) break;
    ASSERT_LT(i + 1, frame.Size());
    EXPECT_EQ(frame.ClipAt(i + 1), (Rect{600, 1920 - 200, 100, 100}));
    // The popup canvas comes last: it is drawn over the screen canvas.
    ASSERT_TRUE(std::holds_alternative<RectCommand>(frame.Commands().back()));
    EXPECT_EQ(std::get<RectCommand>(frame.Commands().back()).Area, (Rect{750, 1920 - 850, 100, 100}));
    // The inactive button draws nothing: everything else is there.
    for (const auto* r : frame.Rects()) EXPECT_NE(r->Area, (Rect{400, 1920 - 200, 100, 100}));
}

// The canvases drawn, in order, as the tree changes between frames: sort order first, then the persistent
// scene before loaded ones and tree order; a nested canvas apart only while it overrides sorting.
class CanvasOrderTest : public UiFixture {
protected:
    std::vector<std::string> Drawn() {
        ui.Render();
        std::vector<std::string> names;
        for (Node* node : ui.NodesInDrawOrder())
            if (node->Name().size() == 1) names.push_back(node->Name());
        return names;
    }
};

TEST_F(CanvasOrderTest, DrawOrderFollowsCanvasesAddedChangedMovedAndRemoved) {
    Node& a = Make(CanvasJson("A", 0, CanvasJson("N", 10, "")));
    Node& b = Make(CanvasJson("B", 5, ""));
    Canvas& nested = a.Require("N").RequireComponent<Canvas>();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"A", "N", "B"}));
    nested.SetOverrideSorting(true);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"A", "B", "N"}));
    b.RequireComponent<Canvas>().SetSortingOrder(-1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"B", "A", "N"}));
    Scene& second = world.CreateScene("Second");
    Node& c = Instantiator::Instantiate(Template::Parse("Ui/C", CanvasJson("C", 0, ""), registry), second);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"B", "A", "C", "N"}));
    world.DontDestroyOnLoad(c);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"B", "C", "A", "N"}));
    a.RequireComponent<Canvas>().SetEnabled(false);  // no longer a canvas: N is the root of its own
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"B", "C", "N"}));
    a.RequireComponent<Canvas>().SetEnabled(true);
    nested.SetOverrideSorting(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"B", "C", "A", "N"}));
    nested.Destroy();
    b.Destroy();
    world.CollectDestroyed();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"C", "A", "N"}));
    a.SetActive(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"C"}));
}

}  // namespace
}  // namespace precinct::platform
