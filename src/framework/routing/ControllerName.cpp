/*
 * Copies the stretches between matches of "Controller" and skips the matches themselves, so a name
 * without the word comes back unchanged and "Controller" alone gives an empty name.
 */
#include "framework/routing/ControllerName.h"

namespace precinct::framework {

std::string ControllerRegistryName(std::string_view className) {
    constexpr std::string_view word = "Controller";
    std::string name;
    std::size_t start = 0;
    for (auto at = className.find(word); at != std::string_view::npos; at = className.find(word, start)) {
        name.append(className.substr(start, at - start));
        start = at + word.size();
    }
    name.append(className.substr(start));
    return name;
}

}  // namespace precinct::framework
