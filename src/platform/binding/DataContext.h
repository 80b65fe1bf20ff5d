// Where bindings find their view models: up the node tree, the nearest view model that offers the name.
//
// A view model is either a component that implements IBindable (a scene view model), or the object a
// DataContext component holds (a plain view model set by code, or taken from a property of the view
// model above). A DataContext whose object is not set yet stops the search: bindings below it wait
// until it is set, then look again.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/binding/BindingType.h"
#include "platform/binding/Value.h"
#include "platform/scene/Component.h"

namespace precinct::platform {

class DataContext;

// Components that must look again when a data context above them (or on their node) changes.
class IDataContextListener {
public:
    virtual ~IDataContextListener() = default;
    virtual void OnDataContextChanged(const DataContext& changed) = 0;
};

struct ViewModelLookup {
    enum class Status { Found, Pending, Missing };
    Status Result = Status::Missing;
    IBindable* Model = nullptr;
    const BindingType* Type = nullptr;
    ObjectHandle Handle;  // keeps a shared view model alive and tells when a referenced one is gone
};

enum class MemberKind { Property, Method };

// The nearest view model at or above from that offers the member. Throws BindingError for a view model
// whose class is not registered.
ViewModelLookup FindViewModel(const BindingTypes& types, Node& from, std::string_view member, MemberKind kind);

class DataContext final : public Component, public IDataContextListener {
public:
    DataContext() = default;
    // With the binding tables, it can also follow a property of the view model above ("source").
    explicit DataContext(const BindingTypes* types) : _types(types) {}

    IBindable* Model() const { return _model.Bindable(); }
    const ObjectHandle& Handle() const { return _model; }
    // Sets the view model (it must be one) and tells the listeners below to look again.
    void Set(ObjectHandle model);
    template <class T>
    void Set(std::shared_ptr<T> model) {
        Set(ObjectHandle::Of(std::move(model)));
    }
    void Clear() { Set(ObjectHandle()); }

    // The view-model type that templates declare for this subtree (checked at load).
    const std::string& ViewModelType() const { return _viewModelType; }
    void SetViewModelType(std::string type) { _viewModelType = std::move(type); }
    // A property of the view model above this node that holds this subtree's view model ("" for none).
    const std::string& Source() const { return _source; }
    void SetSource(std::string source) { _source = std::move(source); }

    void OnDataContextChanged(const DataContext& changed) override;

protected:
    void Awake() override;
    void OnDestroy() override { _watch.Release(); }

private:
    void FollowSource();

    const BindingTypes* _types = nullptr;
    ObjectHandle _model;
    std::string _viewModelType;
    std::string _source;
    Subscription _watch;
};

}  // namespace precinct::platform
