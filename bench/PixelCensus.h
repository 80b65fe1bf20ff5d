// Where a frame's pixels go on the software renderer: for each command of a screen draw list, the output
// pixels it touches (inside its clip and the output), whether they are blended and whether a picture is
// copied scaled. Printed per command kind, per layer (the city view, what is drawn over the city up to
// the first full-screen veil, and what is drawn from there on) and per picture folder, with the costliest
// commands. A tool for the benchmarks; the renderer itself counts nothing.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render_sdl/SdlRenderer.h"

namespace precinct::bench {

// Walks a draw list once, estimates the pixels of each command and adds that cost to three
// groupings: kind, layer and folder. The layer is state carried from one command to the next, so
// the list must be read in drawing order. Overlapping commands are each counted in full, so a
// group can cover more than one screen. Blended and scaled pixels are parts of the pixel count,
// not additions to it, and one pixel can be in both. After the walk, the groupings are printed as
// tables, followed by the costliest single commands.
struct PixelCost {
    int Commands = 0;
    double Pixels = 0;
    double Blended = 0;
    double Scaled = 0;  // pixels of scaled picture copies
    void Add(const PixelCost& o) {
        Commands += o.Commands, Pixels += o.Pixels, Blended += o.Blended, Scaled += o.Scaled;
    }
};

namespace census {

// Each side is rounded on its own before multiplying: a visible part of 10.4 x 20.6 counts as 10 *
// 21 = 210 pixels.
inline double ClippedArea(const platform::Rect& r, const platform::Rect& clip) {
    const platform::Rect a = r.Intersect(clip);
    return std::round(a.Width) * std::round(a.Height);
}

// Sums the segment lengths and multiplies by the width, taken as at least one pixel: points (0,0)
// and (3,4) at width 0.5 give 5 * 1 = 5.
inline double LineArea(const platform::LineCommand& c) {
    double length = 0;
    // Writing i + 1 < size, rather than i < size - 1, keeps an empty point list from wrapping
    // around; fewer than two points give 0.
    for (std::size_t i = 0; i + 1 < c.Points.size(); ++i)
        length += std::sqrt((c.Points[i + 1] - c.Points[i]).SquaredLength());
    return length * std::max(1.0f, c.Width);
}

// "City/road.png" gives "City"; a path without a slash is its own group.
inline std::string Folder(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

}  // namespace census

// The census of a screen list (output pixels, y down) as the renderer would draw it.
inline void PrintPixelCensus(std::ostream& out, const platform::DrawList& list, platform::SdlRenderer& renderer) {
    using namespace platform;
    const Vec2 size = renderer.OutputSize();
    const Rect screen{0, 0, size.X, size.Y};
    const double screenArea = static_cast<double>(size.X) * size.Y;
    std::map<std::string, PixelCost> byKind, byLayer, byFolder;
    struct Row {
        std::size_t Index;
        std::string What;
        PixelCost Cost;
    };
    std::vector<Row> rows;
    // The leading digits make the sorted map print the layers in drawing order.
    std::string layer = "1 city view";
    bool cityDone = false;
    const auto& commands = list.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // A command without a clip gets the whole output; the second intersection cuts off clip
        // parts that lie outside it.
        const Rect clip = list.ClipAt(i).value_or(screen).Intersect(screen);
        PixelCost cost;
        cost.Commands = 1;
        std::string kind, what, folder;
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, RectCommand>) {
                    cost.Pixels = census::ClippedArea(c.Area, clip);
                    const bool blended = c.Fill.A < 1;
                    if (blended) cost.Blended = cost.Pixels;
                    kind = blended ? "rect blended" : "rect opaque";
                    what = "rect " + std::to_string(static_cast<int>(c.Area.Width)) + "x" +
                           std::to_string(static_cast<int>(c.Area.Height));
                    // Nine tenths of the output is enough to count as full-screen: on 540 x 960
                    // that is 466560 of 518400 pixels.
                    folder = cost.Pixels >= screenArea * 0.9 ? "(full-screen rect)" : "(rect)";
                    // The layer changes before this command's cost is added, so the veil is
                    // counted in the layer it opens. A large blended rectangle drawn before the
                    // HUD has begun stays with the city.
                    if (blended && cost.Pixels >= screenArea * 0.9 && cityDone) layer = "3 veil and above";
                } else if constexpr (std::is_same_v<T, SpriteCommand>) {
                    Rect a = c.Area;
                    const auto& image = const_cast<ImageCache&>(renderer.Images()).Get(c.Path);
                    // Fits the picture into its area and centres it: 100x50 in a 200x200 area
                    // gives k = min(2, 4) = 2, so 200x100 moved down by 50. The size check avoids
                    // a division by zero.
                    if (c.PreserveAspect && image.Width > 0 && image.Height > 0) {
                        const float k = std::min(a.Width / static_cast<float>(image.Width),
                                                 a.Height / static_cast<float>(image.Height));
                        const float w = static_cast<float>(image.Width) * k, h = static_cast<float>(image.Height) * k;
                        a = {a.X + (a.Width - w) / 2, a.Y + (a.Height - h) / 2, w, h};
                    }
                    cost.Pixels = census::ClippedArea(a, clip);
                    // A sprite counts as opaque only if the picture has no transparency and the
                    // tint does not add any.
                    const bool blended = !(image.Opaque && c.Tint.A >= 1);
                    // Compares the rounded target with the picture's own size, so a 100-pixel
                    // picture drawn 100.4 wide is not scaled. This must follow the aspect fit,
                    // which changes the target.
                    const bool scaled = std::lround(a.Width) != image.Width || std::lround(a.Height) != image.Height;
                    if (blended) cost.Blended = cost.Pixels;
                    if (scaled) cost.Scaled = cost.Pixels;
                    kind = std::string("sprite ") + (blended ? "blended" : "opaque") + (scaled ? " scaled" : "");
                    what = c.Path + " " + std::to_string(image.Width) + "x" + std::to_string(image.Height) + "->" +
                           std::to_string(std::lround(a.Width)) + "x" + std::to_string(std::lround(a.Height));
                    folder = census::Folder(c.Path);
                    if (blended && cost.Pixels >= screenArea * 0.9 && cityDone) layer = "3 veil and above";
                } else if constexpr (std::is_same_v<T, TextCommand>) {
                    // The text's box: an upper bound of its texture.
                    cost.Pixels = census::ClippedArea(c.Area, clip);
                    cost.Blended = cost.Pixels;
                    kind = "text (box)";
                    what = "text \"" + c.Text.substr(0, 24) + "\"";
                    folder = "(text)";
                } else if constexpr (std::is_same_v<T, LineCommand>) {
                    cost.Pixels = census::LineArea(c);
                    cost.Blended = cost.Pixels;
                    // The width that separates the two kinds is exclusive: exactly 1.5 is still
                    // thin.
                    kind = c.Width > 1.5f ? "line thick (geometry)" : "line thin";
                    what = kind + " " + std::to_string(c.Points.size()) + " points w" +
                           std::to_string(static_cast<int>(c.Width));
                    folder = "(line)";
                } else {
                    // Every command type not handled above lands here and is counted as a clip, so
                    // a new drawing command needs its own branch.
                    cost.Commands = 0;
                    kind = "clip";
                }
            },
            commands[i]);
        // Clip commands appear only in the table by kind. Its command total therefore exceeds
        // those of the other two tables by their number.
        if (kind == "clip") {
            ++byKind["clip push/pop"].Commands;
            continue;
        }
        // The city view ends with its weather; the first HUD picture starts the layer above it.
        if (!cityDone && !folder.empty() && folder != "City" && folder != "Cars" && folder[0] != '(') {
            // This is never cleared, so City pictures drawn later stay in the upper layers, and a
            // later HUD picture cannot take the layer back from the veil.
            cityDone = true;
            layer = "2 HUD";
        }
        byKind[kind].Add(cost);
        byLayer[layer].Add(cost);
        byFolder[folder].Add(cost);
        // The index is the position in the full list, clip commands included, so a printed row can
        // be found again in the draw list.
        rows.push_back({i, what, cost});
    }
    auto table = [&](const char* title, const std::map<std::string, PixelCost>& groups) {
        PixelCost total;
        out << "\n"
            << std::left << std::setw(34) << title << std::right << std::setw(6) << "cmds" << std::setw(12) << "pixels"
            << std::setw(8) << "screens" << std::setw(12) << "blended" << std::setw(12) << "scaled"
            << "\n";
        for (const auto& [name, c] : groups) {
            // fixed and setprecision stay set on the stream; the total row below relies on them
            // for its two decimals.
            out << std::left << std::setw(34) << name << std::right << std::setw(6) << c.Commands << std::setw(12)
                << static_cast<long>(c.Pixels) << std::setw(8) << std::fixed << std::setprecision(2)
                << c.Pixels / screenArea << std::setw(12) << static_cast<long>(c.Blended) << std::setw(12)
                << static_cast<long>(c.Scaled) << "\n";
            total.Add(c);
        }
        out << std::left << std::setw(34) << "total" << std::right << std::setw(6) << total.Commands << std::setw(12)
            << static_cast<long>(total.Pixels) << std::setw(8) << total.Pixels / screenArea << std::setw(12)
            << static_cast<long>(total.Blended) << std::setw(12) << static_cast<long>(total.Scaled) << "\n";
    };
    out << "pixel census of " << commands.size() << " commands on " << size.X << "x" << size.Y << "\n";
    table("by kind", byKind);
    table("by layer", byLayer);
    table("by picture folder", byFolder);
    // The order of commands with equal pixel counts is unspecified.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Cost.Pixels > b.Cost.Pixels; });
    out << "\ncostliest commands\n";
    // Prints at most 25 rows; B marks a blended command and S a scaled one.
    for (std::size_t i = 0; i < std::min<std::size_t>(rows.size(), 25); ++i)
        out << std::setw(5) << rows[i].Index << std::setw(10) << static_cast<long>(rows[i].Cost.Pixels)
            << (rows[i].Cost.Blended > 0 ? " B" : "  ") << (rows[i].Cost.Scaled > 0 ? "S " : "  ") << rows[i].What
            << "\n";
}

}  // namespace precinct::bench
