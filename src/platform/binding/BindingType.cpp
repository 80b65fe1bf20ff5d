/*
 * Answers lookups in the binding tables: a member by name within one table, and a table by class
 * or by name. A miss comes back as null, except in Require, which throws.
 */
#include "platform/binding/BindingType.h"

namespace precinct::platform {

const BoundProperty* BindingType::FindProperty(std::string_view name) const {
    // The result points into the vector, so it holds only while no further property is added.
    for (const auto& p : _properties)
        if (p.Name == name) return &p;
    return nullptr;
}

const BoundMethod* BindingType::FindMethod(std::string_view name) const {
    for (const auto& m : _methods)
        if (m.Name == name) return &m;
    return nullptr;
}

DataContextType BindingType::Describe() const {
    DataContextType d;
    d.Name = _name;
    for (const auto& p : _properties) d.Properties.push_back(p.Name);
    for (const auto& m : _methods) d.Methods.push_back({m.Name, m.Arity});
    return d;
}

const BindingType* BindingTypes::Find(const IBindable& model) const {
    // typeid yields the object's dynamic class and the match is exact: an instance of a class
    // derived from a registered one is not found.
    auto it = _byType.find(typeid(model));
    return it == _byType.end() ? nullptr : it->second;
}

const BindingType& BindingTypes::Require(const IBindable& model) const {
    if (const auto* t = Find(model)) return *t;
    throw BindingError("the view model class " + ShortTypeName(typeid(model)) + " is not registered");
}

const BindingType* BindingTypes::FindByName(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

}  // namespace precinct::platform
