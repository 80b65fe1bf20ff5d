/*
 * Connect listens to the view event named by _eventName; each firing closes the enclosing step
 * window and then starts the route detached, so the handler does not wait for it.
 */
#include "tutorial/views/TutorialEventBinding.h"

#include "platform/binding/EndPoints.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "platform/tasks/RunDetached.h"
#include "tutorial/views/TutorialStepWindow.h"

namespace precinct::tutorial {

void TutorialEventBinding::Connect() {
    auto end = platform::ComponentEndPoint::Find(Context().Components, GetNode(), _eventName);
    // "Button.onClick" gives "onClick". Without a dot, npos + 1 wraps to 0 and the whole name is
    // used.
    const auto dot = _eventName.find('.');
    _watch = end.Event(std::string_view(_eventName).substr(dot + 1)).AddDynamicListener([this](const auto&) {
        Guard([this] { OnViewEvent(); });
    });
}

void TutorialEventBinding::Disconnect() { _watch.Release(); }

void TutorialEventBinding::OnViewEvent() {
    platform::ILog& log = GetNode().World().Log();
    if (auto* window = GetNode().GetComponentInParent<TutorialStepWindow>())
        window->Close();
    else
        log.Warning("[Tutor] must be used only on tutorial windows");
    // Reached without a window too: that case only warns, and the route still runs.
    if (_path.empty()) return;
    framework::IAppRouter* router = _router ? _router() : nullptr;
    if (!router) throw std::runtime_error("no router to run " + _path);
    platform::RunDetached(router->Run(framework::AppPath(_path)), log);
}

}  // namespace precinct::tutorial
