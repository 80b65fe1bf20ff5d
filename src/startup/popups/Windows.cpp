/*
 * Shows windows resolved from the container by key and remembers them by name. Showing a hidden
 * window marks it shown, subscribes to its close and enables it; the close handler reverses the
 * mark. Windows are remembered weakly, so this list does not keep them alive.
 */
#include "startup/popups/Windows.h"

#include <algorithm>

namespace precinct::startup {

std::vector<std::string> AppWindowManager::ShownWindows() const {
    std::vector<std::string> names;
    for (const auto& entry : _known)
        if (auto window = entry.Window.lock(); window && window->IsShown()) names.push_back(entry.Name);
    return names;
}

platform::Task<std::shared_ptr<framework::IUiWindow>> AppWindowManager::ShowWindowAsync(
    const framework::UiWindowKey& key) {
    _log.Info("[UI_MANAGER]: Requiring instance of " + key.Name);
    std::shared_ptr<framework::IUiWindow> instance;
    try {
        instance = key.Resolve(_container);
    } catch (const platform::MissingBindingError&) {
        _log.Error("[UI_MANAGER]: No registered " + key.Name + " window in container!");
        throw;
    }
    auto window = std::dynamic_pointer_cast<AppWindow>(instance);
    if (!window) throw framework::UiWindowMismatchError("[UI_MANAGER]: " + key.Name + " is not a window");
    if (!window->_shown) {
        window->_shown = true;
        // The hide handler removes itself: a window shown again subscribes anew.
        auto token = std::make_shared<framework::EventToken>(0);
        *token = window->AddOnClose([this, token, name = key.Name](AppWindow& closed) {
            closed._shown = false;
            closed.RemoveOnClose(*token);
            _log.Info("[UI_MANAGER]: Instance of " + name + " was hidden");
        });
        window->OnEnable();
    }
    // Re-adding moves the name to the end without a duplicate: showing A, B, A leaves B, A.
    std::erase_if(_known, [&](const Entry& e) { return e.Name == key.Name; });
    _known.push_back({key.Name, window});
    _log.Info("[UI_MANAGER]: Instance of " + key.Name + " was shown");
    co_return instance;
}

}  // namespace precinct::startup
