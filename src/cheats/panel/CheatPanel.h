// The cheat panel: a full-screen Dear ImGui window with a main page of class buttons and one page
// per class, its groups and one control per cheat chosen by the cheat's kind. The gesture of
// CheatActivator opens it, "Close" hides it and "Back" returns to the main page; reopening shows the
// page that was active.
//
// Frame() builds the panel's part of an ImGui frame (between ImGui::NewFrame and ImGui::Render): the
// desktop window draws it above everything else, tests feed ImGui's input and read the panel's state.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cheats/panel/CheatActivator.h"
#include "cheats/panel/CheatColors.h"
#include "cheats/registry/CheatReferences.h"
#include "platform/log/Log.h"
#include "platform/scene/Signal.h"

namespace precinct::cheats {

struct CheatFrameInput {
    float Delta = 0;  // the frame's time, seconds
    int Touches = 0;  // fingers on a touch screen
};

class CheatPanel {
public:
    explicit CheatPanel(platform::ILog& log) : _log(log) {}
    // Unsubscribes the listeners of every control built.
    ~CheatPanel();
    CheatPanel(const CheatPanel&) = delete;
    CheatPanel& operator=(const CheatPanel&) = delete;

    void Initialize(bool show) { _shown = show; }
    // Adds the classes and their main-page buttons (not for hidden classes), ordered by sorting order.
    // A class shown already is an error and is left as it is.
    void DisplayCheats(const CheatGroups& groups);
    // Removes the classes and their buttons; a removed class's open page closes.
    void HideCheats(const CheatGroups& groups);

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }
    platform::Signal<bool>& OnShow() { return _onShow; }

    // null: the main page. Builds the class's page on first use.
    void SelectPage(const ClassRef& page);
    const ClassRef& ActivePage() const { return _active; }
    bool BackVisible() const { return _active != nullptr; }
    // Main-page buttons in their order.
    const std::vector<ClassRef>& Buttons() const { return _buttons; }

    void Frame(const CheatFrameInput& input);

    // Where the last frame drew each button, checkbox, slider and input, by its label: what a test or
    // a scripted tester clicks.
    struct DrawnItem {
        std::string Label;
        float X = 0, Y = 0, Width = 0, Height = 0;
    };
    const std::vector<DrawnItem>& DrawnItems() const { return _drawn; }
    const DrawnItem* FindDrawn(const std::string& label) const;
    // The message of the last cheat that failed, until the next one runs.
    const std::string& LastError() const { return _lastError; }

private:
    struct Control {
        CheatValue Value;  // the getter's or cheat's result, read again when stale
        bool Stale = true;
        std::vector<std::string> Texts;  // an Operation's inputs (text)
        std::vector<char> Flags;         // and its boolean inputs
        float Slider = 0;
        std::vector<std::pair<MethodRef, framework::CheatRefresh>> Listening;
    };
    struct Page {
        std::map<const CheatMethodReference*, std::unique_ptr<Control>> Controls;
    };

    Page& BuildPage(const ClassRef& page);
    void BuildControl(Page& page, const MethodRef& cheat);
    void DrawMainPage();
    void DrawClassPage(const ClassRef& page);
    void DrawCheat(Page& page, const MethodRef& cheat);
    void DrawOperation(Control& control, const MethodRef& cheat);
    void Refresh(Control& control, const MethodRef& cheat);
    void Run(const MethodRef& cheat, std::vector<CheatValue> args);
    void Record(const std::string& label);

    platform::ILog& _log;
    platform::Signal<bool> _onShow;
    CheatActivator _activator;
    bool _shown = false;
    CheatGroups _register;
    std::vector<ClassRef> _buttons;
    std::map<ClassRef, Page> _pages;
    ClassRef _active;
    std::vector<DrawnItem> _drawn;
    std::string _lastError;
};

}  // namespace precinct::cheats
