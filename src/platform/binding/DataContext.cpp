/*
 * Finds the view model for a binding by walking up the node tree, and keeps a DataContext's own
 * model in step with a property of a view model further up. FollowSource searches, subscribes and
 * reads; the value read goes through Set, which tells the listeners below to search again. A
 * nested context is itself such a listener, so a change high in the tree passes down level by
 * level.
 */
#include "platform/binding/DataContext.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::platform {

namespace {

bool Offers(const BindingType& type, std::string_view member, MemberKind kind) {
    return kind == MemberKind::Property ? type.FindProperty(member) != nullptr : type.FindMethod(member) != nullptr;
}

}  // namespace

ViewModelLookup FindViewModel(const BindingTypes& types, Node& from, std::string_view member, MemberKind kind) {
    for (Node* n = &from; n; n = n->Parent()) {
        for (Component* c : n->Components()) {
            // A destroyed component can still be in the list, and must not be found.
            if (c->Destroyed()) continue;
            if (auto* context = dynamic_cast<DataContext*>(c)) {
                IBindable* model = context->Model();
                // An unset context ends the search even if a higher view model offers the member;
                // going on would bind to the wrong model until this one is set.
                if (!model) return {ViewModelLookup::Status::Pending, nullptr, nullptr, {}};
                const BindingType& type = types.Require(*model);
                if (Offers(type, member, kind))
                    return {ViewModelLookup::Status::Found, model, &type, context->Handle()};
                // A model that lacks the member does not stop the search, so one binding may pass
                // over it and reach a view model further up.
                continue;
            }
            if (auto* model = dynamic_cast<IBindable*>(c)) {
                const BindingType& type = types.Require(*model);
                if (Offers(type, member, kind))
                    return {ViewModelLookup::Status::Found, model, &type, ObjectHandle::Ref(*model, c->Life())};
            }
        }
    }
    return {};
}

void DataContext::Set(ObjectHandle model) {
    // Null is accepted because Clear uses it to empty the context.
    if (!model.IsNull() && !model.Bindable()) throw BindingError("a data context holds view models only");
    if (model == _model && model.Alive() == _model.Alive()) return;
    _model = std::move(model);
    // Before Awake the model is only stored, and no listener is told.
    if (!Attached() || !IsAwake()) return;
    // Everything below, hidden parts included, looks again.
    for (auto* listener : GetNode().GetComponentsInChildren<IDataContextListener>(true))
        if (listener != this) listener->OnDataContextChanged(*this);
}

void DataContext::Awake() { FollowSource(); }

void DataContext::OnDataContextChanged(const DataContext& changed) {
    if (&changed == this) return;
    FollowSource();
}

void DataContext::FollowSource() {
    // The old subscription goes first, so a view model that is no longer the source cannot change
    // this context.
    _watch.Release();
    if (_source.empty() || !_types) return;
    // The search starts at the parent: from its own node, this context could be found while still
    // empty and answer Pending to itself. A root node has no parent and ends as Missing.
    Node* parent = GetNode().Parent();
    try {
        auto found = parent ? FindViewModel(*_types, *parent, _source, MemberKind::Property) : ViewModelLookup{};
        if (found.Result == ViewModelLookup::Status::Pending) return;
        if (found.Result == ViewModelLookup::Status::Missing)
            throw BindingError("no view model above offers the property '" + _source + "'");
        const BoundProperty* property = found.Type->FindProperty(_source);
        // Used for the first read and for later changes. It holds a handle, not a raw pointer, so
        // a model that is gone is noticed and the current value stays.
        auto read = [this, property, handle = found.Handle] {
            IBindable* model = handle.Bindable();
            if (!model) return;
            Set(FromValue<ObjectHandle>(property->Get(*model)));
        };
        _watch = found.Model->PropertyChanged().Subscribe([this, read](IBindable&, const std::string& name) {
            if (name != _source) return;
            // Caught here so that a failure does not travel into the code that raised the
            // notification.
            try {
                read();
            } catch (...) {
                GetNode().World().Log().Error("[Binding]: DataContext on '" + GetNode().Path() +
                                              "': " + DescribeException(std::current_exception()));
            }
        });
        read();
    } catch (...) {
        _watch.Release();
        GetNode().World().Log().Error("[Binding]: DataContext on '" + GetNode().Path() +
                                      "': " + DescribeException(std::current_exception()));
    }
}

}  // namespace precinct::platform
