// Readable names of C++ types, for messages that must name a type. The one place that turns a
// type into text; every form starts from the demangled name.
//
//   full    TypeName<T>(), DemangleTypeName(type)   "precinct::ecs::Pool<precinct::ecs::Car>"
//   short   ShortTypeName<T>(), ShortTypeName(type) "Pool<precinct::ecs::Car>": the namespaces and
//           enclosing classes of the outermost name dropped, template arguments kept whole
//   simple  SimpleTypeName<T>(), SimpleTypeName(type) "Pool": the short name without its template
//           arguments, as registries of windows, view models and controllers name a class
//
// Configuration "$type" texts use the full form; error texts and logs mostly the short one.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace precinct::platform {

std::string DemangleTypeName(const std::type_info& type);
std::string DemangleTypeName(std::type_index type);

// The part of a full name after its last "::" outside template arguments and parentheses.
std::string_view StripNamespaces(std::string_view fullName);

std::string ShortTypeName(const std::type_info& type);
std::string ShortTypeName(std::type_index type);
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangleTypeName(typeid(T));
}

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace precinct::platform
