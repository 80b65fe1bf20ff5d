/*
 * Follows a controller through its registration: injecting the router enters it under its registry
 * name, routes reach it while it is there, and disposal or destruction takes it out again. Two
 * controller types with the same name show who owns an entry. The window test adds a fake window
 * manager, and the last test lets the container do the same wiring at start and undo it at
 * teardown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PatrolTestController.h"
#include "framework/routing/AppRouter.h"
#include "framework/routing/BaseController.h"
#include "framework/routing/FlowExtensions.h"
#include "platform/di/Container.h"

namespace precinct::framework::routing_test {

namespace station {
// A second controller under the registry name "StationScene".
template <int Id>
class StationSceneController final : public RouteController<StationSceneController<Id>> {
public:
    static ActionTable Actions() {
        // The base class depends on the template parameter, so Action has to be qualified; an
        // unqualified name would not be looked up there.
        return {RouteController<StationSceneController<Id>>::Action("Open", &StationSceneController::Open)};
    }
    void Open() { ++Opened; }
    int Opened = 0;
};
}  // namespace station

namespace {

using platform::CaptureLog;
using platform::TaskStatus;

// Unlike a fixture with a ready controller, this one starts with an empty registry, and each test
// registers what it needs.
class BaseControllerTest : public ::testing::Test {
protected:
    Task<> Run(std::string_view route) { return FlowExtensions::Run(*router, route); }

    CaptureLog log;
    platform::TaskScheduler scheduler;
    std::shared_ptr<AppRouter> router = std::make_shared<AppRouter>(log);
};

TEST_F(BaseControllerTest, TheRegistryNameIsTheClassNameWithoutController) {
    // No router is injected: the names come from the type alone.
    station::StationSceneController<1> controller;
    EXPECT_EQ(controller.Name(), "StationScene");
    EXPECT_EQ(controller.ClassName(), "StationSceneController");
    EXPECT_EQ(PathBuilder::Controller(controller).Action("Open").ToString(), "/StationScene/Open");
}

TEST_F(BaseControllerTest, ASecondControllerUnderATakenNameIsRefusedAndTheFirstStays) {
    auto first = std::make_shared<station::StationSceneController<1>>();
    auto second = std::make_shared<station::StationSceneController<2>>();
    first->InjectAppRouter(router);
    EXPECT_THROW(second->InjectAppRouter(router), DuplicateControllerError);
    EXPECT_EQ(Run("StationScene/Open").Status(), TaskStatus::Succeeded);
    // The refused one leaves without taking the first one's entry along.
    second->Dispose();
    second.reset();
    EXPECT_EQ(Run("StationScene/Open").Status(), TaskStatus::Succeeded);
    // Both routes reached the first controller, before and after the refused one was destroyed.
    EXPECT_EQ(first->Opened, 2);
}

TEST_F(BaseControllerTest, DisposingTwiceUnregistersOnce) {
    auto first = std::make_shared<station::StationSceneController<1>>();
    first->InjectAppRouter(router);
    first->Dispose();
    EXPECT_EQ(Message(Run("StationScene/Open").Exception()), "StationScene  is not registered");
    auto next = std::make_shared<station::StationSceneController<2>>();
    next->InjectAppRouter(router);
    // The name now belongs to the next controller, so a repeated Dispose must not remove the entry
    // by name alone.
    first->Dispose();
    EXPECT_EQ(router->FindController("StationScene"), next.get());
    // Destroyed without Dispose, a controller still leaves the registry.
    next.reset();
    EXPECT_EQ(router->FindController("StationScene"), nullptr);
}

TEST_F(BaseControllerTest, AWindowResultShowsTheWindowThroughTheWindowManager) {
    auto controller = std::make_shared<PatrolController>(scheduler);
    controller->InjectAppRouter(router);
    // The missing manager is noticed only when the window is to be shown, and it fails the route,
    // not the registration.
    EXPECT_EQ(Message(Run("Patrol/Show").Exception()),
              "Can not show window RoomWindow: PatrolController has no window manager");

    auto manager = std::make_shared<FakeUiManager>();
    controller->InjectUiManager(manager);
    EXPECT_EQ(Run("Patrol/Show").Status(), TaskStatus::Succeeded);
    EXPECT_EQ(manager->Shown, std::vector<std::string>{"RoomWindow"});

    // The action asks for a RoomWindow but the manager now hands out another window type, so the
    // typed result has to detect the mismatch.
    manager->Gives = std::make_shared<StaffWindow>();
    auto mismatch = Run("Patrol/Show");
    ASSERT_EQ(mismatch.Status(), TaskStatus::Failed);
    EXPECT_THROW(std::rethrow_exception(mismatch.Exception()), UiWindowMismatchError);

    // Fails is tested before Gives is used, so the wrong window left from the step above does not
    // matter. The exception thrown by the manager becomes the route's failure.
    manager->Fails = true;
    log.Clear();
    EXPECT_EQ(Message(Run("Patrol/Show").Exception()), "No registered RoomWindow window in container!");
    EXPECT_EQ(log.Lines().back().Text, "Routed to Patrol/Show FAILED");
}

TEST_F(BaseControllerTest, TheContainerRegistersControllersAtStartAndUnregistersThemAtTeardown) {
    auto container = std::make_unique<platform::Container>(log);
    container->Bind<platform::TaskScheduler>().FromInstance(scheduler);
    container->Bind<AppRouter>().As<IAppRouter>().FromFactory(
        [](platform::Container& c) { return std::make_shared<AppRouter>(c.Log()); });
    container->Bind<FakeUiManager>().As<IUiManager>();
    // The factory only builds the controller and passes it on for its services, so router and
    // window manager come from this container.
    container->Bind<PatrolController>().FromFactory([](platform::Container& c) {
        return InjectControllerServices(c, std::make_shared<PatrolController>(*c.Resolve<platform::TaskScheduler>()));
    });
    // Nothing resolves the controller before the first route, so Start has to create and register
    // it.
    container->Start();
    // This shared pointer keeps the router usable after the container is disposed, which the last
    // check depends on.
    auto appRouter = container->Resolve<IAppRouter>();
    EXPECT_EQ(FlowExtensions::Run(*appRouter, "Patrol/Show").Status(), TaskStatus::Succeeded);
    // The concrete type and the interface resolve to the same manager; otherwise this list would
    // be empty.
    EXPECT_EQ(container->Resolve<FakeUiManager>()->Shown, std::vector<std::string>{"RoomWindow"});
    container->Dispose();
    EXPECT_EQ(Message(FlowExtensions::Run(*appRouter, "Patrol/Show").Exception()), "Patrol  is not registered");
}

}  // namespace
}  // namespace precinct::framework::routing_test
