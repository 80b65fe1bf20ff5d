/*
 * Builds the error for a stopped service, naming the object's dynamic class through typeid.
 */
#include "framework/update/Service.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace precinct::framework {

namespace {

// The class name without its namespaces.
std::string ShortClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Scopes inside template arguments are not searched: "a::B<c::D>" gives "B<c::D>". Without a
    // '<' the whole name is searched.
    const auto templateStart = name.find('<');
    const auto lastScope = name.rfind("::", templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

}  // namespace

void Service::ThrowIfNotRunning() const {
    if (!IsRunning()) throw std::runtime_error("Service " + ShortClassName(typeid(*this)) + " is not running");
}

}  // namespace precinct::framework
