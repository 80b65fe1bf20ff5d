/*
 * Makes mangled type names readable and derives the shorter forms from the full name: first the
 * enclosing namespaces and classes go, then, for SimpleTypeName, the template arguments.
 */
#include "platform/log/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace precinct::platform {

namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
}  // namespace

std::string DemangleTypeName(const std::type_info& type) { return Demangle(type.name()); }
std::string DemangleTypeName(std::type_index type) { return Demangle(type.name()); }

// Only a "::" outside brackets moves the start, so a::B<c::D> gives B<c::D>. The result points
// into fullName and must not outlive it.
std::string_view StripNamespaces(std::string_view fullName) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return fullName.substr(start);
}

std::string ShortTypeName(const std::type_info& type) { return std::string(StripNamespaces(DemangleTypeName(type))); }

std::string ShortTypeName(std::type_index type) { return std::string(StripNamespaces(DemangleTypeName(type))); }

std::string SimpleTypeName(const std::type_info& type) {
    // The class's own name ends where its template arguments begin.
    const std::string full = DemangleTypeName(type);
    // The view needs the named string above; a temporary would be gone by the next line.
    const std::string_view name = StripNamespaces(full);
    return std::string(name.substr(0, name.find('<')));
}

}  // namespace precinct::platform
