/*
 * Shows step windows by activating their nodes and takes a window's going inactive as the end of
 * its step. ShowWindow files a Pending entry with a completion source, and CompleteClosed, called
 * from there and from Update, settles the entries whose window is gone or inactive. OnDestroy
 * cancels what is left, so no script waits on a dead canvas. The codec at the end is strict: an
 * unknown member in a step is an error and is not ignored.
 */
#include "tutorial/views/TutorialCanvas.h"

#include <stdexcept>

#include "platform/scene/JsonCodec.h"
#include "tutorial/views/TutorialStepWindow.h"

namespace precinct::tutorial {

TutorialStepWindow* TutorialCanvas::OpenWindow() const {
    for (const auto& window : _windows)
        if (TutorialStepWindow* w = window.Get(); w && w->IsOpen()) return w;
    return nullptr;
}

void TutorialCanvas::Awake() {
    for (TutorialStepWindow* window : GetNode().GetComponentsInChildren<TutorialStepWindow>(true)) {
        _windows.emplace_back(window);
        // Switched off whatever the template says, so a window shows only once a step asks for it.
        window->GetNode().SetActive(false);
    }
}

platform::Task<void> TutorialCanvas::ShowWindow(std::string id) {
    TutorialStepWindow* found = nullptr;
    for (const auto& window : _windows)
        if (TutorialStepWindow* w = window.Get(); w && w->GetNode().Name() == id) {
            found = w;
            break;
        }
    auto done = std::make_shared<platform::TaskCompletionSource<void>>();
    // An unknown name only warns and gives a finished task, so the script goes on to its next step
    // instead of hanging.
    if (!found) {
        Log().Warning("[Tutor] Can not find tutorial window " + id);
        done->SetResult();
        return done->GetTask();
    }
    found->GetNode().SetActive(true);
    _pending.push_back({platform::NodeRef(found->GetNode()), done});
    // Under an inactive parent the window stays inactive in the hierarchy even after
    // SetActive(true), so its task completes here. The local done keeps the source alive when this
    // call has already erased its entry.
    CompleteClosed();
    return done->GetTask();
}

void TutorialCanvas::Update(float) { CompleteClosed(); }

void TutorialCanvas::CompleteClosed() {
    // Completing resumes the script inline, which may show the next window: finish the walk first.
    std::vector<std::shared_ptr<platform::TaskCompletionSource<void>>> closed;
    std::erase_if(_pending, [&closed](const Pending& p) {
        const platform::Node* window = p.Window.Get();
        if (window && window->ActiveInHierarchy()) return false;
        closed.push_back(p.Done);
        return true;
    });
    for (const auto& done : closed) done->TrySetResult();
}

void TutorialCanvas::OnDestroy() {
    // Moved out first, because canceling can resume a script, and what that does to _pending must
    // not disturb the loop.
    auto pending = std::move(_pending);
    _pending.clear();
    for (const auto& p : pending) p.Done->TrySetCanceled();
}

}  // namespace precinct::tutorial

namespace precinct::platform {

namespace {

using tutorial::TutorialStepType;

constexpr TutorialStepType kTypes[] = {TutorialStepType::Undefined, TutorialStepType::Window,
                                       TutorialStepType::WaitEvent, TutorialStepType::WaitSeconds,
                                       TutorialStepType::SendEvent, TutorialStepType::ExistCall};

TutorialStepType ReadType(const Json& j) {
    if (j.is_string()) {
        for (TutorialStepType type : kTypes)
            if (tutorial::ToString(type) == j.get<std::string>()) return type;
    } else if (j.is_number_integer()) {
        // Compared in 64 bits, so a large number is not narrowed into a valid type: 4294967297 is
        // refused and does not become 1.
        const auto number = j.get<std::int64_t>();
        for (TutorialStepType type : kTypes)
            if (static_cast<std::int64_t>(type) == number) return type;
    }
    throw std::invalid_argument(
        "\"type\" is one of Undefined, Window, WaitEvent, WaitSeconds, SendEvent, ExistCall (or 0 to 5)");
}

}  // namespace

tutorial::TutorialStepScript JsonCodec<tutorial::TutorialStepScript>::Read(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument("a step is an object with a \"type\"");
    tutorial::TutorialStepScript step;
    for (const auto& [key, value] : j.items()) {
        if (key == "type")
            step.type = ReadType(value);
        else if (key == "eventTriggerName")
            step.eventTriggerName = JsonCodec<std::string>::Read(value);
        else if (key == "timeDelay")
            step.timeDelay = JsonCodec<float>::Read(value);
        else if (key == "window")
            step.window = JsonCodec<std::string>::Read(value);
        else
            throw std::invalid_argument("a step has no member \"" + key + "\"");
    }
    // Tested after the loop because members may come in any order. Without it a step that names no
    // type would pass with the default one.
    if (!j.contains("type")) throw std::invalid_argument("a step needs a \"type\"");
    return step;
}

Json JsonCodec<tutorial::TutorialStepScript>::Write(const tutorial::TutorialStepScript& step) {
    Json j = Json::object();
    j["type"] = std::string(tutorial::ToString(step.type));
    // Empty and zero members are left out, and Read accepts a step without them.
    if (!step.eventTriggerName.empty()) j["eventTriggerName"] = step.eventTriggerName;
    if (step.timeDelay != 0) j["timeDelay"] = step.timeDelay;
    if (!step.window.empty()) j["window"] = step.window;
    return j;
}

}  // namespace precinct::platform
