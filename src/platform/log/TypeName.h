// Readable names of C++ types for messages that must name a type: the demangled full name
// ("precinct::framework::MetaConfig") and the name without its namespaces ("MetaConfig").
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace precinct::platform {

std::string DemangleTypeName(const std::type_info& type);
std::string DemangleTypeName(std::type_index type);

// The part of a full name after its last "::" outside template arguments and parentheses
// (template arguments, if any, are kept whole).
std::string_view StripNamespaces(std::string_view fullName);

template <class T>
std::string TypeName() {
    return DemangleTypeName(typeid(T));
}

}  // namespace precinct::platform
