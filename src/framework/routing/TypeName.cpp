/*
 * Reduces type information to a bare class name, and a class name to a registry name; the result
 * of the first can be fed to the second.
 */
#include "framework/routing/TypeName.h"

#include "platform/log/TypeName.h"

namespace precinct::framework {

std::string SimpleTypeName(const std::type_info& type) {
    // The class's own name ends where its template arguments begin.
    const std::string full = platform::DemangleTypeName(type);
    const std::string_view name = platform::StripNamespaces(full);
    // Without a '<', find returns npos and the whole name is kept.
    return std::string(name.substr(0, name.find('<')));
}

std::string ControllerRegistryName(std::string_view className) {
    constexpr std::string_view word = "Controller";
    std::string name;
    std::size_t start = 0;
    // The search resumes after each match in the original text, so a word formed by the joined
    // pieces stays: "ControControllerller" gives "Controller".
    for (auto at = className.find(word); at != std::string_view::npos; at = className.find(word, start)) {
        name.append(className.substr(start, at - start));
        start = at + word.size();
    }
    name.append(className.substr(start));
    return name;
}

}  // namespace precinct::framework
