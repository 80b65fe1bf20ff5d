/*
 * Collects the cheat classes from the container, checks their declarations and links their cheats
 * into the groups a menu can show. RegisterCheats hands each class to RegisterClass, which builds
 * the references, groups them, resolves dependencies, expands enumerators and checks for getters,
 * in that order, because each step reads the result of an earlier one. A class is stored only at
 * the end, so one that fails leaves no trace and the others go on. UnregisterCheats empties the
 * store and returns the groups it held. The show-on-start choice is kept separately in the
 * preferences.
 */
#include "cheats/registry/CheatService.h"

#include <algorithm>

namespace precinct::cheats {

namespace {

std::string Describe(const std::string& className, const framework::CheatMethodInfo& cheat) {
    return className + ": cheat \"" + cheat.Name + "\" (id \"" + cheat.Id + "\")";
}

// Why the cheat cannot be shown or executed as declared, or none.
std::optional<std::string> CheckDeclaration(const framework::CheatMethodInfo& cheat, CheatMethodTypes kind) {
    if (auto mismatch = framework::CheckCheatKind(kind, cheat.Signature))
        return "is declared " + std::string(framework::CheatKindName(kind)) + ", but " + *mismatch;
    const bool namesParameters = kind == CheatMethodTypes::Operation || kind == CheatMethodTypes::Range;
    const auto given = cheat.Markers.Parameters.size();
    const auto taken = cheat.Signature.Parameters.size();
    // Operations and ranges must name exactly the parameters they take; other kinds must name
    // none, even when their method takes some. An operation with two parameters and one name is
    // refused, while a listener taking two and naming none passes.
    if (namesParameters ? given != taken : given != 0)
        return "names " + std::to_string(given) + " parameters, but its method takes " + std::to_string(taken);
    if (cheat.Markers.Linked && taken == 0) return std::string("is a linked template, but takes no value");
    return std::nullopt;
}

// Groups keep the order in which their ids first appear, and the first cheat's marker supplies the
// group's name. Within a group, cheats are sorted by order and ties keep their declaration order:
// orders 2, 1, 1 put the second and third cheat first.
std::vector<CheatGroupReference> GroupCheats(const std::vector<std::shared_ptr<CheatMethodReference>>& cheats) {
    std::vector<CheatGroupReference> groups;
    std::vector<std::vector<std::shared_ptr<CheatMethodReference>>> members;
    for (const auto& cheat : cheats) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const CheatGroupReference& g) { return g.Id() == cheat->Group.Id; });
        if (it == groups.end()) {
            groups.push_back({cheat->Group, {}});
            members.emplace_back();
            // The push_back may have moved the groups, so the iterator is taken anew. Its position
            // also indexes members, which grows in step with groups.
            it = groups.end() - 1;
        }
        members[static_cast<std::size_t>(it - groups.begin())].push_back(cheat);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto& list = members[g];
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->SortingOrder < b->SortingOrder; });
        groups[g].CheatReferences.assign(list.begin(), list.end());
    }
    return groups;
}

// The result follows the order of the ids, which decides what Getter() finds first. An id with no
// match in this group adds nothing, so dependencies cannot reach into another group.
std::vector<MethodRef> Matching(const CheatGroupReference& group, const std::vector<std::string>& ids) {
    std::vector<MethodRef> found;
    for (const auto& id : ids)
        for (const auto& member : group.CheatReferences)
            if (member->Id == id) found.push_back(member);
    return found;
}

std::string KeyText(const std::optional<std::string>& key) { return key ? *key : "null"; }

}  // namespace

CheatMethodTypes DefaultCheatKind(const framework::CheatSignature& s) {
    using framework::CheatType;
    // The result type is tested before the parameters. A method without parameters that returns a
    // scalar is a getter, but with one Integer parameter it becomes an operation, so a getter
    // template that takes a value must declare its kind. Toggle, Range and ImageGetter are never
    // inferred.
    if (s.Result == CheatType::List) return CheatMethodTypes::Enumerator;
    if (s.Result == CheatType::Message) return CheatMethodTypes::Message;
    if (s.Parameters == std::vector{CheatType::Refresh, CheatType::Bool}) return CheatMethodTypes::Listener;
    if (s.Parameters.empty() && framework::IsScalarCheatType(s.Result)) return CheatMethodTypes::DataGetter;
    return CheatMethodTypes::Operation;
}

// A missing preference counts as off, as does any stored text other than "1".
bool CheatService::ShowOnStart() const { return _preferences.GetString(ShowOnStartKey, "0") == "1"; }

void CheatService::SetShowOnStart(bool show) {
    // Stored before the signal is raised, so handlers that ask ShowOnStart() read the new choice.
    _preferences.SetString(ShowOnStartKey, show ? "1" : "0");
    _showOnStartChanged.RaiseLogged(_log);
}

// The context key appears in the log line and does not narrow which classes are registered.
CheatGroups CheatService::RegisterCheats(const std::optional<std::string>& contextKey) {
    CheatGroups result;
    const auto entries = _container.ResolveAll<framework::ICheatClassEntry>();
    for (const auto& entry : entries) {
        try {
            RegisterClass(*entry, result);
        } catch (const std::exception& error) {
            _log.Error("[CHEATS] " + entry->ClassName() + " is left out of the cheat menu: " + error.what());
        }
    }
    _log.Info(std::to_string(entries.size()) + " cheat classes found, registered " + std::to_string(result.Size()) +
              " by context key: " + KeyText(contextKey));
    return result;
}

void CheatService::RegisterClass(const framework::ICheatClassEntry& entry, CheatGroups& result) {
    framework::CheatClassInfo info = entry.Create(_container);
    auto classRef = std::make_shared<const CheatClassReference>(
        CheatClassReference{info.Name, info.TypeName, info.Order, info.Hidden, info.Colors, info.Instance});

    std::vector<std::shared_ptr<CheatMethodReference>> cheats;
    for (auto& method : info.Methods) {
        // A cheat without a group is logged and skipped while the rest of its class continues; a
        // wrong declaration further down throws and drops the whole class.
        if (!method.Markers.Group.Given) {
            _log.Error(Describe(info.TypeName, method) +
                       " missing CheatGroup attribute.\nCheatGroup attribute is mandatory for now");
            continue;
        }
        const CheatMethodTypes kind = method.Markers.Kind.value_or(DefaultCheatKind(method.Signature));
        if (auto problem = CheckDeclaration(method, kind))
            throw CheatDeclarationError(Describe(info.TypeName, method) + " " + *problem);
        // The reference's constructor takes its type from this marker, so an inferred kind must be
        // written back before the move.
        method.Markers.Kind = kind;
        cheats.push_back(std::make_shared<CheatMethodReference>(std::move(method)));
    }
    auto groups = GroupCheats(cheats);

    // Dependencies within each group; the enumerators' copies need their templates' own dependencies first.
    auto groupOf = [&groups](const CheatMethodReference& cheat) -> const CheatGroupReference& {
        // The search always finds a group, because GroupCheats placed each of these cheats in one.
        return *std::find_if(groups.begin(), groups.end(),
                             [&](const CheatGroupReference& g) { return g.Id() == cheat.Group.Id; });
    };
    // The groups hold pointers to these same objects, so dependencies assigned after grouping are
    // visible through the groups too.
    for (const auto& cheat : cheats)
        if (cheat->MethodType != CheatMethodTypes::Enumerator)
            cheat->Dependencies = Matching(groupOf(*cheat), cheat->DependencyIds);
    for (const auto& cheat : cheats) {
        // An enumerator that names no dependencies is not executed during registration.
        if (cheat->MethodType != CheatMethodTypes::Enumerator || cheat->DependencyIds.empty()) continue;
        const auto templates = Matching(groupOf(*cheat), cheat->DependencyIds);
        for (const auto& t : templates)
            if (t->ParametersInfo.empty())
                throw CheatDeclarationError(info.TypeName + ": template \"" + t->Id + "\" of enumerator \"" +
                                            cheat->Id + "\" takes no value");
        // The enumerator runs once here, so its list is fixed until the classes are registered
        // again. A result that is not a list is an error; an empty list is accepted and gives no
        // copies.
        const CheatResult listed = cheat->Execute({});
        const auto* values = std::get_if<std::vector<framework::CheatScalar>>(&listed.Value);
        if (!values) throw CheatDeclarationError(info.TypeName + ": enumerator \"" + cheat->Id + "\" listed nothing");
        // Values are the outer loop, so the copies for one value are adjacent and share its
        // position as link. Templates T and U with values a and b give T(a), U(a), T(b), U(b), and
        // then T and U themselves.
        for (std::size_t k = 0; k < values->size(); ++k)
            for (const auto& t : templates)
                cheat->Dependencies.push_back(std::make_shared<CheatMethodReferenceEnum>(
                    t, framework::ToCheatValue((*values)[k]), static_cast<int>(k)));
        cheat->Dependencies.insert(cheat->Dependencies.end(), templates.begin(), templates.end());
    }
    for (const auto& cheat : cheats) {
        // Checking the templates covers their copies as well, since a copy takes over the type and
        // the dependencies of its template.
        const bool needsGetter =
            cheat->MethodType == CheatMethodTypes::Toggle || cheat->MethodType == CheatMethodTypes::Range;
        if (needsGetter && !cheat->Getter())
            throw CheatDeclarationError(info.TypeName + ": " +
                                        std::string(framework::CheatKindName(cheat->MethodType)) + " \"" + cheat->Id +
                                        "\" has no DataGetter dependency to show its state");
    }

    std::vector<MethodRef> methods(cheats.begin(), cheats.end());
    _register.Add(classRef, std::move(methods));
    // Copied here and moved into the result on the next line, so the order matters. Both hold the
    // same class pointers, which lets a later UnregisterCheats return keys that a panel matches by
    // pointer.
    _groups.Add(classRef, groups);
    result.Add(classRef, std::move(groups));
}

CheatGroups CheatService::UnregisterCheats(const std::optional<std::string>& contextKey) {
    CheatGroups removed = std::move(_groups);
    // A moved-from container has no promised content, so both maps are reset explicitly before the
    // next registration.
    _groups = {};
    _register = {};
    _log.Info("Unregistered " + std::to_string(removed.Size()) + " cheats by context key: " + KeyText(contextKey));
    return removed;
}

}  // namespace precinct::cheats
