/*
 * Builds small node trees from JSON and checks that view models and widgets stay in step. A
 * binding looks upwards from its node for a view model that offers the named property, copies the
 * value into a component, and copies it again whenever the model raises that name. Widget events
 * travel the other way, into setters or into methods called by name. The types must be registered
 * before a template is parsed, and failures end up in the captured log, which is why many tests
 * finish by checking that it is empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/binding/BindingComponents.h"
#include "platform/binding/BindingSetup.h"
#include "platform/binding/ObservableList.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/Widgets.h"

namespace precinct::platform {
namespace {

// A view model that is no component: it reaches the tree only through a DataContext or as an item
// of a list.
class RowModel : public Bindable {
public:
    explicit RowModel(std::string name) : _name(std::move(name)) {}
    // Templates know a model only by the strings given here, so they must match the sources and
    // method names in the JSON, and the names that the setters raise.
    static void DescribeBindings(BindingTypeBuilder<RowModel>& b) {
        b.Property("Name", &RowModel::Name).Method("Select", [](RowModel& r) { ++r.selected; });
    }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) {
        // Raises the name only on a real change, so writing the same value again costs the
        // bindings nothing.
        if (SetIfChanged(_name, name)) OnPropertyChanged("Name");
    }
    int selected = 0;

private:
    std::string _name;
};

// A scene view model: a component of the window's root.
class WindowModel : public Component, public Bindable {
public:
    // Volume is the one property with a setter, which a TwoWay binding needs to write the widget's
    // value back. Rows exposes the list object itself, so that a view can follow its changes item
    // by item.
    static void DescribeBindings(BindingTypeBuilder<WindowModel>& b) {
        b.Property("Title", &WindowModel::Title)
            .Property("Volume", &WindowModel::Volume, &WindowModel::SetVolume)
            .Property("Rows", &WindowModel::rows)
            .Property("Selected", &WindowModel::Selected)
            .Method("Close", &WindowModel::Close)
            .Method("SetMusic", &WindowModel::SetMusic);
    }
    const std::string& Title() const { return _title; }
    void SetTitle(std::string t) {
        if (SetIfChanged(_title, t)) OnPropertyChanged("Title");
    }
    double Volume() const { return _volume; }
    void SetVolume(double v) {
        // The check for a change also ends the circle of a TwoWay binding: a value that comes back
        // unchanged raises nothing.
        if (SetIfChanged(_volume, v)) OnPropertyChanged("Volume");
    }
    std::shared_ptr<RowModel> Selected() const { return _selected; }
    // Raises the name on every call, even for the row already selected.
    void Select(std::shared_ptr<RowModel> row) {
        _selected = std::move(row);
        OnPropertyChanged("Selected");
    }
    void Close() { ++closes; }
    void SetMusic(bool on) { music.push_back(on); }

    ObservableList<std::shared_ptr<RowModel>> rows;
    int closes = 0;
    std::vector<bool> music;

private:
    std::string _title = "Station";
    double _volume = 0.5;
    std::shared_ptr<RowModel> _selected;
};

// Templates held in memory.
class MemoryAssets final : public BaseAssetsFactory {
public:
    using BaseAssetsFactory::BaseAssetsFactory;
    // The transparent comparison lets LoadTemplate search with a string_view without first making
    // a string of it.
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;

protected:
    std::shared_ptr<const Template> LoadTemplate(std::string_view path) override {
        auto it = templates.find(path);
        // An unknown path gives null, not an exception.
        return it == templates.end() ? nullptr : it->second;
    }
    std::shared_ptr<const Sprite> LoadSprite(std::string_view) override { return nullptr; }
    std::shared_ptr<const TextAsset> LoadText(std::string_view) override { return nullptr; }
};

class BindingTest : public ::testing::Test {
protected:
    // Runs before any template is parsed, since Parse works against this registry. WindowModel is
    // registered as a component because it sits on a node itself; RowModel is only a type that a
    // DataContext can name. The scene is needed because Make puts its nodes into the active one.
    BindingTest() {
        RegisterUiComponents(registry);
        RegisterBindingComponents(registry, context, assets);
        RegisterViewModelComponent<WindowModel>(types, registry, "WindowModel");
        RegisterViewModel<RowModel>(types, registry, "RowModel");
        world.CreateScene("Test");
    }

    // Bindings connect while the tree is being made, so tests can read the texts as soon as this
    // returns.
    Node& Make(const std::string& json) {
        auto t = Template::Parse("Ui/Test", json, registry);
        return Instantiator::Instantiate(t, world.ActiveScene());
    }
    std::string TextOf(Node& root, const char* path) { return root.Require(path).RequireComponent<Text>().GetText(); }

    // The order of these members matters. The context and the invoker refer to the registries
    // above them, and the world to the log and the invoker; being destroyed in reverse order, the
    // world and its nodes go while all of these still exist.
    CaptureLog log;
    BindingTypes types;
    ComponentRegistry registry;
    AdapterRegistry adapters;
    BindingContext context{types, registry, adapters};
    ViewModelMethodInvoker invoker{types};
    SceneWorld world{log, &invoker};
    MemoryAssets assets{world, log};
};

// The JSON for a node with a Text bound to one property. The name and source are pasted in as they
// are, so they must not hold quotes or backslashes.
std::string Label(const std::string& name, const std::string& source, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Text"}, {"type": "PropertyBinding", "source": ")" +
           source + R"(", "target": "Text.text")" + extra + "}]}";
}

TEST_F(BindingTest, ABindingFindsTheNearestViewModelThatOffersItsProperty) {
    // The Heading sits below the row but asks for Title, which only the window has; the search
    // must pass over a model that lacks the property.
    Node& window = Make(R"({"name": "Window", "components": [{"type": "WindowModel"}], "children": [)" +
                        Label("Title", "Title") + R"(,
        {"name": "Row", "components": [{"type": "DataContext", "viewModelType": "RowModel"}], "children": [)" +
                        Label("Name", "Name") + "," + Label("Heading", "Title") + "]}]}");
    auto& model = window.RequireComponent<WindowModel>();
    EXPECT_EQ(TextOf(window, "Title"), "Station");
    // Below the row's data context, which is not set yet, bindings wait.
    EXPECT_EQ(TextOf(window, "Row/Name"), "");

    auto row = std::make_shared<RowModel>("Officer Reed");
    // Setting the data context is what connects the waiting bindings below it.
    window.Require("Row").RequireComponent<DataContext>().Set(row);
    EXPECT_EQ(TextOf(window, "Row/Name"), "Officer Reed");
    EXPECT_EQ(TextOf(window, "Row/Heading"), "Station");  // the row has no Title: the window's answers

    model.SetTitle("Precinct 9");
    row->SetName("Officer Cole");
    EXPECT_EQ(TextOf(window, "Title"), "Precinct 9");
    EXPECT_EQ(TextOf(window, "Row/Heading"), "Precinct 9");
    EXPECT_EQ(TextOf(window, "Row/Name"), "Officer Cole");
    // Waiting for a data context is not a failure, so nothing may have been logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BindingTest, AConnectionEndsWithItsNodeNotWithItsHiding) {
    Node& window = Make(R"({"name": "Window", "components": [{"type": "WindowModel"}], "children": [)" +
                        Label("Title", "Title") + "]}");
    auto& model = window.RequireComponent<WindowModel>();
    // Taken while the label is connected, so exactly one listener fewer must remain once its node
    // is gone.
    const std::size_t before = model.PropertyChanged().ListenerCount();

    // A hidden node keeps its connection and its text stays up to date, so nothing old is shown
    // when it comes back.
    window.SetActive(false);
    model.SetTitle("While hidden");
    EXPECT_EQ(TextOf(window, "Title"), "While hidden");
    window.SetActive(true);

    window.Require("Title").Destroy();
    EXPECT_EQ(model.PropertyChanged().ListenerCount(), before - 1);
    model.SetTitle("After");  // nothing left to update, nothing fails
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BindingTest, TwoWayBindingsWriteTheWidgetBackAndAdaptersConvert) {
    // Registered before the tree is made, because the binding uses it for its first value at once:
    // 0.5 becomes 50, and the suffix from the template's options is added.
    adapters.Register("Percent", [](const Value& v, const Json& options) {
        return Value(std::to_string(static_cast<int>(v.AsDouble() * 100)) + options.value("suffix", ""));
    });
    Node& window = Make(R"({"name": "Window", "components": [{"type": "WindowModel"}], "children": [
        {"name": "Volume", "components": [{"type": "Slider"},
           {"type": "PropertyBinding", "source": "Volume", "target": "Slider.value", "mode": "TwoWay"}]},
        {"name": "Shown", "components": [{"type": "Text"}, {"type": "PropertyBinding", "source": "Volume",
           "target": "Text.text", "adapter": "Percent", "adapterOptions": {"suffix": " %"}}]}]})");
    auto& model = window.RequireComponent<WindowModel>();
    auto& slider = window.Require("Volume").RequireComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    EXPECT_EQ(TextOf(window, "Shown"), "50 %");

    // One write makes the whole round: the slider sets the model's Volume, the model raises the
    // name, and the other node's text follows. 0.25 is exact in both float and double, so the
    // change of type loses nothing.
    slider.SetValue(0.25f);  // as the pointer would
    EXPECT_DOUBLE_EQ(model.Volume(), 0.25);
    EXPECT_EQ(TextOf(window, "Shown"), "25 %");
}

// A listener is either a bare method name, which is given the event's own value if the method
// takes one, or an object with fixed arguments.
TEST_F(BindingTest, TemplateListenersCallViewModelMethodsByName) {
    Node& window = Make(R"({"name": "Window", "components": [{"type": "WindowModel"}], "children": [
        {"name": "Close", "components": [{"type": "Button", "onClick": ["Close"]}]},
        {"name": "Music", "components": [{"type": "Toggle", "onValueChanged": ["SetMusic", "Close",
           {"method": "SetMusic", "args": [true]}]}]}]})");
    auto& model = window.RequireComponent<WindowModel>();
    window.Require("Close").RequireComponent<Button>().Press();
    window.Require("Music").RequireComponent<Toggle>().SetIsOn(false);  // unchanged: nothing
    window.Require("Music").RequireComponent<Toggle>().SetIsOn(true);
    // One close comes from the button and one from the toggle's list. SetMusic runs twice for the
    // single change, first with the toggle's new value and then with the fixed true.
    EXPECT_EQ(model.closes, 2);
    EXPECT_EQ(model.music, (std::vector<bool>{true, true}));
}

TEST_F(BindingTest, FailuresAreLoggedWithTheNodeAndLeaveTheBindingDisconnected) {
    // Two ways to fail: a target property that does not exist, and a TwoWay binding on a component
    // with no change event to listen to. Neither stops the rest of the window from being made.
    Node& window = Make(R"({"name": "Window", "components": [{"type": "WindowModel"}], "children": [
        {"name": "Wrong", "components": [{"type": "Text"},
           {"type": "PropertyBinding", "source": "Title", "target": "Text.txt"}]},
        {"name": "Bad", "components": [{"type": "Text"},
           {"type": "PropertyBinding", "source": "Volume", "target": "Text.fontSize", "mode": "TwoWay"}]},
        {"name": "Missing", "components": [{"type": "Button", "onClick": ["Close"]}]}]})");
    EXPECT_TRUE(
        log.Contains("[Binding]: PropertyBinding on 'Window/Wrong': precinct::platform::BindingError: the "
                     "component Text has no property 'txt'"));
    EXPECT_TRUE(
        log.Contains("[Binding]: PropertyBinding on 'Window/Bad': precinct::platform::BindingError: the "
                     "component Text has no event 'onValueChanged'"));
    // A method the view model lost at run time (the template was checked, the data context changed).
    log.Clear();
    // Only the component goes; the nodes stay, so the button can still be pressed and finds no
    // model above it.
    window.RequireComponent<WindowModel>().Destroy();
    window.Require("Missing").RequireComponent<Button>().Press();
    EXPECT_TRUE(log.Contains("no view model above 'Window/Missing' has a method 'Close'"));
}

// The row's context takes its model from the window's Selected. It is null at first, so the label
// waits; each later selection moves the label over to the new row.
TEST_F(BindingTest, ADataContextCanFollowAPropertyOfTheViewModelAbove) {
    Node& window = Make(R"({"name": "Window", "components": [{"type": "WindowModel"}], "children": [
        {"name": "Detail", "components": [{"type": "DataContext", "viewModelType": "RowModel", "source": "Selected"}],
         "children": [)" +
                        Label("Name", "Name") + "]}]}");
    auto& model = window.RequireComponent<WindowModel>();
    EXPECT_EQ(TextOf(window, "Detail/Name"), "");
    model.Select(std::make_shared<RowModel>("Officer Reed"));
    EXPECT_EQ(TextOf(window, "Detail/Name"), "Officer Reed");
    model.Select(std::make_shared<RowModel>("Officer Cole"));
    EXPECT_EQ(TextOf(window, "Detail/Name"), "Officer Cole");
}

TEST_F(BindingTest, AListViewFollowsItsObservableList) {
    // Stored under the path that the list's itemTemplate names, before any row is added, since
    // each item is made from it.
    assets.templates["Ui/Row"] = std::make_shared<const Template>(Template::Parse(
        "Ui/Row",
        R"({"name": "Row", "components": [{"type": "DataContext", "viewModelType": "RowModel"}], "children": [)" +
            Label("Name", "Name") +
            R"(, {"name": "Pick", "components": [{"type": "Button", "onClick": ["Select"]}]}]})",
        registry));
    Node& window = Make(R"({"name": "Window", "components": [{"type": "WindowModel"}], "children": [
        {"name": "List", "components": [{"type": "CollectionBinding", "source": "Rows", "itemTemplate": "Ui/Row"}],
         "children": [{"name": "Header"}]}]})");
    auto& model = window.RequireComponent<WindowModel>();
    Node& list = window.Require("List");
    auto names = [&] {
        std::vector<std::string> out;
        // The header is a plain child with no Name node below it, so its text must not be asked
        // for.
        for (Node* child : list.Children())
            out.push_back(child->Name() == "Header" ? "Header" : TextOf(*child, "Name"));
        return out;
    };
    auto reed = std::make_shared<RowModel>("Reed");
    model.rows.Add(reed);
    model.rows.Add(std::make_shared<RowModel>("Cole"));
    // Inserted at 0 in the list but second among the children: the header keeps its place, and
    // item i is child i + 1.
    model.rows.Insert(0, std::make_shared<RowModel>("Diaz"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Header", "Diaz", "Reed", "Cole"}));
    // Diaz, Reed, Cole becomes Reed, Cole, Diaz after the move, and taking off the first leaves
    // Cole and Diaz.
    model.rows.Move(0, 2);
    model.rows.RemoveAt(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Header", "Cole", "Diaz"}));
    model.rows.Set(0, reed);
    EXPECT_EQ(names(), (std::vector<std::string>{"Header", "Reed", "Diaz"}));

    // Child 1 is the first item, Reed. Its button finds the row's own model before the window's,
    // so that very object counts the press.
    list.Child(1).Require("Pick").RequireComponent<Button>().Press();
    EXPECT_EQ(reed->selected, 1);
    reed->SetName("Reed Jr.");
    EXPECT_EQ(names(), (std::vector<std::string>{"Header", "Reed Jr.", "Diaz"}));

    // Replaces every item at once; children which the list did not make, such as the header, stay.
    model.rows.Reset({std::make_shared<RowModel>("Kim")});
    EXPECT_EQ(names(), (std::vector<std::string>{"Header", "Kim"}));
    // The message is built only if the check fails, so the first line is not asked of an empty
    // log.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts()[0];
}

}  // namespace
}  // namespace precinct::platform
