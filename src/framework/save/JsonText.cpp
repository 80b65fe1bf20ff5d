/*
 * Checks UTF-8 and writes JSON string literals, both resting on one helper that measures a single
 * sequence and reports 0 for a malformed one. The checker hops from sequence to sequence, while
 * the writer copies plain stretches in blocks and breaks them where a character needs an escape.
 * No state is kept between calls.
 */
#include "framework/save/JsonText.h"

#include <cstdint>

namespace precinct::framework {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t left = text.size() - i;
    const auto cont = [&](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return byte(i + k) >= lo && byte(i + k) <= hi;
    };
    if (lead < 0x80) return 1;
    // Leads 0x80 to 0xC1 fall through to the final 0: they are bare continuation bytes or could
    // only start an overlong form. The length test comes before cont, so a sequence cut short by
    // the end of text is not read past it.
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && cont(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3) return 0;
        const unsigned char lo = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        const unsigned char hi = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        return cont(1, lo, hi) && cont(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4) return 0;
        const unsigned char lo = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

bool AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    const std::size_t start = out.size();
    out.reserve(start + text.size() + 2);
    out.push_back('"');
    std::size_t run = 0;  // start of the pending run of bytes copied unchanged
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up stay in the pending run once their whole sequence proves valid. On a
        // bad one the resize also drops the opening quote and whatever was appended so far.
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out.resize(start);
                return false;
            }
            i += length;
            continue;
        }
        if (!NeedsEscape(c)) {
            ++i;
            continue;
        }
        // For the text a"b the quote at i = 1 flushes the run "a", its escape follows and run
        // becomes 2, so the append after the loop copies "b".
        out.append(text.substr(run, i - run));
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 0xF]);
        }
        run = ++i;
    }
    out.append(text.substr(run));
    out.push_back('"');
    return true;
}

}  // namespace precinct::framework
