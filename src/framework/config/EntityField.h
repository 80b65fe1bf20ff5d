// One readable field of an entity class, and the declarations an entity header needs to describe its
// fields without the JSON readers (those are in EntityFields.h, for the .cpp that defines
// DescribeFields and for the code that registers entity classes).
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/config/EntityWithId.h"

namespace precinct::framework {

struct EntityField {
    std::string Name;
    // Reads the member's JSON value into the entity; a FieldReadError when it does not fit.
    std::function<void(EntityWithId&, const nlohmann::json&)> Read;
};

// The field table of T, which its static DescribeFields fills.
template <class T>
class EntityFields;

// T lists fields of its own (an inherited DescribeFields takes its base's table and does not count).
template <class T>
concept DescribesOwnFields = requires(EntityFields<T>& fields) {
    T::DescribeFields(fields);
};

}  // namespace precinct::framework
