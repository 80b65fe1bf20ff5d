// The colours of the panel's buttons and controls: the fixed palette, the schemes made of it, and the
// HTML colour texts of a custom scheme.
#pragma once

#include <optional>
#include <string_view>

#include "framework/cheats/CheatClass.h"
#include "platform/log/Log.h"

namespace precinct::cheats {

struct CheatColor {
    float R = 1, G = 1, B = 1, A = 1;
    bool operator==(const CheatColor&) const = default;
};

namespace cheat_colors {
inline constexpr CheatColor White{1, 1, 1, 1};
inline constexpr CheatColor Black{0.196f, 0.196f, 0.196f, 1};
inline constexpr CheatColor Red{1, 0.2f, 0.3f, 1};
inline constexpr CheatColor Blue{0.2f, 0.8f, 0.95f, 1};
inline constexpr CheatColor Green{0.2f, 0.95f, 0.52f, 1};
inline constexpr CheatColor Orange{1, 0.5f, 0.125f, 1};
inline constexpr CheatColor Magenta{1, 0, 1, 1};
}  // namespace cheat_colors

struct CheatColorPair {
    CheatColor Primary;
    CheatColor Secondary;
    bool operator==(const CheatColorPair&) const = default;
};

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or one of the common colour names; none when it does not parse.
std::optional<CheatColor> ParseHtmlColor(std::string_view text);

// The two colours of a scheme; none (no recolouring) without a scheme. None or an unknown scheme warns
// "Couldn't find cheat color scheme settings for <value>"; a custom colour that does not parse warns
// "Couldn't parse cheat color <text>" and is replaced by magenta (primary) or white (secondary).
std::optional<CheatColorPair> ResolveColorScheme(const std::optional<framework::CheatColorScheme>& scheme,
                                                 platform::ILog& log);

}  // namespace precinct::cheats
