// What a view model offers to bindings: a table of properties (name to a typed getter and an optional
// setter over Value) and methods (name to a call with Value arguments), kept by type in BindingTypes.
//
//   class RoomViewModel : public Bindable {
//   public:
//       static void DescribeBindings(BindingTypeBuilder<RoomViewModel>& b) {
//           b.Property("Title", &RoomViewModel::Title)
//            .Property("Level", &RoomViewModel::Level, &RoomViewModel::SetLevel)
//            .Method("Upgrade", &RoomViewModel::Upgrade);
//       }
//       ...
//   };
//   types.Register<RoomViewModel>("RoomViewModel");
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/binding/Bindable.h"
#include "platform/binding/Value.h"
#include "platform/scene/ComponentRegistry.h"

namespace precinct::platform {

struct BoundProperty {
    std::string Name;
    ValueKind Kind = ValueKind::Null;
    std::function<Value(IBindable&)> Get;
    std::function<void(IBindable&, const Value&)> Set;  // empty: read-only
    bool Writable() const { return static_cast<bool>(Set); }
};

struct BoundMethod {
    std::string Name;
    std::size_t Arity = 0;
    std::function<Value(IBindable&, const std::vector<Value>&)> Invoke;
};

class BindingType {
public:
    explicit BindingType(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    const std::vector<BoundProperty>& Properties() const { return _properties; }
    const std::vector<BoundMethod>& Methods() const { return _methods; }
    const BoundProperty* FindProperty(std::string_view name) const;
    const BoundMethod* FindMethod(std::string_view name) const;
    // The names, for checking templates at load.
    DataContextType Describe() const;

private:
    template <class T>
    friend class BindingTypeBuilder;
    std::string _name;
    std::vector<BoundProperty> _properties;
    std::vector<BoundMethod> _methods;
};

namespace binding_detail {

template <class F>
struct CallTraits : CallTraits<decltype(&F::operator())> {};
// A lambda or function object taking (T&, args...).
template <class L, class R, class Self, class... A>
struct CallTraits<R (L::*)(Self, A...) const> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class L, class R, class Self, class... A>
struct CallTraits<R (L::*)(Self, A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};

template <class T, class R, class ArgsTuple, class F, std::size_t... I>
Value Call(F& f, T& self, const std::vector<Value>& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        std::invoke(f, self, FromValue<std::tuple_element_t<I, ArgsTuple>>(args[I])...);
        return {};
    } else {
        return ToValue(std::invoke(f, self, FromValue<std::tuple_element_t<I, ArgsTuple>>(args[I])...));
    }
}

}  // namespace binding_detail

template <class T>
class BindingTypeBuilder {
public:
    explicit BindingTypeBuilder(BindingType& type) : _type(type) {}

    // A read-only property: getter is a const member function, a data member or a callable on const T&.
    template <class Getter>
    BindingTypeBuilder& Property(std::string name, Getter get) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        BoundProperty p;
        p.Name = std::move(name);
        p.Kind = ValueTraits<V>::Kind;
        p.Get = [get](IBindable& b) { return ToValue(std::invoke(get, static_cast<const T&>(Self(b)))); };
        return Add(std::move(p));
    }

    // A read-write property; the setter takes what the getter returns.
    template <class Getter, class Setter>
    BindingTypeBuilder& Property(std::string name, Getter get, Setter set) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        Property(std::move(name), get);
        _type._properties.back().Set = [set](IBindable& b, const Value& v) {
            std::invoke(set, Self(b), FromValue<V>(v));
        };
        return *this;
    }

    template <class R, class... A>
    BindingTypeBuilder& Method(std::string name, R (T::*method)(A...)) {
        return AddMethod<R, std::tuple<std::decay_t<A>...>>(std::move(name), method);
    }
    template <class R, class... A>
    BindingTypeBuilder& Method(std::string name, R (T::*method)(A...) const) {
        return AddMethod<R, std::tuple<std::decay_t<A>...>>(std::move(name), method);
    }
    // A callable taking (T&, args...).
    template <class F>
    BindingTypeBuilder& Method(std::string name, F call) {
        using Traits = binding_detail::CallTraits<F>;
        return AddMethod<typename Traits::Result, typename Traits::Args>(std::move(name), call);
    }

private:
    static T& Self(IBindable& b) {
        auto* self = dynamic_cast<T*>(&b);
        if (!self) throw BindingError("the view model is not of the bound type");
        return *self;
    }

    template <class R, class ArgsTuple, class F>
    BindingTypeBuilder& AddMethod(std::string name, F call) {
        constexpr std::size_t arity = std::tuple_size_v<ArgsTuple>;
        BoundMethod m;
        m.Name = name;
        m.Arity = arity;
        m.Invoke = [call, name, typeName = _type.Name()](IBindable& b, const std::vector<Value>& args) mutable {
            if (args.size() != arity)
                throw BindingError(typeName + "." + name + " takes " + std::to_string(arity) + " argument(s), got " +
                                   std::to_string(args.size()));
            return binding_detail::Call<T, R, ArgsTuple>(call, Self(b), args, std::make_index_sequence<arity>());
        };
        if (_type.FindMethod(m.Name)) throw BindingError(_type.Name() + " already has a method '" + m.Name + "'");
        _type._methods.push_back(std::move(m));
        return *this;
    }

    BindingTypeBuilder& Add(BoundProperty p) {
        if (_type.FindProperty(p.Name)) throw BindingError(_type.Name() + " already has a property '" + p.Name + "'");
        _type._properties.push_back(std::move(p));
        return *this;
    }

    BindingType& _type;
};

// The binding tables of the view-model classes, by class and by name.
class BindingTypes {
public:
    // Describes T with T::DescribeBindings(builder).
    template <class T>
    const BindingType& Register(std::string name) {
        return Register<T>(std::move(name), [](BindingTypeBuilder<T>& b) { T::DescribeBindings(b); });
    }

    template <class T, class Describe>
    const BindingType& Register(std::string name, Describe describe) {
        static_assert(std::is_base_of_v<IBindable, T>, "a view model implements IBindable");
        if (_byName.contains(name)) throw BindingError("the view model '" + name + "' is already registered");
        auto type = std::make_unique<BindingType>(name);
        BindingTypeBuilder<T> builder(*type);
        describe(builder);
        const BindingType& ref = *type;
        _byType[typeid(T)] = type.get();
        _byName.emplace(std::move(name), std::move(type));
        return ref;
    }

    // The table of a view model's own class (null when the class is not registered).
    const BindingType* Find(const IBindable& model) const;
    const BindingType& Require(const IBindable& model) const;
    const BindingType* FindByName(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<BindingType>, std::less<>> _byName;
    std::map<std::type_index, const BindingType*> _byType;
};

}  // namespace precinct::platform
