/*
 * Builds the cheat panel's ImGui window from the registered classes and runs the cheats the user
 * clicks. DisplayCheats fills the register and button list; SelectPage opens a class and builds
 * its controls once, and Frame then draws either the buttons or the active page. A control caches
 * the last value read and a Stale flag, so a getter runs again only after a listener's callback or
 * a draw has marked it stale. Clicks go through Run, which turns an exception into the error line
 * at the top. DrawClassPage and BuildPage must walk groups and enumerators alike, since a cheat
 * without a built control is not drawn.
 */
#include "cheats/panel/CheatPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

#include "platform/tasks/RunDetached.h"

namespace precinct::cheats {

namespace {

ImVec4 ToImGui(const CheatColor& c) { return {c.R, c.G, c.B, c.A}; }

// Recolours the items drawn while it lives: the primary colour fills, the secondary writes.
class ColorScope {
public:
    // ResolveColorScheme may yield nothing; then no colour is pushed and _pushed stays 0, so the
    // surrounding colours remain in force. Scopes nest: a cheat's scope overrides its page's until
    // it ends.
    ColorScope(const std::optional<CheatColorScheme>& scheme, platform::ILog& log) {
        if (auto colours = ResolveColorScheme(scheme, log)) {
            ImGui::PushStyleColor(ImGuiCol_Button, ToImGui(colours->Primary));
            ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImGui(colours->Primary));
            ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(colours->Secondary));
            _pushed = 3;
        }
    }
    ~ColorScope() { ImGui::PopStyleColor(_pushed); }
    // A copy would pop the same colours a second time and unbalance ImGui's style stack.
    ColorScope(const ColorScope&) = delete;
    ColorScope& operator=(const ColorScope&) = delete;

private:
    int _pushed = 0;
};

// BuildPage and DrawCheat both ask this, so what is built and what is drawn agree. Enumerators
// pass the test, but both page walks handle them earlier and use their dependencies instead.
bool GetsControl(const CheatMethodReference& cheat) {
    if (cheat.IsHidden) return false;
    return cheat.MethodType != CheatMethodTypes::Listener && cheat.MethodType != CheatMethodTypes::None;
}

bool NumericInput(CheatType type) { return type == CheatType::Integer || type == CheatType::Float; }

// The first parameter of a linked template takes the enumerator's value and gets no input.
std::size_t FirstInput(const CheatMethodReference& cheat) { return cheat.Link ? 1 : 0; }

// Groups appear in the order their link is first met, and a dependency without a link counts as 0.
// Links 0, 0, 1, 1, 0 give two groups, of three and two cheats: the templates at the end of the
// list join the copies made for the first value.
std::vector<std::vector<MethodRef>> ByLink(const CheatMethodReference& enumerator) {
    std::vector<std::pair<int, std::vector<MethodRef>>> groups;
    for (const auto& dependency : enumerator.Dependencies) {
        const int link = dependency->Link.value_or(0);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == link; });
        if (it == groups.end()) it = groups.insert(groups.end(), {link, {}});
        it->second.push_back(dependency);
    }
    std::vector<std::vector<MethodRef>> result;
    for (auto& group : groups) result.push_back(std::move(group.second));
    return result;
}

}  // namespace

CheatPanel::~CheatPanel() {
    for (auto& [classRef, page] : _pages)
        for (auto& [cheat, control] : page.Controls)
            for (auto& [listener, callback] : control->Listening) {
                // The try sits inside the loop so that one failing listener does not keep the
                // others subscribed, and because an exception leaving a destructor would end the
                // program. The second argument, false, unsubscribes the callback that BuildControl
                // subscribed with true.
                try {
                    listener->Execute({callback, false});
                } catch (const std::exception& error) {
                    _log.Exception(error);
                }
            }
}

void CheatPanel::DisplayCheats(const CheatGroups& groups) {
    std::vector<ClassRef> added;
    for (const auto& [classRef, classGroups] : groups) {
        if (_register.Contains(classRef)) {
            _log.Error("[CHEATS] The cheat class " + classRef->Name + " is shown already");
            continue;
        }
        _register.Add(classRef, classGroups);
        // A hidden class is registered without a button, so SelectPage can still open it from
        // code.
        if (!classRef->IsHidden) added.push_back(classRef);
    }
    _buttons.insert(_buttons.end(), added.begin(), added.end());
    // Old and new buttons are sorted together, and the stable sort keeps equal orders in the order
    // they were added: an existing 5 followed by new -1 and 5 becomes -1, the old 5, the new 5.
    std::stable_sort(_buttons.begin(), _buttons.end(),
                     [](const ClassRef& a, const ClassRef& b) { return a->SortingOrder < b->SortingOrder; });
}

void CheatPanel::HideCheats(const CheatGroups& groups) {
    for (const auto& [classRef, classGroups] : groups) {
        // Classes are matched by pointer, so the groups must carry the same class references that
        // DisplayCheats received.
        _register.Remove(classRef);
        std::erase(_buttons, classRef);
        if (_active == classRef) SelectPage(nullptr);
    }
}

void CheatPanel::Show() {
    // The state changes before the signal is raised, so a handler that asks IsShown() gets the new
    // answer. Initialize sets the state without raising it.
    _shown = true;
    _onShow.RaiseLogged(_log, true);
}

void CheatPanel::Hide() {
    _shown = false;
    _onShow.RaiseLogged(_log, false);
}

void CheatPanel::SelectPage(const ClassRef& page) {
    // An unregistered class is ignored and the current page stays open; null skips the check and
    // leads to the main page.
    if (page && !_register.Contains(page)) return;
    if (page) BuildPage(page);
    _active = page;
}

const CheatPanel::DrawnItem* CheatPanel::FindDrawn(const std::string& label) const {
    // Labels may repeat, for example when two cheats name a parameter alike; the item drawn first
    // wins.
    for (const auto& item : _drawn)
        if (item.Label == label) return &item;
    return nullptr;
}

CheatPanel::Page& CheatPanel::BuildPage(const ClassRef& classRef) {
    // A page is built once and then reused, so typed text and slider positions survive leaving it.
    // Map nodes do not move, so the returned reference stays valid when other pages are added.
    auto [it, created] = _pages.try_emplace(classRef);
    if (!created) return it->second;
    if (const auto* groups = _register.Find(classRef))
        for (const auto& group : *groups)
            for (const auto& cheat : group.CheatReferences) {
                if (cheat->MethodType == CheatMethodTypes::Enumerator) {
                    for (const auto& dependency : cheat->Dependencies)
                        if (GetsControl(*dependency)) BuildControl(it->second, dependency);
                } else if (GetsControl(*cheat)) {
                    BuildControl(it->second, cheat);
                }
            }
    return it->second;
}

void CheatPanel::BuildControl(Page& page, const MethodRef& cheat) {
    auto control = std::make_unique<Control>();
    // Texts and Flags both grow by one entry per input, whatever its type, so one slot number
    // serves both. With a linked template's first parameter skipped, parameter 1 lands in slot 0.
    for (std::size_t i = FirstInput(*cheat); i < cheat->ParametersInfo.size(); ++i) {
        const auto& parameter = cheat->ParametersInfo[i];
        const CheatValue initial = framework::ToCheatValue(parameter.Default);
        control->Texts.push_back(framework::CheatValueText(initial));
        control->Flags.push_back(framework::CheatValueText(initial) == "true");
    }
    Control* raw = control.get();
    for (const auto& dependency : cheat->Dependencies) {
        if (dependency->MethodType != CheatMethodTypes::Listener) continue;
        // The callback holds a plain pointer to the control. Moving the unique_ptr into the page
        // below does not change that address, and the destructor unsubscribes before the controls
        // are freed.
        framework::CheatRefresh refresh([raw] { raw->Stale = true; });
        try {
            dependency->Execute({refresh, true});
            // Reached only when the subscription did not throw, so the destructor has no failed
            // ones to undo. The same callback object is kept to be handed back then.
            raw->Listening.emplace_back(dependency, refresh);
        } catch (const std::exception& error) {
            _log.Exception(error);
        }
    }
    page.Controls[cheat.get()] = std::move(control);
}

void CheatPanel::Frame(const CheatFrameInput& input) {
    // Cleared before the early return, so a hidden panel reports no drawn items.
    _drawn.clear();
    ImGuiIO& io = ImGui::GetIO();
    if (!_shown) {
        const bool held = io.MouseDown[ImGuiMouseButton_Right] || input.Touches >= 3;
        // Polled only while the panel is hidden. When it opens the panel, drawing goes on in this
        // same frame.
        if (_activator.Poll(held, input.Delta)) Show();
        if (!_shown) return;
    }
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::SetNextWindowFocus();
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
    if (ImGui::Begin("Cheats", nullptr, flags)) {
        if (_active) {
            // Clearing the page here takes effect at once: the title and the content below are
            // already those of the main page.
            if (ImGui::Button("Back")) SelectPage(nullptr);
            Record("Back");
            ImGui::SameLine();
        }
        ImGui::TextUnformatted(_active ? _active->Name.c_str() : "Cheats");
        // The button's width is its text plus padding on both sides, which puts its right edge at
        // the content's edge: text 35 and padding 4 give 43, so with a content edge at 800 it
        // starts at 757.
        const float closeWidth = ImGui::CalcTextSize("Close").x + ImGui::GetStyle().FramePadding.x * 2;
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - closeWidth);
        // The window is still finished in this frame, because ImGui needs the matching EndChild
        // and End; it disappears in the next one.
        if (ImGui::Button("Close")) Hide();
        Record("Close");
        ImGui::Separator();
        if (!_lastError.empty()) ImGui::TextColored({1, 0.35f, 0.35f, 1}, "%s", _lastError.c_str());
        ImGui::BeginChild("page");
        if (_active)
            DrawClassPage(_active);
        else
            DrawMainPage();
        ImGui::EndChild();
    }
    ImGui::End();
}

void CheatPanel::DrawMainPage() {
    for (const auto& classRef : _buttons) {
        // The pointer as ID keeps buttons of classes with equal names apart. The width of -FLT_MIN
        // below stretches the button to the right edge.
        ImGui::PushID(classRef.get());
        ColorScope colours(classRef->ColorScheme, _log);
        if (ImGui::Button(classRef->Name.c_str(), {-FLT_MIN, 0})) SelectPage(classRef);
        Record(classRef->Name);
        ImGui::PopID();
    }
}

void CheatPanel::DrawClassPage(const ClassRef& classRef) {
    const auto* groups = _register.Find(classRef);
    if (!groups) return;
    Page& page = BuildPage(classRef);
    ColorScope pageColours(classRef->ColorScheme, _log);
    for (const auto& group : *groups) {
        if (!group.Name().empty()) ImGui::TextDisabled("%s", group.Name().c_str());
        for (const auto& cheat : group.CheatReferences) {
            if (cheat->MethodType == CheatMethodTypes::Enumerator) {
                ImGui::Separator();
                // One separator follows each link group, so the controls that belong to one
                // enumerated value stand together.
                for (const auto& linked : ByLink(*cheat)) {
                    for (const auto& dependency : linked) DrawCheat(page, dependency);
                    ImGui::Separator();
                }
            } else {
                DrawCheat(page, cheat);
            }
        }
        ImGui::Separator();
    }
}

void CheatPanel::Refresh(Control& control, const MethodRef& cheat) {
    if (!control.Stale) return;
    // Cleared before the call, so a callback raised while the source runs marks the control for
    // another read, and a source that throws is not retried until something marks it again.
    control.Stale = false;
    const bool readsGetter = cheat->MethodType == CheatMethodTypes::Toggle ||
                             cheat->MethodType == CheatMethodTypes::Range ||
                             cheat->MethodType == CheatMethodTypes::Operation;
    // Toggles, ranges and operations are read through their getter, because executing the cheat
    // itself would perform it. Without a getter the value stays as it was.
    const MethodRef source = readsGetter ? cheat->Getter() : cheat;
    if (!source) return;
    try {
        control.Value = source->Execute({}).Value;
    } catch (const std::exception& error) {
        // An empty value replaces the old one: a toggle then shows as off, and an operation with a
        // getter as unavailable.
        control.Value = std::monostate{};
        _log.Exception(error);
    }
    if (cheat->MethodType == CheatMethodTypes::Range) {
        const auto position = framework::ConvertCheatValue(control.Value, CheatType::Float);
        control.Slider = static_cast<float>(std::get<double>(position));
    }
}

void CheatPanel::DrawCheat(Page& page, const MethodRef& cheat) {
    if (!GetsControl(*cheat)) return;
    auto it = page.Controls.find(cheat.get());
    if (it == page.Controls.end()) return;
    Control& control = *it->second;
    Refresh(control, cheat);
    ImGui::PushID(cheat.get());
    ColorScope colours(cheat->ColorScheme, _log);
    // Cases leave with break rather than return, so that the PopID after the switch matches the
    // PushID above.
    switch (cheat->MethodType) {
        case CheatMethodTypes::Operation:
            DrawOperation(control, cheat);
            break;
        case CheatMethodTypes::Toggle: {
            bool on = std::holds_alternative<bool>(control.Value) && std::get<bool>(control.Value);
            // The box shows the getter's answer, not the click: it changes when the class refreshes it.
            if (ImGui::Checkbox(cheat->Name.c_str(), &on)) Run(cheat, {});
            Record(cheat->Name);
            break;
        }
        case CheatMethodTypes::Range:
            // ImGui reports a change in any frame where the value moves, so one drag can run the
            // cheat many times, with positions from 0 to 1.
            if (ImGui::SliderFloat(cheat->Name.c_str(), &control.Slider, 0.0f, 1.0f))
                Run(cheat, {static_cast<double>(control.Slider)});
            Record(cheat->Name);
            break;
        case CheatMethodTypes::DataGetter:
        case CheatMethodTypes::ImageGetter:
            // An image getter's path is shown as text: the panel loads no pictures.
            control.Stale = true;
            ImGui::Text("%s %s", cheat->Name.c_str(), framework::CheatValueText(control.Value).c_str());
            break;
        case CheatMethodTypes::Message: {
            control.Stale = true;
            const auto* message = std::get_if<framework::CheatMessageData>(&control.Value);
            if (!message || message->MessageType == framework::CheatMessageTypes::None) break;
            static const ImVec4 styles[] = {
                {1, 1, 1, 1}, {0.6f, 0.85f, 1, 1}, {1, 0.8f, 0.3f, 1}, {1, 0.35f, 0.35f, 1}};
            // The mask keeps the index within the four colours: a value of 5 would take colour 1.
            ImGui::TextColored(styles[static_cast<int>(message->MessageType) & 3], "%s", message->Message.c_str());
            break;
        }
        case CheatMethodTypes::None:
        case CheatMethodTypes::Listener:
        case CheatMethodTypes::Enumerator:
            break;
    }
    ImGui::PopID();
}

void CheatPanel::DrawOperation(Control& control, const MethodRef& cheat) {
    // An operation with a DataGetter dependency is available only while the getter answers true.
    const MethodRef getter = cheat->Getter();
    const bool available = !getter || (std::holds_alternative<bool>(control.Value) && std::get<bool>(control.Value));
    // Availability is read again for the next draw, without needing a listener.
    if (getter) control.Stale = true;
    bool valid = true;
    const std::size_t first = FirstInput(*cheat);
    for (std::size_t i = first; i < cheat->ParametersInfo.size(); ++i) {
        const auto& parameter = cheat->ParametersInfo[i];
        const std::size_t slot = i - first;
        // ImGui does not show text from "##" on but still uses it as the ID, so unnamed inputs
        // stay distinct: parameter 1 becomes "##p1".
        const std::string label = parameter.Name.empty() ? "##p" + std::to_string(i) : parameter.Name;
        if (parameter.Type == CheatType::Bool) {
            bool on = control.Flags[slot] != 0;
            if (ImGui::Checkbox(label.c_str(), &on)) control.Flags[slot] = on;
        } else {
            ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.6f);
            ImGui::InputText(label.c_str(), &control.Texts[slot],
                             NumericInput(parameter.Type) ? ImGuiInputTextFlags_CharsDecimal : 0);
            const bool mayBeEmpty = parameter.Type == CheatType::Text || parameter.Type == CheatType::Char;
            // An empty field of a type that needs a value makes the button's click do nothing;
            // Text and Char accept an empty string.
            if (control.Texts[slot].empty() && !mayBeEmpty) valid = false;
        }
        Record(label);
    }
    ImGui::BeginDisabled(!available);
    const std::string label = available ? cheat->Name : cheat->Name + " (unavailable)";
    if (ImGui::Button(label.c_str(), {-FLT_MIN, 0}) && valid) {
        // Texts are passed as typed, and Execute converts them. For a bound copy with parameters
        // (value, amount, silent), the arguments are amount and silent from slots 0 and 1; the
        // copy puts the value in front itself.
        std::vector<CheatValue> args;
        for (std::size_t i = first; i < cheat->ParametersInfo.size(); ++i) {
            const std::size_t slot = i - first;
            if (cheat->ParametersInfo[i].Type == CheatType::Bool)
                args.emplace_back(control.Flags[slot] != 0);
            else
                args.emplace_back(control.Texts[slot]);
        }
        Run(cheat, std::move(args));
    }
    ImGui::EndDisabled();
    // Recorded under the plain name even when the button reads "(unavailable)", so a lookup by
    // cheat name works in both states.
    Record(cheat->Name);
}

void CheatPanel::Run(const MethodRef& cheat, std::vector<CheatValue> args) {
    _lastError.clear();
    try {
        CheatResult result = cheat->Execute(std::move(args));
        // A cheat may return unfinished work, which is handed over here so that the frame does not
        // wait for it. Only what Execute itself throws reaches _lastError.
        if (result.Pending) platform::RunDetached(std::move(*result.Pending), _log);
    } catch (const std::exception& error) {
        _lastError = cheat->Name + ": " + error.what();
        _log.Error("[CHEATS] " + cheat->Id + " failed: " + platform::DescribeException(error));
    }
}

void CheatPanel::Record(const std::string& label) {
    // ImGui answers for the last item submitted, so this must be called right after the widget,
    // before another one is drawn.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    _drawn.push_back({label, min.x, min.y, max.x - min.x, max.y - min.y});
}

}  // namespace precinct::cheats
