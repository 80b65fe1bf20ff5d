// Reading and writing the model's save chunks as JSON. Reading is lenient about what is missing (a
// missing member keeps its default, unknown members are ignored) and strict about what is there (a
// member of the wrong kind is a framework::SaveFormatError naming the chunk and the member's path).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "framework/config/EntityFields.h"
#include "framework/save/Errors.h"

namespace precinct::model::chunk_json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The chunk's JSON value; missing text is an ArgumentNullError, text that is not JSON (or a JSON null)
// a SaveFormatError.
Json Parse(const std::optional<std::string>& text);

// Throws a SaveFormatError "expected <what>" unless value is of that kind.
void RequireObject(const Json& value);
void RequireArray(const Json& value);

// Reads the member into out when it is present.
template <class T>
void Read(const Json& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    try {
        framework::field_reading::Read(*it, out);
    } catch (const framework::FieldReadError& error) {
        throw framework::SaveFormatError(std::string(name) + ": " + error.what());
    }
}

// The member when it is an object; null when missing or JSON null; a SaveFormatError otherwise.
const Json* FindObject(const Json& object, const char* name);
// The member when it is an array; null when missing or JSON null; a SaveFormatError otherwise.
const Json* FindArray(const Json& object, const char* name);

// Runs read, prefixing any SaveFormatError with context ("Chunk OFFICERS: [2]: ...").
template <class F>
auto InContext(const std::string& context, F&& read) {
    try {
        return read();
    } catch (const framework::SaveFormatError& error) {
        throw framework::SaveFormatError(context + ": " + error.what());
    }
}

}  // namespace precinct::model::chunk_json
