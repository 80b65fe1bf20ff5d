#include "framework/routing/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace precinct::framework {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // The name starts after the last "::" outside template arguments and ends at its own '<'.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    const auto end = full.find('<', start);
    return full.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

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
