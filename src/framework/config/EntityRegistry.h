// The entity classes a configuration bundle may carry: for each, its full and short class name,
// its base class, a factory and the readers of its fields (its base's fields included).
//
// Every subsystem registers its classes, bases first:
//     registry.Register<CostConfig>();                       // base EntityWithId
//     registry.Register<CurrencyCostConfig, CostConfig>();
// A class is named in the bundle's "$type" by its full name, as platform::TypeName<T>() spells it.
// Register<T> reads T's field table: a caller includes framework/config/EntityFields.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/config/EntityField.h"
#include "framework/config/EntityWithId.h"
#include "platform/log/TypeName.h"

namespace precinct::framework {

// A registration that cannot be right: a class or name twice, a base not registered yet, two
// fields of one name along the base chain.
class EntityRegistryError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct EntityType {
    std::string FullName;
    std::string ShortName;
    std::type_index Type;
    const EntityType* Base = nullptr;  // null for EntityWithId
    std::function<std::unique_ptr<EntityWithId>()> Create;
    std::vector<EntityField> Fields;  // the base chain's fields first
    const EntityField* FindField(std::string_view name) const;
};

class EntityRegistry {
public:
    // Knows EntityWithId (the field "Id") from the start.
    EntityRegistry();

    template <class T, class Base = EntityWithId>
    const EntityType& Register(std::string fullName = platform::TypeName<T>()) {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Base must be a base class of T");
        static_assert(std::is_base_of_v<EntityWithId, T>, "entities derive from EntityWithId");
        static_assert(std::is_default_constructible_v<T>, "entities are default-constructible");
        std::vector<EntityField> own;
        if constexpr (DescribesOwnFields<T>) {
            EntityFields<T> fields;
            T::DescribeFields(fields);
            own = fields.Take();
        }
        return Add(
            std::move(fullName), typeid(T), typeid(Base), [] { return std::make_unique<T>(); }, std::move(own));
    }

    // Null when the name or type is not registered.
    const EntityType* FindByName(std::string_view fullName) const;
    const EntityType* FindByType(std::type_index type) const;

private:
    const EntityType& Add(std::string fullName, std::type_index type, const std::type_info& base,
                          std::function<std::unique_ptr<EntityWithId>()> create, std::vector<EntityField> fields);

    std::vector<std::unique_ptr<EntityType>> _types;
    std::map<std::string, const EntityType*, std::less<>> _byName;
    std::map<std::type_index, const EntityType*> _byType;
};

}  // namespace precinct::framework
