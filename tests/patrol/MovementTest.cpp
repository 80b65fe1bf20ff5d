// Car movement on its own: path following with its corner window, the transform requests, the views,
// the speed rule, the mesh snapping errors and the keying of paths and views by entity id.
#include <gtest/gtest.h>

#include "ecs/EcsErrors.h"
#include "patrol/movement/MovementSystems.h"
#include "support/PatrolDay.h"

namespace precinct::patrol {
namespace {

using namespace ecs;
using test::StraightLineMesh;
using test::Vec3;

// A world with just the movement systems, on a day without calls.
class Movement : public ::testing::Test {
protected:
    // The order of the systems sets the timing the tests count on. Transform requests are applied
    // first, then paths are followed and make new requests, then the views are updated. A move
    // worked out in one tick is therefore applied in the next, and the view shows it in that same
    // tick.
    Movement() {
        parameters = std::make_shared<model::MatchParameters>(pool, model::PatrolCopList{}, 1, config, 1.0f, log);
        world = std::make_shared<World>(
            2, [] { return std::make_unique<GameState>(); }, &errors);
        data = std::make_unique<SimulationData>(world, parameters, IncidentPointMap{}, speed);
        world->AddSystem(std::make_shared<TransformModificationsProcessingSystem>(*data, log));
        world->AddSystem(std::make_shared<FollowPathSystem>(*data, log, paths));
        world->AddSystem(std::make_shared<ViewSynchronizationSystem>(*data, log, views, paths));
    }

    // Asks the world again at each use, so a read after Simulate sees the tick just done.
    GameState& State() { return AsGameState(world->LastSimulated()); }
    // A car at `from` that follows the path to `to` at `speed`.
    EntityId AddCar(Vec3 from, Vec3 to, float moveSpeed) {
        GameState& state = State();
        const EntityId id = state.CreateEntity(0);
        state.Add(id, CarComponent{});
        state.Add(id, PositionComponent{.x = from.X, .y = from.Y, .z = from.Z});
        state.Add(id, RotationComponent{.w = 1});
        state.Add(id, MovementParametersComponent{.MoveSpeed = moveSpeed, .AngularSpeed = 2880});
        // The entity id is the key of both the path and the view, so both must be gone before the
        // same id can be given to another car.
        paths.CreatePath(static_cast<int>(id), from, to);
        state.Add(id, FollowPathComponent{.PathIndex = static_cast<int>(id)});
        views.CreateView(static_cast<int>(id), "PatrolCar", from);
        state.Add(id, ViewComponent{.ViewIndex = static_cast<int>(id)});
        return id;
    }
    Vec3 Position(EntityId id) {
        const auto& p = State().Get(id, PositionComponent::Default);
        return {p.x, p.y, p.z};
    }
    // The component is taken off on arrival, so its presence means the car is still under way.
    bool Following(EntityId id) { return State().Has(id, FollowPathComponent::Default); }

    platform::CaptureLog log;
    framework::EntityRegistry registry;
    framework::ConfigManager config{registry, log};
    model::PatrolPoolConfig pool;
    std::shared_ptr<model::MatchParameters> parameters;
    // Errors raised inside a tick are collected here and do not leave Simulate, so a test has to
    // look at this list to notice them.
    test::RecordingErrors errors;
    SimulationSpeed speed;
    std::shared_ptr<World> world;
    std::unique_ptr<SimulationData> data;
    StraightLineMesh mesh;
    // Must be declared after mesh, since members are built in the order of declaration. Tests
    // change the mesh's settings later, and the creator works with those because it uses this same
    // object.
    PathCreator paths{mesh};
    ViewProvider views;
};

TEST_F(Movement, ACarMovesSpeedTimesDeltaAndIsShownOneTickLater) {
    // At 10 units a second, a tick of 0.5 s moves the car 5 units, so the 20 units take four
    // moves, to 5, 10, 15 and 20.
    const EntityId car = AddCar({0, 0, 0}, {20, 0, 0}, 10);
    world->Simulate(0.5f);
    // Moved in the state one tick after the move was computed, and on the view in the same tick.
    EXPECT_EQ(Position(car), (Vec3{0, 0, 0}));
    world->Simulate(0.5f);
    EXPECT_EQ(Position(car), (Vec3{5, 0, 0}));
    EXPECT_EQ(views.GetView(static_cast<int>(car)).Position, (Vec3{5, 0, 0}));
    // The shown route begins at the car's present position and goes on with the corner still
    // ahead.
    const auto& route = dynamic_cast<CarView&>(views.GetView(static_cast<int>(car))).RoutePoints;
    EXPECT_EQ(route, (std::vector<Vec3>{{5, 0, 0}, {20, 0, 0}}));
    world->Simulate(0.5f);
    world->Simulate(0.5f);  // the fourth move reaches the corner exactly, which the next tick notices
    EXPECT_TRUE(Following(car));
    // The fifth tick applies the fourth move and, with no way left to go, ends the following and
    // drops the stored path.
    world->Simulate(0.5f);
    EXPECT_EQ(Position(car), (Vec3{20, 0, 0}));
    EXPECT_FALSE(Following(car));
    EXPECT_TRUE(State().Has(car, MovementCompletedComponent::Default));
    EXPECT_FALSE(paths.HasPath(static_cast<int>(car)));
    EXPECT_TRUE(errors.Errors.empty());
}

TEST_F(Movement, AStepLongerThanTheRouteEndsOnItsLastCornerInThatTick) {
    // Gives the route inner corners, which a single step of 100 units has to pass in one tick.
    mesh.Pieces = 3;
    const EntityId car = AddCar({0, 0, 0}, {0, 0, 9}, 100);
    world->Simulate(1.0f);
    // Overshooting ends the path at once, unlike landing exactly on the last corner, which takes a
    // tick more to notice. The position still lags, so a second Simulate is needed before it reads
    // 9.
    EXPECT_FALSE(Following(car));
    EXPECT_TRUE(State().Has(car, MovementCompletedComponent::Default));
    world->Simulate(1.0f);
    EXPECT_EQ(Position(car), (Vec3{0, 0, 9}));
}

TEST_F(Movement, APathOfAnyLengthIsFollowedToItsEndThroughTheCornerWindow) {
    // More pieces than three full windows hold, so the window has to be refilled on the way.
    mesh.Pieces = 3 * FollowPathSystem::CacheSize + 5;
    const EntityId car = AddCar({0, 0, 0}, {197, 0, 0}, 7);
    int ticks = 0;
    // The limit of 1000 keeps a path that does not end from hanging the test.
    while (Following(car) && ticks < 1000) {
        world->Simulate(1.0f);
        ++ticks;
    }
    // The loop ends when the last move is worked out, and one more tick applies it. That move is
    // cut at the last corner, since 29 moves of 7 would reach 203.
    world->Simulate(1.0f);
    EXPECT_EQ(Position(car).X, 197.0f);
    EXPECT_EQ(ticks, 29);  // 197 / 7, rounded up
}

TEST_F(Movement, FollowingAPathNeedsPositionRotationAndMovement) {
    GameState& state = State();
    const EntityId id = state.CreateEntity(0);
    paths.CreatePath(static_cast<int>(id), {0, 0, 0}, {1, 0, 0});
    // The path itself exists, so the missing components are what fails. Position, rotation and
    // movement are all absent, yet one error is expected, and it names the position.
    state.Add(id, FollowPathComponent{.PathIndex = static_cast<int>(id)});
    world->Simulate(0.1f);
    ASSERT_EQ(errors.Errors.size(), 1u);
    EXPECT_EQ(errors.Errors[0], "PositionComponent Must Be Present If You Use FollowPathComponent");
}

TEST_F(Movement, APointOffTheMeshFailsNamingThePointAndTheDistance) {
    mesh.OffMesh = {{7, 0, 0}};
    const auto failure = [this](Vec3 from, Vec3 to) {
        try {
            // Both attempts use key 1. A key already in use is refused with a different error, so
            // the second attempt also shows that the first left no path behind.
            paths.CreatePath(1, from, to);
        } catch (const PathSnapError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Start and end are each looked up on the mesh, and the message names whichever is off it,
    // with two decimals.
    EXPECT_EQ(failure({7, 0, 0}, {1, 0, 0}),
              "Can't Find Nearest Point To (7.00, 0.00, 0.00) Point On Mesh Within 1 Distance");
    EXPECT_EQ(failure({1, 0, 0}, {7, 0, 0}),
              "Can't Find Nearest Point To (7.00, 0.00, 0.00) Point On Mesh Within 1 Distance");
    EXPECT_FALSE(paths.HasPath(1));
}

TEST_F(Movement, PathsAndViewsOfARemovedEntityGoWithItSoAReusedIdStartsClean) {
    GameState& state = State();
    const EntityId first = AddCar({0, 0, 0}, {50, 0, 0}, 1);
    // A second path or view under a key in use is refused and does not replace the first, so a
    // forgotten removal shows up at once.
    EXPECT_THROW(paths.CreatePath(static_cast<int>(first), {0, 0, 0}, {1, 0, 0}), platform::ArgumentError);
    EXPECT_THROW(views.CreateView(static_cast<int>(first), "PatrolCar", {}), platform::ArgumentError);
    // Takes the path and the view away together with the entity. ProcessRemoved then completes the
    // removal, after which the id can be handed out again.
    RemoveVehicle(state, first, paths, views);
    state.ProcessRemoved();
    const EntityId second = AddCar({0, 0, 5}, {0, 0, 6}, 1);
    ASSERT_EQ(second, first);  // the id is handed out again
    EXPECT_EQ(paths.GetPath(static_cast<int>(second)).Corners.back(), (Vec3{0, 0, 6}));
    EXPECT_EQ(views.GetView(static_cast<int>(second)).Position, (Vec3{0, 0, 5}));
    EXPECT_TRUE(dynamic_cast<CarView&>(views.GetView(static_cast<int>(second))).RoutePoints.empty());
    // One of each is left: the first car's are gone and the new car's are stored under the same
    // key.
    EXPECT_EQ(paths.Count(), 1);
    EXPECT_EQ(views.Count(), 1);
}

TEST_F(Movement, ACarOnCallIsHiddenAndShownAgainWhenItLeaves) {
    const EntityId car = AddCar({0, 0, 0}, {20, 0, 0}, 1);
    // The view is switched by the presence of this component and follows it in the very next
    // Simulate, both when it is added and when it is removed, without the one-tick lag of a move.
    State().Add(car, OnCallComponent{});
    world->Simulate(0.1f);
    EXPECT_FALSE(views.GetView(static_cast<int>(car)).Enabled);
    State().Remove(car, OnCallComponent::Default);
    world->Simulate(0.1f);
    EXPECT_TRUE(views.GetView(static_cast<int>(car)).Enabled);
}

TEST(MoveSpeed, TheWayOutAndBackEachTakeHalfTheTimeAwayFromThePoint) {
    model::CallConfig call;
    call.CompleteTime = 20;
    call.TimeOnPoint = 10;
    // The first leg is the long side of a 3-4-5 triangle and the second is 10 long, 15 units
    // together. Of the 20 s, 10 are spent at the point, which leaves (20 - 10) / 2 = 5 s each way
    // and a speed of 3.
    NavPath path{PathStatus::Complete, {{0, 0, 0}, {3, 0, 4}, {3, 0, 14}}};
    EXPECT_FLOAT_EQ(MoveSpeedOnPathEvaluator().Evaluate(&call, &path), 15.0f / 5.0f);
    EXPECT_THROW(MoveSpeedOnPathEvaluator().Evaluate(nullptr, &path), platform::ArgumentError);
    EXPECT_THROW(MoveSpeedOnPathEvaluator().Evaluate(&call, nullptr), platform::ArgumentError);
}

TEST(LookRotation, FacesTheDirectionOfTravel) {
    const Quaternion east = LookRotation({1, 0, 0});
    // A quarter turn about y has the sine and cosine of 45 degrees in y and w, both about 0.707.
    // Facing along z is thus the rotation without a turn.
    EXPECT_NEAR(east.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(east.w, std::sqrt(0.5f), 1e-5f);
    // A zero vector has no direction to face, so the default rotation comes back and no division
    // by a zero length shows in the result.
    EXPECT_EQ(LookRotation({0, 0, 0}), Quaternion{});
}

}  // namespace
}  // namespace precinct::patrol
