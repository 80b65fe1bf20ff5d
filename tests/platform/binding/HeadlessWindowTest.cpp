// The whole stack as a screen uses it: a window template read from the resources, bound to its view
// model, clicked by path through the real raycast, and drawn.
#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/TestEnvironment.h"
#include "platform/binding/BindingComponents.h"
#include "platform/binding/BindingSetup.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiDriver.h"

namespace precinct::platform {
namespace {

// A view model kept small enough to see both binding directions at once: two properties flow out
// to the view, and one method is called from it by name. The names given to DescribeBindings are
// the strings the JSON template uses, so renaming one side alone breaks the link.
class PopupModel : public Component, public Bindable {
public:
    static void DescribeBindings(BindingTypeBuilder<PopupModel>& b) {
        b.Property("Message", &PopupModel::Message)
            .Property("CanConfirm", &PopupModel::canConfirm)
            .Method("Confirm", [](PopupModel& m) {
                ++m.confirms;
                m.SetMessage("Saved");
            });
    }
    const std::string& Message() const { return _message; }
    // OnPropertyChanged must name the property exactly as it was registered, and runs only after
    // the stored text has really changed. Setting the same text again announces nothing.
    void SetMessage(std::string m) {
        if (SetIfChanged(_message, m)) OnPropertyChanged("Message");
    }
    // A plain field, so writing to it announces nothing by itself. The test leaves it true, which
    // keeps the button interactable for the click.
    bool canConfirm = true;
    int confirms = 0;

private:
    std::string _message = "Save the shift plan?";
};

// Node names here form the click and read paths. The Message text covers the upper half of the
// window (200 to 400 of its 400 units), while the button spans 20 to 100, so the two don't
// overlap.
const char* kPopup = R"({"name": "Popup", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "PopupModel"}, {"type": "Image", "color": [0, 0, 0, 0.5]}],
  "children": [
    {"name": "Window", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "Image"}],
     "children": [
      {"name": "Message", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "fontSize": 30, "alignment": "MiddleCenter", "raycastTarget": false},
         {"type": "PropertyBinding", "source": "Message", "target": "Text.text"}]},
      {"name": "Ok", "components": [
         {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
          "anchoredPosition": [0, 20], "sizeDelta": [200, 80]},
         {"type": "Image", "sprite": "Ui/Button"}, {"type": "Button", "onClick": ["Confirm"]},
         {"type": "PropertyBinding", "source": "CanConfirm", "target": "Button.interactable"}]}]}]})";

TEST(HeadlessWindowTest, AWindowFromTheResourcesIsBoundClickedAndDrawn) {
    testing::TempDir resources;
    std::filesystem::create_directories(resources.Path() / "Ui");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Instantiate reads the file.
    std::ofstream(resources.Path() / "Ui" / "PopupModel.json") << kPopup;

    CaptureLog log;
    BindingTypes types;
    ComponentRegistry registry;
    AdapterRegistry adapters;
    BindingContext context{types, registry, adapters};
    ViewModelMethodInvoker invoker(types);
    SceneWorld world(log, &invoker);
    ResourcesAssetsFactory assets(resources.Path(), registry, world, log);
    // Registration precedes Instantiate because the template refers to its components by these
    // type names, "PopupModel" included.
    RegisterUiComponents(registry);
    RegisterBindingComponents(registry, context, assets);
    RegisterViewModelComponent<PopupModel>(types, registry, "PopupModel");

    FixedScreen screen(1080, 1920);
    RecordingRenderBackend backend;
    UiSystem ui(world, screen, backend);
    EventSystem events(ui, log);
    UiDriver driver(world, ui, events);

    Node& canvas = world.CreateScene("Station").CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    // The asset path leaves out ".json" and is relative to the resources folder, while the node
    // paths below use the root name "Popup" from the JSON.
    PopupModel& popup = assets.Instantiate<PopupModel>("Ui/PopupModel", &canvas);

    EXPECT_EQ(driver.ReadText("Canvas/Popup/Window/Message"), "Save the shift plan?");
    // The click runs Confirm, which sets the message, and the new text is read back with no frame
    // in between.
    driver.Click("Canvas/Popup/Window/Ok");
    EXPECT_EQ(popup.confirms, 1);
    EXPECT_EQ(driver.ReadText("Canvas/Popup/Window/Message"), "Saved");

    ui.Render();
    const DrawList& frame = backend.LastFrame();
    ASSERT_NE(frame.FindText("Saved"), nullptr);
    EXPECT_EQ(frame.FindText("Saved")->FontSize, 30);
    ASSERT_NE(frame.FindSprite("Ui/Button"), nullptr);
    // 20 above the window's bottom edge at 760, drawn with y down.
    EXPECT_EQ(frame.FindSprite("Ui/Button")->Area, (Rect{440, 1920 - 780 - 80, 200, 80}));
    // The log is compared whole, so an extra warning or error from any step above fails the test.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Resources]: factory created"});
}

}  // namespace
}  // namespace precinct::platform
