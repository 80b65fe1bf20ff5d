// How a class offers cheats: an explicit descriptor array of its methods, each with its id, label and
// markers (group, order, kind, dependencies, ...). The member pointer gives the method's signature and
// the default kind; the registry checks the two against each other when the class registers.
//
//   CheatClass<EconomicsCheats> EconomicsCheats::DescribeCheats() {
//       using C = EconomicsCheats;
//       return {.Name = "Economics",
//               .Methods = {{&C::AddSoft, "add_soft", "Add 100.000 SOFT", {.Group = {"Wallet", "Wallet"}}}}};
//   }
//
// Default kinds: a list result is an Enumerator, a CheatMessageData result a Message, the parameters
// (CheatRefresh, bool) a Listener, no parameters with a scalar result a DataGetter, anything else an
// Operation. Toggle, Range, ImageGetter and None are given with Kind.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/cheats/CheatValue.h"
#include "platform/log/Errors.h"
#include "platform/tasks/Task.h"

namespace precinct::framework {

enum class CheatColorSchemes {
    None = 0,
    Custom = 1,
    RedAndWhite = 2,
    BlueAndWhite = 3,
    GreenAndWhite = 4,
    OrangeAndBlack = 5
};

// A colour scheme of a class's button and page or of a cheat's control: a fixed one, or two HTML colours.
struct CheatColorScheme {
    CheatColorScheme(CheatColorSchemes scheme) : Scheme(scheme) {}  // NOLINT: a scheme reads as a marker
    CheatColorScheme(std::string primary, std::string secondary)
        : Scheme(CheatColorSchemes::Custom), Primary(std::move(primary)), Secondary(std::move(secondary)) {}
    CheatColorSchemes Scheme;
    std::string Primary;  // Custom only: "#rrggbb", "#rrggbbaa" or a colour name
    std::string Secondary;
};

// The section of a class page a cheat belongs to; every shown cheat needs one. Cheats with equal ids
// form one group, named after its first declared member.
struct CheatGroupMarker {
    CheatGroupMarker() = default;
    CheatGroupMarker(std::string name) : Given(true), Name(std::move(name)) {}  // NOLINT: the id stays empty
    CheatGroupMarker(std::string id, std::string name) : Given(true), Id(std::move(id)), Name(std::move(name)) {}
    CheatGroupMarker(const char* name) : CheatGroupMarker(std::string(name)) {}  // NOLINT
    bool Given = false;
    std::string Id;
    std::string Name;
};

struct CheatParameterSpec {
    std::string Name{};
    CheatScalar Default{};  // none: the input starts empty
};

struct CheatMarkers {
    std::optional<CheatMethodTypes> Kind{};  // none: the default kind of the signature
    CheatGroupMarker Group{};
    int Order = -1;  // within the group, ascending
    bool Hidden = false;
    // Ids of cheats of the same group this one needs: its getter, its listeners, an enumerator's templates.
    std::vector<std::string> DependsOn{};
    // A template of an enumerator: its first parameter receives the enumerator's value.
    bool Linked = false;
    std::optional<CheatColorScheme> Colors{};
    // One per parameter of an Operation or Range, in order.
    std::vector<CheatParameterSpec> Parameters{};
};

// What a cheat gave back. A cheat that returns a task leaves it here; whoever executed the cheat runs it.
struct CheatResult {
    CheatValue Value;
    std::optional<platform::Task<>> Pending;
};

// One cheat method bound to its class's instance. Call takes exactly one argument per parameter,
// already converted to the parameter types (ConvertCheatValue).
struct CheatMethodInfo {
    std::string Id;
    std::string Name;
    CheatMarkers Markers;
    CheatSignature Signature;
    std::function<CheatResult(std::vector<CheatValue>&)> Call;
};

struct CheatClassInfo {
    std::string Name;
    std::string TypeName;
    int Order = -1;
    bool Hidden = false;
    std::optional<CheatColorScheme> Colors;
    std::shared_ptr<void> Instance;
    std::vector<CheatMethodInfo> Methods;
};

namespace cheat_detail {

template <class>
inline constexpr bool IsVector = false;
template <class E, class A>
inline constexpr bool IsVector<std::vector<E, A>> = true;

template <class P>
constexpr CheatType TypeOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_void_v<D>)
        return CheatType::Void;
    else if constexpr (std::is_same_v<D, platform::Task<>>)
        return CheatType::Task;
    else if constexpr (std::is_same_v<D, bool>)
        return CheatType::Bool;
    else if constexpr (std::is_same_v<D, char>)
        return CheatType::Char;
    else if constexpr (std::is_integral_v<D>)
        return CheatType::Integer;
    else if constexpr (std::is_floating_point_v<D>)
        return CheatType::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return CheatType::Text;
    else if constexpr (std::is_same_v<D, CheatMessageData>)
        return CheatType::Message;
    else if constexpr (std::is_same_v<D, CheatRefresh>)
        return CheatType::Refresh;
    else if constexpr (IsVector<D>)
        return CheatType::List;
    else
        static_assert(sizeof(D) == 0, "a cheat method takes and returns only cheat value types");
}

inline CheatScalar ToScalar(bool v) { return v; }
inline CheatScalar ToScalar(const std::string& v) { return v; }
inline CheatScalar ToScalar(char v) { return std::string(1, v); }
template <class N>
requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool> && !std::is_same_v<N, char>) CheatScalar ToScalar(N v) {
    if constexpr (std::is_floating_point_v<N>)
        return static_cast<double>(v);
    else
        return static_cast<std::int64_t>(v);
}

template <class P>
std::remove_cvref_t<P> FromValue(CheatValue& value) {
    using D = std::remove_cvref_t<P>;
    constexpr CheatType type = TypeOf<D>();
    if constexpr (type == CheatType::Bool)
        return std::get<bool>(value);
    else if constexpr (type == CheatType::Char)
        return std::get<std::string>(value).at(0);
    else if constexpr (type == CheatType::Integer) {
        const std::int64_t n = std::get<std::int64_t>(value);
        if (!std::in_range<D>(n)) throw platform::ArgumentError("The number " + std::to_string(n) + " is out of range");
        return static_cast<D>(n);
    } else if constexpr (type == CheatType::Float)
        return static_cast<D>(std::get<double>(value));
    else if constexpr (type == CheatType::Text)
        return std::move(std::get<std::string>(value));
    else if constexpr (type == CheatType::Refresh)
        return std::get<CheatRefresh>(value);
    else
        static_assert(sizeof(D) == 0, "not a cheat parameter type");
}

template <class R>
CheatResult ToResult(R&& result) {
    using D = std::remove_cvref_t<R>;
    constexpr CheatType type = TypeOf<D>();
    if constexpr (type == CheatType::Task)
        return {{}, std::forward<R>(result)};
    else if constexpr (type == CheatType::Message)
        return {CheatValue(std::forward<R>(result)), {}};
    else if constexpr (type == CheatType::List) {
        std::vector<CheatScalar> list;
        for (const auto& item : result) list.push_back(ToScalar(item));
        return {CheatValue(std::move(list)), {}};
    } else
        return {ToCheatValue(ToScalar(result)), {}};
}

template <class T, class M, class R, class... Args, std::size_t... I>
CheatResult Invoke(T& self, M method, std::vector<CheatValue>& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (self.*method)(FromValue<Args>(args[I])...);
        return {};
    } else {
        return ToResult((self.*method)(FromValue<Args>(args[I])...));
    }
}

}  // namespace cheat_detail

// One line of a class's descriptor array.
template <class T>
class CheatEntry {
public:
    template <class B, class R, class... Args>
    requires std::is_base_of_v<B, T> CheatEntry(R (B::*method)(Args...), std::string id, std::string name,
                                                CheatMarkers markers = {})
        : _id(std::move(id)),
          _name(std::move(name)),
          _markers(std::move(markers)),
          _signature(SignatureOf<R, Args...>()) {
        _call = [method](T& self, std::vector<CheatValue>& args) {
            return cheat_detail::Invoke<T, decltype(method), R, Args...>(self, method, args,
                                                                         std::index_sequence_for<Args...>{});
        };
    }
    template <class B, class R, class... Args>
    requires std::is_base_of_v<B, T> CheatEntry(R (B::*method)(Args...) const, std::string id, std::string name,
                                                CheatMarkers markers = {})
        : _id(std::move(id)),
          _name(std::move(name)),
          _markers(std::move(markers)),
          _signature(SignatureOf<R, Args...>()) {
        _call = [method](T& self, std::vector<CheatValue>& args) {
            return cheat_detail::Invoke<const T, decltype(method), R, Args...>(self, method, args,
                                                                               std::index_sequence_for<Args...>{});
        };
    }

    // The method bound to the class's instance.
    CheatMethodInfo Bind(const std::shared_ptr<T>& instance) const {
        return {_id, _name, _markers, _signature,
                [call = _call, instance](std::vector<CheatValue>& args) { return call(*instance, args); }};
    }

private:
    template <class R, class... Args>
    static CheatSignature SignatureOf() {
        return {{cheat_detail::TypeOf<Args>()...}, cheat_detail::TypeOf<R>()};
    }

    std::string _id;
    std::string _name;
    CheatMarkers _markers;
    CheatSignature _signature;
    std::function<CheatResult(T&, std::vector<CheatValue>&)> _call;
};

// A class's descriptor: its button text, its markers and its cheats in declaration order.
template <class T>
struct CheatClass {
    std::string Name{};
    int Order = -1;  // on the main page, ascending
    bool Hidden = false;
    std::optional<CheatColorScheme> Colors{};
    std::vector<CheatEntry<T>> Methods{};

    CheatClassInfo Bind(std::shared_ptr<T> instance, std::string typeName) const {
        CheatClassInfo info{Name, std::move(typeName), Order, Hidden, Colors, instance, {}};
        for (const auto& method : Methods) info.Methods.push_back(method.Bind(instance));
        return info;
    }
};

}  // namespace precinct::framework
