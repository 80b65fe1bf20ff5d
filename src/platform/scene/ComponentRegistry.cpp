/*
 * Holds the component and data-context types by name and answers lookups on them. Names must be
 * unique: registering one twice throws. The Find methods return null for an unknown name, and
 * Require turns that into NotFoundError.
 */
#include "platform/scene/ComponentRegistry.h"

namespace precinct::platform {

Node* PropertyContext::Resolve(std::string_view path) const {
    // A leading '/' starts from the root: "/" is the root itself, "/A/B" looks up "A/B" from it,
    // and "A/B" starts from the component's own node.
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        return path.empty() ? &_root : _root.Find(path);
    }
    return _self.Find(path);
}

bool DataContextType::HasProperty(std::string_view name) const {
    for (const auto& p : Properties)
        if (p == name) return true;
    return false;
}

const MethodSignature* DataContextType::FindMethod(std::string_view name) const {
    for (const auto& m : Methods)
        if (m.Name == name) return &m;
    return nullptr;
}

const PropertyInfo* ComponentType::FindProperty(std::string_view name) const {
    for (const auto& p : Properties)
        if (p.Name == name) return &p;
    return nullptr;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    if (_types.contains(type->Name)) throw SceneError("the component type '" + type->Name + "' is already registered");
    auto& slot = _types[type->Name];
    slot = std::move(type);
    // The type lives behind a unique_ptr, so this reference stays valid as more types are added.
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.get();
}

const ComponentType& ComponentRegistry::Require(std::string_view name) const {
    if (const auto* t = Find(name)) return *t;
    throw NotFoundError("no component type '" + std::string(name) + "' is registered");
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    // The map is keyed by name, so searching by C++ type walks the entries and returns the first
    // match.
    for (const auto& [name, t] : _types)
        if (t->Type == type) return t.get();
    return nullptr;
}

void ComponentRegistry::RegisterDataContextType(DataContextType type) {
    if (_dataContexts.contains(type.Name))
        throw SceneError("the data-context type '" + type.Name + "' is already registered");
    // Copied first because type, with its Name, is moved from in the same call.
    auto name = type.Name;
    _dataContexts.emplace(std::move(name), std::move(type));
}

const DataContextType* ComponentRegistry::FindDataContextType(std::string_view name) const {
    auto it = _dataContexts.find(name);
    return it == _dataContexts.end() ? nullptr : &it->second;
}

}  // namespace precinct::platform
