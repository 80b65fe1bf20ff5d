// The city drawn top-down through its camera, under the patrol screen: the ground, the decor and the
// roads of the city map, the station with its light, the mission points with theirs, the patrol cars'
// route lines in their cycling colour, every car, the weather and the day-night tint. It reads the
// day's views and lights and never writes them; a day in motion changes the picture every frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "patrol/ambient/Ambient.h"
#include "patrol/city/CityMap.h"
#include "patrol/movement/Views.h"
#include "patrol/scene/SceneInfoBehaviour.h"
#include "patrol/view/CityViewCamera.h"
#include "platform/render/Geometry.h"
#include "platform/ui/Graphic.h"

namespace precinct::patrol {

// The route line's colour: a gradient walked at fract(time x speed), time in frame seconds.
struct RouteColour {
    struct Key {
        float At = 0;
        platform::Color Colour;
    };
    std::vector<Key> Keys;  // ascending At, from 0 to 1
    float Speed = 1;

    platform::Color Evaluate(float time) const;
    static RouteColour Default();
};

// The map's ground in world rectangles (x, z), made once: polygons become horizontal strips.
struct CityPicture {
    struct Piece {
        platform::Rect Area;
        platform::Color Colour;
    };
    struct Road {
        platform::Vec2 From;
        platform::Vec2 To;
        float Width = 0;
    };
    std::vector<Piece> Ground;
    // Roads along an axis are rectangles (a plain fill); the others are drawn as thick lines.
    std::vector<Piece> StraightRoads;
    std::vector<Road> Roads;
    std::vector<Piece> Crossings;
    platform::Rect StationArea;  // where the station's picture goes

    static CityPicture FromMap(const CityMap& map);
};

// The sprite of a car of that template turned to its nearest eighth ("Cars/Patrol_2": facing north).
std::string CarSprite(const std::string& templateName, const Quaternion& rotation);

struct CityViewSources {
    std::shared_ptr<const CityPicture> Picture;
    SceneInfoBehaviour& Scene;
    const ViewProvider& Views;
    const DayNightCircle& Lighting;
    const WeatherActivationController& Weather;
    const CityViewCamera& Camera;
};

class CityView final : public platform::Graphic {
public:
    static constexpr float CarSize = 2.6f;  // world units across a car's picture
    static constexpr float RouteWidth = 0.45f;

    explicit CityView(CityViewSources sources);
    void Paint(platform::UiPainter& painter, const platform::Rect& screenRect, float scale) const override;

    float Time() const { return _time; }
    void SetTime(float time) { _time = time; }
    const RouteColour& Route() const { return _route; }

protected:
    void Update(float delta) override { _time += delta; }

private:
    platform::Rect ToScreen(const platform::Rect& world) const;
    platform::Vec2 ToScreen(platform::Vec3 world) const;
    void PaintWeather(platform::UiPainter& painter, const platform::Rect& screen) const;

    CityViewSources _s;
    RouteColour _route = RouteColour::Default();
    float _time = 0;
    mutable std::vector<platform::Vec2> _line;
    // The camera's fit and the screen size, taken once per paint for the many points it projects.
    mutable platform::OrthographicCamera _view;
    mutable platform::Vec2 _screenSize;
};

}  // namespace precinct::patrol
