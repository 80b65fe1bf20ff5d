// What the cheat menu passes around: the kinds of cheats, the one value type that arguments and
// results travel as, the parameter and result types a cheat method may have, and the conversions
// between them. Only builds with the cheat menu include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace precinct::framework {

// How the panel shows a cheat, and so which signature its method must have (CheckCheatKind).
enum class CheatMethodTypes {
    None = 0,         // any signature; no control, only a dependency
    Operation = 1,    // any scalar parameters; an input each and an apply button
    DataGetter = 2,   // no parameters, a scalar result: shown as text, or the state of a toggle or slider
    ImageGetter = 3,  // no parameters, a resource path
    Listener = 4,     // (refresh callback, subscribe): the class calls the callbacks after its state changed
    Toggle = 5,       // no parameters; its state comes from its first DataGetter dependency
    Range = 6,        // one floating-point parameter; a slider positioned by its first DataGetter dependency
    Enumerator = 7,   // no parameters, a list: its dependencies are templates copied once per value
    Message = 8,      // no parameters, a CheatMessageData
};
std::string_view CheatKindName(CheatMethodTypes kind);

enum class CheatMessageTypes { None = 0, Info = 1, Warning = 2, Error = 3 };

struct CheatMessageData {
    CheatMessageTypes MessageType = CheatMessageTypes::None;
    std::string Message;
    bool operator==(const CheatMessageData&) const = default;
};

// Handed to a Listener: invoke it after the state that dependent controls show changed. Copies are
// equal to each other, so a class can remove the callback it was given (CheatRefreshList).
class CheatRefresh {
public:
    CheatRefresh() = default;
    explicit CheatRefresh(std::function<void()> fn) : _fn(std::make_shared<std::function<void()>>(std::move(fn))) {}
    void operator()() const {
        if (_fn && *_fn) (*_fn)();
    }
    bool operator==(const CheatRefresh& other) const { return _fn == other._fn; }

private:
    std::shared_ptr<std::function<void()>> _fn;
};

// The callbacks a cheat class was given by its Listener, and their invocation after a change.
class CheatRefreshList {
public:
    void Subscribe(const CheatRefresh& callback, bool subscribe) {
        std::erase(_callbacks, callback);
        if (subscribe) _callbacks.push_back(callback);
    }
    void Invoke() const {
        const auto snapshot = _callbacks;  // a callback may unsubscribe
        for (const auto& callback : snapshot) callback();
    }
    std::size_t Count() const { return _callbacks.size(); }

private:
    std::vector<CheatRefresh> _callbacks;
};

// One value of an enumerator's list, a parameter's default, a getter's result.
using CheatScalar = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// Arguments and results of every cheat: a scalar, a message, an enumerator's list or a refresh callback.
using CheatValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, CheatMessageData,
                                std::vector<CheatScalar>, CheatRefresh>;

// The C++ types a cheat method's parameters and result are reduced to.
enum class CheatType { Void, Task, Bool, Integer, Float, Char, Text, Message, List, Refresh };
std::string_view CheatTypeName(CheatType type);
bool IsScalarCheatType(CheatType type);

struct CheatSignature {
    std::vector<CheatType> Parameters;
    CheatType Result = CheatType::Void;
};

// Why a method's signature does not fit its kind, or none when it fits.
std::optional<std::string> CheckCheatKind(CheatMethodTypes kind, const CheatSignature& signature);

// An argument turned into the type of its parameter: text to numbers (whole text, locale-free), one
// number type to another, anything to text; an empty value becomes the type's default (0, false, "").
// Throws platform::ArgumentError when the value does not convert (letters for a number, a fraction for
// an integer).
CheatValue ConvertCheatValue(const CheatValue& value, CheatType to);

CheatValue ToCheatValue(const CheatScalar& scalar);
// The value as a person reads it: true/false, 12, 0.5, the text itself; empty for none.
std::string CheatValueText(const CheatValue& value);

}  // namespace precinct::framework
