// The draw list: what the widget tree puts on screen in one frame, in draw order, for any backend.
//
// Coordinates are screen pixels with the origin at the top-left corner and y growing downwards,
// which is what window backends use. (The widget tree lays out with y growing upwards and converts
// once when it emits.)
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/render/Geometry.h"

namespace precinct::platform {

// Where a text run sits inside its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct RectCommand {
    Rect Area;
    Color Fill;
    bool operator==(const RectCommand&) const = default;
};

// A picture by its resource path, stretched over the area (or fitted inside it, keeping its aspect)
// and multiplied by the tint.
struct SpriteCommand {
    Rect Area;
    std::string Path;
    Color Tint;
    bool PreserveAspect = false;
    bool operator==(const SpriteCommand&) const = default;
};

// Lines break at spaces only, never inside a word. With a minimum size the text shrinks (down to it) until
// its lines fit the area; without, a word wider than the area stands out of it.
struct TextCommand {
    Rect Area;
    std::string Text;
    float FontSize = 0;  // in screen pixels
    Color Colour;
    TextAlignment Alignment = TextAlignment::UpperLeft;
    float MinFontSize = 0;  // in screen pixels; 0: the size is fixed
    bool operator==(const TextCommand&) const = default;
};

// A line strip through the points (two points: a single line); closed joins the last to the first.
struct LineCommand {
    std::vector<Vec2> Points;
    float Width = 1;
    Color Colour;
    bool Closed = false;
    bool operator==(const LineCommand&) const = default;
};

// Clips everything up to the matching pop to the area. The area is already intersected with the
// enclosing clip, so a backend only sets it (and restores the previous one on pop).
struct PushClipCommand {
    Rect Area;
    bool operator==(const PushClipCommand&) const = default;
};

struct PopClipCommand {
    bool operator==(const PopClipCommand&) const = default;
};

using DrawCommand = std::variant<RectCommand, SpriteCommand, TextCommand, LineCommand, PushClipCommand, PopClipCommand>;

// A run of commands that a backend may keep drawn between frames (a picture that rarely changes, such as
// a map's ground), drawing it again only when the run's commands or the output change. The commands are
// in the list as ever, so whoever reads the list sees the same frame with or without the span.
struct CachedSpan {
    std::size_t First = 0;
    std::size_t Count = 0;
    bool operator==(const CachedSpan&) const = default;
};

class DrawList {
public:
    void Add(DrawCommand command) { _commands.push_back(std::move(command)); }
    // Built in place: no command is moved through a temporary variant.
    template <class TCommand>
    requires(!std::is_same_v<std::decay_t<TCommand>, DrawCommand>) void Add(TCommand&& command) {
        _commands.emplace_back(std::in_place_type<std::decay_t<TCommand>>, std::forward<TCommand>(command));
    }
    void Clear() {
        _commands.clear();
        _spans.clear();
    }
    // The commands added between the two calls form a cached span (spans do not nest; an empty one is
    // dropped).
    void BeginCachedSpan() { _spanStart = _commands.size(); }
    void EndCachedSpan() {
        if (_spanStart < _commands.size()) _spans.push_back({_spanStart, _commands.size() - _spanStart});
    }
    const std::vector<CachedSpan>& CachedSpans() const { return _spans; }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    std::size_t Size() const { return _commands.size(); }
    bool Empty() const { return _commands.empty(); }
    // Same commands in the same order (and the same spans): nothing on screen would change.
    bool operator==(const DrawList& o) const { return _commands == o._commands && _spans == o._spans; }

    // Queries for tests and tools.
    std::vector<const TextCommand*> Texts() const;
    std::vector<const SpriteCommand*> Sprites() const;
    std::vector<const RectCommand*> Rects() const;
    // The first text run with exactly this text.
    const TextCommand* FindText(std::string_view text) const;
    // The first sprite with this path.
    const SpriteCommand* FindSprite(std::string_view path) const;
    // The clip area in force at command i (none when unclipped).
    std::optional<Rect> ClipAt(std::size_t index) const;
    // The index of a command returned by the queries above.
    std::size_t IndexOf(const void* command) const;

private:
    std::vector<DrawCommand> _commands;
    std::vector<CachedSpan> _spans;
    std::size_t _spanStart = 0;
};

}  // namespace precinct::platform
