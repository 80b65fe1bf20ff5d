// JSON conversions of plain records for nlohmann::ordered_json, where member order is part of the
// format (saves, command log lines).
//
// PRECINCT_JSON_RECORD(Type, Member, ...), at namespace scope next to the record, writes to_json and
// from_json with the members in the order given; the reader requires every member.
#pragma once

#include "platform/json/Json.h"

#define PRECINCT_JSON_RECORD(Type, ...)                                                           \
    inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
    }                                                                                             \
    inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__))                \
    }
