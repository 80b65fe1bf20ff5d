/*
 * Checks how JSON templates are parsed against a ComponentRegistry and turned into nodes.
 * MakeRegistry tells the parser which keys, references, events and view-model names exist, so
 * Template::Parse can reject a bad name with its node path before any node is made. Instantiator
 * then builds the tree under a parent in a SceneWorld. ResourcesAssetsFactory adds the last step,
 * finding templates and other assets by name below a root directory and keeping what it has read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures/TestEnvironment.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Template.h"

namespace precinct::platform {
namespace {

// Awake copies the text it finds, so a test can tell whether properties were set before or after
// that hook. The enable count likewise shows whether the component came up once, several times or
// not at all.
class Label : public Component {
public:
    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }
    void SetSize(int s) { size = s; }
    int Size() const { return size; }
    void SetColour(Color c) { colour = c; }
    Color Colour() const { return colour; }

    std::string text;
    int size = 0;
    Color colour;
    std::string textAtAwake;
    int enables = 0;

protected:
    void Awake() override { textAtAwake = text; }
    void OnEnable() override { ++enables; }
};

class Clicker : public Component {
public:
    SceneEvent<> OnClick{*this};
    SceneEvent<bool> OnToggle{*this};
    // Set by the registered Reference from a path in the template. It points to a node of the same
    // instance and does not own it.
    Node* target = nullptr;
};

// Stands in for a view-model component.
class PanelModel : public Component {};

// Declares the view model a subtree expects.
class Context : public Component {
public:
    std::string type;
};

class Binder : public Component {
public:
    std::string source;
};

// A data context enters the parser's view in two ways: PanelModel is one by its own type name,
// while Context names one in its viewModelType value. The two RegisterDataContextType calls list
// what each model offers: its properties, then its methods with their argument counts, so "Close"
// takes none and "SetMusic" takes one.
ComponentRegistry MakeRegistry() {
    ComponentRegistry r;
    r.Register<Label>("Label")
        .Property("text", &Label::SetText, &Label::GetText)
        .Property("size", &Label::SetSize, &Label::Size)
        .Property("colour", &Label::SetColour, &Label::Colour);
    r.Register<Clicker>("Clicker")
        .Event("onClick", &Clicker::OnClick)
        .Event("onToggle", &Clicker::OnToggle)
        .Reference("target", [](Clicker& c, Node* n) { c.target = n; });
    r.Register<PanelModel>("PanelModel").AsDataContext();
    r.Register<Context>("Context")
        .Property(
            "viewModelType", [](Context& c, std::string t) { c.type = std::move(t); },
            [](const Context& c) { return c.type; })
        .DeclaresDataContextType("viewModelType");
    r.Register<Binder>("Binder").ViewModelProperty(
        "source", [](Binder& b, std::string s) { b.source = std::move(s); }, [](const Binder& b) { return b.source; });
    r.RegisterDataContextType({"PanelModel", {"Title"}, {{"Close", 0}, {"SetMusic", 1}}});
    r.RegisterDataContextType({"RowModel", {"Name"}, {{"Select", 0}}});
    return r;
}

// A panel with a view model at the root and a list row below that expects another view model.
std::string Panel(const std::string& rowComponents, const std::string& rootExtra = "") {
    // rowComponents lands inside the component array of Cell, which is why errors carry the path
    // Panel/Row/Cell. Cell has no context of its own, so names are looked up in RowModel on Row
    // first and then in PanelModel on the root.
    return R"({"name": "Panel", "components": [{"type": "PanelModel"}])" + rootExtra + R"(,
      "children": [{"name": "Row", "components": [{"type": "Context", "viewModelType": "RowModel"}],
                    "children": [{"name": "Cell", "components": [)" +
           rowComponents + "]}]}]}";
}

// The message may be a fragment: it is searched for within the error text, so a case can leave out
// the prefix.
struct BadTemplate {
    std::string json;
    std::string message;
};

TEST(TemplateTest, LoadErrorsNameTheTemplateAndTheNodePath) {
    ComponentRegistry registry = MakeRegistry();
    // Each case has one mistake. "Clse" is offered by no context above Cell, whereas "SetMusic" is
    // found in PanelModel but onClick carries no value for its one argument. The size 12.5 is
    // refused rather than rounded, and "#12345" has too few digits for a colour.
    const std::vector<BadTemplate> cases = {
        {"{\"name\": ", "Template 'Ui/Test': not valid JSON"},
        {R"({"components": []})", "Template 'Ui/Test', node '(root)': a node needs a non-empty \"name\""},
        {R"({"name": "Root", "colour": 1})", "Template 'Ui/Test', node 'Root': unknown key 'colour'"},
        {Panel(R"({"type": "Lable"})"), "Template 'Ui/Test', node 'Panel/Row/Cell': unknown component type 'Lable'"},
        {Panel(R"({"type": "Label", "color": [1, 1, 1]})"),
         "node 'Panel/Row/Cell': component 'Label': unknown property 'color'"},
        {Panel(R"({"type": "Label", "size": 12.5})"),
         "node 'Panel/Row/Cell': component 'Label', property 'size': expected a whole number"},
        {Panel(R"({"type": "Label", "colour": "#12345"})"),
         "component 'Label', property 'colour': expected [r, g, b, a] with channels 0..1"},
        {Panel(R"({"type": "Clicker", "target": "../Missing"})"),
         "node 'Panel/Row/Cell': component 'Clicker', property 'target': no node '../Missing'"},
        {Panel(R"({"type": "Clicker", "onClick": ["Clse"]})"),
         "node 'Panel/Row/Cell': component 'Clicker', property 'onClick': unknown method 'Clse' (no data context "
         "above offers it)"},
        {Panel(R"({"type": "Clicker", "onClick": ["SetMusic"]})"),
         "property 'onClick': the method 'SetMusic' takes 1 argument(s), the listener passes 0"},
        {Panel(R"({"type": "Clicker", "onClick": [{"method": "Close", "arg": 1}]})"),
         "property 'onClick': unknown listener key 'arg'"},
        {Panel(R"({"type": "Binder", "source": "Titel"})"),
         "node 'Panel/Row/Cell': component 'Binder', property 'source': unknown view-model property 'Titel'"},
        {R"({"name": "Root", "components": [{"type": "Context", "viewModelType": "Ghost"}]})",
         "node 'Root': component 'Context', property 'viewModelType': unknown view-model type 'Ghost'"},
    };
    for (const auto& c : cases) {
        try {
            Template::Parse("Ui/Test", c.json, registry);
            // Reached just when Parse accepts the template. The loop goes on afterwards, so one
            // run reports each case that fails.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(TemplateTest, NamesResolveAgainstTheNearestDataContextThatOffersThem) {
    ComponentRegistry registry = MakeRegistry();
    // "Select" comes from the row's model, "Close", "SetMusic" and "Title" from the panel's above it.
    EXPECT_NO_THROW(Template::Parse(
        "Ui/Test", Panel(R"({"type": "Clicker", "onClick": ["Select", "Close"], "onToggle": ["SetMusic"]},
                 {"type": "Clicker", "onClick": [{"method": "SetMusic", "args": [true]}]},
                 {"type": "Binder", "source": "Title"}, {"type": "Binder", "source": "Name"})"),
        registry));
}

// The world is declared last and so destroyed first, while the registry and the log still exist.
class TemplateInstanceTest : public ::testing::Test {
protected:
    ComponentRegistry registry = MakeRegistry();
    CaptureLog log;
    SceneWorld world{log};
};

TEST_F(TemplateInstanceTest, InstantiatingSetsEveryPropertyBeforeAwake) {
    // The leading slash in "/Title" starts at the template's own root, Window, and not at Canvas,
    // the root of the scene.
    Template t = Template::Parse("Ui/Test", R"({"name": "Window", "position": [1, 2, 3], "children": [
        {"name": "Title", "components": [{"type": "Label", "text": "Hello", "size": 24, "colour": "#FF000080"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Label"}]},
        {"name": "Ok", "components": [{"type": "Clicker", "target": "/Title"}]}]})",
                                 registry);
    Node& parent = world.CreateScene("Test").CreateRoot("Canvas");
    Node* seenByPrepare = nullptr;
    // The callback gets the root with its children already in place, so Ok can be found from it.
    Node& window = Instantiator::Instantiate(t, parent, [&](Node& root) { seenByPrepare = root.Find("Ok"); });

    EXPECT_EQ(window.Path(), "Canvas/Window");
    EXPECT_EQ(window.LocalTransform().LocalPosition, (Vec3{1, 2, 3}));
    auto& title = window.Require("Title").RequireComponent<Label>();
    EXPECT_EQ(title.text, "Hello");
    EXPECT_EQ(title.textAtAwake, "Hello");
    EXPECT_EQ(title.size, 24);
    EXPECT_NEAR(title.colour.R, 1.0f, 1e-6);
    // The last two digits are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(title.colour.A, 128 / 255.0f, 1e-6);
    EXPECT_EQ(title.enables, 1);
    // An inactive node's component is created but not enabled, so its count stays at 0.
    EXPECT_EQ(window.Require("Hidden").RequireComponent<Label>().enables, 0);
    EXPECT_EQ(window.Require("Ok").RequireComponent<Clicker>().target, &window.Require("Title"));
    EXPECT_EQ(seenByPrepare, window.Find("Ok"));
}

TEST_F(TemplateInstanceTest, AFailingPrepareLeavesNothingBehind) {
    Template t = Template::Parse("Ui/Test", R"({"name": "Window", "components": [{"type": "Label"}]})", registry);
    Node& parent = world.CreateScene("Test").CreateRoot("Canvas");
    EXPECT_THROW(Instantiator::Instantiate(t, parent, [](Node&) { throw std::runtime_error("no"); }),
                 std::runtime_error);
    // The exception reaches the caller, and the partly prepared Window is removed from the parent.
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(TemplateInstanceTest, ResourcesFactoryLoadsTemplatesFromTheRoot) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Ui");
    std::filesystem::create_directories(dir.Path() / "Sprites");
    std::ofstream(dir.Path() / "Ui" / "Popup.json") << R"({"name": "Popup", "components": [{"type": "Label"}]})";
    std::ofstream(dir.Path() / "Ui" / "Broken.json") << R"({"name": "Broken", "components": [{"type": "Nope"}]})";
    std::ofstream(dir.Path() / "Sprites" / "Coin.png") << "png";
    // This file exists on purpose: when "Ui/../secret" gives null below, the cause is the form of
    // the path and not a missing file. The last check loads it by its plain name.
    std::ofstream(dir.Path() / "secret.json") << "{}";

    // Names are relative to the root and have no extension; the asset type decides it, .json for
    // templates and texts, .png for the sprite.
    ResourcesAssetsFactory factory(dir.Path(), registry, world, log);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Resources]: factory created"});
    world.CreateScene("Test");

    // With a null parent the new node becomes a root of the scene, hence the path "Popup" without
    // a prefix.
    Label& label = factory.Instantiate<Label>("Ui/Popup", nullptr);
    EXPECT_EQ(label.GetNode().Path(), "Popup");
    EXPECT_EQ(factory.Load<Template>("Ui/Popup"), factory.Load<Template>("Ui/Popup"));  // read once

    // Instantiate needs the template, so a missing one is logged and thrown. Load returns null for
    // an absent file, yet still throws when the file is there and its content is wrong, as with
    // Ui/Broken.
    EXPECT_THROW(factory.Instantiate("Ui/Missing", nullptr), AssetError);
    EXPECT_EQ(log.Lines().back(), (CaptureLog::Line{LogLevel::Error, "Couldn't load Ui/Missing"}));
    EXPECT_THROW(factory.Load<Template>("Ui/Broken"), TemplateError);

    // The file holds just three letters, so loading a sprite does not depend on valid image data.
    EXPECT_NE(factory.Load<Sprite>("Sprites/Coin"), nullptr);
    EXPECT_EQ(factory.Load<Sprite>("Sprites/Gem"), nullptr);
    EXPECT_EQ(factory.Load<TextAsset>("Ui/../secret"), nullptr);
    EXPECT_EQ(factory.Load<TextAsset>("/etc/hostname"), nullptr);
    ASSERT_NE(factory.Load<TextAsset>("secret"), nullptr);
}

TEST(TransparentSpriteTest, IsOneTransparentPixelPivotedInTheMiddle) {
    auto sprite = MakeTransparentSprite();
    EXPECT_TRUE(sprite->Transparent);
    EXPECT_EQ(sprite->Size, (Vec2{1, 1}));
    EXPECT_EQ(sprite->Pivot, (Vec2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace precinct::platform
