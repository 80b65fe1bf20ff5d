// What the cheat registry keeps about each registered class and cheat, and how a cheat is executed
// with loosely typed arguments.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/cheats/CheatClass.h"
#include "framework/cheats/CheatValue.h"

namespace precinct::cheats {

using framework::CheatColorScheme;
using framework::CheatMethodTypes;
using framework::CheatResult;
using framework::CheatType;
using framework::CheatValue;

struct CheatClassReference {
    std::string Name;
    std::string TypeName;
    int SortingOrder = -1;
    bool IsHidden = false;
    std::optional<CheatColorScheme> ColorScheme;
    std::shared_ptr<void> Instance;
};
using ClassRef = std::shared_ptr<const CheatClassReference>;

struct CheatParameterInfo {
    std::string Name;
    CheatType Type = CheatType::Text;
    framework::CheatScalar Default;
};

class CheatMethodReference;
using MethodRef = std::shared_ptr<const CheatMethodReference>;

class CheatMethodReference {
public:
    // A cheat of a class, bound to the class's instance.
    explicit CheatMethodReference(framework::CheatMethodInfo info);
    virtual ~CheatMethodReference() = default;

    std::string Id;
    std::string Name;
    CheatMethodTypes MethodType = CheatMethodTypes::None;
    framework::CheatGroupMarker Group;
    std::optional<int> Link;  // an enumerator's copy: the position of its value; a template: 0
    int SortingOrder = -1;
    bool IsHidden = false;
    std::optional<CheatColorScheme> ColorScheme;
    std::vector<CheatParameterInfo> ParametersInfo;
    std::vector<std::string> DependencyIds;
    std::vector<MethodRef> Dependencies;

    // Converts each argument to its parameter's type and calls the method; parameters without an
    // argument get their declared default, else their type's. More arguments than parameters, or an
    // argument that does not convert, is a platform::ArgumentError and calls nothing.
    virtual CheatResult Execute(std::vector<CheatValue> args) const;

    // The first DataGetter among the dependencies (a toggle's state, a slider's position), or null.
    MethodRef Getter() const;

protected:
    CheatMethodReference() = default;
    std::function<CheatResult(std::vector<CheatValue>&)> _call;
};

// One copy of an enumerator's template, bound to one of the enumerator's values: executing it
// executes the template with that value in front of the given arguments.
class CheatMethodReferenceEnum final : public CheatMethodReference {
public:
    CheatMethodReferenceEnum(MethodRef templateRef, CheatValue value, int linkId);
    CheatResult Execute(std::vector<CheatValue> args) const override;

    const CheatValue& Value() const { return _value; }

private:
    MethodRef _template;
    CheatValue _value;
};

struct CheatGroupReference {
    framework::CheatGroupMarker Group;
    std::vector<MethodRef> CheatReferences;
    const std::string& Id() const { return Group.Id; }
    const std::string& Name() const { return Group.Name; }
};

// Keyed by class reference, in insertion order.
template <class V>
class ClassMap {
public:
    using Entry = std::pair<ClassRef, V>;
    void Add(ClassRef key, V value) { _entries.emplace_back(std::move(key), std::move(value)); }
    const V* Find(const ClassRef& key) const {
        for (const auto& [k, v] : _entries)
            if (k == key) return &v;
        return nullptr;
    }
    bool Contains(const ClassRef& key) const { return Find(key) != nullptr; }
    bool Remove(const ClassRef& key) {
        return std::erase_if(_entries, [&](const Entry& e) { return e.first == key; }) > 0;
    }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

using CheatsRegister = ClassMap<std::vector<MethodRef>>;
using CheatGroups = ClassMap<std::vector<CheatGroupReference>>;

}  // namespace precinct::cheats
