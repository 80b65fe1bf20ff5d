/*
 * Keeps component properties and item nodes in step with view models. Reconnect clears the old
 * links and runs the subclass's Connect, which finds its end points, subscribes to changes and
 * then does a first full copy. Later changes arrive through those subscriptions: Sync copies the
 * property again, Apply repeats one list change on the item nodes. Reconnect and Guard catch what
 * is thrown, log it and disconnect. CollectionBinding relies on _items matching the list entry for
 * entry.
 */
#include "platform/binding/BindingComponents.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::platform {

// ---- BindingComponent ---------------------------------------------------------------------------------

void BindingComponent::LogFailure(const std::exception_ptr& error) const {
    GetNode().World().Log().Error("[Binding]: " + TypeName() + " on '" + GetNode().Path() +
                                  "': " + DescribeException(error));
}

// Disconnecting first drops the old subscriptions and items, so Connect starts from an empty
// state. A Connect that returns early to wait also counts as connected.
void BindingComponent::Reconnect() {
    Disconnect();
    _connected = false;
    if (Destroyed()) return;
    try {
        Connect();
        _connected = true;
    } catch (...) {
        LogFailure(std::current_exception());
        // Connect may have thrown halfway, with some subscriptions already made.
        Disconnect();
    }
}

void BindingComponent::Guard(const std::function<void()>& reaction) {
    try {
        reaction();
    } catch (...) {
        LogFailure(std::current_exception());
        Disconnect();
        _connected = false;
    }
}

void BindingComponent::OnDataContextChanged(const DataContext&) {
    // Before Awake there is nothing to renew, as Awake connects by itself.
    if (IsAwake() && !Destroyed()) Reconnect();
}

void BindingComponent::OnDestroy() {
    Disconnect();
    _connected = false;
}

// ---- PropertyBinding ----------------------------------------------------------------------------------

void PropertyBinding::Connect() {
    _from = ViewModelEndPoint::Find(Context().Types, GetNode(), _source);
    if (!_from.IsBound()) return;  // a data context above is not set yet
    _to = std::make_unique<ComponentEndPoint>(ComponentEndPoint::Find(Context().Components, GetNode(), _target));
    _adapterImpl = Context().Adapters.Find(_adapter);
    if (_mode == BindingMode::TwoWay) {
        // Checked now, so the mistake shows on connecting rather than at the first edit.
        if (!_from.Property()->Writable())
            throw BindingError("a two-way binding needs a writable property, and '" + _source + "' is read-only");
        _back = _to->Event(_targetEvent).AddDynamicListener([this](const std::vector<Json>&) {
            Guard([this] { _from.Write(_to->Read()); });
        });
    }
    _watch = _from.Watch([this] { Guard([this] { Sync(); }); });
    Sync();
}

void PropertyBinding::Sync() {
    Value value = _from.Read();
    if (_adapterImpl) value = _adapterImpl->Convert(value, _options);
    _to->Write(value);
}

// Subscriptions go first because their callbacks use _from and _to, and _to is null after the
// reset.
void PropertyBinding::Disconnect() {
    _watch.Release();
    _back.Release();
    _from = ViewModelEndPoint();
    _to.reset();
    _adapterImpl = nullptr;
}

// ---- CollectionBinding --------------------------------------------------------------------------------

Node* CollectionBinding::Container() const {
    Node* c = _container.Get();
    return c ? c : &GetNode();
}

// Nodes that are gone are skipped, so the result can be shorter than _items.
std::vector<Node*> CollectionBinding::Items() const {
    std::vector<Node*> nodes;
    for (const auto& ref : _items)
        if (Node* n = ref.Get()) nodes.push_back(n);
    return nodes;
}

void CollectionBinding::Connect() {
    _from = ViewModelEndPoint::Find(Context().Types, GetNode(), _source);
    if (!_from.IsBound()) return;
    _template = _assets.Load<Template>(_itemTemplate);
    if (!_template) throw AssetError("Couldn't load " + _itemTemplate);
    Value list = _from.Read();
    // A null list is no failure: no items are made, and the watch below waits for a list.
    if (!list.IsNull()) {
        _list = list.AsList();
        IObservableList* items = _list.Get();
        if (!items) throw BindingError("the list of '" + _source + "' is gone");
        _changes = items->Changed().Subscribe([this](const ListChange& change) { Guard([&] { Apply(change); }); });
    }
    // A new list in the property: start over with it.
    _watch = _from.Watch([this] { Reconnect(); });
    Rebuild();
}

// Destroys the item nodes too, so a reconnect builds them anew from the template.
void CollectionBinding::Disconnect() {
    _watch.Release();
    _changes.Release();
    for (auto& ref : _items)
        if (Node* n = ref.Get()) n->Destroy();
    _items.clear();
    _list = ListHandle();
    _from = ViewModelEndPoint();
}

// Inserts at index, which must not exceed _items.size(). The checks and the instantiation come
// before the insertion, so a failure there adds no entry.
Node& CollectionBinding::MakeItem(std::size_t index) {
    IObservableList* list = _list.Get();
    if (!list) throw BindingError("the list of '" + _source + "' is gone");
    ObjectHandle model = list->ItemAt(index).AsObject();
    if (!model.Bindable())
        throw BindingError("entry " + std::to_string(index) + " of '" + _source + "' is not a view model");
    Node& item = _assets.Instantiate(*_template, Container(), [&model](Node& root) {
        // A template may bring its own DataContext; one is added only when it has none. Replace in
        // Apply relies on it being there.
        auto* context = root.GetComponent<DataContext>();
        if (!context) context = &root.AddComponent<DataContext>();
        context->Set(model);
    });
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), NodeRef(item));
    return item;
}

void CollectionBinding::Rebuild() {
    for (auto& ref : _items)
        if (Node* n = ref.Get()) n->Destroy();
    _items.clear();
    IObservableList* list = _list.Get();
    if (!list) return;
    for (std::size_t i = 0; i < list->Count(); ++i) MakeItem(i);
    Order();
}

// The items stay the last children of the container, in list order.
void CollectionBinding::Order() {
    Node* container = Container();
    auto items = Items();
    // With 5 children and 3 items, first is 2. The min keeps the unsigned subtraction from
    // wrapping if there are fewer children than items.
    std::size_t first = container->ChildCount() - std::min(container->ChildCount(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->SetSiblingIndex(first + i);
}

void CollectionBinding::Apply(const ListChange& change) {
    IObservableList* list = _list.Get();
    if (!list) return;
    switch (change.Kind) {
        case ListChangeKind::Add:
        case ListChangeKind::Insert:
            MakeItem(change.Index);
            break;
        case ListChangeKind::Remove: {
            // An index outside _items means the two are out of step, so all items are made again
            // from the list.
            if (change.Index >= _items.size()) return Rebuild();
            if (Node* n = _items[change.Index].Get()) n->Destroy();
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(change.Index));
            break;
        }
        case ListChangeKind::Move: {
            if (change.OldIndex >= _items.size() || change.Index >= _items.size()) return Rebuild();
            NodeRef moved = _items[change.OldIndex];
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(change.OldIndex));
            // Index counts positions after the removal: moving 0 to 2 in A B C leaves B C, then
            // gives B C A.
            _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(change.Index), moved);
            break;
        }
        case ListChangeKind::Replace: {
            if (change.Index >= _items.size()) return Rebuild();
            // The node is kept and only its context changes.
            if (Node* n = _items[change.Index].Get())
                n->RequireComponent<DataContext>().Set(list->ItemAt(change.Index).AsObject());
            break;
        }
        case ListChangeKind::Reset:
            Rebuild();
            return;
    }
    Order();
}

}  // namespace precinct::platform
