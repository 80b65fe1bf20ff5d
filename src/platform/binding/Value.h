// The value variant of the binding layer (null, bool, whole number, number, text, list, object) and
// the conversions between it, C++ types and JSON.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

#include "platform/scene/JsonFwd.h"

namespace precinct::platform {

class IObservableList;
class IBindable;

// A failure of a binding: a missing property or method, a value of the wrong kind, a gone view model.
class BindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ValueKind { Null, Bool, Int, Double, String, List, Object };
std::string_view ValueKindName(ValueKind kind);

// An observable list by reference; it knows when the list is gone. Compares by identity.
class ListHandle {
public:
    ListHandle() = default;
    ListHandle(IObservableList& list, std::weak_ptr<const void> life) : _list(&list), _life(std::move(life)) {}
    IObservableList* Get() const { return _life.expired() ? nullptr : _list; }
    bool operator==(const ListHandle& other) const { return _list == other._list; }

private:
    IObservableList* _list = nullptr;
    std::weak_ptr<const void> _life;
};

// Any object by reference: shared (kept alive by the handle), referenced (with a token that tells when
// it is gone) or unowned (known to outlive every binding, such as configuration entities). Compares by
// identity. Get<T> answers for the type it was made with.
class ObjectHandle {
public:
    ObjectHandle() = default;

    template <class T>
    static ObjectHandle Of(std::shared_ptr<T> object) {
        ObjectHandle h = Make(object.get());
        h._strong = std::move(object);
        return h;
    }
    template <class T>
    static ObjectHandle Ref(T& object, std::weak_ptr<const void> life) {
        ObjectHandle h = Make(&object);
        h._weak = std::move(life);
        h._weakOnly = true;
        return h;
    }
    template <class T>
    static ObjectHandle Unowned(T& object) {
        return Make(&object);
    }

    bool IsNull() const { return _object == nullptr; }
    bool Alive() const { return _object && (!_weakOnly || !_weak.expired()); }
    // The object when it was made as a T (const T for a const object) and is still alive.
    template <class T>
    T* Get() const {
        if (!Alive() || _type != std::type_index(typeid(std::remove_cv_t<T>))) return nullptr;
        if (_const && !std::is_const_v<T>) return nullptr;
        return static_cast<T*>(const_cast<void*>(_object));
    }
    // The view model, when the object is one and still alive.
    IBindable* Bindable() const { return Alive() ? _bindable : nullptr; }
    // Keeps a shared object alive (empty for the other kinds).
    std::shared_ptr<const void> Keep() const { return _strong; }
    std::weak_ptr<const void> Life() const { return _weakOnly ? _weak : std::weak_ptr<const void>(); }
    const std::type_index& Type() const { return _type; }
    bool operator==(const ObjectHandle& other) const { return _object == other._object; }

private:
    template <class T>
    static ObjectHandle Make(T* object) {
        ObjectHandle h;
        if (!object) return h;
        using Plain = std::remove_cv_t<T>;
        h._object = object;
        h._type = typeid(Plain);
        h._const = std::is_const_v<T>;
        if constexpr (std::is_base_of_v<IBindable, Plain> && !std::is_const_v<T>) h._bindable = object;
        return h;
    }

    const void* _object = nullptr;
    std::type_index _type = typeid(void);
    bool _const = false;
    IBindable* _bindable = nullptr;
    std::shared_ptr<const void> _strong;
    std::weak_ptr<const void> _weak;
    bool _weakOnly = false;
};

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}     // NOLINT
    Value(bool v) : _data(v) {}  // NOLINT
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Value(T v)
        : _data(static_cast<std::int64_t>(v)) {}  // NOLINT
    template <std::floating_point T>
    Value(T v) : _data(static_cast<double>(v)) {}         // NOLINT
    Value(std::string v) : _data(std::move(v)) {}         // NOLINT
    Value(std::string_view v) : _data(std::string(v)) {}  // NOLINT
    Value(const char* v) : _data(std::string(v)) {}       // NOLINT
    Value(ListHandle v) : _data(std::move(v)) {}          // NOLINT
    Value(ObjectHandle v) : _data(std::move(v)) {}        // NOLINT

    ValueKind Kind() const { return static_cast<ValueKind>(_data.index()); }
    bool IsNull() const { return Kind() == ValueKind::Null; }

    // Checked reads: a value of another kind throws BindingError naming both kinds. AsDouble accepts
    // whole numbers too.
    bool AsBool() const;
    std::int64_t AsInt() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const ListHandle& AsList() const;
    const ObjectHandle& AsObject() const;

    // Same kind and value; two NaN numbers are equal; lists and objects by identity.
    bool operator==(const Value& other) const;
    // A short text for logs: 12, 1.5, "text", true, null, a list, an object.
    std::string Describe() const;

private:
    [[noreturn]] void WrongKind(ValueKind wanted) const;
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ListHandle, ObjectHandle> _data;
};

// Null, bools, numbers and texts; lists and objects have no JSON form (BindingError).
Json ToJson(const Value& value);
// Null, bools, numbers and texts; arrays and objects throw BindingError.
Value FromJson(const Json& json);

// ---- C++ types <-> values -------------------------------------------------------------------------------

template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static constexpr ValueKind Kind = ValueKind::Bool;
    static Value To(bool v) { return v; }
    static bool From(const Value& v) { return v.AsBool(); }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr ValueKind Kind = ValueKind::Int;
    static Value To(T v) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t))
            if (v > static_cast<T>(std::numeric_limits<std::int64_t>::max()))
                throw BindingError("the number " + std::to_string(v) + " does not fit a binding value");
        return v;
    }
    static T From(const Value& v) {
        std::int64_t i = v.AsInt();
        if (!std::in_range<T>(i)) throw BindingError("the number " + std::to_string(i) + " is out of range");
        return static_cast<T>(i);
    }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr ValueKind Kind = ValueKind::Double;
    static Value To(T v) { return v; }
    static T From(const Value& v) { return static_cast<T>(v.AsDouble()); }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr ValueKind Kind = ValueKind::Int;
    static Value To(T v) { return static_cast<std::int64_t>(v); }
    static T From(const Value& v) { return static_cast<T>(v.AsInt()); }
};

template <>
struct ValueTraits<std::string> {
    static constexpr ValueKind Kind = ValueKind::String;
    static Value To(const std::string& v) { return v; }
    static std::string From(const Value& v) { return v.AsString(); }
};

template <>
struct ValueTraits<ListHandle> {
    static constexpr ValueKind Kind = ValueKind::List;
    static Value To(const ListHandle& v) { return v; }
    static ListHandle From(const Value& v) { return v.IsNull() ? ListHandle() : v.AsList(); }
};

template <>
struct ValueTraits<ObjectHandle> {
    static constexpr ValueKind Kind = ValueKind::Object;
    static Value To(const ObjectHandle& v) { return v.IsNull() ? Value() : Value(v); }
    static ObjectHandle From(const Value& v) { return v.IsNull() ? ObjectHandle() : v.AsObject(); }
};

// A shared object (a child view model, a configuration record): null when empty.
template <class T>
struct ValueTraits<std::shared_ptr<T>> {
    static constexpr ValueKind Kind = ValueKind::Object;
    static Value To(const std::shared_ptr<T>& v) { return v ? Value(ObjectHandle::Of(v)) : Value(); }
    static std::shared_ptr<T> From(const Value& v) {
        if (v.IsNull()) return nullptr;
        const auto& handle = v.AsObject();
        auto* object = handle.Get<T>();
        if (!object) throw BindingError("the object is not a " + std::string(typeid(T).name()));
        // Share ownership with the handle when it owns the object; otherwise refer to it.
        if (auto keep = handle.Keep()) return std::shared_ptr<T>(keep, object);
        return std::shared_ptr<T>(std::shared_ptr<T>(), object);
    }
};

// Absent is null.
template <class T>
struct ValueTraits<std::optional<T>> {
    static constexpr ValueKind Kind = ValueTraits<T>::Kind;
    static Value To(const std::optional<T>& v) { return v ? ValueTraits<T>::To(*v) : Value(); }
    static std::optional<T> From(const Value& v) {
        if (v.IsNull()) return std::nullopt;
        return ValueTraits<T>::From(v);
    }
};

template <class T>
Value ToValue(const T& v) {
    return ValueTraits<std::decay_t<T>>::To(v);
}

template <class T>
T FromValue(const Value& v) {
    return ValueTraits<std::decay_t<T>>::From(v);
}

}  // namespace precinct::platform
