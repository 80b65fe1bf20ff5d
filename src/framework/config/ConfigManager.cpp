/*
 * Turns the bytes of a configuration bundle into typed entities and answers lookups by id and by
 * class. Load parses the JSON, builds and checks one entity per row, links the entities through
 * PostParse, indexes them by class and only then swaps the result in. Problems in rows are
 * collected, so one failed load reports many of them; a linking failure ends the load at once.
 * Lookups read only the current Content, while replaced ones are kept alive for pointers already
 * handed out.
 */
#include "framework/config/ConfigManager.h"

#include <set>

#include "framework/config/EntityFields.h"
#include "platform/json/Json.h"

namespace precinct::framework {

using json = nlohmann::json;

// Owned holds the entities; Map and ByType point into it. Each entity sits behind its own
// unique_ptr, so its address stays the same while Owned grows.
struct ConfigManager::Content {
    std::vector<std::unique_ptr<EntityWithId>> Owned;
    EntityMap Map;
    std::map<std::type_index, std::vector<const EntityWithId*>> ByType;
};

namespace {

// Caps the lines kept for the message; problems beyond it are still counted.
constexpr std::size_t MaxReportedProblems = 50;

class Problems {
public:
    void Add(std::string problem) {
        if (_lines.size() < MaxReportedProblems) _lines.push_back(std::move(problem));
        ++_count;
    }
    bool Any() const { return _count > 0; }
    // With 53 problems the message lists the first 50 and ends with "... and 3 more".
    [[noreturn]] void Throw(std::string_view hash) const {
        std::string message = "Configuration bundle \"" + std::string(hash) + "\" cannot be loaded:";
        for (const auto& line : _lines) message += "\n  " + line;
        if (_count > _lines.size()) message += "\n  ... and " + std::to_string(_count - _lines.size()) + " more";
        throw ConfigLoadError(message);
    }

private:
    std::vector<std::string> _lines;
    std::size_t _count = 0;
};

// Gives "entity 4 (id=abc, Some.Class)", or "entity 4 (no id)" when neither id nor type is known
// yet. The index is the row's zero-based position in the bundle.
std::string Describe(std::size_t index, const std::string* id, const EntityType* type) {
    std::string text = "entity " + std::to_string(index) + " (";
    text += id ? "id=" + *id : std::string("no id");
    if (type) text += ", " + type->FullName;
    return text + ")";
}

// Members that appear twice in one object, by top-level element (the JSON reader keeps the last).
using RepeatedMembers = std::map<std::size_t, std::set<std::string>>;

// Follows the parser's events with a stack of open objects and arrays, because the finished JSON
// value no longer shows repeated keys. For [{"Id":"a","Id":"b"}] the object start sets element to
// 1, the second "Id" fails to insert, and repeated[0] receives "Id". A repeat inside a nested
// object is recorded under the row that contains it.
json ParseBundle(std::string_view bytes, RepeatedMembers& repeated) {
    struct Frame {
        bool IsObject;
        std::set<std::string> Keys;
    };
    std::vector<Frame> frames;
    std::size_t element = 0;  // one past the index of the current top-level element
    auto callback = [&](int, json::parse_event_t event, json& parsed) {
        // Taken before the switch changes the stack: a value or container that starts while only
        // the root array is open is a new row.
        const bool topLevelElement = frames.size() == 1 && !frames[0].IsObject;
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                if (topLevelElement) ++element;
                frames.push_back({event == json::parse_event_t::object_start, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                frames.pop_back();
                break;
            case json::parse_event_t::key:
                // When the root is an object, element is still 0 and element - 1 would wrap
                // around. Such a bundle is turned down by Load in any case.
                if (!frames.back().Keys.insert(parsed.get<std::string>()).second && element > 0)
                    repeated[element - 1].insert(parsed.get<std::string>());
                break;
            case json::parse_event_t::value:
                if (topLevelElement) ++element;
                break;
        }
        // Returning false would make the parser drop the value.
        return true;
    };
    try {
        return json::parse(bytes, callback);
    } catch (const json::exception& error) {
        throw ConfigLoadError(std::string("Configuration bundle is not valid JSON: ") + error.what());
    }
}

}  // namespace

ConfigManager::ConfigManager(const EntityRegistry& registry, platform::ILog& log)
    : _registry(registry), _log(log), _content(std::make_unique<Content>()) {
    _log.Info("[ConfigManager]: manager created");
}

ConfigManager::~ConfigManager() = default;

const EntityWithId* ConfigManager::Get(std::string_view id) const {
    const EntityWithId* entity = _content->Map.Find(id);
    if (!entity) _log.Warning("[ConfigManager] entity(id=" + std::string(id) + ") not found");
    return entity;
}

const EntityMap& ConfigManager::GetAll() const { return _content->Map; }

// An unregistered class, or one without entities, gets the shared empty list, which is static so
// that the returned reference stays valid.
const std::vector<const EntityWithId*>& ConfigManager::EntitiesOf(std::type_index type) const {
    static const std::vector<const EntityWithId*> none;
    auto it = _content->ByType.find(type);
    return it == _content->ByType.end() ? none : it->second;
}

// The requested type may be any C++ class, so one that is not registered falls back to its
// demangled name.
std::string ConfigManager::ShortNameOf(const std::type_info& type) const {
    if (const EntityType* registered = _registry.FindByType(type)) return registered->ShortName;
    return platform::ShortTypeName(type);
}

void ConfigManager::ReportWrongType(std::string_view id, const EntityWithId& entity,
                                    const std::type_info& requested) const {
    _log.Warning("[ConfigManager] entity(id=" + std::string(id) + ") is " + ShortNameOf(typeid(entity)) +
                 " but requested as " + ShortNameOf(requested));
}

// Works on a local Content up to the last two statements, so an exception on the way leaves
// _content as it was.
void ConfigManager::Load(std::string_view bytes, std::string_view hash) {
    Problems problems;
    RepeatedMembers repeated;
    const json bundle = ParseBundle(bytes, repeated);
    if (!bundle.is_array())
        throw ConfigLoadError("Configuration bundle \"" + std::string(hash) + "\" is not a JSON array");

    auto content = std::make_unique<Content>();
    std::vector<const EntityType*> types;
    std::map<std::string, std::size_t, std::less<>> firstIndexOfId;
    for (std::size_t index = 0; index < bundle.size(); ++index) {
        const json& row = bundle[index];
        if (!row.is_object()) {
            problems.Add(Describe(index, nullptr, nullptr) + ": not a JSON object");
            continue;
        }
        auto idMember = row.find("Id");
        // Used for messages only, and points into bundle. An Id that is a number is reported by
        // the field reader below; a null Id reads as empty text and is caught by the check for an
        // empty Id.
        const std::string* id =
            idMember != row.end() && idMember->is_string() ? &idMember->get_ref<const std::string&>() : nullptr;
        auto typeMember = row.find("$type");
        if (typeMember == row.end() || !typeMember->is_string()) {
            problems.Add(Describe(index, id, nullptr) + ": no \"$type\" text naming its class");
            continue;
        }
        const EntityType* type = _registry.FindByName(typeMember->get_ref<const std::string&>());
        if (!type || !type->Create) {
            problems.Add(Describe(index, id, nullptr) + ": unknown $type \"" + typeMember->get<std::string>() + "\"");
            continue;
        }
        std::unique_ptr<EntityWithId> entity = type->Create();
        bool readable = true;
        if (auto twice = repeated.find(index); twice != repeated.end()) {
            for (const auto& name : twice->second)
                problems.Add(Describe(index, id, type) + ": member \"" + name + "\" appears twice");
            // The row can no longer load, but its members are still read so that their problems
            // are reported in the same pass.
            readable = false;
        }
        // Only members present in the row are visited; a field the row does not mention keeps the
        // value its constructor gave it.
        for (auto member = row.begin(); member != row.end(); ++member) {
            if (member.key() == "$type") continue;
            const EntityField* field = type->FindField(member.key());
            if (!field) {
                problems.Add(Describe(index, id, type) + ": unknown member \"" + member.key() + "\"");
                readable = false;
                continue;
            }
            try {
                field->Read(*entity, member.value());
            } catch (const FieldReadError& error) {
                problems.Add(Describe(index, id, type) + ": member \"" + member.key() + "\": " + error.what());
                readable = false;
            }
        }
        if (!readable) continue;
        // Asked only once every member has been read. A refused row adds no problem and does not
        // claim its id, so another row may still use that id.
        if (const std::string refusal = entity->RefusalAtLoad(); !refusal.empty()) {
            _log.Error("[ConfigManager] " + Describe(index, id, type) + " is left out: " + refusal);
            continue;
        }
        if (entity->Id.empty()) {
            problems.Add(Describe(index, nullptr, type) + ": no Id");
            continue;
        }
        // The first row keeps the id. If rows 2 and 7 share one, row 7 is reported as taken by
        // entity 2.
        auto [previous, fresh] = firstIndexOfId.emplace(entity->Id, index);
        if (!fresh) {
            problems.Add(Describe(index, &entity->Id, type) + ": the id is taken by entity " +
                         std::to_string(previous->second));
            continue;
        }
        // The map takes the address before the pointer moves into Owned, which does not move the
        // entity itself. Owned and types grow together, so one index serves both.
        content->Map.Add(*entity);
        content->Owned.push_back(std::move(entity));
        types.push_back(type);
    }
    // Linking against an incomplete map would produce misleading follow-up errors, so bad rows end
    // the load here.
    if (problems.Any()) problems.Throw(hash);

    // Runs in bundle order: an entity can find a later one in the map, but that one has not run
    // its own PostParse yet.
    for (std::size_t i = 0; i < content->Owned.size(); ++i) {
        EntityWithId& entity = *content->Owned[i];
        try {
            entity.PostParse(content->Map);
        } catch (const std::exception& error) {
            // Rows left out make positions in Owned differ from bundle indexes, so the row number
            // comes from firstIndexOfId.
            problems.Add(Describe(firstIndexOfId.at(entity.Id), &entity.Id, types[i]) +
                         ": linking failed: " + platform::DescribeException(error));
            problems.Throw(hash);
        }
    }
    // Lists each entity under its own class and every base up to EntityWithId. Get<T> relies on
    // this when it casts the listed entities with static_cast.
    for (std::size_t i = 0; i < content->Owned.size(); ++i)
        for (const EntityType* type = types[i]; type; type = type->Base)
            content->ByType[type->Type].push_back(content->Owned[i].get());

    // The old content has to be moved out first; assigning over _content would destroy entities
    // that callers may still point to.
    _replaced.push_back(std::move(_content));
    _content = std::move(content);
}

}  // namespace precinct::framework
