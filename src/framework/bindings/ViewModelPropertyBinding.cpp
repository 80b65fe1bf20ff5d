/*
 * Feeds a property of one view model from another: the target is picked among the components of
 * the binding's own node, the source is looked up from the parent, and Sync reads, converts and
 * sets. Connect settles the target first, so a missing target is reported even while the source is
 * still unbound. Disconnect clears all that Connect found.
 */
#include "framework/bindings/ViewModelPropertyBinding.h"

#include "platform/scene/Node.h"

namespace precinct::framework {

void ViewModelPropertyBinding::Connect() {
    platform::Node* parent = GetNode().Parent();
    if (!parent)
        throw platform::BindingError("'" + GetNode().Path() + "' has no parent to find '" + _source + "' above");
    // The first fit in component order wins. A read-only property of that name does not end the
    // search, so a later component can still supply a writable one.
    for (platform::Component* c : GetNode().Components()) {
        auto* model = dynamic_cast<platform::IBindable*>(c);
        if (!model || c->Destroyed()) continue;
        const platform::BindingType* type = Context().Types.Find(*model);
        const platform::BoundProperty* property = type ? type->FindProperty(_target) : nullptr;
        if (!property || !property->Writable()) continue;
        _targetModel = model;
        // The model is held by a plain pointer, which does not keep it alive; Sync tests this weak
        // handle before using it.
        _targetLife = c->Life();
        _targetProperty = property;
        break;
    }
    // This test needs _targetProperty to be null on entry, which its initial value and Disconnect
    // provide; a leftover would hide a failed search.
    if (!_targetProperty)
        throw platform::BindingError("no view model on '" + GetNode().Path() + "' has a writable property '" + _target +
                                     "'");
    _from = platform::ViewModelEndPoint::Find(Context().Types, *parent, _source);
    if (!_from.IsBound()) return;
    _adapter = Context().Adapters.Find(_adapterName);
    _watch = _from.Watch([this] { Guard([this] { Sync(); }); });
    Sync();
}

// A value that the target's setter refuses is logged and the binding goes on: the next value may be
// one it takes (a price panel starts without a price).
void ViewModelPropertyBinding::Sync() {
    if (_targetLife.expired()) throw platform::BindingError("the view model of '" + _target + "' is gone");
    platform::Value value = _from.Read();
    if (_adapter) value = _adapter->Convert(value, _options);
    // Only the setter is covered: a failing read or adapter still throws out of Sync.
    try {
        _targetProperty->Set(*_targetModel, value);
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

void ViewModelPropertyBinding::Disconnect() {
    _watch.Release();
    _from = platform::ViewModelEndPoint();
    _adapter = nullptr;
    _targetModel = nullptr;
    _targetLife.reset();
    _targetProperty = nullptr;
}

}  // namespace precinct::framework
