#include "tutorial/engine/TutorialScript.h"

#include <utility>
#include <vector>

#include "framework/routing/FlowExtensions.h"
#include "model/analytics/AnalyticExtensions.h"
#include "platform/log/Check.h"
#include "platform/log/Errors.h"

namespace precinct::tutorial {

namespace {
// The text form of a step in the step log lines: its class name.
constexpr const char* StepText = "TutorialStepScript";
}  // namespace

TutorialScript::TutorialScript(TutorialScriptServices services)
    : _services(services), _lifetime(std::make_unique<platform::CancellationSource>()) {
    PRECINCT_CHECK(_services.Analytics && _services.Data && _services.Router && _services.Saver && _services.Features &&
                       _services.Signals && _services.WallTime && _services.Log,
                   "a tutorial script needs every service but the canvas loader");
    Listen();
}

TutorialScript::~TutorialScript() { TutorialScript::Dispose(); }

void TutorialScript::SetConfig(const model::ITutorialConfig* config) {
    _config = config;
    LogInfo("inject signals");
}

std::string TutorialScript::Id() const { return _config ? _config->GetId() : std::string(); }

bool TutorialScript::IsCompleted() const { return _services.Data->IsCompleted(Id()); }

void TutorialScript::SetIsCompleted(bool completed) {
    const std::string id = Id();
    if (!completed) {
        _services.Data->RemoveCompleted(id);
        return;
    }
    if (_services.Data->AddCompleted(id)) _services.Log->Info("[Tutor] " + id + " completed");
}

bool TutorialScript::IsAvailable() const {
    if (!_config) return false;
    const std::string& feature = _config->GetRequiredFeature();
    return feature.empty() || _services.Features->IsEnabled(feature);
}

void TutorialScript::Listen() {
    if (_subscription.IsActive()) return;
    _subscription = _services.Signals->Subscribe<model::GenericSignal>(
        [this](const model::GenericSignal& signal) { OnSignal(signal); });
}

platform::Task<> TutorialScript::Start() { return StartRun(_lifetime->Token()); }

platform::Task<> TutorialScript::StartRun(platform::CancellationToken) {
    if (_running || _starting) throw platform::InvalidOperationError("Already started");
    _starting = true;
    Listen();
    const std::string viewPath = _config ? _config->GetViewPath() : std::string();
    if (!viewPath.empty() && _services.CanvasLoader && _services.CanvasLoader->Exists(viewPath)) {
        LogInfo("load canvas");
        _canvas = _services.CanvasLoader->Create(viewPath);
        LogInfo("canvas loaded");
    }
    const std::string route = _config ? _config->GetLoadRoute() : std::string();
    if (!route.empty()) {
        LogInfo("Load scene");
        try {
            co_await framework::FlowExtensions::Run(*_services.Router, route);
        } catch (...) {
            // A script whose route failed is not running and may be started again.
            _starting = false;
            _canvas.reset();
            throw;
        }
        LogInfo("scene loaded");
    }
    _starting = false;
    _running = true;
    _runCancel = std::make_unique<platform::CancellationSource>();
    _run = RunLogged(_runCancel->Token());
}

platform::Task<> TutorialScript::RunLogged(platform::CancellationToken token) {
    std::exception_ptr failure;
    try {
        co_await Run(token);
    } catch (const platform::TaskCanceledError&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) _services.Log->Error("[Tutor] " + Id() + ": run stopped: " + platform::DescribeException(failure));
}

platform::Task<> TutorialScript::Run(platform::CancellationToken token) { co_await RunSteps(0, token); }

std::size_t TutorialScript::StepCount() const { return _canvas ? _canvas->Steps().size() : 0; }

platform::Task<> TutorialScript::RunSteps(std::size_t first, platform::CancellationToken token) {
    if (_canvas) {
        // A copy: the steps of a canvas are its template's, and the loop outlives nothing of it.
        const std::vector<TutorialStepScript> steps = _canvas->Steps();
        for (std::size_t i = first; i < steps.size(); ++i) {
            if (token.IsCancellationRequested()) throw platform::TaskCanceledError();
            const std::string number = std::to_string(i);
            LogInfo(std::string("await ") + StepText + " " + number);
            co_await RunStep(steps[i], static_cast<int>(i));
            LogInfo(std::string("finish ") + StepText + " " + number);
        }
    }
    Complete();
}

platform::Task<> TutorialScript::RunStep(const TutorialStepScript& step, int index) {
    switch (step.type) {
        case TutorialStepType::Window:
            co_await WaitForWindow(step.window, index);
            co_return;
        case TutorialStepType::WaitEvent:
            co_await WaitForEvent(step.eventTriggerName, index);
            co_return;
        case TutorialStepType::WaitSeconds:
            co_await WaitTime(step.timeDelay);
            co_return;
        case TutorialStepType::SendEvent:
            SendEvent(step.eventTriggerName, index);
            co_return;
        case TutorialStepType::ExistCall:
            co_await WaitForCall(step.eventTriggerName, index);
            co_return;
        case TutorialStepType::Undefined:
            break;
    }
    throw platform::ArgumentError("type", "step " + std::to_string(index) + " has the type " +
                                              std::to_string(static_cast<int>(step.type)) + " (" +
                                              std::string(ToString(step.type)) + "), which no step runs");
}

platform::Task<> TutorialScript::WaitForWindow(std::string window, int index) {
    Track(index, window);
    if (!_canvas) co_return;
    co_await _canvas->ShowWindow(std::move(window));
}

platform::Task<> TutorialScript::WaitForEvent(std::string name, int index) {
    platform::Task<> arrived = Pending(name);
    Track(index, name);
    co_await std::move(arrived);
}

platform::Task<> TutorialScript::WaitTime(float seconds) { co_await _services.WallTime->Delay(seconds); }

void TutorialScript::SendEvent(const std::string& name, int index) {
    Track(index, name);
    _services.Signals->Fire(model::GenericSignal::TutorialSignal(name));
}

platform::Task<> TutorialScript::WaitForCall(const std::string& callId, int index) {
    // The call may have appeared before this step began: the history knows it.
    const std::string name = model::CallSignalName(callId, "_appear");
    if (_history.contains(name)) co_return;
    platform::Task<> appeared = Pending(name);
    Track(index, name);
    co_await std::move(appeared);
}

platform::Task<> TutorialScript::Pending(const std::string& name) {
    auto it = _waiting.try_emplace(name).first;
    return it->second.GetTask();
}

void TutorialScript::OnSignal(const model::GenericSignal& signal) {
    const std::string& name = signal.Name();
    if (name.empty()) return;
    LogInfo("Handle signal " + name);
    _history.insert(name);
    auto it = _waiting.find(name);
    if (it == _waiting.end()) return;
    // Out of the table before it resumes its waiter, which may wait for the same name again.
    platform::TaskCompletionSource<> arrived = std::move(it->second);
    _waiting.erase(it);
    arrived.TrySetResult();
}

void TutorialScript::Complete() {
    SetIsCompleted(true);
    Track(0, Id() + "_complete");
    const framework::SaveResult saved = _services.Saver->Save();
    if (!saved.Ok()) _services.Log->Warning("[Tutor] " + Id() + ": completed but not saved: " + saved.Error);
}

void TutorialScript::Track(int index, const std::string& text) const {
    model::AnalyticExtensions::TrackTutorial(*_services.Analytics, _config ? _config->GetOrder() : 0, index, text);
}

void TutorialScript::LogInfo(const std::string& text) const { _services.Log->Info("[Tutor] " + Id() + ": " + text); }

void TutorialScript::Dispose() {
    _lifetime->Cancel();
    _lifetime = std::make_unique<platform::CancellationSource>();
    if (_runCancel) _runCancel->Cancel();
    // Destroying a pending run destroys its coroutines where they wait; none of them resumes.
    _run = platform::Task<>();
    _runCancel.reset();
    _waiting.clear();
    _canvas.reset();
    _subscription.Unsubscribe();
    _running = false;
    _starting = false;
}

}  // namespace precinct::tutorial
