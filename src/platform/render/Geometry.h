// Plain value types shared by the widget tree and the draw list: points, rectangles, colours.
#pragma once

#include <algorithm>

namespace precinct::platform {

struct Vec2 {
    float X = 0;
    float Y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.X * k, a.Y * k}; }
    friend Vec2 operator/(Vec2 a, float k) { return {a.X / k, a.Y / k}; }
    // Component-wise product.
    friend Vec2 Scale(Vec2 a, Vec2 b) { return {a.X * b.X, a.Y * b.Y}; }
    float SquaredLength() const { return X * X + Y * Y; }
    bool operator==(const Vec2&) const = default;
};

// An axis-aligned rectangle: (X, Y) is its minimum corner.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    Vec2 Min() const { return {X, Y}; }
    Vec2 Size() const { return {Width, Height}; }
    Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    // Half-open on the maximum edges, so two adjacent rectangles never both contain a point.
    bool Contains(Vec2 p) const { return p.X >= X && p.X < XMax() && p.Y >= Y && p.Y < YMax(); }
    bool Overlaps(const Rect& o) const { return X < o.XMax() && o.X < XMax() && Y < o.YMax() && o.Y < YMax(); }
    // The common part; empty (zero size at the clamped corner) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.X, min.Y, max.X - min.X, max.Y - min.Y}; }
    bool operator==(const Rect&) const = default;
};

// Linear RGBA, each channel 0..1.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // White with no opacity: what the shared transparent picture is filled with.
    static constexpr Color TransparentWhite() { return {1, 1, 1, 0}; }
    friend Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
    Color WithAlpha(float a) const { return {R, G, B, a}; }
    bool operator==(const Color&) const = default;
};

}  // namespace precinct::platform
