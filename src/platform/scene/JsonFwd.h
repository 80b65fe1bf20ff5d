// The JSON type of templates and bindings, declared only: for headers that name it in declarations.
// Code that reads or writes JSON includes platform/scene/JsonCodec.h (the full type and the codecs).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace precinct::platform {

// Ordered, so properties are set in the order a template lists them.
using Json = nlohmann::ordered_json;

// How a C++ type is read from and written to JSON; the specialisations live in JsonCodec.h, or next to
// their type.
template <class T>
struct JsonCodec;

}  // namespace precinct::platform
