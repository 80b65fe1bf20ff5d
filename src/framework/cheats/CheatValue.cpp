/*
 * Converts cheat arguments and results between the alternatives a CheatValue can hold, and checks
 * a method's signature against its kind. ConvertCheatValue looks at the requested type first, then
 * at what the value holds; text goes through ParseBool or ParseNumber, and a pair with no
 * conversion ends in Refuse, which throws. CheatValueText is the way back to text, used for Text
 * targets and inside Refuse's message. The functions share no state, so they can be called in any
 * order.
 */
#include "framework/cheats/CheatValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/log/Errors.h"

namespace precinct::framework {

namespace {

// Merges several lambdas into one overload set for std::visit. An exact match beats a conversion,
// so a bool reaches the bool lambda and prints as "true" rather than as a number.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// Without a format, std::to_chars writes the shortest text that reads back as the same double,
// whatever the locale: 0.5 gives "0.5" and 2.0 gives "2". Such text fits well within the buffer.
std::string NumberText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

// Being [[noreturn]], it can close a case in ConvertCheatValue without a break or a return.
// Converting the text abc to Integer reads: Cannot convert "abc" to integer.
[[noreturn]] void Refuse(const CheatValue& value, CheatType to) {
    throw platform::ArgumentError("Cannot convert \"" + CheatValueText(value) + "\" to " +
                                  std::string(CheatTypeName(to)));
}

// Whole text, locale-free; a leading '+' is allowed as people type it.
template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    // std::from_chars rejects a leading '+', so one is cut off here: "+5" is read as 5. A lone "+"
    // becomes empty and is refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    N value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character that does not fit and still reports success, so
    // the end must be compared too: "12abc" stops after 12 and gives nullopt. For an integer,
    // "1.5" stops at the dot. A number outside the range of N comes back as an error code.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Accepts the two words in any ASCII case, such as "TRUE"; other text, "1" and "yes" included,
// gives nullopt.
std::optional<bool> ParseBool(std::string_view text) {
    auto lower = std::string(text);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace

std::string_view CheatKindName(CheatMethodTypes kind) {
    switch (kind) {
        case CheatMethodTypes::None:
            return "None";
        case CheatMethodTypes::Operation:
            return "Operation";
        case CheatMethodTypes::DataGetter:
            return "DataGetter";
        case CheatMethodTypes::ImageGetter:
            return "ImageGetter";
        case CheatMethodTypes::Listener:
            return "Listener";
        case CheatMethodTypes::Toggle:
            return "Toggle";
        case CheatMethodTypes::Range:
            return "Range";
        case CheatMethodTypes::Enumerator:
            return "Enumerator";
        case CheatMethodTypes::Message:
            return "Message";
    }
    // Reached only by a number cast to the enum that matches no enumerator. With no default label
    // above, compilers can warn when a new kind lacks its case.
    return "?";
}

std::string_view CheatTypeName(CheatType type) {
    switch (type) {
        case CheatType::Void:
            return "void";
        case CheatType::Task:
            return "task";
        case CheatType::Bool:
            return "bool";
        case CheatType::Integer:
            return "integer";
        case CheatType::Float:
            return "float";
        case CheatType::Char:
            return "char";
        case CheatType::Text:
            return "text";
        case CheatType::Message:
            return "message";
        case CheatType::List:
            return "list";
        case CheatType::Refresh:
            return "refresh callback";
    }
    return "?";
}

// CheckCheatKind relies on this for an Operation's parameters and a DataGetter's result, so a type
// added here becomes allowed in both.
bool IsScalarCheatType(CheatType type) {
    return type == CheatType::Bool || type == CheatType::Integer || type == CheatType::Float ||
           type == CheatType::Char || type == CheatType::Text;
}

// The text returned names the rule but not the cheat, which the caller has to add. The result type
// is checked only for DataGetter, ImageGetter, Enumerator and Message; the other kinds may return
// anything.
std::optional<std::string> CheckCheatKind(CheatMethodTypes kind, const CheatSignature& s) {
    const auto& p = s.Parameters;
    const bool noParameters = p.empty();
    switch (kind) {
        case CheatMethodTypes::None:
            return std::nullopt;
        case CheatMethodTypes::Operation:
            for (CheatType type : p)
                if (!IsScalarCheatType(type))
                    return "an Operation takes only bool, number, char or text parameters, not " +
                           std::string(CheatTypeName(type));
            return std::nullopt;
        case CheatMethodTypes::DataGetter:
            if (noParameters && IsScalarCheatType(s.Result)) return std::nullopt;
            return std::string("a DataGetter takes nothing and returns a bool, number or text");
        case CheatMethodTypes::ImageGetter:
            if (noParameters && s.Result == CheatType::Text) return std::nullopt;
            return std::string("an ImageGetter takes nothing and returns a resource path");
        case CheatMethodTypes::Listener:
            // The size is tested first, so p[0] and p[1] are read only when both exist.
            if (p.size() == 2 && p[0] == CheatType::Refresh && p[1] == CheatType::Bool) return std::nullopt;
            return std::string("a Listener takes (refresh callback, bool subscribe)");
        case CheatMethodTypes::Toggle:
            if (noParameters) return std::nullopt;
            return std::string("a Toggle takes no parameters");
        case CheatMethodTypes::Range:
            if (p.size() == 1 && p[0] == CheatType::Float) return std::nullopt;
            return std::string("a Range takes one floating-point parameter");
        case CheatMethodTypes::Enumerator:
            if (noParameters && s.Result == CheatType::List) return std::nullopt;
            return std::string("an Enumerator takes nothing and returns a list");
        case CheatMethodTypes::Message:
            if (noParameters && s.Result == CheatType::Message) return std::nullopt;
            return std::string("a Message takes nothing and returns a CheatMessageData");
    }
    return std::string("unknown kind");
}

// The visit passes the concrete type on, so the same alternative is held afterwards: an int64 3
// stays an integer and an empty scalar stays empty.
CheatValue ToCheatValue(const CheatScalar& scalar) {
    return std::visit([](const auto& v) -> CheatValue { return v; }, scalar);
}

std::string CheatValueText(const CheatValue& value) {
    return std::visit(
        Overloaded{[](std::monostate) { return std::string(); },
                   [](bool v) { return std::string(v ? "true" : "false"); },
                   [](std::int64_t v) { return std::to_string(v); }, [](double v) { return NumberText(v); },
                   [](const std::string& v) { return v; }, [](const CheatMessageData& v) { return v.Message; },
                   [](const std::vector<CheatScalar>& v) {
                       // Items are scalars and never lists, so the recursion ends one level down.
                       // A list of 1 and true gives "1, true".
                       std::string text;
                       for (const auto& item : v)
                           text += (text.empty() ? "" : ", ") + CheatValueText(ToCheatValue(item));
                       return text;
                   },
                   [](const CheatRefresh&) { return std::string("<callback>"); }},
        value);
}

// Only std::monostate counts as empty here. A string of length zero is text, and is refused for
// Bool, Integer, Float and Char.
CheatValue ConvertCheatValue(const CheatValue& value, CheatType to) {
    const bool empty = std::holds_alternative<std::monostate>(value);
    switch (to) {
        // Any nonzero integer is true, so 2 gives true, but a double is refused, even 1.0.
        case CheatType::Bool:
            if (empty) return false;
            if (auto* b = std::get_if<bool>(&value)) return *b;
            if (auto* n = std::get_if<std::int64_t>(&value)) return *n != 0;
            if (auto* t = std::get_if<std::string>(&value))
                if (auto parsed = ParseBool(*t)) return *parsed;
            Refuse(value, to);
        case CheatType::Integer:
            if (empty) return std::int64_t{0};
            if (auto* n = std::get_if<std::int64_t>(&value)) return *n;
            if (auto* b = std::get_if<bool>(&value)) return std::int64_t{*b ? 1 : 0};
            // The limit lies just below 2^63 (about 9.223e18), which keeps the cast defined. 3.0
            // gives 3, while 2.5 and NaN go on to Refuse.
            if (auto* d = std::get_if<double>(&value)) {
                // Only whole numbers that fit: a cheat never runs with a silently changed count.
                if (std::isfinite(*d) && std::trunc(*d) == *d && std::abs(*d) < 9.2e18)
                    return static_cast<std::int64_t>(*d);
            }
            if (auto* t = std::get_if<std::string>(&value))
                if (auto parsed = ParseNumber<std::int64_t>(*t)) return *parsed;
            Refuse(value, to);
        case CheatType::Float:
            if (empty) return 0.0;
            if (auto* d = std::get_if<double>(&value)) return *d;
            if (auto* n = std::get_if<std::int64_t>(&value)) return static_cast<double>(*n);
            // std::from_chars also reads "inf" and "nan", so typed text needs the isfinite test.
            if (auto* t = std::get_if<std::string>(&value))
                if (auto parsed = ParseNumber<double>(*t); parsed && std::isfinite(*parsed)) return *parsed;
            Refuse(value, to);
        // A char travels as a string of exactly one byte. The empty value therefore becomes one
        // NUL byte rather than a string of length zero, and the number 5 is refused rather than
        // read as '5'.
        case CheatType::Char:
            if (empty) return std::string(1, '\0');
            if (auto* t = std::get_if<std::string>(&value); t && t->size() == 1) return *t;
            Refuse(value, to);
        case CheatType::Text:
            // Tested first because CheatValueText would otherwise pass "<callback>" on as if it
            // were real text.
            if (std::holds_alternative<CheatRefresh>(value)) Refuse(value, to);
            return CheatValueText(value);
        case CheatType::Refresh:
            // The copy shares the original's function pointer and so compares equal to it, which
            // CheatRefreshList needs to find it again. An empty value gives a callback that does
            // nothing when invoked.
            if (auto* f = std::get_if<CheatRefresh>(&value)) return *f;
            if (empty) return CheatRefresh();
            Refuse(value, to);
        // These are no targets for an argument, so even a value that already holds a message or a
        // list is refused.
        case CheatType::Void:
        case CheatType::Task:
        case CheatType::Message:
        case CheatType::List:
            break;
    }
    Refuse(value, to);
}

}  // namespace precinct::framework
