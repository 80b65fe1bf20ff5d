#include <gtest/gtest.h>

#include <cmath>

#include "patrol/scene/CameraScaler.h"

namespace precinct::patrol {
namespace {

TEST(CameraScaler, TheSizeShowsTheFarthestPointAcrossOrUpTheScreen) {
    // Camera at the origin looking along +z: camera space is world space.
    const platform::Vec3 points[] = {{-4, 2, 5}, {6, -1, 9}, {0, 3, 2}};
    EXPECT_FLOAT_EQ(*CameraScaler::FitOrthographicSize(points, {}, {}, 2), 3);
    EXPECT_FLOAT_EQ(*CameraScaler::FitOrthographicSize(points, {}, {}, 1), 6);
    // The same points seen from a camera elsewhere along its own axis give the same size.
    EXPECT_FLOAT_EQ(*CameraScaler::FitOrthographicSize(points, {0, 0, -40}, {}, 2), 3);
    EXPECT_FALSE(CameraScaler::FitOrthographicSize({}, {}, {}, 2));
    EXPECT_FALSE(CameraScaler::FitOrthographicSize(points, {}, {}, 0));
}

TEST(CameraScaler, ARotatedCameraMeasuresInItsOwnFrame) {
    // A quarter turn about the forward axis: what lies up the screen is world -x.
    const float half = std::sqrt(0.5f);
    const CameraRotation rolled{0, 0, half, half};
    const platform::Vec3 points[] = {{-4, 1, 0}, {2, -1, 0}};
    EXPECT_NEAR(*CameraScaler::FitOrthographicSize(points, {}, rolled, 100), 4, 1e-5);
    // Looking down from above the middle of the points.
    const platform::Vec3 ground[] = {{0, 0, 0}, {10, 0, 30}};
    EXPECT_NEAR(*CameraScaler::FitOrthographicSize(ground, {5, 50, 15}, CameraRotation::TopDown(), 100), 15, 1e-4);
}

TEST(CameraScaler, TheTopDownViewShowsEveryIncludePointAtEveryWindowSize) {
    CityCamera camera;
    camera.Position = {31, 50, 31};
    camera.OrthographicSize = 7;
    camera.IncludePoints = {{1, 0, 1}, {61, 0, 1}, {1, 0, 61}, {61, 0, 61}, {31, 0, 70}};
    const std::pair<int, int> windows[] = {{360, 640},   {540, 960},  {720, 1280}, {1080, 1080},
                                           {1280, 1024}, {1280, 720}, {1920, 1080}};
    for (auto [width, height] : windows) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto view = CameraScaler::TopDown(camera, width, height);
        EXPECT_EQ(view.Position, (platform::Vec2{31, 31}));
        const float halfWidth = view.OrthographicSize * static_cast<float>(width) / static_cast<float>(height);
        float tightest = 0;  // the size is no larger than it must be: some point touches an edge
        for (platform::Vec3 point : camera.IncludePoints) {
            const platform::Vec2 screen = view.WorldToScreen({point.X, point.Z}, {float(width), float(height)});
            EXPECT_GE(screen.X, -0.01f);
            EXPECT_LE(screen.X, static_cast<float>(width) + 0.01f);
            EXPECT_GE(screen.Y, -0.01f);
            EXPECT_LE(screen.Y, static_cast<float>(height) + 0.01f);
            tightest = std::max(
                {tightest, std::fabs(point.X - 31) / halfWidth, std::fabs(point.Z - 31) / view.OrthographicSize});
        }
        EXPECT_NEAR(tightest, 1, 1e-5);
    }
    // Without include points, or without a window, the map's own size stays.
    EXPECT_EQ(CameraScaler::TopDown(camera, 0, 0).OrthographicSize, 7);
    camera.IncludePoints.clear();
    EXPECT_EQ(CameraScaler::TopDown(camera, 540, 960).OrthographicSize, 7);
}

}  // namespace
}  // namespace precinct::patrol
