/*
 * Builds type names on the platform's demangler; the short form is the full one with its
 * namespaces stripped.
 */
#include "ecs/TypeName.h"

#include "platform/log/TypeName.h"

namespace precinct::ecs {

std::string FullTypeName(const std::type_info& type) { return platform::DemangleTypeName(type); }

std::string ShortTypeName(const std::type_info& type) {
    return std::string(platform::StripNamespaces(platform::DemangleTypeName(type)));
}

}  // namespace precinct::ecs
