// The base of every configuration entity and the id map handed to the entities after loading.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/TypeName.h"

namespace precinct::framework {

class EntityMap;

// A link between entities cannot be made: the id names nothing, or an entity of another kind.
class ConfigLinkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EntityWithId {
public:
    virtual ~EntityWithId() = default;

    // Unique across the whole bundle, whatever the class.
    std::string Id;

    // Id, a blank and the full class name.
    virtual std::string ToString() const { return Id + " " + FullClassName(); }
    // Runs once on every entity after the whole bundle is read, to resolve ids into references.
    virtual void PostParse(const EntityMap& allEntities);
    // Self-check: the base requires a non-empty Id. Loading does not run it.
    virtual bool Validate(const EntityMap& allEntities) const;
    // A row the game can do without (a tutorial script) says here why it cannot be used: loading logs
    // the reason and leaves the row out instead of failing the whole bundle. Empty: the row loads (and
    // is checked as every other row is). Runs on the row alone, before its Id is checked.
    virtual std::string RefusalAtLoad() const { return {}; }

    std::string FullClassName() const { return platform::DemangleTypeName(typeid(*this)); }
    std::string ClassName() const { return platform::ShortTypeName(typeid(*this)); }
};

// Every entity of one loaded configuration, by id and in bundle order. Read-only.
class EntityMap {
public:
    const EntityWithId* Find(std::string_view id) const {
        auto it = _byId.find(id);
        return it == _byId.end() ? nullptr : it->second;
    }
    template <class T>
    const T* FindAs(std::string_view id) const {
        return dynamic_cast<const T*>(Find(id));
    }
    // The entity of that id, which must be a T; a ConfigLinkError naming the id otherwise.
    template <class T>
    const T& Require(std::string_view id) const {
        const EntityWithId* entity = Find(id);
        if (!entity) throw ConfigLinkError("entity(id=" + std::string(id) + ") not found");
        const T* typed = dynamic_cast<const T*>(entity);
        if (!typed)
            throw ConfigLinkError("entity(id=" + std::string(id) + ") is " + entity->ClassName() + ", not " +
                                  platform::ShortTypeName<T>());
        return *typed;
    }
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    std::size_t Size() const { return _ordered.size(); }
    bool Empty() const { return _ordered.empty(); }
    // Entities in bundle order.
    const std::vector<const EntityWithId*>& Entities() const { return _ordered; }
    auto begin() const { return _ordered.begin(); }
    auto end() const { return _ordered.end(); }

    // False (and no change) when the id is taken.
    bool Add(const EntityWithId& entity) {
        if (!_byId.emplace(entity.Id, &entity).second) return false;
        _ordered.push_back(&entity);
        return true;
    }

private:
    std::vector<const EntityWithId*> _ordered;
    std::map<std::string, const EntityWithId*, std::less<>> _byId;
};

inline void EntityWithId::PostParse(const EntityMap&) {}
inline bool EntityWithId::Validate(const EntityMap&) const { return !Id.empty(); }

}  // namespace precinct::framework
