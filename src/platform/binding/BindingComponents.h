// Binding components: the base that ties a connection to the life of its node, and the layer's own
// bindings for templates: PropertyBinding (a view-model property into a component property, one way
// or both ways) and CollectionBinding (one item per entry of an observable list).
//
// A binding connects when it wakes (disconnect, then connect), connects again when a data context
// above it changes, and disconnects when it is destroyed. Hiding its node does not disconnect it.
// A failure while connecting or syncing is logged as "[Binding]: <type> on '<path>': <error>" and
// leaves the binding disconnected.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/binding/DataContext.h"
#include "platform/binding/EndPoints.h"
#include "platform/binding/ObservableList.h"
#include "platform/scene/Assets.h"
#include "platform/scene/JsonCodec.h"

namespace precinct::platform {

// What bindings need; the composition root owns the parts.
struct BindingContext {
    const BindingTypes& Types;
    const ComponentRegistry& Components;
    const AdapterRegistry& Adapters;
};

class BindingComponent : public Component, public IDataContextListener {
public:
    explicit BindingComponent(const BindingContext& context) : _context(context) {}

    bool IsConnected() const { return _connected; }
    void OnDataContextChanged(const DataContext& changed) override;

protected:
    // Connect throws on failure; Disconnect releases everything Connect made and never throws.
    // Connect may leave the binding waiting (a data context above not set yet) without failing.
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;

    void Reconnect();
    // Runs a reaction to a change; a failure is logged and ends the connection.
    void Guard(const std::function<void()>& reaction);
    void LogFailure(const std::exception_ptr& error) const;
    const BindingContext& Context() const { return _context; }

    void Awake() override { Reconnect(); }
    void OnDestroy() override;

private:
    const BindingContext& _context;
    bool _connected = false;
};

enum class BindingMode { OneWay, TwoWay };

// Copies a view-model property into a component property of the same node, through an optional
// adapter; two-way bindings also write the component's value back (unconverted) when its event fires.
class PropertyBinding final : public BindingComponent {
public:
    using BindingComponent::BindingComponent;

    const std::string& Source() const { return _source; }
    void SetSource(std::string v) { _source = std::move(v); }
    // "<Component>.<property>" on the same node.
    const std::string& Target() const { return _target; }
    void SetTarget(std::string v) { _target = std::move(v); }
    const std::string& Adapter() const { return _adapter; }
    void SetAdapter(std::string v) { _adapter = std::move(v); }
    const Json& AdapterOptions() const { return _options; }
    void SetAdapterOptions(Json v) { _options = std::move(v); }
    BindingMode Mode() const { return _mode; }
    void SetMode(BindingMode m) { _mode = m; }
    // For two-way bindings: the target component's event that announces a new value.
    const std::string& TargetEvent() const { return _targetEvent; }
    void SetTargetEvent(std::string v) { _targetEvent = std::move(v); }

protected:
    void Connect() override;
    void Disconnect() override;

private:
    void Sync();

    std::string _source;
    std::string _target;
    std::string _adapter;
    Json _options = Json::object();
    BindingMode _mode = BindingMode::OneWay;
    std::string _targetEvent = "onValueChanged";
    ViewModelEndPoint _from;
    std::unique_ptr<ComponentEndPoint> _to;
    const IValueAdapter* _adapterImpl = nullptr;
    Subscription _watch;
    Subscription _back;
};

// Makes one copy of an item template per entry of an observable list of view models, under a
// container node, with each copy's DataContext set to its entry; follows every change of the list.
class CollectionBinding final : public BindingComponent {
public:
    CollectionBinding(const BindingContext& context, IAssetsFactory& assets)
        : BindingComponent(context), _assets(assets) {}

    const std::string& Source() const { return _source; }
    void SetSource(std::string v) { _source = std::move(v); }
    // The resource path of the item template ("Ui/OfficerCard").
    const std::string& ItemTemplate() const { return _itemTemplate; }
    void SetItemTemplate(std::string v) { _itemTemplate = std::move(v); }
    // Defaults to its own node.
    Node* Container() const;
    void SetContainer(Node* node) { _container = node; }
    // The item nodes, in list order.
    std::vector<Node*> Items() const;

protected:
    void Connect() override;
    void Disconnect() override;

private:
    void Apply(const ListChange& change);
    void Rebuild();
    Node& MakeItem(std::size_t index);
    void Order();

    IAssetsFactory& _assets;
    std::string _source;
    std::string _itemTemplate;
    NodeRef _container;
    ViewModelEndPoint _from;
    ListHandle _list;
    std::shared_ptr<const Template> _template;
    std::vector<NodeRef> _items;
    Subscription _watch;
    Subscription _changes;
};

}  // namespace precinct::platform
