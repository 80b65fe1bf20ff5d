/*
 * Joins the binding layer to the scene layer. Template listeners reach their view model through
 * the invoker, which uses the same upward search as property bindings and turns each JSON argument
 * into a Value before the call. The registration function makes the three binding components
 * available to templates through factories that pass the shared tables, context or asset factory
 * to each new component. Neither side owns what it is given: the invoker keeps a reference and the
 * factories keep plain pointers.
 */
#include "platform/binding/BindingSetup.h"

#include "platform/binding/BindingComponents.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "platform/scene/Node.h"

namespace precinct::platform {

void ViewModelMethodInvoker::Invoke(Node& owner, const PersistentCall& call, const std::vector<Json>& eventArgs) {
    auto found = FindViewModel(_types, owner, call.Method, MemberKind::Method);
    if (found.Result == ViewModelLookup::Status::Pending)
        throw BindingError("the data context above '" + owner.Path() + "' is not set, so '" + call.Method +
                           "' has no view model");
    if (found.Result == ViewModelLookup::Status::Missing)
        throw BindingError("no view model above '" + owner.Path() + "' has a method '" + call.Method + "'");
    // Found means the search already saw this name in the same table, so the pointer is not null
    // here.
    const BoundMethod& method = *found.Type->FindMethod(call.Method);
    std::vector<Value> args;
    // Fixed arguments win by being present: an empty list still keeps the event's own out. Event
    // arguments are passed whole, so a method of arity 1 on an event with two arguments ends in a
    // BindingError.
    if (call.Args) {
        for (const auto& a : *call.Args) args.push_back(FromJson(a));
    } else if (method.Arity > 0) {
        for (const auto& a : eventArgs) args.push_back(FromJson(a));
    }
    method.Invoke(*found.Model, args);
}

void RegisterBindingComponents(ComponentRegistry& registry, const BindingContext& context, IAssetsFactory& assets) {
    // The factories run later, when a component is created, so the objects behind these pointers
    // must outlive the registrations.
    const BindingTypes* types = &context.Types;
    registry.Register<DataContext>("DataContext", [types] { return std::make_unique<DataContext>(types); })
        .Property("viewModelType", &DataContext::SetViewModelType, &DataContext::ViewModelType)
        .DeclaresDataContextType("viewModelType")
        .ViewModelProperty("source", &DataContext::SetSource, &DataContext::Source, /*searchFromParent=*/true);

    const BindingContext* shared = &context;
    registry
        .Register<PropertyBinding>("PropertyBinding", [shared] { return std::make_unique<PropertyBinding>(*shared); })
        .ViewModelProperty("source", &PropertyBinding::SetSource, &PropertyBinding::Source)
        .Property("target", &PropertyBinding::SetTarget, &PropertyBinding::Target)
        .Property("adapter", &PropertyBinding::SetAdapter, &PropertyBinding::Adapter)
        .Property("adapterOptions", &PropertyBinding::SetAdapterOptions, &PropertyBinding::AdapterOptions)
        .Enum("mode", &PropertyBinding::SetMode, &PropertyBinding::Mode,
              {{"OneWay", BindingMode::OneWay}, {"TwoWay", BindingMode::TwoWay}})
        .Property("targetEvent", &PropertyBinding::SetTargetEvent, &PropertyBinding::TargetEvent);

    IAssetsFactory* factory = &assets;
    registry
        .Register<CollectionBinding>(
            "CollectionBinding", [shared, factory] { return std::make_unique<CollectionBinding>(*shared, *factory); })
        .ViewModelProperty("source", &CollectionBinding::SetSource, &CollectionBinding::Source)
        .Property("itemTemplate", &CollectionBinding::SetItemTemplate, &CollectionBinding::ItemTemplate)
        .Reference("container", &CollectionBinding::SetContainer);
}

}  // namespace precinct::platform
