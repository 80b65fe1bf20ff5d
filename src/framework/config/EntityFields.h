// The public fields of an entity class, by name, with strict readers from bundle JSON.
//
// An entity class lists its own fields (not its base's) in a static member, declared in its header and
// defined where this header is included (so that the readers are compiled once):
//     static void DescribeFields(EntityFields<MetaConfig>& fields);               // MetaConfig.h
//     void MetaConfig::DescribeFields(EntityFields<MetaConfig>& fields) {         // MetaConfig.cpp
//         fields.Field("Value", &MetaConfig::Value);
//     }
// Supported field types: std::string, bool, the integer types, float, double, std::optional and
// std::vector of those, SerializableKeyValuePair; any other type is read by its nlohmann from_json.
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/config/EntityField.h"
#include "framework/config/EntityWithId.h"
#include "framework/config/SerializableKeyValuePair.h"
#include "platform/json/Json.h"

namespace precinct::framework {

// A member's JSON value does not fit the field; the message says what was expected.
class FieldReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace field_reading {

using json = nlohmann::json;

// Words a value's JSON kind for error messages. 5 is a whole number, while 5.0 is stored as a
// float and named as a number with a fraction.
inline std::string KindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number with a fraction";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "binary data";
    }
}

[[noreturn]] inline void Expected(const char* what, const json& value) {
    throw FieldReadError(std::string("expected ") + what + ", found " + KindOf(value));
}

// These traits let Read pick a branch by the shape of the type; the primary templates say no and
// the partial specialisations say yes.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsPair : std::false_type {};
template <class K, class V>
struct IsPair<SerializableKeyValuePair<K, V>> : std::true_type {};

// Declared ahead because ReadMember calls Read and Read calls ReadMember for pairs.
template <class T>
void Read(const json& value, T& out);

// Requires the member to be present and puts its name before any error from inside it, as in
// "Value: expected a whole number, found a string".
template <class T>
void ReadMember(const json& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end()) throw FieldReadError(std::string("member \"") + name + "\" is missing");
    try {
        Read(*it, out);
    } catch (const FieldReadError& error) {
        throw FieldReadError(std::string(name) + ": " + error.what());
    }
}

// Chooses one branch at compile time from T and calls itself for the contents of optionals,
// vectors and pairs. bool is tested before the integers because std::is_integral_v is true for it
// as well. A mismatch throws FieldReadError, which Load turns into a problem of the row.
template <class T>
void Read(const json& value, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_null()) {
            out.clear();  // a null text is an empty one
        } else if (value.is_string()) {
            out = value.get_ref<const std::string&>();
        } else {
            Expected("a string", value);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) Expected("true or false", value);
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // Accepts signed and unsigned JSON integers but not 3.0, which the parser stores as a
        // float.
        if (!value.is_number_integer()) Expected("a whole number", value);
        constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        constexpr auto min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
        bool fits;
        // The parser stores non-negative numbers as unsigned and negative ones as signed, and each
        // is compared in its own type to avoid wrapping. For a 32-bit signed field 3000000000
        // exceeds 2147483647 and is refused; for an unsigned field -1 is below the minimum of 0.
        if (value.is_number_unsigned()) {
            fits = value.get<std::uint64_t>() <= max;
        } else {
            const auto number = value.get<std::int64_t>();
            fits = number >= min && (number < 0 || static_cast<std::uint64_t>(number) <= max);
        }
        if (!fits) throw FieldReadError("the number " + value.dump() + " is out of range");
        out = value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                         : static_cast<T>(value.get<std::int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers are welcome here too, so 5 reads as 5.0.
        if (!value.is_number()) Expected("a number", value);
        const double number = value.get<double>();
        // The range is checked before narrowing: 1e39 is a valid double but too large for a float
        // field.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<T>::max())
            throw FieldReadError("the number " + value.dump() + " is out of range");
        out = static_cast<T>(number);
    } else if constexpr (IsOptional<T>::value) {
        // An explicit null empties the optional; a member absent from a row never reaches its
        // reader.
        if (value.is_null()) {
            out.reset();
        } else {
            typename T::value_type inner{};
            Read(value, inner);
            out = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) Expected("an array", value);
        // Filled aside, so a bad item leaves out unchanged.
        T list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Reading into a local item also works for std::vector<bool>, whose elements cannot
            // bind to a bool reference.
            typename T::value_type item{};
            try {
                Read(value[i], item);
            } catch (const FieldReadError& error) {
                // Adds the position to the message; nested lists add up to a path such as "[2]:
                // [0]: expected a string, found null" for types that refuse null.
                throw FieldReadError("[" + std::to_string(i) + "]: " + error.what());
            }
            list.push_back(std::move(item));
        }
        out = std::move(list);
    } else if constexpr (IsPair<T>::value) {
        // Members other than Key and Value are ignored here, unlike unknown members of a row.
        if (!value.is_object()) Expected("an object with Key and Value", value);
        ReadMember(value, "Key", out.Key);
        ReadMember(value, "Value", out.Value);
    } else {
        // Library errors become FieldReadError, the type Load catches for each member, so they are
        // reported with the row and member.
        try {
            value.get_to(out);
        } catch (const nlohmann::json::exception& error) {
            throw FieldReadError(error.what());
        }
    }
}

}  // namespace field_reading

// Collects a class's readers while DescribeFields runs; Take then hands them to the registry.
template <class T>
class EntityFields {
public:
    template <class M>
    EntityFields& Field(std::string name, M T::*member) {
        // The cast is unchecked, so the entity must be a T or derived from it. Load ensures this
        // by using the fields of the same EntityType whose Create made the entity.
        _fields.push_back({std::move(name), [member](EntityWithId& entity, const nlohmann::json& value) {
                               field_reading::Read(value, static_cast<T&>(entity).*member);
                           }});
        return *this;
    }
    // Moves the table out, so it is called once, after the last Field.
    std::vector<EntityField> Take() { return std::move(_fields); }

private:
    std::vector<EntityField> _fields;
};

}  // namespace precinct::framework
