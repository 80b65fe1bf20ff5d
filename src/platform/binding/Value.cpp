/*
 * Reads, compares, prints and converts a value held in a variant. The kind is the variant's index
 * cast to ValueKind, so the enum must keep the order of the variant's alternatives. A checked read
 * tests the kind first and leaves a mismatch to WrongKind, which throws, so the std::get after it
 * always finds its alternative. The JSON conversions are built on these reads and on the implicit
 * constructors.
 */
#include "platform/binding/Value.h"

#include <charconv>
#include <cmath>

#include "platform/scene/JsonCodec.h"

namespace precinct::platform {

std::string_view ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "whole number";
        case ValueKind::Double:
            return "number";
        case ValueKind::String:
            return "text";
        case ValueKind::List:
            return "list";
        case ValueKind::Object:
            return "object";
    }
    return "unknown";
}

// Reading 12 with AsString gives "expected a text, got a whole number (12)". Describe must not
// read a kind other than the current one, or the two functions would call each other without end.
void Value::WrongKind(ValueKind wanted) const {
    throw BindingError("expected a " + std::string(ValueKindName(wanted)) + ", got a " +
                       std::string(ValueKindName(Kind())) + " (" + Describe() + ")");
}

bool Value::AsBool() const {
    if (Kind() != ValueKind::Bool) WrongKind(ValueKind::Bool);
    return std::get<bool>(_data);
}

std::int64_t Value::AsInt() const {
    if (Kind() != ValueKind::Int) WrongKind(ValueKind::Int);
    return std::get<std::int64_t>(_data);
}

// Widening goes one way only: AsInt rejects a double, even 2.0. Whole numbers beyond 2^53 may be
// rounded here.
double Value::AsDouble() const {
    if (Kind() == ValueKind::Int) return static_cast<double>(std::get<std::int64_t>(_data));
    if (Kind() != ValueKind::Double) WrongKind(ValueKind::Double);
    return std::get<double>(_data);
}

const std::string& Value::AsString() const {
    if (Kind() != ValueKind::String) WrongKind(ValueKind::String);
    return std::get<std::string>(_data);
}

const ListHandle& Value::AsList() const {
    if (Kind() != ValueKind::List) WrongKind(ValueKind::List);
    return std::get<ListHandle>(_data);
}

const ObjectHandle& Value::AsObject() const {
    if (Kind() != ValueKind::Object) WrongKind(ValueKind::Object);
    return std::get<ObjectHandle>(_data);
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted for the comparison, so the whole number 1 and the number 1.0 differ.
    if (Kind() != other.Kind()) return false;
    if (Kind() == ValueKind::Double) {
        double a = std::get<double>(_data), b = std::get<double>(other._data);
        // By IEEE rules NaN differs from itself, so without the second test a NaN value would not
        // even equal its own copy.
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    return _data == other._data;
}

std::string Value::Describe() const {
    switch (Kind()) {
        case ValueKind::Null:
            return "null";
        case ValueKind::Bool:
            return AsBool() ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(AsInt());
        case ValueKind::Double: {
            // The shortest text that reads back as the same double takes at most 24 characters, so
            // 32 are enough. to_chars writes no terminator, hence the explicit end pointer. 2.0
            // prints as 2, like a whole number.
            char text[32];
            auto result = std::to_chars(text, text + sizeof text, std::get<double>(_data));
            return std::string(text, result.ptr);
        }
        case ValueKind::String:
            return "\"" + AsString() + "\"";
        case ValueKind::List:
            return "a list";
        case ValueKind::Object:
            return "an object";
    }
    return "?";
}

Json ToJson(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Null:
            return nullptr;
        case ValueKind::Bool:
            return value.AsBool();
        case ValueKind::Int:
            return value.AsInt();
        case ValueKind::Double:
            return value.AsDouble();
        case ValueKind::String:
            return value.AsString();
        default:
            throw BindingError("a " + std::string(ValueKindName(value.Kind())) + " has no JSON form");
    }
}

Value FromJson(const Json& json) {
    if (json.is_null()) return {};
    if (json.is_boolean()) return json.get<bool>();
    // Must come before is_number_integer, which accepts unsigned numbers too: 9223372036854775808
    // would pass there and turn negative. Here it throws, while 9223372036854775807 still fits.
    if (json.is_number_unsigned()) {
        auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw BindingError("the number " + std::to_string(v) + " does not fit a binding value");
        return static_cast<std::int64_t>(v);
    }
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number_float()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    throw BindingError("JSON arrays and objects are not binding values");
}

}  // namespace precinct::platform
