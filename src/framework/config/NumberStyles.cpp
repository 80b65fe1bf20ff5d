/*
 * Reads numbers and booleans from text by hand-written scanning, so that no locale takes part. The
 * integer-style readers go through one template that accepts a sign and digits. The any-style
 * readers first take the text apart into a sign, a digit string and a power of ten, and then each
 * turns those into its own type with its own range rules. Whatever is left after the scan must be
 * NUL characters, or the whole text is refused.
 */
#include "framework/config/NumberStyles.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace precinct::framework {

namespace {

constexpr std::string_view CurrencySign = "\xC2\xA4";  // U+00A4, the currency sign of the invariant format

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty rest too, which is the usual case of a text read to its end.
bool OnlyNuls(std::string_view rest) { return rest.find_first_not_of('\0') == std::string_view::npos; }

// Magnitude from decimal digits, up to limit; none on overflow.
std::optional<std::uint64_t> DigitsValue(std::string_view digits, std::uint64_t limit) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Two range checks work together: from_chars reports what does not fit 64 bits, and the
    // comparison refuses what fits there but exceeds the caller's limit. An empty digit string
    // fails as well.
    if (ec != std::errc() || end != digits.data() + digits.size() || value > limit) return std::nullopt;
    return value;
}

template <class Int>
std::optional<Int> ParseIntegerStyle(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhite(text[i])) ++i;
    bool negative = false;
    // At most one sign is taken and digits must follow at once: "- 5" stops at the space with no
    // digits and fails.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const std::string_view digits = text.substr(digitsStart, i - digitsStart);
    if (digits.empty()) return std::nullopt;
    while (i < text.size() && IsWhite(text[i])) ++i;
    // NULs may only come last; white space after a NUL makes the text fail.
    if (!OnlyNuls(text.substr(i))) return std::nullopt;
    const auto max = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    // The negative range reaches one further than the positive one: for 32 bits "-2147483648"
    // parses and "2147483648" does not.
    const auto magnitude = DigitsValue(digits, negative ? max + 1 : max);
    if (!magnitude) return std::nullopt;
    if (!negative) return static_cast<Int>(*magnitude);
    // This magnitude does not fit Int as a positive number, so the minimum is returned directly
    // instead of being negated.
    if (*magnitude == max + 1) return std::numeric_limits<Int>::min();
    return static_cast<Int>(-static_cast<Int>(*magnitude));
}

// A number of the any style taken apart: value = digits * 10^exponent.
struct ScannedNumber {
    bool Negative = false;
    std::string Digits;         // every digit in order, integer part then fraction
    std::int64_t Exponent = 0;  // the written exponent minus the number of fraction digits
};

std::optional<ScannedNumber> ScanAnyStyle(std::string_view s) {
    ScannedNumber number;
    // Both passes over the affixes share these flags, so a text has one sign and one currency sign
    // in total: "-5" and "5-" read as -5, while "-5-" is refused.
    bool hasSign = false, parens = false, hasCurrency = false;
    std::size_t i = 0;
    const auto currencyAt = [&](std::size_t k) { return !hasCurrency && s.substr(k).starts_with(CurrencySign); };

    // Signs, parentheses, the currency sign and white space around the digits. White space may not
    // follow a leading sign unless a currency sign came first.
    const auto skipAffixes = [&](bool leading) {
        while (i < s.size()) {
            const char c = s[i];
            if (IsWhite(c) && !(leading && hasSign && !hasCurrency)) {
                ++i;
            } else if (!hasSign && (c == '+' || c == '-')) {
                hasSign = true;
                number.Negative = c == '-';
                ++i;
            } else if (leading && !hasSign && c == '(') {
                // An opening parenthesis counts as the sign, so "(-5)" fails. The flag stays up
                // until the closing one is found, and the check at the end refuses "(5".
                hasSign = parens = number.Negative = true;
                ++i;
            } else if (!leading && parens && c == ')') {
                parens = false;
                ++i;
            } else if (currencyAt(i)) {
                hasCurrency = true;
                i += CurrencySign.size();
            } else {
                break;
            }
        }
    };
    skipAffixes(true);

    bool hasDecimal = false;
    std::int64_t fractionDigits = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (IsDigit(c)) {
            number.Digits.push_back(c);
            if (hasDecimal) ++fractionDigits;
        } else if (c == '.' && !hasDecimal) {
            // The point is not stored, only the digits after it are counted: ".5" gives the digits
            // "5" with one fraction digit.
            hasDecimal = true;
        } else if (c != ',' || number.Digits.empty() || hasDecimal) {
            break;
        }
        ++i;
    }
    if (number.Digits.empty()) return std::nullopt;

    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
        // The position moves past the "e" only when exponent digits follow. In "1e" it stays on
        // the "e", which then fails the check of the rest.
        if (j < s.size() && IsDigit(s[j])) {
            for (; j < s.size() && IsDigit(s[j]); ++j)
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');  // saturates far beyond any float
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    // "1.25e3" has the digits "125", a written exponent of 3 and two fraction digits, so this is 1
    // and the value is 125 * 10 = 1250.
    number.Exponent = exponent - fractionDigits;

    skipAffixes(false);
    if (parens || !OnlyNuls(s.substr(i))) return std::nullopt;
    return number;
}

// The Unicode white space characters, as UTF-8.
std::size_t WhiteSpaceLength(std::string_view s) {
    // Gives the length in bytes of the white space character at the start, or 0 when there is
    // none. NUL counts as white here, so trimming removes it too.
    if (s.empty()) return 0;
    // Reads 0 past the end, so a sequence cut short matches none of the patterns below.
    const auto b = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    if (IsWhite(s[0]) || s[0] == '\0') return 1;
    if (b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
    if (b(0) == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;
    if (b(0) == 0xE2 && b(1) == 0x80 &&
        ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
        return 3;
    if (b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;
    if (b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;
    return 0;
}

std::string_view TrimUnicodeWhite(std::string_view s) {
    while (std::size_t n = WhiteSpaceLength(s)) s.remove_prefix(n);
    // From the end: try each possible sequence length ending at the last byte.
    for (bool trimmed = true; trimmed && !s.empty();) {
        trimmed = false;
        for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
            // The match must fill the whole tail. In "e " the two-byte tail starts with a letter
            // and gives 0, but the one-byte tail gives 1 and is removed.
            if (WhiteSpaceLength(s.substr(s.size() - n)) == n) {
                s.remove_suffix(n);
                trimmed = true;
                break;
            }
        }
    }
    return s;
}

// Only the first text is folded, and only its ASCII letters, so the second must be given in lower
// case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::int32_t> ParseInt32IntegerStyle(std::string_view text) {
    return ParseIntegerStyle<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64IntegerStyle(std::string_view text) {
    return ParseIntegerStyle<std::int64_t>(text);
}

std::optional<float> ParseFloatAnyStyle(std::string_view text) {
    auto number = ScanAnyStyle(text);
    if (!number) return std::nullopt;
    const std::size_t firstSignificant = number->Digits.find_first_not_of('0');
    // Zero is settled before the conversion, so its exponent cannot matter: "0e99999" is zero and
    // "-0" keeps its sign.
    if (firstSignificant == std::string::npos) return number->Negative ? -0.0f : 0.0f;
    // The scanned parts are rewritten in the plain form that from_chars reads: "1.5" becomes
    // "15e-1".
    const std::string plain = number->Digits + "e" + std::to_string(number->Exponent);
    float value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::scientific);
    if (ec == std::errc::result_out_of_range) {
        // Too large fails; too small is zero. Leading zeros do not count towards the magnitude.
        const auto significant = static_cast<std::int64_t>(number->Digits.size() - firstSignificant);
        // The sum tells where the first significant digit stands relative to the point. "1e39"
        // gives 1 + 39 = 40 and fails; "1e-60" gives 1 - 60 = -59 and reads as zero.
        if (significant + number->Exponent > 0) return std::nullopt;
        value = 0;
    } else if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return number->Negative ? -value : value;
}

std::optional<std::int32_t> ParseInt32AnyStyle(std::string_view text) {
    auto number = ScanAnyStyle(text);
    if (!number) return std::nullopt;
    std::string_view digits = number->Digits;
    // The search finds nothing when every digit is zero; the minimum then removes the whole text,
    // and "0.00" ends as 0 below.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return 0;
    std::string whole(digits);
    if (number->Exponent >= 0) {
        // No 32-bit value has more than ten digits. Checking this first also keeps a huge exponent
        // from appending that many zeros.
        if (static_cast<std::int64_t>(whole.size()) + number->Exponent > 10) return std::nullopt;
        whole.append(static_cast<std::size_t>(number->Exponent), '0');
    } else {
        const auto dropped = static_cast<std::size_t>(-number->Exponent);
        if (dropped >= whole.size()) return std::nullopt;  // a non-zero value below one
        // The digits behind the point must all be zero: "12.50" has the digits "1250" with two to
        // drop, and "50" refuses it, while "12.00" leaves "12".
        if (whole.find_first_not_of('0', whole.size() - dropped) != std::string::npos) return std::nullopt;
        whole.resize(whole.size() - dropped);
    }
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    const auto magnitude = DigitsValue(whole, number->Negative ? max + 1 : max);
    if (!magnitude) return std::nullopt;
    // Negating in 64 bits leaves room for 2147483648, which 32 bits hold only as a negative
    // number.
    const auto signedValue = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(number->Negative ? -signedValue : signedValue);
}

std::optional<bool> ParseBoolean(std::string_view text) {
    // The words are compared after trimming only, so numbers such as "1" and an empty text give
    // none.
    const std::string_view trimmed = TrimUnicodeWhite(text);
    if (EqualsIgnoreCase(trimmed, "true")) return true;
    if (EqualsIgnoreCase(trimmed, "false")) return false;
    return std::nullopt;
}

}  // namespace precinct::framework
