/*
 * Carries one flag from a view model to the binding's own node: the property is read, passed
 * through the adapter if there is one, and written with SetObjectActive, once on connecting and
 * again when the watch fires. The base class owns that path and its cleanup, while the subclasses
 * differ in what they write or in how a failed Connect ends.
 */
#include "framework/bindings/ObjectBindings.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Canvas.h"

namespace precinct::framework {

void ObjectFlagBinding::Connect() {
    _from = platform::ViewModelEndPoint::Find(Context().Types, GetNode(), _propertyName);
    if (!_from.IsBound()) return;  // a data context above is not set yet
    _adapter = Context().Adapters.Find(_adapterName);
    // Syncs started by the watch run inside Guard, but the first Sync below does not, so its
    // exception leaves Connect.
    _watch = _from.Watch([this] { Guard([this] { Sync(); }); });
    Sync();
}

void ObjectFlagBinding::Disconnect() {
    _watch.Release();
    _from = platform::ViewModelEndPoint();
    _adapter = nullptr;
}

void ObjectFlagBinding::Sync() {
    platform::Value value = _from.Read();
    if (_adapter) value = _adapter->Convert(value, _adapterOptions);
    SetObjectActive(value.AsBool());
}

bool EnableObjectBinding::ObjectActive() const { return GetNode().ActiveSelf(); }

void EnableObjectBinding::SetObjectActive(bool active) { GetNode().SetActive(active); }

void ToggleObjectBinding::Connect() {
    try {
        ObjectFlagBinding::Connect();
    } catch (...) {
        const auto error = std::current_exception();
        platform::ILog& log = GetNode().World().Log();
        log.Exception(error);
        log.Error("Exception in binding " + ViewModelPropertyName() + " " + GetNode().Name() + ": " +
                  platform::ExceptionMessage(error).value_or("unknown error"));
        // The first Sync can fail after the watch is set, so the half-made connection has to be
        // undone here.
        Disconnect();
    }
}

bool HideObjectBinding::ObjectActive() const {
    const auto* group = GetNode().GetComponent<platform::CanvasGroup>();
    // Without a CanvasGroup the object counts as active; with one, an alpha above 0 is enough.
    return !group || group->Alpha() > 0;
}

void HideObjectBinding::SetObjectActive(bool active) {
    auto& group = GetNode().RequireComponent<platform::CanvasGroup>();
    group.SetAlpha(active ? 1.0f : 0.0f);
    group.SetInteractable(active);
    group.SetBlocksRaycasts(active);
}

}  // namespace precinct::framework
