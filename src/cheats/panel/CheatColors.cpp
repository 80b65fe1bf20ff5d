/*
 * Turns colour texts and scheme values into the colours the panel uses. ResolveColorScheme answers
 * the fixed schemes from the palette and sends the two texts of a custom one through
 * ParseHtmlColor, which reads either a name or hex digits. A text that does not parse yields no
 * colour, and the caller picks the fallback.
 */
#include "cheats/panel/CheatColors.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace precinct::cheats {

namespace {

std::optional<int> Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// These are the colours for typed names and are separate from the panel's palette: "red" here is
// pure red, while cheat_colors::Red is not.
constexpr std::array<std::pair<std::string_view, CheatColor>, 14> Names{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 0.627f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"green", {0, 0.502f, 0, 1}},
}};

}  // namespace

std::optional<CheatColor> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        // Names must match exactly, so "Red" is not found.
        for (const auto& [name, colour] : Names)
            if (name == text) return colour;
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Alpha starts at 1 and keeps that value when the text has only three channels.
    std::array<float, 4> channels{1, 1, 1, 1};
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Short forms use one digit per channel, long forms two.
    const std::size_t width = n <= 4 ? 1 : 2;
    for (std::size_t i = 0; i < n / width; ++i) {
        int value = 0;
        for (std::size_t j = 0; j < width; ++j) {
            auto digit = Hex(text[i * width + j]);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        // Repeats the digit, as 17 is 0x11: "8" becomes 136, the same as "88", and "f" becomes
        // 255. So "#f80" gives 1, 0.533, 0.
        if (width == 1) value *= 17;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return CheatColor{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<CheatColorPair> ResolveColorScheme(const std::optional<framework::CheatColorScheme>& scheme,
                                                 platform::ILog& log) {
    using framework::CheatColorSchemes;
    namespace c = cheat_colors;
    // Having no scheme is normal and gives no warning, unlike the None value below.
    if (!scheme) return std::nullopt;
    switch (scheme->Scheme) {
        case CheatColorSchemes::Custom: {
            auto parse = [&log](const std::string& text, CheatColor fallback) {
                if (auto colour = ParseHtmlColor(text)) return *colour;
                log.Warning("Couldn't parse cheat color " + text);
                return fallback;
            };
            // Braces evaluate left to right, so a warning about the primary colour comes before
            // one about the secondary.
            return CheatColorPair{parse(scheme->Primary, c::Magenta), parse(scheme->Secondary, c::White)};
        }
        case CheatColorSchemes::RedAndWhite:
            return CheatColorPair{c::Red, c::White};
        case CheatColorSchemes::BlueAndWhite:
            return CheatColorPair{c::Blue, c::White};
        case CheatColorSchemes::GreenAndWhite:
            return CheatColorPair{c::Green, c::Black};
        case CheatColorSchemes::OrangeAndBlack:
            return CheatColorPair{c::Orange, c::Black};
        case CheatColorSchemes::None:
            break;
    }
    // Reached by None and by values outside the enum's listed cases, hence the number in the
    // message.
    log.Warning("Couldn't find cheat color scheme settings for " + std::to_string(static_cast<int>(scheme->Scheme)));
    return std::nullopt;
}

}  // namespace precinct::cheats
