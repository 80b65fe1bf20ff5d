/*
 * Expands templates such as "{0,8:F2}" and formats numbers by standard codes or custom patterns.
 * FormatComposite parses each placeholder, asks the argument to format itself and pads the result.
 * Numbers are first turned into a Decimal, a string of digits with a point position, so that
 * rounding, scaling and grouping work on text and not on binary floating point. FormatDecimal then
 * picks the plain form, a standard format or a custom pattern. Malformed templates and unsupported
 * standard formats end in a FormatError.
 */
#include "framework/text/CompositeFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace precinct::framework {
namespace {

// The widest padding and precision a format may ask for; more is a mistake, not a layout.
constexpr int MaxWidth = 1000;
// Exclusive upper limit for an argument index, tested after each digit so that the running value
// cannot overflow.
constexpr std::size_t MaxIndex = 1'000'000;

// A decimal number as digits and the position of the decimal point: the value is
// 0.<Digits> x 10^Point, i.e. Digits has Point digits before the point (Point may be
// negative or beyond the digits). Zero has no digits.
struct Decimal {
    // May stay set when rounding leaves zero, so code that prints a sign after rounding also
    // checks IsZero.
    bool Negative = false;
    std::string Digits;
    int Point = 0;

    bool IsZero() const { return Digits.empty(); }
};

// Strips zeros at both ends so that equal values have one form and IsZero holds for zero alone.
// Removing a leading zero moves the point, removing a trailing one does not: "0120" with Point 4
// becomes "12" with Point 3, still 120.
void Normalise(Decimal& d) {
    const auto first = d.Digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.Digits.clear();
        d.Point = 0;
        return;
    }
    d.Digits.erase(0, first);
    d.Point -= static_cast<int>(first);
    d.Digits.erase(d.Digits.find_last_not_of('0') + 1);
}

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    Decimal d{negative, std::string(buffer, end), static_cast<int>(end - buffer)};
    Normalise(d);
    return d;
}

Decimal FromSigned(std::int64_t value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
    // fit in the signed type.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromUnsigned(magnitude, negative);
}

// The shortest digits that read back as the same value.
template <class F>
Decimal FromFloating(F value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.Negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    // Scientific text has one digit before the point, so 1234.5 arrives as "1.2345e+03" and
    // becomes Digits "12345" with Point 3 + 1 = 4.
    for (char c : text.substr(0, e))
        if (c != '.') d.Digits += c;
    int exponent = 0;
    auto exponentText = text.substr(e + 1);
    // std::from_chars rejects a leading plus sign, which std::to_chars does write for exponents.
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    d.Point = exponent + 1;
    Normalise(d);
    return d;
}

// Keeps `keep` digits, rounding half away from zero.
void RoundToDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.Digits.size())) return;
    // The first digit lies at least one place beyond the last kept one, so the value is under half
    // a unit and becomes zero: 0.004 to one decimal gives keep = -2 + 1 = -1.
    if (keep < 0) {
        d.Digits.clear();
        d.Point = 0;
        return;
    }
    const bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            auto& c = d.Digits[static_cast<std::size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        // The carry ran through every kept digit, so a new leading 1 is needed. For 9.96 to one
        // decimal, "99" turns into "00", then "100" with Point 2, which is 10. With keep at 0 the
        // loop does not run and 0.6 becomes 1 the same way.
        if (i < 0) {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Point;
        }
    }
    Normalise(d);
}

// Rounding sees the shortest decimal text, not the exact binary value: 2.675 has digits "2675" and
// Point 1, so two decimals keep 3 digits and give 2.68.
void RoundToDecimals(Decimal& d, int decimals) {
    if (d.IsZero()) return;
    RoundToDigits(d, d.Point + decimals);
}

// The integer part's digits without leading zeros ("" for zero).
std::string IntegerDigits(const Decimal& d) {
    if (d.Point <= 0) return {};
    std::string digits = d.Digits.substr(0, std::min<std::size_t>(d.Digits.size(), static_cast<std::size_t>(d.Point)));
    // Puts back the trailing zeros that Normalise removed: "12" with Point 4 becomes "1200".
    digits.append(static_cast<std::size_t>(d.Point) - digits.size(), '0');
    return digits;
}

// The fraction's digits after the point, without trailing zeros.
std::string FractionDigits(const Decimal& d) {
    if (d.Point >= static_cast<int>(d.Digits.size())) return {};
    if (d.Point >= 0) return d.Digits.substr(static_cast<std::size_t>(d.Point));
    // A negative Point stands for zeros right after the decimal point: 0.05 is "5" with Point -1,
    // giving "05".
    return std::string(static_cast<std::size_t>(-d.Point), '0') + d.Digits;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        // Commas are placed by the number of digits still to come, so "1234567" gets one after the
        // 1 and one after the 4.
        const std::size_t fromRight = digits.size() - 1 - i;
        if (fromRight > 0 && fromRight % 3 == 0) out += ',';
    }
    return out;
}

std::string Fixed(const Decimal& d, int decimals, bool grouping) {
    Decimal r = d;
    RoundToDecimals(r, decimals);
    std::string integer = IntegerDigits(r);
    if (integer.empty()) integer = "0";
    std::string fraction = FractionDigits(r);
    // Rounding has left at most this many fraction digits, so the subtraction cannot wrap around.
    fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    // The sign is judged after rounding, so -0.004 with two decimals prints "0.00" without a
    // minus.
    std::string out = (r.Negative && !r.IsZero()) ? "-" : "";
    out += grouping ? Grouped(integer) : integer;
    if (decimals > 0) out += "." + fraction;
    return out;
}

// General form: fixed notation for moderate exponents, otherwise d.dddE+XX.
std::string General(Decimal d, int significant, int threshold) {
    // Zero significant digits means no rounding at all.
    if (significant > 0) RoundToDigits(d, significant);
    if (d.IsZero()) return "0";
    std::string out = d.Negative ? "-" : "";
    // Point counts digits before the decimal point, while scientific notation keeps just one
    // there, hence the 1 less. 0.0001 has exponent -4 and stays fixed; 0.00001 has -5 and prints
    // as "1E-05".
    const int exponent = d.Point - 1;
    if (exponent >= -4 && exponent < threshold) {
        std::string integer = IntegerDigits(d);
        out += integer.empty() ? "0" : integer;
        const std::string fraction = FractionDigits(d);
        if (!fraction.empty()) out += "." + fraction;
        return out;
    }
    out += d.Digits.substr(0, 1);
    if (d.Digits.size() > 1) out += "." + d.Digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(exponent));
    // Exponents get at least two digits, and longer ones such as 100 are written in full.
    if (e.size() < 2) out += '0';
    out += e;
    return out;
}

// Width is a minimum: 255 with width 4 gives "00FF", while longer results are not cut. Negative
// integers arrive as their 64-bit two's complement pattern, so -1 prints sixteen F digits.
std::string Hex(std::uint64_t bits, int width, bool upper) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr;
    std::string digits(buffer, end);
    if (upper)
        std::transform(digits.begin(), digits.end(), digits.begin(),
                       [](char c) { return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c; });
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ParseSmallNumber(std::string_view text, std::string_view what) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number from 0 to MaxWidth. Digits too many for an int are
    // reported through ec and refused as well.
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 0 || value > MaxWidth)
        throw FormatError("format \"" + std::string(what) + "\" has an unreadable number");
    return value;
}

// A standard numeric format: one letter and an optional precision.
struct Standard {
    char Letter;
    std::optional<int> Precision;
};

// Returns nothing when the text is not one letter followed only by digits, and the caller then
// treats it as a custom pattern: "F2" is standard, "km" is custom. A lone unknown letter still
// counts as standard and is refused later by FormatStandard. A precision over the limit throws
// here.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || !IsAsciiLetter(format.front())) return std::nullopt;
    const auto rest = format.substr(1);
    if (!std::all_of(rest.begin(), rest.end(), IsDigit)) return std::nullopt;
    Standard s{format.front(), std::nullopt};
    if (!rest.empty()) s.Precision = ParseSmallNumber(rest, format);
    return s;
}

// Integer permits the D and X formats; Float and Double differ in the exponent at which the
// general form switches to scientific notation.
enum class Kind { Integer, Float, Double };

std::string FormatStandard(const Decimal& d, std::uint64_t bits, Kind kind, const Standard& s,
                           std::string_view format) {
    const bool integer = kind == Kind::Integer;
    switch (s.Letter) {
        case 'D':
        case 'd': {
            if (!integer) break;
            std::string digits = IntegerDigits(d);
            if (digits.empty()) digits = "0";
            const auto width = static_cast<std::size_t>(s.Precision.value_or(0));
            // The precision counts digits only and the minus is added afterwards, so -5 with "D3"
            // gives "-005".
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            return (d.Negative ? "-" : "") + digits;
        }
        case 'F':
        case 'f':
            return Fixed(d, s.Precision.value_or(2), false);
        case 'N':
        case 'n':
            return Fixed(d, s.Precision.value_or(2), true);
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            return General(d, s.Precision.value_or(0), kind == Kind::Float ? 7 : 15);
        case 'X':
        case 'x':
            if (!integer) break;
            return Hex(bits, s.Precision.value_or(0), s.Letter == 'X');
        default:
            break;
    }
    throw FormatError("numeric format \"" + std::string(format) + "\" is not supported for this value");
}

// Calls visit(char, literal) for each character of a custom format section, telling quoted and
// escaped characters (literal) from format characters.
template <class Visit>
void ScanCustom(std::string_view section, Visit&& visit) {
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            // A backslash at the very end has nothing to escape and produces no output.
            if (++i < section.size()) visit(section[i], true);
        } else if (c == '\'' || c == '"') {
            const auto close = section.find(c, i + 1);
            // An unclosed quote makes the rest of the section literal.
            const auto end = close == std::string_view::npos ? section.size() : close;
            for (std::size_t j = i + 1; j < end; ++j) visit(section[j], true);
            i = end;
        } else {
            visit(c, false);
        }
    }
}

// Splits at semicolons into at most three sections, skipping escapes and quotes by the same rules
// as ScanCustom, so a quoted semicolon does not split. Semicolons after the second split stay in
// the last section as ordinary text. The result has at least one entry, which FormatCustom relies
// on.
std::vector<std::string_view> CustomSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const auto close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// Works in two passes over the same section. The first counts placeholders and finds grouping,
// scaling and percent signs; the number is then scaled, rounded and padded; the second pass writes
// digits and literals in pattern order. With "#,##0.00", 1234.5 becomes "1,234.50".
std::string FormatCustomSection(Decimal d, std::string_view section, bool showSign) {
    int integerPlaceholders = 0, firstZero = -1, fractionPlaceholders = 0, lastZero = -1, percents = 0;
    int pendingCommas = 0, scaling = 0;
    bool afterPoint = false, grouping = false;
    ScanCustom(section, [&](char c, bool literal) {
        if (literal) return;
        if (c == '0' || c == '#') {
            if (afterPoint) {
                if (c == '0') lastZero = fractionPlaceholders;
                ++fractionPlaceholders;
            } else {
                // A comma means grouping only when digit placeholders stand on both sides of it.
                // Commas just before the point or at the end of the integer part divide by 1000
                // each instead.
                if (pendingCommas > 0 && integerPlaceholders > 0) grouping = true;
                pendingCommas = 0;
                if (c == '0' && firstZero < 0) firstZero = integerPlaceholders;
                ++integerPlaceholders;
            }
        } else if (c == ',' && !afterPoint) {
            ++pendingCommas;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            if (integerPlaceholders > 0) scaling += pendingCommas;
            pendingCommas = 0;
        } else if (c == '%') {
            ++percents;
        }
    });
    if (!afterPoint && integerPlaceholders > 0) scaling += pendingCommas;

    // Scaling only moves the point and must come before rounding. 0.256 with "0.0%" goes from
    // Point 0 to 2 and prints "25.6%"; 12345 with "0,.0" goes from 5 to 2 and prints "12.3".
    if (!d.IsZero()) d.Point += 2 * percents - 3 * scaling;
    RoundToDecimals(d, fractionPlaceholders);

    std::string integer = IntegerDigits(d);
    // The leftmost 0 makes every integer placeholder from there on mandatory: "#00" has 3
    // placeholders and firstZero 1, so at least 2 digits appear.
    const int minInteger = firstZero < 0 ? 0 : integerPlaceholders - firstZero;
    if (static_cast<int>(integer.size()) < minInteger)
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    std::string fraction = FractionDigits(d);
    // Fraction digits are mandatory up to the last 0, so "0.0#" needs one. Without any 0, lastZero
    // is -1 and the minimum is 0.
    const auto minFraction = static_cast<std::size_t>(lastZero + 1);
    if (fraction.size() < minFraction) fraction.append(minFraction - fraction.size(), '0');

    // The minus goes before the whole section, literals included, so a prefix such as "$" follows
    // it.
    std::string out = (showSign && d.Negative && !d.IsZero()) ? "-" : "";
    // Positive when the number has more digits than placeholders, negative when it has fewer. With
    // "0" and 1234 it is 3, and the first placeholder writes those 3 digits before its own. With
    // "###" and 5 it is -2, so the first two placeholders write nothing.
    const int extra = static_cast<int>(integer.size()) - integerPlaceholders;
    auto emitDigit = [&](int index) {
        out += integer[static_cast<std::size_t>(index)];
        const int fromRight = static_cast<int>(integer.size()) - 1 - index;
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    int integerIndex = 0;
    std::size_t fractionIndex = 0;
    afterPoint = false;
    ScanCustom(section, [&](char c, bool literal) {
        if (literal) {
            out += c;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (fractionIndex < fraction.size()) out += fraction[fractionIndex];
                ++fractionIndex;
                return;
            }
            const int k = integerIndex++;
            if (k == 0)
                for (int i = 0; i < extra; ++i) emitDigit(i);
            if (extra + k >= 0) emitDigit(extra + k);
        } else if (c == '.') {
            if (!afterPoint) {
                // Without integer placeholders the integer digits still come before the point.
                if (integerPlaceholders == 0) out += integer;
                // The point disappears when no fraction digits remain: 3 with "0.##" prints "3".
                if (!fraction.empty()) out += '.';
            }
            afterPoint = true;
        } else if (c != ',') {
            out += c;
        }
    });
    return out;
}

std::string FormatCustom(const Decimal& d, std::string_view format) {
    const auto sections = CustomSections(format);
    // The second section receives the magnitude without a sign, so the pattern supplies its own:
    // -5 with "0;(0)" gives "(5)". If that section is empty, the first one is used with a minus.
    if (d.Negative && sections.size() >= 2 && !sections[1].empty()) {
        Decimal magnitude = d;
        magnitude.Negative = false;
        return FormatCustomSection(magnitude, sections[1], false);
    }
    if (d.IsZero() && sections.size() == 3 && !sections[2].empty()) return FormatCustomSection(d, sections[2], false);
    return FormatCustomSection(d, sections[0], true);
}

std::string FormatDecimal(const Decimal& d, std::uint64_t bits, Kind kind, std::string_view format) {
    if (format.empty()) {
        // Integers without a format skip General, so they print in full at any size.
        if (kind == Kind::Integer) return (d.Negative ? "-" : "") + (d.IsZero() ? std::string("0") : IntegerDigits(d));
        return General(d, 0, kind == Kind::Float ? 7 : 15);
    }
    if (const auto standard = ParseStandard(format)) return FormatStandard(d, bits, kind, *standard, format);
    return FormatCustom(d, format);
}

// NaN and the infinities have no digits to lay out, so they return fixed words and ignore the
// format. The bits are passed as 0 because the hexadecimal format refuses floating kinds before
// reading them.
template <class F>
std::string FormatFloating(F value, std::string_view format, Kind kind) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return FormatDecimal(FromFloating(value), 0, kind, format);
}

// Positive alignment pads on the left, negative on the right; text already as wide as asked is
// returned whole.
std::string Aligned(std::string text, int alignment) {
    const auto width = static_cast<std::size_t>(std::abs(alignment));
    if (text.size() >= width) return text;
    if (alignment > 0) return std::string(width - text.size(), ' ') + text;
    return text + std::string(width - text.size(), ' ');
}

}  // namespace

std::string FormatNumber(std::int64_t value, std::string_view format) {
    // The raw bits travel beside the decimal form because hexadecimal output needs the two's
    // complement pattern, not the magnitude.
    return FormatDecimal(FromSigned(value), static_cast<std::uint64_t>(value), Kind::Integer, format);
}

std::string FormatNumber(std::uint64_t value, std::string_view format) {
    return FormatDecimal(FromUnsigned(value, false), value, Kind::Integer, format);
}

std::string FormatNumber(double value, std::string_view format) { return FormatFloating(value, format, Kind::Double); }

// The value stays a float, so the shortest digits are chosen for float precision: 0.1f prints
// "0.1", while widening it to double first would bring out extra digits.
std::string FormatNumber(float value, std::string_view format) { return FormatFloating(value, format, Kind::Float); }

std::string FormatArg::Format(std::string_view format) const {
    // An empty argument prints nothing, and booleans and strings ignore the format text. A custom
    // formatter receives it unchanged, and the remaining types go to the matching FormatNumber
    // overload.
    return std::visit(
        [&](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const Custom>>) {
                return (*value)(format);
            } else {
                return FormatNumber(value, format);
            }
        },
        _value);
}

std::string FormatComposite(std::string_view format, FormatArgs args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    // This always throws, so the code after a call to it can rely on the tested condition.
    const auto fail = [&](const std::string& what) {
        throw FormatError("format \"" + std::string(format) + "\": " + what);
    };
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            fail("a '}' without its '{' (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t itemStart = i++;
        const auto skipBlanks = [&] {
            while (i < n && format[i] == ' ') ++i;
        };
        std::size_t index = 0;
        // Indexes are mandatory, so "{}" is refused; blanks are accepted only after the index, not
        // before it.
        if (i >= n || !IsDigit(format[i])) fail("a placeholder without an argument index");
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i++] - '0');
            if (index >= MaxIndex) fail("an argument index too large");
        }
        skipBlanks();
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipBlanks();
            // The minus is taken off here and the sign applied after parsing, so the width limit
            // holds equally for both directions.
            const bool left = i < n && format[i] == '-';
            if (left) ++i;
            const std::size_t start = i;
            while (i < n && IsDigit(format[i])) ++i;
            if (start == i) fail("an alignment without a width");
            alignment = ParseSmallNumber(format.substr(start, i - start), format);
            if (left) alignment = -alignment;
            skipBlanks();
        }
        std::string_view formatText;
        if (i < n && format[i] == ':') {
            // The format text runs to the next brace of either kind, with no regard to quotes or
            // backslashes, so a custom pattern cannot contain a brace. An opening brace found
            // there is refused below.
            const std::size_t start = ++i;
            while (i < n && format[i] != '}' && format[i] != '{') ++i;
            formatText = format.substr(start, i - start);
        }
        if (i >= n) fail("the placeholder at " + std::to_string(itemStart) + " is not closed");
        if (format[i] != '}') fail("an unreadable placeholder at " + std::to_string(itemStart));
        ++i;
        // The index is compared with the arguments only once the placeholder has been read to its
        // end, so a syntax error in it is reported first.
        if (index >= args.size())
            fail("argument index " + std::to_string(index) + " is out of range (" + std::to_string(args.size()) +
                 " given)");
        out += Aligned(args[index].Format(formatText), alignment);
    }
    return out;
}

}  // namespace precinct::framework
