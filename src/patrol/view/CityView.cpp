/*
 * Turns the city map into flat coloured shapes once, then paints them each frame with the moving
 * things on top. FromMap does the geometry in world units, where a rectangle's Y holds the map's
 * Z. Paint first takes the camera's fit and the screen size, since both ToScreen overloads project
 * with those stored values. It then draws from the bottom up: cached ground and roads, lights and
 * mission points, route lines, cars, weather. Time only advances in Update and drives the route
 * colour, the clouds and the rain.
 */
#include "patrol/view/CityView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace precinct::patrol {

namespace {

using platform::Color;
using platform::Rect;
using platform::Vec2;

// Splits 0xRRGGBB into channels from 0 to 1: in 0x5f9a5b the red byte 0x5f is 95, which gives
// about 0.37.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

constexpr Color Grass = Hex(0x5f9a5b);
constexpr Color RoadColour = Hex(0x4a4f57);
constexpr Color Night = Hex(0x1f2533);
constexpr float StripDepth = 0.25f;  // world units a polygon strip covers

Color DecorColour(DecorKind kind) {
    switch (kind) {
        case DecorKind::Block:
            return Hex(0xe4ddcc);
        case DecorKind::Park:
            return Hex(0x79b56b);
        case DecorKind::Water:
            return Hex(0x3f6e9e);
        case DecorKind::Square:
            return Hex(0xcfc6b0);
        case DecorKind::Rail:
            return Hex(0x7a7268);
        case DecorKind::Dock:
            return Hex(0x8b6a4f);
    }
    return Grass;
}

// Reads the first point unconditionally, so the outline must not be empty; FromMap skips outlines
// with fewer than three points before it calls this.
Rect Bounds(const std::vector<MapPoint>& outline) {
    float x0 = outline.front().X, x1 = x0, z0 = outline.front().Z, z1 = z0;
    for (const MapPoint& p : outline) {
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
        z0 = std::min(z0, p.Z), z1 = std::max(z1, p.Z);
    }
    return Rect::FromMinMax({x0, z0}, {x1, z1});
}

// Accepts four points that all lie on corners of the box, so the shape can be one fill. Other
// outlines go through AddStrips.
bool IsAxisRectangle(const std::vector<MapPoint>& outline, const Rect& box) {
    if (outline.size() != 4) return false;
    return std::all_of(outline.begin(), outline.end(), [&box](const MapPoint& p) {
        return (p.X == box.X || p.X == box.XMax()) && (p.Z == box.Y || p.Z == box.YMax());
    });
}

// Even-odd strips of a polygon, each StripDepth deep, spanning where its middle line is inside.
void AddStrips(const std::vector<MapPoint>& outline, const Rect& box, Color colour,
               std::vector<CityPicture::Piece>& out) {
    std::vector<float> crossings;
    for (float z = box.Y; z < box.YMax(); z += StripDepth) {
        // The last strip is cut to what is left of the box. A box 0.6 deep gives strips of 0.25,
        // 0.25 and 0.1, sampled at 0.125, 0.375 and 0.55 from its lower edge.
        const float depth = std::min(StripDepth, box.YMax() - z);
        const float middle = z + depth / 2;
        crossings.clear();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const MapPoint a = outline[i], b = outline[(i + 1) % outline.size()];
            // Keeps only edges whose ends lie on different sides of the middle line. Level edges
            // drop out, so the division below never has a zero divisor, and a corner exactly on
            // the line is not counted twice as the outline passes through it.
            if ((a.Z <= middle) == (b.Z <= middle)) continue;
            crossings.push_back(a.X + (middle - a.Z) / (b.Z - a.Z) * (b.X - a.X));
        }
        std::sort(crossings.begin(), crossings.end());
        // A closed outline crosses the line an even number of times, so sorted crossings pair up
        // as enter and leave. Crossings at 1, 3, 5 and 8 fill 1 to 3 and 5 to 8, leaving the gap
        // open.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            out.push_back({{crossings[i], z, crossings[i + 1] - crossings[i], depth}, colour});
    }
}

Color Lerp(Color a, Color b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// Deterministic 0..1 from an integer, for the rain's streaks.
float Hash01(unsigned n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // Only the low 16 bits are kept, so both 0 and 1 can come out.
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}

}  // namespace

// ---- route colour ----

Color RouteColour::Evaluate(float time) const {
    // Without keys the colour is white. Otherwise the time wraps into one cycle: at speed 1, time
    // 2.3 gives t = 0.3, which in the default gradient lies 0.3 / 0.35, about 86 percent, of the
    // way from the first key to the second.
    if (Keys.empty()) return Color::White();
    const float t = time * Speed - std::floor(time * Speed);
    if (t <= Keys.front().At) return Keys.front().Colour;
    // The first key at or beyond t ends the search, which is why the keys must be in ascending
    // order.
    for (std::size_t i = 1; i < Keys.size(); ++i)
        if (t <= Keys[i].At) {
            const Key& a = Keys[i - 1];
            const Key& b = Keys[i];
            return Lerp(a.Colour, b.Colour, b.At > a.At ? (t - a.At) / (b.At - a.At) : 1);
        }
    return Keys.back().Colour;
}

RouteColour RouteColour::Default() {
    // The patrol lights' blue and red, through a pale blue, back to blue: the loop has no seam.
    return {{{0, Hex(0x3f6e9e)}, {0.35f, Hex(0x9cc3e0)}, {0.65f, Hex(0xd9573b)}, {1, Hex(0x3f6e9e)}}, 1};
}

// ---- the map's picture ----

CityPicture CityPicture::FromMap(const CityMap& map) {
    CityPicture picture;
    for (const DecorPiece& piece : map.Decor) {
        if (piece.Outline.size() < 3) continue;
        const Rect box = Bounds(piece.Outline);
        const Color colour = DecorColour(piece.Kind);
        if (IsAxisRectangle(piece.Outline, box))
            picture.Ground.push_back({box, colour});
        else
            AddStrips(piece.Outline, box, colour, picture.Ground);
        // The station is recognised by kind and exact name, and its block is still drawn as
        // ground. If several match, the last one sets the area.
        if (piece.Kind == DecorKind::Block && piece.Name == "Police Station") picture.StationArea = box;
    }
    float widest = 0;
    for (const RoadEdge& edge : map.Edges) {
        const RoadNode* from = map.FindNode(edge.From);
        const RoadNode* to = map.FindNode(edge.To);
        // An edge that names an unknown node is left out of the road lists.
        if (!from || !to) continue;
        const MapPoint a = from->Position, b = to->Position;
        const float half = edge.Width / 2;
        // The comparison is exact, so a slightly tilted road becomes a thick line. A road of width
        // 3 from (2, 0) to (2, 10) becomes a rectangle at (0.5, 0), 3 wide and 10 deep; min and
        // fabs make the direction of the edge irrelevant.
        if (a.X == b.X)
            picture.StraightRoads.push_back(
                {{a.X - half, std::min(a.Z, b.Z), edge.Width, std::fabs(b.Z - a.Z)}, RoadColour});
        else if (a.Z == b.Z)
            picture.StraightRoads.push_back(
                {{std::min(a.X, b.X), a.Z - half, std::fabs(b.X - a.X), edge.Width}, RoadColour});
        else
            picture.Roads.push_back({{a.X, a.Z}, {b.X, b.Z}, edge.Width});
        widest = std::max(widest, edge.Width);
    }
    // Squares at the nodes close the joints of roads that meet at an angle.
    for (const RoadNode& node : map.Nodes) {
        // The square takes the widest road that meets at the node, so narrower ones end inside it.
        // A node without roads gets none. This scans all edges for each node, which is paid once
        // when the picture is made.
        float width = 0;
        for (const RoadEdge& edge : map.Edges)
            if (edge.From == node.Id || edge.To == node.Id) width = std::max(width, edge.Width);
        if (width <= 0) continue;
        picture.Crossings.push_back(
            {{node.Position.X - width / 2, node.Position.Z - width / 2, width, width}, RoadColour});
    }
    // With no station block on the map, a 4 by 3 area centred on the station's spawn point takes
    // its place.
    if (picture.StationArea.IsEmpty()) {
        const platform::Vec3 at = map.Station.SpawnPoint;
        picture.StationArea = {at.X - 2, at.Z - 1.5f, 4, 3};
    }
    return picture;
}

// ---- cars ----

std::string CarSprite(const std::string& templateName, const Quaternion& q) {
    // The car's forward axis (+z) turned by its rotation, flattened onto the ground.
    const float fx = 2 * (q.x * q.z + q.w * q.y);
    const float fz = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float angle = std::atan2(fz, fx);  // 0 along +x (east), counter-clockwise seen from above
    // The angle runs from -pi to pi, so rounding gives -4 to 4, and the next line wraps that into
    // 0 to 7: -1 becomes 7, and both -4 and 4 mean west. A car without rotation has fx = 0 and fz
    // = 1, a quarter turn, and gets sprite 2.
    const int eighth = static_cast<int>(std::lround(angle / (std::numbers::pi_v<float> / 4)));
    return templateName + "_" + std::to_string(((eighth % 8) + 8) % 8);
}

// ---- drawing ----

CityView::CityView(CityViewSources sources) : _s(std::move(sources)) { SetRaycastTarget(false); }

Vec2 CityView::ToScreen(platform::Vec3 world) const { return _view.WorldToScreen({world.X, world.Z}, _screenSize); }

// Projects two opposite corners and sorts them again, so the result has no negative size even if
// the projection flips an axis.
Rect CityView::ToScreen(const Rect& world) const {
    const Vec2 a = ToScreen(platform::Vec3{world.X, 0, world.Y});
    const Vec2 b = ToScreen(platform::Vec3{world.XMax(), 0, world.YMax()});
    return Rect::FromMinMax({std::min(a.X, b.X), std::min(a.Y, b.Y)}, {std::max(a.X, b.X), std::max(a.Y, b.Y)});
}

void CityView::Paint(platform::UiPainter& painter, const Rect& screenRect, float) const {
    const CityPicture& picture = *_s.Picture;
    // These must be set before anything is projected, as ToScreen reads them and not the camera.
    _view = _s.Camera.Current();
    _screenSize = _s.Camera.ScreenSize();
    const float ppu = _s.Camera.PixelsPerUnit();
    // Night (the materials' night blend) and rain dim the city: multiplied into every colour it draws, so
    // opaque ground stays a plain fill instead of a blended veil over the whole screen.
    const float night = std::clamp(_s.Lighting.MaterialValue, 0.0f, 1.0f) * 0.45f;
    const float rain = _s.Weather.rain.value_or(false) ? 0.18f : 0.0f;
    // The two dimmings combine as the light each lets through: full night and rain give 1 - 0.55 *
    // 0.82, about 0.55, so the tint stops well short of the full night colour.
    const float dim = 1 - (1 - night) * (1 - rain);
    const Color outer = painter.Modulation();
    painter.SetModulation(outer * Lerp(Color::White(), Night, dim));
    // The map itself changes only with the camera, the screen and the dimming: the backend may keep it.
    painter.BeginCachedLayer();
    painter.FillRect(screenRect, Grass);
    for (const auto& piece : picture.Ground) painter.FillRect(ToScreen(piece.Area), piece.Colour);
    for (const auto& road : picture.StraightRoads) painter.FillRect(ToScreen(road.Area), road.Colour);
    for (const auto& road : picture.Roads) {
        // The point buffer is a member that each line refills, so its memory is reused from frame
        // to frame.
        _line.assign(
            {ToScreen(platform::Vec3{road.From.X, 0, road.From.Y}), ToScreen(platform::Vec3{road.To.X, 0, road.To.Y})});
        painter.Lines(_line, road.Width * ppu, RoadColour, false);
    }
    // Drawn after both kinds of road, so that the squares cover the road ends.
    for (const auto& crossing : picture.Crossings) painter.FillRect(ToScreen(crossing.Area), crossing.Colour);

    painter.Sprite(ToScreen(picture.StationArea), "City/Station", Color::White(), true);
    painter.EndCachedLayer();
    if (_s.Scene.IsLightVisible()) {
        const platform::Vec3 at = _s.Scene.LightPosition();
        painter.Sprite(ToScreen(Rect{at.X - 2, at.Z - 2, 4, 4}), "City/StationLight", Color::White(), false);
    }
    for (const MissionPointBehaviour& point : _s.Scene.MissionPoints()) {
        const platform::Vec3 at = point.Position();
        // The light goes first, so the smaller mission point picture lies on top of its glow.
        if (point.IsLightVisible())
            painter.Sprite(ToScreen(Rect{at.X - 2.5f, at.Z - 2.5f, 5, 5}), "City/MissionPointLight", Color::White(),
                           false);
        painter.Sprite(ToScreen(Rect{at.X - 1.2f, at.Z - 1.2f, 2.4f, 2.4f}), "City/MissionPoint", Color::White(),
                       false);
    }

    // Route lines under every car, in the colour of this moment.
    const Color route = _route.Evaluate(_time);
    _s.Views.ForEachView([&](const CarView& car) {
        // A route needs at least two points, and only cars of the scene's own car template show
        // one.
        if (!car.Enabled || car.RoutePoints.size() < 2 || car.TemplateName != _s.Scene.CarTemplate()) return;
        _line.clear();
        for (const platform::Vec3& p : car.RoutePoints) _line.push_back(ToScreen(p));
        painter.Lines(_line, RouteWidth * ppu, route, false);
    });
    // A second pass over the views, because drawing each car right after its own route would let
    // later routes cross over it. Here the template does not matter.
    _s.Views.ForEachView([&](const CarView& car) {
        if (!car.Enabled) return;
        const platform::Vec3 at = car.Position;
        painter.Sprite(ToScreen(Rect{at.X - CarSize / 2, at.Z - CarSize / 2, CarSize, CarSize}),
                       CarSprite(car.TemplateName, car.Rotation), Color::White(), false);
    });

    PaintWeather(painter, screenRect);
    // Weather is painted before this, so the dimming applies to it too. The caller's modulation is
    // put back for whatever is painted next.
    painter.SetModulation(outer);
}

void CityView::PaintWeather(platform::UiPainter& painter, const Rect& screen) const {
    // Cloud and rain speeds are multiples of this, and the minimum of one pixel keeps them moving
    // when the camera is zoomed far out.
    const float unit = std::max(_s.Camera.PixelsPerUnit(), 1.0f);
    if (_s.Weather.sunny.value_or(false)) {
        const float size = screen.Height * 0.35f;
        // The offset is three quarters of the size, so a quarter of the sun hangs over the edge:
        // on a screen 1000 high it is 350 wide and 87.5 of that lies outside.
        painter.Sprite({screen.XMax() - size * 0.75f, screen.YMax() - size * 0.75f, size, size}, "City/Weather/Sun",
                       Color::White(), false);
    }
    if (_s.Weather.cloudly.value_or(false)) {
        for (int i = 0; i < 3; ++i) {
            const float width = screen.Width * 0.45f, height = width * 0.4f;
            const float span = screen.Width + width;
            // Each cloud runs from fully outside the left edge to just past the right one, then
            // wraps unseen. On a screen 1000 wide the cloud is 450 and the span 1450, so x goes
            // from -450 to 1000. The index sets the speed (0.6, 0.8 or 1 world unit per second)
            // and spreads the starting places.
            const float x =
                std::fmod(_time * unit * (0.6f + 0.2f * static_cast<float>(i)) + span * 0.37f * static_cast<float>(i),
                          span) -
                width;
            const float y = screen.Y + screen.Height * (0.2f + 0.28f * static_cast<float>(i));
            painter.Sprite({screen.X + x, y, width, height}, "City/Weather/Cloud", Color::White().WithAlpha(0.7f),
                           false);
        }
    }
    if (_s.Weather.rain.value_or(false)) {
        const Color drop = Hex(0x9cc3e0, 0.7f);
        const float length = unit * 0.9f, fall = unit * 14;
        for (unsigned i = 0; i < 60; ++i) {
            const float x = screen.X + Hash01(i) * screen.Width;
            // The offset 977 draws on other hash inputs than the x positions use, so the heights
            // do not repeat the columns.
            const float y0 = Hash01(i + 977u) * screen.Height;
            // Each streak keeps its column and falls towards smaller y, starting again at the top
            // when the remainder wraps. At 50 pixels per unit it moves 700 pixels a second.
            const float y = screen.Y + screen.Height - std::fmod(y0 + _time * fall, screen.Height);
            _line.assign({{x, y}, {x - length * 0.3f, y - length}});
            painter.Lines(_line, 1.5f, drop, false);
        }
    }
}

}  // namespace precinct::patrol
