// Readable (demangled) names of C++ types, for error messages that must name a type.
#pragma once

#include <string>
#include <typeinfo>

namespace precinct::platform {

std::string DemangleTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangleTypeName(typeid(T));
}

}  // namespace precinct::platform
