/*
 * Forwards type names to the platform's name functions, so the framework spells a type just as the
 * platform does.
 */
#include "framework/config/TypeName.h"

#include "platform/log/TypeName.h"

namespace precinct::framework {

std::string DemangledTypeName(const std::type_info& type) { return platform::DemangleTypeName(type); }
std::string DemangledTypeName(std::type_index type) { return platform::DemangleTypeName(type); }
std::string_view ShortName(std::string_view fullName) { return platform::StripNamespaces(fullName); }

}  // namespace precinct::framework
