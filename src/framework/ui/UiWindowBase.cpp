/*
 * Raises the close event and destroys the scene node, each allowing for a detached window.
 */
#include "framework/ui/UiWindowBase.h"

#include "platform/scene/Node.h"

namespace precinct::framework {

void UiWindowBase::HandleClose() {
    if (_onClose.Empty()) return;
    // Log() goes through the node, which a detached window cannot offer.
    if (Attached())
        _onClose.RaiseLogged(Log(), *this);
    else
        _onClose.Raise(*this);
}

void UiWindowBase::Dispose() {
    if (!Attached() || Destroyed()) return;
    platform::Node& node = GetNode();
    if (!node.Destroyed()) node.Destroy();
}

}  // namespace precinct::framework
