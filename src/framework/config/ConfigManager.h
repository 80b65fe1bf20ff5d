// The configuration store: every entity of the configuration bundle, by id, by id with an expected
// class, and by class (a class's list holds its subclasses' entities too, in bundle order).
//
// The bundle is a JSON array of objects; each names its class in "$type" (the registered full name)
// and carries the class's public fields as members. Loading checks every row and names the entity's
// index, id and member on error; a load that fails for any reason leaves the previous configuration
// in place. A row that refuses itself (EntityWithId::RefusalAtLoad) is logged and left out, and the
// rest loads. Entities stay valid for the store's lifetime, also after a later load replaces them.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/config/EntityRegistry.h"
#include "framework/config/EntityWithId.h"
#include "platform/log/Log.h"

namespace precinct::framework {

// The bundle cannot be loaded; the message lists every problem found.
class ConfigLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IConfigManager {
public:
    virtual ~IConfigManager() = default;

    // The entity of that id; null (after a warning) when there is none.
    virtual const EntityWithId* Get(std::string_view id) const = 0;

    // The entity of that id when it is a T; null after a warning when it is missing or of another class.
    template <class T>
    const T* Get(std::string_view id) const {
        const EntityWithId* entity = Get(id);
        if (!entity) return nullptr;
        if (const T* typed = dynamic_cast<const T*>(entity)) return typed;
        ReportWrongType(id, *entity, typeid(T));
        return nullptr;
    }

    // A new list of every entity that is a T, in bundle order; empty for a class not registered.
    template <class T>
    std::vector<const T*> Get() const {
        std::vector<const T*> result;
        if constexpr (std::is_base_of_v<EntityWithId, T>) {
            const auto& entities = EntitiesOf(typeid(T));
            result.reserve(entities.size());
            for (const EntityWithId* entity : entities) result.push_back(static_cast<const T*>(entity));
        }
        return result;
    }

    // The id map itself, in bundle order.
    virtual const EntityMap& GetAll() const = 0;

protected:
    virtual const std::vector<const EntityWithId*>& EntitiesOf(std::type_index type) const = 0;
    virtual void ReportWrongType(std::string_view id, const EntityWithId& entity,
                                 const std::type_info& requested) const = 0;
};

class IConfigEditor : public IConfigManager {
public:
    // Replaces the content with the bundle's entities; hash names the data for messages only.
    // A ConfigLoadError leaves the previous content in place.
    virtual void Load(std::string_view bytes, std::string_view hash) = 0;
};

class ConfigManager final : public IConfigEditor {
public:
    ConfigManager(const EntityRegistry& registry, platform::ILog& log);
    ~ConfigManager() override;

    using IConfigManager::Get;
    const EntityWithId* Get(std::string_view id) const override;
    const EntityMap& GetAll() const override;
    void Load(std::string_view bytes, std::string_view hash) override;

private:
    struct Content;

    const std::vector<const EntityWithId*>& EntitiesOf(std::type_index type) const override;
    void ReportWrongType(std::string_view id, const EntityWithId& entity,
                         const std::type_info& requested) const override;
    std::string ShortNameOf(const std::type_info& type) const;

    const EntityRegistry& _registry;
    platform::ILog& _log;
    std::unique_ptr<Content> _content;
    // Earlier contents, kept so that references handed out before a reload stay valid.
    std::vector<std::unique_ptr<Content>> _replaced;
};

}  // namespace precinct::framework
