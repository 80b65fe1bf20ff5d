// Class names as the configuration and the logs spell them: the full name with its namespaces
// ("precinct::framework::MetaConfig") and the short name without them ("MetaConfig").
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace precinct::framework {

std::string DemangledTypeName(const std::type_info& type);
std::string DemangledTypeName(std::type_index type);
// The part after the last "::" (template arguments, if any, are kept whole).
std::string_view ShortName(std::string_view fullName);

template <class T>
std::string FullTypeName() {
    return DemangledTypeName(typeid(T));
}

template <class T>
std::string ShortTypeName() {
    return std::string(ShortName(DemangledTypeName(typeid(T))));
}

}  // namespace precinct::framework
