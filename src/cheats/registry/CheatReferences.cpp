/*
 * Turns a declared cheat method into a reference that can be executed with loosely typed
 * arguments, and makes copies of such a reference bound to one enumerated value. A plain reference
 * converts the arguments and calls the method; a bound copy has no call of its own and forwards to
 * its template with the value in front. Dependencies are filled in from outside, and a template's
 * must be complete before it is copied, because the copy duplicates them.
 */
#include "cheats/registry/CheatReferences.h"

#include "platform/log/Errors.h"

namespace precinct::cheats {

namespace {

// Replaces each "{0}" and copies the rest; inserted text is not searched again. "Give {0} x{0}"
// with "Gold" becomes "Give Gold xGold".
std::string NameWithValue(const std::string& format, const std::string& value) {
    std::string name;
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            name += value;
            i += 3;
        } else {
            name += format[i++];
        }
    }
    return name;
}

}  // namespace

CheatMethodReference::CheatMethodReference(framework::CheatMethodInfo info)
    : Id(std::move(info.Id)),
      Name(std::move(info.Name)),
      Group(info.Markers.Group),
      Link(info.Markers.Linked ? std::optional<int>(0) : std::nullopt),
      SortingOrder(info.Markers.Order),
      IsHidden(info.Markers.Hidden),
      ColorScheme(info.Markers.Colors),
      DependencyIds(info.Markers.DependsOn),
      _call(std::move(info.Call)) {
    // Without a kind in the markers the type stays None, so the registry stores the kind it chose
    // there before constructing the reference.
    MethodType = info.Markers.Kind.value_or(CheatMethodTypes::None);
    const auto& types = info.Signature.Parameters;
    // The signature decides how many parameters there are; those without a marker keep an empty
    // name and no declared default.
    for (std::size_t i = 0; i < types.size(); ++i) {
        CheatParameterInfo parameter{"", types[i], {}};
        if (i < info.Markers.Parameters.size()) {
            parameter.Name = info.Markers.Parameters[i].Name;
            parameter.Default = info.Markers.Parameters[i].Default;
        }
        ParametersInfo.push_back(std::move(parameter));
    }
}

CheatResult CheatMethodReference::Execute(std::vector<CheatValue> args) const {
    if (args.size() > ParametersInfo.size())
        throw platform::ArgumentError("Cheat \"" + Id + "\" takes " + std::to_string(ParametersInfo.size()) +
                                      " arguments, not " + std::to_string(args.size()));
    std::vector<CheatValue> converted;
    converted.reserve(ParametersInfo.size());
    for (std::size_t i = 0; i < ParametersInfo.size(); ++i) {
        const auto& parameter = ParametersInfo[i];
        const CheatValue given = i < args.size() ? std::move(args[i]) : framework::ToCheatValue(parameter.Default);
        // Everything is converted before the call below. For parameters (Integer, Text with
        // default "x"), the single argument "5" gives 5 and "x".
        converted.push_back(framework::ConvertCheatValue(given, parameter.Type));
    }
    return _call(converted);
}

MethodRef CheatMethodReference::Getter() const {
    for (const auto& dependency : Dependencies)
        if (dependency->MethodType == CheatMethodTypes::DataGetter) return dependency;
    return nullptr;
}

CheatMethodReferenceEnum::CheatMethodReferenceEnum(MethodRef templateRef, CheatValue value, int linkId)
    : _template(std::move(templateRef)), _value(std::move(value)) {
    const auto& t = *_template;
    // The copy shares its template's Id, while its name carries the value. IsHidden and
    // ColorScheme keep their defaults, so a copy of a hidden template is shown.
    Id = t.Id;
    Name = NameWithValue(t.Name, framework::CheatValueText(_value));
    MethodType = t.MethodType;
    Group = t.Group;
    if (t.Link) Link = linkId;
    SortingOrder = t.SortingOrder;
    ParametersInfo = t.ParametersInfo;
    DependencyIds = t.DependencyIds;
    // Dependencies are bound to the same value, so a copied toggle reads its state for that value.
    // Each must therefore also take the value as its first parameter, since Execute refuses a
    // template without parameters.
    for (const auto& dependency : t.Dependencies)
        Dependencies.push_back(std::make_shared<CheatMethodReferenceEnum>(dependency, _value, linkId));
}

CheatResult CheatMethodReferenceEnum::Execute(std::vector<CheatValue> args) const {
    const auto& parameters = _template->ParametersInfo;
    // The empty check comes first because size() - 1 on an unsigned zero would wrap to a huge
    // number.
    if (parameters.empty() || args.size() > parameters.size() - 1)
        throw platform::ArgumentError("Cheat \"" + Id + "\" takes " +
                                      std::to_string(parameters.empty() ? 0 : parameters.size() - 1) +
                                      " arguments after its value, not " + std::to_string(args.size()));
    std::vector<CheatValue> full{_value};
    // Argument i belongs to parameter i + 1, as the value takes the first place: value 7 and
    // argument "3" for two Integer parameters give 7 and 3. Trailing parameters left out get their
    // defaults in the template's Execute.
    for (std::size_t i = 0; i < args.size(); ++i)
        full.push_back(framework::ConvertCheatValue(args[i], parameters[i + 1].Type));
    return _template->Execute(std::move(full));
}

}  // namespace precinct::cheats
