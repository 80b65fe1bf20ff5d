// The tutorial engine on its own: the shipped installer in a container of fakes (a canvas loader
// whose canvases a test opens and closes, the player's profile, the station, the investigations, a
// saver that counts), the real router with two probe controllers, and the real frame path (runner ->
// general update queue). Rows are bundle rows, loaded into a real configuration store.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixtures/game/Content.h"
#include "fixtures/game/CountingSaver.h"
#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/routing/BaseController.h"
#include "framework/save/DataSaver.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/update/PersistentRunner.h"
#include "framework/update/UpdateService.h"
#include "model/config/Resolvers.h"
#include "model/investigations/InvestigationFeature.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/signals/GenericSignal.h"
#include "model/station/PoliceStation.h"
#include "model/tutorial/TutorialConfigs.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/log/Errors.h"
#include "platform/log/Log.h"
#include "platform/tasks/Task.h"
#include "tutorial/ITutorialCanvas.h"
#include "tutorial/TutorialInstaller.h"
#include "tutorial/engine/TutorialSaveData.h"
#include "tutorial/engine/TutorialService.h"

namespace precinct::tutorial::test {

using precinct::testing::Content;
using precinct::testing::Json;

// A bundle row of a stage or trigger.
inline Json Stage(const std::string& id, int order, Json members = Json::object(),
                  std::string_view className = model::TutorialScriptClassNames::Script) {
    // Order is always written, over one the members may hold. ClassName is filled in only when the
    // members have none, so a test can pass a wrong class name through them.
    members["Order"] = order;
    if (!members.contains("ClassName")) members["ClassName"] = std::string(className);
    return precinct::testing::EntityRow("Police.Tutorial.TutorialStageConfig", id, std::move(members));
}
// Takes the same default class name as a stage but writes no Order.
inline Json Trigger(const std::string& id, Json members = Json::object()) {
    if (!members.contains("ClassName")) members["ClassName"] = std::string(model::TutorialScriptClassNames::Script);
    return precinct::testing::EntityRow("Police.Tutorial.TutorialTriggerConfig", id, std::move(members));
}

// The script is filled by position: type, event name, seconds, window id. Each of these helpers
// sets the fields its step needs and leaves the others empty or zero.
inline TutorialStepScript WindowStep(std::string window) {
    return {TutorialStepType::Window, "", 0, std::move(window)};
}
inline TutorialStepScript EventStep(TutorialStepType type, std::string name) { return {type, std::move(name), 0, ""}; }
inline TutorialStepScript SecondsStep(float seconds) { return {TutorialStepType::WaitSeconds, "", seconds, ""}; }

// A canvas whose windows stay open until the test closes them; dropping it cancels what is open.
class FakeCanvas final : public ITutorialCanvas {
public:
    // The set belongs to the loader and is held by reference, so the loader has to outlive its
    // canvases. The path stays in the set for as long as the canvas exists.
    FakeCanvas(std::vector<TutorialStepScript> steps, std::set<std::string>& alive, std::string path)
        : _steps(std::move(steps)), _alive(alive), _path(std::move(path)) {
        _alive.insert(_path);
    }
    ~FakeCanvas() override { _alive.erase(_path); }

    const std::vector<TutorialStepScript>& Steps() const override { return _steps; }
    // Puts a new source under the id and returns its task, which stays pending until Close. A
    // window shown again after a Close therefore needs another Close.
    platform::Task<void> ShowWindow(std::string id) override {
        Shown.push_back(id);
        return (_open[id] = platform::TaskCompletionSource<>()).GetTask();
    }
    // False when that window is not open.
    bool Close(const std::string& id) {
        auto it = _open.find(id);
        if (it == _open.end()) return false;
        // The source leaves the map before it is completed. If the waiting code resumes inside
        // SetResult, it may show the same window again or drop the canvas, and by then this method
        // no longer touches the map.
        auto source = std::move(it->second);
        _open.erase(it);
        source.SetResult();
        return true;
    }

    // Keeps every id in the order shown, repeats included, and closing a window does not remove
    // it.
    std::vector<std::string> Shown;

private:
    std::vector<TutorialStepScript> _steps;
    std::map<std::string, platform::TaskCompletionSource<>> _open;
    std::set<std::string>& _alive;
    std::string _path;
};

class FakeCanvasLoader final : public ITutorialCanvasLoader {
public:
    // Looks only at Templates, so a test that wants the broken path to exist and still fail must
    // add an entry for it.
    bool Exists(const std::string& viewPath) const override { return Templates.contains(viewPath); }
    std::unique_ptr<ITutorialCanvas> Create(const std::string& viewPath) override {
        if (viewPath == Broken) throw std::runtime_error("the template " + viewPath + " does not load");
        // The steps are copied, so one template can serve several canvases. A path without a
        // template makes at() throw std::out_of_range.
        auto canvas = std::make_unique<FakeCanvas>(Templates.at(viewPath), Alive, viewPath);
        // The caller owns the canvas. Only a plain pointer is kept here, and a later canvas from
        // the same path replaces it.
        Made[viewPath] = canvas.get();
        return canvas;
    }
    // The canvas made last from that path, while it lives.
    FakeCanvas* Canvas(const std::string& viewPath) const {
        // The pointer stays in Made after its canvas is destroyed, so Alive has to confirm the
        // path before the pointer is handed out. The result is null for a path never made and for
        // a canvas already gone.
        auto it = Made.find(viewPath);
        return it != Made.end() && Alive.contains(viewPath) ? it->second : nullptr;
    }

    std::map<std::string, std::vector<TutorialStepScript>> Templates;
    std::string Broken = "Tutorial/Broken";  // exists, but fails to load
    // Holds paths, not canvases, so each path appears once at most.
    std::set<std::string> Alive;

private:
    std::map<std::string, FakeCanvas*> Made;
};

struct SentEvent {
    std::string Name;
    std::string Step;
    bool Flush;
};

class RecordingAnalytics final : public framework::IAnalyticsService {
public:
    void SendEvent(std::string eventName, std::optional<framework::AnalyticsParameters> args, bool flush) override {
        std::string step;
        // The step stays empty when the event has no parameters, has no "step" among them, or
        // holds something other than a string there. The event is recorded in each case.
        if (args)
            if (const auto* value = args->Find("step"))
                if (const auto* text = std::get_if<std::string>(value)) step = *text;
        Events.push_back({std::move(eventName), step, flush});
    }
    // The "step" of every "tutorial" event, in order.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& e : Events)
            if (e.Name == "tutorial") steps.push_back(e.Step);
        return steps;
    }
    std::vector<SentEvent> Events;
};

using precinct::testing::CountingSaver;

class Features final : public model::IFeatureConfigResolver {
public:
    const model::FeatureConfig* GetFeatureConfigById(std::string_view) const override { return nullptr; }
    // A feature is off until the test puts its id into On. The view is turned into a string
    // because this set looks up by std::string.
    bool IsEnabled(std::string_view featureId) const override { return On.contains(std::string(featureId)); }
    std::set<std::string> On;
};

class Profile final : public model::IPlayerGlobalParameters {
public:
    // Never null, and it is the same object on each call, so a value the test sets on it is what
    // the engine reads next.
    model::PlayerGlobalParameters* Data() const override { return _data.get(); }
    std::unique_ptr<model::PlayerGlobalParameters> _data = std::make_unique<model::PlayerGlobalParameters>();
};

class Station final : public model::IPoliceStation {
public:
    // Rooms and items share one signal, so firing either also reaches the listeners of the other.
    platform::Signal<>& OnRoomChanged() override { return _signal; }
    const model::RoomList& Rooms() const override { return RoomsHeld; }
    model::RoomData* GetRoom(std::string_view) const override { return nullptr; }
    // A reference cannot say "nothing", so creating throws, while the lookups answer null and the
    // upgrades do nothing.
    model::RoomData& CreateRoom(const std::string&) override { throw std::logic_error("not in this test"); }
    void UpgradeRoom(const std::string&) override {}
    platform::Signal<>& OnItemChanged() override { return _signal; }
    model::ItemData* GetItem(std::string_view) const override { return nullptr; }
    model::ItemData& CreateItem(const std::string&) override { throw std::logic_error("not in this test"); }
    void UpgradeItem(const std::string&) override {}

    // A room holding one item per level given.
    void AddRoom(const std::vector<int>& itemLevels) {
        // AddRoom({1, 3}) on an empty station makes "room0" at level 1 with two items, at levels 1
        // and 3. The next call makes "room1". No signal is fired.
        auto room = std::make_unique<model::RoomData>();
        room->Id = "room" + std::to_string(RoomsHeld.size());
        room->Level = 1;
        for (int level : itemLevels) {
            auto item = std::make_unique<model::ItemData>();
            item->Level = level;
            // The plain pointer stays valid after the room is moved into the list below, since
            // only the owning pointer moves and not the room itself.
            item->Room = room.get();
            room->Items.push_back(std::move(item));
        }
        RoomsHeld.push_back(std::move(room));
    }
    model::RoomList RoomsHeld;

private:
    platform::Signal<> _signal;
};

// The tutorial case, with as many finished stages as given.
inline model::InvestigationState TutorialCase(int finishedStages) {
    model::InvestigationState state;
    state.Id = "TutorialInvestigation";
    // The entries are all alike, as only their number matters: TutorialCase(2) gives two steps,
    // and TutorialCase(0) gives a case with none.
    for (int i = 0; i < finishedStages; ++i) state.Steps.push_back({"ask", "cop", 5});
    return state;
}

// Only GetState and FindState answer from what the test put into States. The other queries give
// fixed, mostly empty answers.
class Investigations final : public model::IInvestigationFeature {
public:
    bool IsEnabled() const override { return true; }
    std::int32_t GetMaxPossibleInvestigations() const override { return 0; }
    std::int32_t GetMaxPossibleActions() const override { return 0; }
    const model::InvestigationConfig* GetConfig(std::string_view) const override { return nullptr; }
    model::InvestigationState* GetState(std::string_view id) override { return Find(id); }
    const model::InvestigationState* FindState(std::string_view id) const override {
        // Find is not const because GetState hands out a state that can be changed. The cast lets
        // both share one search, which itself changes nothing.
        return const_cast<Investigations*>(this)->Find(id);
    }
    std::vector<const model::InvestigationActionConfig*> GetAvailableActions(std::string_view) override { return {}; }
    std::vector<const model::InvestigationActionConfig*> AvailableActions(
        const model::InvestigationConfig&, const model::InvestigationState&) const override {
        return {};
    }
    std::vector<std::string> GetActiveInvestigations() override { return {}; }
    std::vector<std::string> GetArchivedInvestigations() const override { return {}; }
    bool HasNotification(std::string_view, std::optional<std::string>*) override { return false; }
    std::optional<model::ActiveInvestigationStage> HasActiveStage(std::string_view) const override {
        return std::nullopt;
    }
    float GetActionFullTime(const model::InvestigationActionConfig&) const override { return 0; }
    float GetStageProgress(std::string_view) const override { return 0; }
    std::optional<model::RoomInvestigationStage> GetRoomStage(std::string_view) const override { return std::nullopt; }

    // The lookups return pointers into this vector, so adding a state can leave earlier pointers
    // dangling.
    std::vector<model::InvestigationState> States;

private:
    // The first state with the id wins, and an unknown id gives null.
    model::InvestigationState* Find(std::string_view id) {
        for (auto& state : States)
            if (state.Id == id) return &state;
        return nullptr;
    }
};

// "Probe/Go?name=x" records x; "Probe/Fail" fails; "Probe/Hold" waits until the test releases it.
class ProbeController final : public framework::RouteController<ProbeController> {
public:
    static framework::ActionTable Actions() {
        return {Action("Go", &ProbeController::Go, {"name"}), Action("Fail", &ProbeController::Fail),
                Action("Hold", &ProbeController::Hold)};
    }
    void Go(std::string name) { Ran.push_back(std::move(name)); }
    // Throws from the action itself, so a test can see what the tutorial does when a route fails.
    void Fail() { throw std::runtime_error("the scene does not load"); }
    // Each call puts a new source into Held and waits on it. A test must therefore complete Held
    // after the route has started, because a source completed earlier is replaced here.
    platform::Task<> Hold() { co_await (Held = platform::TaskCompletionSource<>()).GetTask(); }

    std::vector<std::string> Ran;
    platform::TaskCompletionSource<> Held;
};

// Stands for the case window's controller: records the cases it was asked to show.
class InvestigationController final : public framework::RouteController<InvestigationController> {
public:
    static framework::ActionTable Actions() {
        return {Action("Info", &InvestigationController::Info, {"investigationId"})};
    }
    void Info(std::string investigationId) { Shown.push_back(std::move(investigationId)); }
    std::vector<std::string> Shown;
};

// A test passes its rows to the constructor, sets up the public fakes, calls Start, and then moves
// things along with Fire, Frames and the Close of a canvas.
class Testbed {
public:
    explicit Testbed(const Content& rows = {}) {
        // The entity types must be in the registry before the rows are loaded, since the
        // configuration store builds its entries through it.
        model::RegisterTutorialEntities(registry);
        config.Load(rows.Bytes(), "test");
        signals->DeclareSignal<model::GenericSignal>();
        using platform::Container;
        container.Bind<framework::PersistentRunner>().FromInstance(runner);
        // The factory captures this testbed, whose runner is the one that Frames drives.
        container.Bind<framework::GeneralUpdateService>().FromFactory(
            [this](Container&) { return std::make_shared<framework::GeneralUpdateService>(runner, log); });
        container.Bind<framework::IConfigManager>().FromInstance(config);
        container.Bind<framework::IAnalyticsService>().FromInstance(analytics);
        // One router answers under both the concrete type and the interface, so whoever asks for
        // either gets the same object.
        container.Bind<framework::AppRouter>().As<framework::IAppRouter>().FromInstance(router);
        container.Bind<framework::IDataSaver>().FromInstance(saver);
        container.Bind<model::IFeatureConfigResolver>().FromInstance(features);
        container.Bind<platform::SignalBus>().FromInstance(signals);
        container.Bind<model::IPlayerGlobalParameters>().FromInstance(profile);
        container.Bind<model::IPoliceStation>().FromInstance(station);
        container.Bind<model::IInvestigationFeature>().FromInstance(investigations);
        // Comes after the fakes are bound and before the container starts. The canvas loader is
        // the fake one, so no real canvas is needed.
        InstallTutorial(container, {.Controller = nullptr, .CanvasLoader = canvases});
        container.Start();
        // Frames only drives the runner. The service that passes its frames on to the general
        // update queue is resolved and begun here.
        platform::Get<framework::GeneralUpdateService>(container).Begin();
        // The test makes these two controllers itself and the container does not know them, so
        // they are given the router by hand.
        probe->InjectAppRouter(router);
        caseWindow->InjectAppRouter(router);
    }
    // Runs while the members are still alive, so the services are torn down before the runner, the
    // configuration and the log they use.
    ~Testbed() { container.Dispose(); }

    // The start-up's call; the running stage's id.
    std::optional<std::string> Start() {
        // The start is expected to finish within the call, without a frame. If it does not, the
        // test is marked as failed and nullopt is returned, because an unfinished task has no
        // result to read.
        auto started = platform::Get<model::ITutorialController>(container).Start();
        EXPECT_TRUE(started.IsCompleted()) << "the start waits for something";
        return started.IsCompleted() ? started.Result() : std::nullopt;
    }
    void Frames(int count = 1, float delta = 1.0f / 60) {
        // Time passes only through these calls: Frames(30) feeds about half a second at the
        // default delta. A larger delta covers a long wait in fewer frames.
        for (int i = 0; i < count; ++i) runner.OnFrame(delta);
    }
    void Fire(const std::string& name) { signals->Fire(model::GenericSignal::TutorialSignal(name)); }

    TutorialService& Service() { return platform::Get<TutorialService>(container); }
    ITutorialData& Data() { return platform::Get<ITutorialData>(container); }
    std::vector<std::string> StageIds() { return Ids(Service().Stages); }
    std::vector<std::string> TriggerIds() { return Ids(Service().Triggers); }
    std::vector<std::string> RunningStages() {
        std::vector<std::string> ids;
        for (const auto& stage : Service().Stages)
            if (stage->IsRunning()) ids.push_back(stage->Id());
        return ids;
    }
    // Null when no canvas was made from that path or when it is already gone, so check it before
    // use.
    FakeCanvas* Canvas(const std::string& viewPath) const { return canvases->Canvas(viewPath); }

    // The order of the members matters. The log comes first because the runner, the configuration,
    // the router, the signal bus and the container are built with it, and members are destroyed in
    // reverse order.
    platform::CaptureLog log;
    // With the fast thread off, the test drives the frames itself through Frames.
    framework::PersistentRunner runner{log, {.StartFastThread = false}};
    framework::EntityRegistry registry;
    // Has to follow the registry, which it is built with.
    framework::ConfigManager config{registry, log};
    std::shared_ptr<FakeCanvasLoader> canvases = std::make_shared<FakeCanvasLoader>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<framework::AppRouter> router = std::make_shared<framework::AppRouter>(log);
    std::shared_ptr<ProbeController> probe = std::make_shared<ProbeController>();
    std::shared_ptr<InvestigationController> caseWindow = std::make_shared<InvestigationController>();
    std::shared_ptr<CountingSaver> saver = std::make_shared<CountingSaver>();
    std::shared_ptr<Features> features = std::make_shared<Features>();
    std::shared_ptr<platform::SignalBus> signals = std::make_shared<platform::SignalBus>(log);
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    std::shared_ptr<Station> station = std::make_shared<Station>();
    std::shared_ptr<Investigations> investigations = std::make_shared<Investigations>();
    // Declared last, so it is destroyed first, before the objects bound into it by reference or
    // shared pointer.
    platform::Container container{log};

private:
    // Serves stages and triggers alike and keeps the order of the list, so tests can check the
    // order as well as the content.
    static std::vector<std::string> Ids(const TutorialScriptList& scripts) {
        std::vector<std::string> ids;
        for (const auto& script : scripts) ids.push_back(script->Id());
        return ids;
    }
};

}  // namespace precinct::tutorial::test
