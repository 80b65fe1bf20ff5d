// nlohmann/json, with its heaviest class templates compiled once for the whole program.
//
// Include this instead of <nlohmann/json.hpp> where JSON is parsed, built or written. The value types
// nlohmann::json and nlohmann::ordered_json, their serializer, and their DOM parser and lexer over text
// (std::string, std::string_view and const char* input) are declared below as instantiated elsewhere:
// JsonInstances.cpp instantiates them, and no other file compiles their member functions again (at -O0
// the compiler calls the one copy; an optimising build may still inline). In the sanitized debug build
// that saves seconds in every file that parses or dumps JSON.
//
// A SAX reader of our own (sax_parse with a handler class) and the conversions of our records are
// instantiated where they are used, as before. PRECINCT_JSON_LOCAL_INSTANCES turns the declarations off
// for code that must carry its own instrumented copy (the fuzz targets' readers).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Tied to the layout of nlohmann/json 3.11 (Debian 12); any other version simply instantiates locally.
#if NLOHMANN_JSON_VERSION_MAJOR == 3 && NLOHMANN_JSON_VERSION_MINOR == 11
#define PRECINCT_JSON_INSTANCES(X)                                                       \
    X class nlohmann::basic_json<>;                                                      \
    X class nlohmann::basic_json<nlohmann::ordered_map>;                                 \
    X class nlohmann::ordered_map<std::string, nlohmann::ordered_json>;                  \
    X class std::vector<nlohmann::json>;                                                 \
    X class std::vector<nlohmann::ordered_json>;                                         \
    X class nlohmann::detail::iter_impl<const nlohmann::json>;                           \
    X class nlohmann::detail::iter_impl<const nlohmann::ordered_json>;                   \
    X class nlohmann::detail::serializer<nlohmann::json>;                                \
    X class nlohmann::detail::serializer<nlohmann::ordered_json>;                        \
    X class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;                       \
    X class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;               \
    X class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;              \
    X class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;      \
    PRECINCT_JSON_TEXT_READERS(X, nlohmann::detail::iterator_input_adapter<const char*>) \
    PRECINCT_JSON_TEXT_READERS(X, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>)
#define PRECINCT_JSON_TEXT_READERS(X, Input)                        \
    X class nlohmann::detail::lexer<nlohmann::json, Input>;         \
    X class nlohmann::detail::lexer<nlohmann::ordered_json, Input>; \
    X class nlohmann::detail::parser<nlohmann::json, Input>;        \
    X class nlohmann::detail::parser<nlohmann::ordered_json, Input>;

#ifndef PRECINCT_JSON_LOCAL_INSTANCES
PRECINCT_JSON_INSTANCES(extern template)
#endif
#endif
