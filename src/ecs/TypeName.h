// Readable names of C++ types, for error texts that name a component or system class.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace precinct::ecs {

// The demangled name with its namespaces: "precinct::ecs::TimerComponent".
std::string FullTypeName(const std::type_info& type);

// The name without namespaces or enclosing classes: "TimerComponent".
std::string ShortTypeName(const std::type_info& type);

// The name by which error texts call a value type: its static `Name` when it has one,
// else its short C++ name.
template <class T>
std::string DisplayName() {
    if constexpr (requires { std::string_view{T::Name}; }) {
        return std::string(T::Name);
    } else {
        return ShortTypeName(typeid(T));
    }
}

}  // namespace precinct::ecs
