/*
 * Keeps the description of each entity class: how to create it and how to read its fields. _types
 * owns the entries, while the name and type maps only point to them. The constructor enters
 * EntityWithId as the root, and Add then hangs each class under a base that is already known.
 * Loading a bundle looks classes up by name and follows Base upwards.
 */
#include "framework/config/EntityRegistry.h"

#include "framework/config/EntityFields.h"

namespace precinct::framework {

// Fields already contains the inherited ones, so there is no need to walk up Base.
const EntityField* EntityType::FindField(std::string_view name) const {
    for (const auto& field : Fields)
        if (field.Name == name) return &field;
    return nullptr;
}

// The root is entered by type only, without a factory. It can serve as a base, but a bundle row
// cannot name it in "$type".
EntityRegistry::EntityRegistry() {
    auto root = std::make_unique<EntityType>(EntityType{platform::TypeName<EntityWithId>(),
                                                        platform::ShortTypeName<EntityWithId>(),
                                                        typeid(EntityWithId),
                                                        nullptr,
                                                        nullptr,
                                                        {}});
    EntityFields<EntityWithId> fields;
    fields.Field("Id", &EntityWithId::Id);
    root->Fields = fields.Take();
    _byType.emplace(root->Type, root.get());
    _types.push_back(std::move(root));
}

// All checks come before the registry is changed, so a refused class leaves no trace in it.
const EntityType& EntityRegistry::Add(std::string fullName, std::type_index type, const std::type_info& base,
                                      std::function<std::unique_ptr<EntityWithId>()> create,
                                      std::vector<EntityField> fields) {
    if (_byType.count(type)) throw EntityRegistryError("Entity class " + fullName + " is registered twice");
    if (_byName.count(fullName)) throw EntityRegistryError("Two entity classes are named " + fullName);
    const EntityType* baseType = FindByType(base);
    if (!baseType)
        throw EntityRegistryError("Entity class " + fullName + " is registered before its base " +
                                  platform::DemangleTypeName(base));
    // Copies the base's fields as they are now, which is one reason why bases come first.
    auto entry = std::make_unique<EntityType>(EntityType{fullName, std::string(platform::StripNamespaces(fullName)),
                                                         type, baseType, std::move(create), baseType->Fields});
    for (auto& field : fields) {
        // The inherited fields are searched as well, so a class that describes its own "Id" is
        // refused.
        if (entry->FindField(field.Name))
            throw EntityRegistryError("Entity class " + fullName + " has two fields named " + field.Name);
        entry->Fields.push_back(std::move(field));
    }
    // The entry lives on the heap, so this reference and the map pointers survive growth of
    // _types.
    const EntityType& added = *entry;
    _byType.emplace(type, &added);
    _byName.emplace(added.FullName, &added);
    _types.push_back(std::move(entry));
    return added;
}

const EntityType* EntityRegistry::FindByName(std::string_view fullName) const {
    auto it = _byName.find(fullName);
    return it == _byName.end() ? nullptr : it->second;
}

const EntityType* EntityRegistry::FindByType(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

}  // namespace precinct::framework
