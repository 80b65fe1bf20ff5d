/*
 * Parses chunk text and checks the shape of its values, reporting malformed content as
 * SaveFormatError.
 */
#include "model/save/ChunkJson.h"

namespace precinct::model::chunk_json {

Json Parse(const std::optional<std::string>& text) {
    if (!text) throw framework::ArgumentNullError("jsonData");
    Json value;
    try {
        value = Json::parse(*text);
    } catch (const Json::exception& error) {
        throw framework::SaveFormatError(std::string("not valid JSON: ") + error.what());
    }
    // The text "null" is valid JSON and passes the parser, so it is refused separately here.
    if (value.is_null()) throw framework::SaveFormatError("the chunk is null");
    return value;
}

void RequireObject(const Json& value) {
    if (!value.is_object())
        throw framework::SaveFormatError("expected an object, found " + std::string(value.type_name()));
}

void RequireArray(const Json& value) {
    if (!value.is_array())
        throw framework::SaveFormatError("expected an array, found " + std::string(value.type_name()));
}

// Returns null for a missing key and for an explicit null alike. A value that is not an object
// also finds nothing, so callers need RequireObject first to have that reported.
const Json* FindObject(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw framework::SaveFormatError(std::string(name) + ": expected an object");
    return &*it;
}

const Json* FindArray(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw framework::SaveFormatError(std::string(name) + ": expected an array");
    // Points into the caller's value and is usable only while that value lives unchanged.
    return &*it;
}

}  // namespace precinct::model::chunk_json
