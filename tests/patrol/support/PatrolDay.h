// A patrol day in a test: the application side (the framework's pieces on a fake clock, the real game
// model, a recording analytics service, a fake application controller) and a city scene container
// with a fake city and a straight-line navigation mesh, into which BindPatrolDay builds the day.
// Tests play the day frame by frame, as the game's loop does, and act through the controller and the
// screen models.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/game/Content.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/MetaConfig.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/Errors.h"
#include "framework/save/LocalDataSaver.h"
#include "framework/save/MigrationService.h"
#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "model/config/ModelEntityTypes.h"
#include "model/flow/IApplicationController.h"
#include "model/install/ModelEntities.h"
#include "model/install/PoliceModelInstaller.h"
#include "model/newplayer/CreateNewPlayer.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/signals/GenericSignal.h"
#include "patrol/GameplayController.h"
#include "patrol/PatrolInstaller.h"
#include "patrol/SimulationData.h"
#include "patrol/scene/ISceneInfo.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/log/SimpleLogger.h"
#include "platform/nav/NavMesh.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/random/Random.h"
#include "platform/time/Iso8601.h"

namespace precinct::patrol::test {

using Json = nlohmann::json;
using platform::Vec3;

// The default step, in seconds, of Frame, Frames and RunUntil. RunUntil's default limit of 100000
// frames is therefore about 1667 s of frame time.
inline constexpr float Frame60 = 1.0f / 60.0f;

// Configuration rows of the model's classes.
inline Json Row(const std::string& shortType, const std::string& id, Json members = Json::object()) {
    // Puts the model's namespace in front of the short type name, so it serves the model's classes
    // only. A framework class such as MetaConfig takes its type name from testing::Row instead, as
    // Meta does.
    return testing::EntityRow(std::string(model::ConfigTypeNames::Namespace) + shortType, id, std::move(members));
}
// The value is text even when it is a number: the limit of 20 officers is passed as "20".
inline Json Meta(const std::string& id, const std::string& value) {
    return testing::Row<framework::MetaConfig>(id, {{"Value", value}});
}
inline Json Flag(const std::string& id, bool on) { return Row("FeatureConfig", id, {{"IsEnabled", on}}); }
inline Json Currency(const std::string& id) { return Row("CurrencyConfig", id, {{"StartValue", 0}}); }
// A call at a point; 20 s to answer, a 20 s trip of which 10 s at the point.
inline Json Call(const std::string& id, const std::string& point, Json members = Json::object()) {
    // The default answers to one officer with an experience of at least 10, and the difficulty
    // "easy" has an entry in both reward lists of Pool. A call given another difficulty needs a
    // pool with an entry for that key.
    Json row = {{"Difficulty", "easy"}, {"Point", point},       {"ResponseTime", 20},   {"CompleteTime", 20},
                {"TimeOnPoint", 10},    {"EnergyConsume", 1},   {"RequiredExpSum", 10}, {"SecondsAfter", 0},
                {"StartType", 0},       {"LidName", "Lid" + id}};
    // Members given by the test win over the defaults, and keys the defaults lack are added. With
    // {"ResponseTime", 5} the call keeps its CompleteTime of 20 and the rest.
    row.update(members);
    return Row("CallConfig", id, row);
}
// A question whose three answers demand these experiences.
inline Json Choice(const std::string& id, int exp1, int exp2, int exp3) {
    return Row("ChoiceCallConfig", id,
               {{"Title", "LidTitle"}, {"ExpAnswer1", exp1}, {"ExpAnswer2", exp2}, {"ExpAnswer3", exp3}});
}
// The calls are listed by id only; their own rows have to be in the content beside this one, as
// DayRows puts them.
inline Json Pool(const std::string& id, const std::vector<std::string>& calls, Json members = Json::object()) {
    Json row = {{"Number", 1},
                {"TimeSpeed", 10},
                {"DayTimeStart", 28800},
                {"NightTimeStart", 68400},
                {"NewCallsList", calls},
                {"SoftReward", Json::array({{{"Key", "easy"}, {"Value", 10}}, {{"Key", "hard"}, {"Value", 30}}})},
                {"ExpReward", Json::array({{{"Key", "easy"}, {"Value", 15}}, {{"Key", "hard"}, {"Value", 5}}})}};
    // The update is shallow: a given SoftReward replaces the whole array, so a list with only an
    // "easy" entry leaves no reward for "hard".
    row.update(members);
    return Row("PatrolPoolConfig", id, row);
}

// The places of a city, set by the test.
class FakeCity final : public ISceneInfo {
public:
    FakeCity() = default;
    // Builds the mission points in the order given, at the given positions. Without a spawn
    // argument the spawn point is the default Vec3.
    FakeCity(std::vector<std::pair<std::string, Vec3>> points, Vec3 spawn = {}) : Spawn(spawn) {
        for (auto& [name, at] : points) Points.emplace_back(name, at);
    }

    const std::string& CarTemplate() const override { return _car; }
    const std::string& TrafficCarTemplate() const override { return _traffic; }
    Vec3 SpawnPoint() const override { return Spawn; }
    // The span looks straight into Points, and TrafficPoints does the same with Traffic. Growing
    // either vector may move its elements and leave an earlier span dangling, so a test fills the
    // city before it builds the day.
    std::span<MissionPointBehaviour> MissionPoints() override { return Points; }
    std::span<const Vec3> TrafficPoints() const override { return Traffic; }
    std::span<const std::string> TrafficCars() const override { return {}; }
    std::span<const Vec3> CameraIncludePoints() const override { return {}; }
    // Nothing is drawn; the flag is only stored, for IsLightVisible and for tests that read
    // StationLight.
    void SetLightVisibility(bool visible) override { StationLight = visible; }
    bool IsLightVisible() const override { return StationLight; }

    MissionPointBehaviour& Point(const std::string& name) {
        // The name must be one of Points, since the search result is dereferenced as it is. The
        // reference holds until Points grows.
        return *std::find_if(Points.begin(), Points.end(), [&name](const auto& p) { return p.Name() == name; });
    }

    Vec3 Spawn;
    std::vector<MissionPointBehaviour> Points;
    std::vector<Vec3> Traffic;
    bool StationLight = false;

private:
    std::string _car = "PatrolCar";
    std::string _traffic = "TrafficCar";
};

// Every point lies on the mesh and paths are straight lines, split into Pieces equal segments, except
// where the test says otherwise.
class StraightLineMesh final : public platform::nav::INavMesh {
public:
    // The search distance is ignored: a position is its own nearest point, however small the
    // distance, unless it is listed in OffMesh.
    std::optional<Vec3> NearestPoint(Vec3 position, float) const override {
        if (Contains(OffMesh, position)) return std::nullopt;
        return position;
    }
    // Unreachable is looked at before PartlyReachable, so a point in both lists gets no path.
    void FindPath(Vec3 from, Vec3 to, platform::nav::NavPath& path) const override {
        // Counted before the outcome is known, so queries that find no path count as well.
        ++Queries;
        // The caller may pass the same path again; clearing it first keeps corners of an earlier
        // query out of the result, also when no path is found.
        path.Corners.clear();
        if (Contains(Unreachable, to)) {
            path.Status = platform::nav::PathStatus::None;
            return;
        }
        const bool partial = Contains(PartlyReachable, to);
        // A partial path from (0, 0, 0) to (10, 0, 0) ends at (5, 0, 0), and its Pieces segments
        // divide that shorter way.
        const Vec3 end = partial ? from + (to - from) * 0.5f : to;
        path.Status = partial ? platform::nav::PathStatus::Partial : platform::nav::PathStatus::Complete;
        // Both ends are included, which gives Pieces + 1 corners: from 0 to 10 with two pieces
        // they are 0, 5 and 10. Pieces is the divisor and must be at least 1.
        for (int i = 0; i <= Pieces; ++i)
            path.Corners.push_back(from + (end - from) * (static_cast<float>(i) / static_cast<float>(Pieces)));
    }

    std::vector<Vec3> OffMesh;
    std::vector<Vec3> Unreachable;      // no path leads there
    std::vector<Vec3> PartlyReachable;  // the path ends halfway
    // More pieces add corners without changing the route, for tests that depend on the number of
    // corners.
    int Pieces = 1;
    // Mutable because FindPath is const in the interface.
    mutable int Queries = 0;

private:
    // The comparison is by ==, without a tolerance, so a test has to list exactly the coordinates
    // that will be asked for.
    static bool Contains(const std::vector<Vec3>& list, Vec3 p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    }
};

// Keeps the names of the events in the order sent, repeats included; the parameters and the flag
// are dropped, so tests can check which events went out but not what they carried.
class RecordingAnalytics final : public framework::IAnalyticsService {
public:
    void SendEvent(std::string eventName, std::optional<framework::AnalyticsParameters>, bool) override {
        Names.push_back(std::move(eventName));
    }
    long Count(const std::string& name) const { return std::count(Names.begin(), Names.end(), name); }
    std::vector<std::string> Names;
};

// Keeps only the text of each exception. It is bound as the ISimpleLogger, apart from the
// CaptureLog that the framework's pieces write to, so the two have to be checked separately.
class RecordingErrors final : public platform::ISimpleLogger {
public:
    void Error(const std::exception& ex) override { Errors.emplace_back(ex.what()); }
    std::vector<std::string> Errors;
};

// The co_return is what makes this a coroutine; its task has no work to wait for.
inline platform::Task<> Done() { co_return; }

// Takes the place of the application's loading flow: each load request becomes an entry in Calls,
// and no scene is loaded.
class FakeApplication final : public model::IApplicationController {
public:
    platform::Task<> LoadStartup() override { return Record("LoadStartup"); }
    platform::Task<> ContinueLoadingFlow() override { return Record("ContinueLoadingFlow"); }
    // The text tells the two ways of loading apart. The first argument is not recorded.
    platform::Task<> LoadPatrol(std::optional<std::string>, bool skipMainScreen) override {
        return Record(skipMainScreen ? "LoadPatrol(skip)" : "LoadPatrol(menu)");
    }
    void TrackTechEvent(const std::string&) override {}
    std::vector<std::string> Calls;

private:
    // A plain function and not a coroutine, so the call is noted at once, even when the caller
    // never awaits the task.
    platform::Task<> Record(std::string call) {
        Calls.push_back(std::move(call));
        return Done();
    }
};

// The application container: the framework's pieces, the game model on these rows, the run's
// simulation speed.
class PatrolApp {
public:
    // The fixed default seed makes a day's random choices repeat from run to run; a test that
    // needs other choices passes its own seed. Both registrations come before Load, because the
    // config manager works through this registry.
    explicit PatrolApp(const std::vector<Json>& rows, std::uint64_t seed = 7) : random(seed) {
        framework::RegisterConfigEntities(registry);
        model::RegisterPoliceModelEntities(registry);
        config.Load(testing::Content(rows).Bytes(), "test");
        using platform::Container;
        auto& c = container;
        c.Bind<framework::ConfigManager>().As<framework::IConfigManager>().FromInstance(config);
        c.Bind<framework::PersistentRunner>().FromInstance(runner);
        c.Bind<framework::GeneralUpdateService>().FromInstance(general);
        c.Bind<framework::GTime>().FromInstance(gTime);
        // Bound as a save data provider too, which puts the timers among the parts the
        // LocalDataSaver below collects.
        c.Bind<framework::TimerService>().As<framework::ITimerService, framework::ISaveDataProvider>().FromInstance(
            timers);
        c.Bind<RecordingAnalytics>().As<framework::IAnalyticsService>().FromInstance(analytics);
        c.Bind<platform::SeededRandom>().As<platform::IRandom>().FromInstance(random);
        c.Bind<platform::SignalBus>().FromInstance(bus);
        c.Bind<RecordingErrors>().As<platform::ISimpleLogger>().FromInstance(errors);
        c.Bind<FakeApplication>().As<model::IApplicationController>().FromInstance(application);
        c.Bind<SimulationSpeed>().FromInstance(speed);
        c.Bind<framework::AppRouter>().As<framework::IAppRouter>().FromFactory(
            [](Container& cc) { return std::make_shared<framework::AppRouter>(cc.Log()); });
        c.Bind<framework::MigrationService>().As<framework::IMigrationService>().FromFactory([](Container& cc) {
            return std::make_shared<framework::MigrationService>(cc.ResolveAll<framework::IMigrationStrategy>());
        });
        // A factory and not an instance, because the saver is built from everything bound as a
        // save data provider. It captures this for the repository, which is a member and has no
        // binding of its own.
        c.Bind<framework::LocalDataSaver>().As<framework::IDataSaver>().FromFactory([this](Container& cc) {
            return std::make_shared<framework::LocalDataSaver>(cc.ResolveAll<framework::ISaveDataProvider>(),
                                                               repository, *cc.Resolve<framework::IMigrationService>(),
                                                               cc.Log());
        });
        c.Bind<framework::CommandsProcessor>().As<framework::ICommandsProcessor>().FromFactory([](Container& cc) {
            return std::make_shared<framework::CommandsProcessor>(cc.ResolveAll<framework::ICommandHandler>(),
                                                                  *cc.Resolve<framework::IDataSaver>(), cc.Log());
        });
        // The order counts from here on: the model's bindings go in before the container starts,
        // and the save is loaded only after the container and the update service are running.
        model::InstallPoliceModel(c);
        c.Start();
        general.Begin();
        // Armed as the start-up arms it: a run without a save starts a new one.
        try {
            // Only the missing save is caught. Any other failure to load leaves the constructor
            // and fails the test.
            Get<framework::IDataSaver>().Load();
        } catch (const framework::SaveNotExistException&) {
        }
    }

    template <class T>
    T& Get() {
        // Reaches the application's bindings only. What BindPatrolDay adds lives in the child
        // container and is reached through PatrolDay::Get.
        return *container.Resolve<T>();
    }

    // A new player made by the game's own command, as the start-up makes one.
    framework::CommandOutcome NewPlayer() {
        return Get<framework::ICommandsProcessor>().Execute(model::CreateNewPlayerCommand{});
    }
    // A player of these officers (id, experience, energy) who plays this pool.
    void Player(const std::vector<std::tuple<std::string, int, int>>& officers, const std::string& poolId) {
        // Init comes first because the next line writes the pool id into the parameters' data.
        // DayTest calls Player before it creates the PatrolDay, so that the day starts with its
        // pool and officers in place.
        Get<model::PlayerGlobalParametersProvider>().Init();
        Get<model::IPlayerGlobalParameters>().Data()->PatrolPoolId = poolId;
        for (const auto& [id, experience, energy] : officers) {
            auto cop = std::make_shared<model::CopData>();
            cop->Id = id;
            cop->Experience = experience;
            cop->MaxExperience = 300;
            // Only the first energy number comes from the caller; the other two, like the maximum
            // experience of 300, are the same for every officer.
            cop->EnergyData = {energy, 6, 60};
            Get<model::ICopsProvider>().AddNewOfficer(cop);
        }
    }

    // Members are built in the order of declaration, and many take references to earlier ones:
    // config needs registry and log, timers need general and gTime. Moving one above what it uses
    // would hand it an object not yet built.
    framework::EntityRegistry registry;
    platform::CaptureLog log;
    framework::ConfigManager config{registry, log};
    // A fixed start time keeps the results independent of the machine's clock.
    platform::FakeUtcClock clock{platform::ParseIso8601("2024-05-01T12:00:00Z")};
    // Without the fast thread, the day advances through the updates the test itself makes in
    // Frame.
    framework::PersistentRunner runner{log, {.StartFastThread = false}};
    framework::GeneralUpdateService general{runner, log};
    framework::GTime gTime{general, clock};
    framework::TimerService timers{general, gTime};
    RecordingAnalytics analytics;
    platform::SeededRandom random;
    platform::SignalBus bus{log};
    RecordingErrors errors;
    FakeApplication application;
    SimulationSpeed speed;
    platform::MemoryPreferences prefs;
    framework::LocalSaveDataRepository repository{prefs, log};
    // Declared last and so destroyed first, while the instances bound into it are still alive.
    platform::Container container{log};
};

// One day in a city scene container of the application.
class PatrolDay {
public:
    // The child container keeps the day's objects apart from the application's, so one PatrolApp
    // can outlive a day.
    PatrolDay(PatrolApp& app, FakeCity& city, StraightLineMesh& mesh) : _app(app), scene(app.container.CreateChild()) {
        scene->Bind<FakeCity>().As<ISceneInfo>().FromInstance(city);
        scene->Bind<StraightLineMesh>().As<platform::nav::INavMesh>().FromInstance(mesh);
        BindPatrolDay(*scene);
        // Subscribed before the scene starts, so signals fired during the start are recorded too.
        // The handler captures this, which ties it to the address of this object.
        _signals = app.bus.Subscribe<model::GenericSignal>(
            [this](const model::GenericSignal& signal) { Signals.push_back(signal.Name()); });
        scene->Start();
    }
    // Runs before the members are destroyed, so the scene is taken down while the application and
    // the subscription still exist.
    ~PatrolDay() { scene->Dispose(); }

    template <class T>
    T& Get() {
        return *scene->Resolve<T>();
    }
    SimulationData& Data() { return Get<SimulationData>(); }
    GameplayController& Controller() { return Get<GameplayController>(); }
    const ecs::GameState& State() { return Data().LastSimulated(); }
    const model::MatchParameters& Parameters() { return Data().Parameters(); }
    // Null has two causes: an id the day's parameters do not know, and a call without a result
    // yet. A mistyped id in DayTest::Appear therefore uses up all the frames before it fails.
    model::CallResult* Record(const std::string& callId) {
        const int index = Parameters().GetCallIndex(callId);
        return index < 0 ? nullptr : Data().Result().GetCallResult(Parameters().GetCallConfig(index));
    }
    // Simulated time, read from the last simulated state; it is not the sum of the deltas given to
    // Frame.
    float Time() { return EcsExtension::GetTimeFromStart(State()); }

    // The start is decided: straight into the day.
    void Begin() { Data().Resume(PauseReason::Loading); }
    // One frame of the game loop.
    void Frame(float delta = Frame60) { _app.general.Update(delta); }
    void Frames(int count, float delta = Frame60) {
        for (int i = 0; i < count; ++i) Frame(delta);
    }
    // Frames until the condition holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000, float delta = Frame60) {
        for (int i = 0; i < maxFrames; ++i) {
            // Tested before the frame, so a condition that already holds costs no frame and leaves
            // the day untouched.
            if (done()) return true;
            Frame(delta);
        }
        // One more test after the last frame: with maxFrames 3, a condition met by the third frame
        // still counts.
        return done();
    }
    // The day counts as finished when its result is shown, which is also where
    // GreedyPlayer::PlayDay stops.
    bool Finished() { return Get<MatchResultModel>().IsVisible; }
    PatrolApp& App() { return _app; }

    // Names in the order fired, repeats included. Nothing here clears the list, so DayTest::Fired
    // stays true once a signal has come.
    std::vector<std::string> Signals;

private:
    // Must outlive the day, whose scene is a child of its container and whose frames run its
    // update service. DayTest::Start resets the day before it replaces the application for this
    // reason.
    PatrolApp& _app;
    platform::SignalSubscription _signals;

public:
    // Public because GreedyPlayer hands the container to its scripted player. As the last member
    // it is destroyed first, before the subscription.
    std::unique_ptr<platform::Container> scene;
};

}  // namespace precinct::patrol::test
