// The city view's draw list: the map is one cached span, which follows the camera, the window size, the
// map and the dimming, and holds none of what moves.
#include <gtest/gtest.h>

#include <variant>

#include "../city/SmallCity.h"
#include "patrol/city/CityMap.h"
#include "patrol/city/CityMapReader.h"
#include "patrol/view/CityView.h"
#include "platform/render/DrawList.h"

namespace precinct::patrol {
namespace {

using platform::DrawCommand;
using platform::DrawList;

// One city view over its own screen, map and day state.
struct DrawnCity {
    explicit DrawnCity(CityMap cityMap) : map(std::move(cityMap)), scene(map), camera(map.Camera, screen) {}

    // The commands of the map's cached span in one paint.
    std::vector<DrawCommand> Span() {
        CityView view(
            {std::make_shared<CityPicture>(CityPicture::FromMap(map)), scene, views, lighting, weather, camera});
        DrawList list;
        platform::UiPainter painter(list, screen.Info().Height);
        view.Paint(painter, {0, 0, screen.Info().Width, screen.Info().Height}, 1);
        EXPECT_EQ(list.CachedSpans().size(), 1u);
        if (list.CachedSpans().empty()) return {};
        const auto& span = list.CachedSpans().front();
        const auto first = list.Commands().begin() + static_cast<std::ptrdiff_t>(span.First);
        return {first, first + static_cast<std::ptrdiff_t>(span.Count)};
    }

    CityMap map;
    platform::FixedScreen screen{540, 960};
    SceneInfoBehaviour scene;
    CityViewCamera camera;
    ViewProvider views;
    DayNightCircle lighting;
    WeatherActivationController weather;
};

TEST(CityViewCache, TheMapsSpanChangesWithCameraWindowMapAndDimmingAndHoldsNothingThatMoves) {
    const CityMap small = ReadCityMap(test::SmallCity().dump());
    DrawnCity city(small);
    const auto base = city.Span();
    ASSERT_FALSE(base.empty());
    ASSERT_TRUE(std::holds_alternative<platform::RectCommand>(base.front())) << "starts with the ground's fill";

    // What moves every frame stays outside the span: a car driving with its route.
    CarView& car = city.views.CreateView(1, city.map.Cars.Patrol, city.map.Station.SpawnPoint);
    const std::vector<platform::Vec3> route{city.map.Station.SpawnPoint,
                                            city.map.Station.SpawnPoint + platform::Vec3{5, 0, 5}};
    car.DrawPath(route);
    city.scene.SetLightVisibility(!city.scene.IsLightVisible());
    EXPECT_EQ(city.Span(), base) << "cars, routes and lights are not part of the map";

    struct Case {
        const char* change;
        std::function<void(DrawnCity&)> apply;
    };
    const std::vector<Case> cases = {
        {"the camera moves", [](DrawnCity& c) { c.map.Camera.Position.X += 3; }},
        {"the window is resized",
         [](DrawnCity& c) {
             c.screen.Set({800, 600, {0, 0, 800, 600}, 0});
         }},
        {"the map changes", [](DrawnCity& c) { c.map.Decor.pop_back(); }},
        {"it starts to rain", [](DrawnCity& c) { c.weather.rain = true; }},
    };
    for (const auto& [change, apply] : cases) {
        DrawnCity changed(small);
        apply(changed);
        EXPECT_NE(changed.Span(), base) << change;
    }
}

}  // namespace
}  // namespace precinct::patrol
