// The patrol screen's call marks: the map layer (one mark over the mission point of every active call,
// with the experience it still lacks counted down as officers are dropped on it) and the notification
// list (active calls by time left, then the finished calls in the order they finished). Both poll the
// day once a frame and change it only through the day controller or a queued action.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/ui/ViewModel.h"
#include "patrol/IGameplayController.h"
#include "patrol/SimulationData.h"
#include "patrol/actions/DispatchActions.h"
#include "patrol/ui/DayScreens.h"
#include "patrol/ui/GameplayCallMarkViewModel.h"
#include "patrol/ui/GameplayTimeViewModel.h"
#include "patrol/view/CityViewCamera.h"
#include "platform/binding/BindingType.h"
#include "platform/binding/ObservableList.h"
#include "platform/di/SignalBus.h"

namespace precinct::patrol {

// What both lists read of the day and the city.
struct CallMarkServices {
    SimulationData& Data;
    GameplayControllerRef Controller;
    ISceneInfo& SceneInfo;
    const framework::IConfigManager& Config;
    const ICityProjection& Camera;
    platform::ILog& Log;
};

// Where a world point shows on a layer: its local point, and whether it is on the screen.
struct LayerPoint {
    platform::Vec2 Local;
    bool OnScreen = false;
};

class GameplayHudViewModel final : public framework::SceneViewModel {
public:
    using ActionQueueLookup = std::function<IEcsActionSystem*()>;

    // Without a HudViewModel set, the one on this node or above is taken when it wakes.
    GameplayHudViewModel(CallMarkServices services, platform::SignalBus& signals, ActionQueueLookup actions);
    static void DescribeBindings(platform::BindingTypeBuilder<GameplayHudViewModel>& b);

    void SetHud(HudViewModel& hud) { _hud = &hud; }
    HudViewModel* Hud() const { return _hud; }
    HudViewModel::Marks& GetCurrentRegimeIncidents() { return _hud->Incidents(); }

    // The frame's pass over the newest snapshot.
    void Refresh();
    void OnNotificationClick(int incidentId);
    // Queues the dragged officer's mark for the call, forgets the drag and tells the screens.
    void OnDropped(int incidentIndex);
    LayerPoint ToAnchoredPosition(platform::Vec3 world) const;
    std::size_t PooledCount() const { return _pool.size(); }

protected:
    void Awake() override;
    void Update(float) override { Refresh(); }

private:
    GameplayCallMarkViewModel& GetOrCreateViewModel();
    void FillActiveCallMark(GameplayCallMarkViewModel& mark, ecs::EntityId call, const ecs::GameState& state);

    CallMarkServices _s;
    platform::SignalBus& _signals;
    ActionQueueLookup _actions;
    HudViewModel* _hud = nullptr;
    std::vector<std::string> _icons;
    std::vector<GameplayCallMarkViewModel*> _pool;
    std::vector<GameplayCallMarkViewModel*> _activeIncidents;
    std::vector<int> _cops;
    std::vector<platform::Subscription> _drops;
};

// The notification list: the headless list model's entries as marks, kept in its order.
class GameplayCallNotificationViewModel final : public framework::SceneViewModel {
public:
    using Entries = platform::ObservableList<std::shared_ptr<GameplayCallMarkViewModel>>;

    GameplayCallNotificationViewModel(CallMarkServices services, NotificationListModel& list);
    static void DescribeBindings(platform::BindingTypeBuilder<GameplayCallNotificationViewModel>& b);

    const Entries& Notification() const { return _notification; }
    bool IsContentVisible() const { return true; }

    // The frame's pass: the list model refreshed, then the marks made to match its entries.
    void Refresh();
    // Appends the finished entry of that call (through the list model).
    void OnMissionFinished(const std::string& idCall);
    LayerPoint ToAnchoredPosition(platform::Vec3 world) const;

protected:
    void Update(float) override { Refresh(); }

private:
    void Click(const GameplayCallMarkViewModel& mark);
    std::shared_ptr<GameplayCallMarkViewModel> MakeMark();
    void Fill(GameplayCallMarkViewModel& mark, const NotificationEntry& entry);

    CallMarkServices _s;
    NotificationListModel& _list;
    Entries _notification;
};

// The mission point of that name, or none.
const MissionPointBehaviour* FindMissionPoint(ISceneInfo& scene, std::string_view name);

}  // namespace precinct::patrol
