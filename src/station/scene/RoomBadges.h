// The investigation badges over the station's rooms. Each room has a controller with a row of badges;
// every frame it fills them in the order of the active cases: a countdown with a progress bar for a
// stage running in the room, a mark for a case whose finished stage there waits to be looked at, the
// rest switched off. Tapping a mark opens that case and the case list; tapping a countdown the list.
#pragma once

#include <string>
#include <vector>

#include "framework/input/TouchHandlers.h"
#include "framework/routing/AppRouter.h"
#include "framework/ui/ViewModel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "station/map/StationMap.h"
#include "station/screens/StationInvestigations.h"

namespace precinct::station {

class WorldSprite;

// One badge: its node is shown while IsEnabled, its clock and bar while IsDuringProcess, its mark
// while HasNotification. The node's children "Running", "Finished" and "Bar/Fill" carry the pictures.
class InvestigationStatusViewModel final : public framework::SceneViewModel, public framework::ISceneTouchHandler {
public:
    void Init(framework::IAppRouter& router, const IStationInvestigations& investigations, std::string roomId);
    const std::string& RoomId() const { return _roomId; }

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool v) { SetProperty(_isEnabled, v, "IsEnabled"); }
    bool IsDuringProcess() const { return _isDuringProcess; }
    void SetIsDuringProcess(bool v) { SetProperty(_isDuringProcess, v, "IsDuringProcess"); }
    bool HasNotification() const { return _hasNotification; }
    void SetHasNotification(bool v) { SetProperty(_hasNotification, v, "HasNotification"); }
    platform::TimeSpan InvestigationTimer() const { return _investigationTimer; }
    void SetInvestigationTimer(platform::TimeSpan v) { SetProperty(_investigationTimer, v, "InvestigationTimer"); }
    float TimerProgress() const { return _timerProgress; }
    void SetTimerProgress(float v) { SetProperty(_timerProgress, v, "TimerProgress"); }

    // A mark's case (the first active one whose notification names this room) opens, then the list;
    // without one only the list opens.
    void OpenInvestigation();
    void OnClick() override { OpenInvestigation(); }

protected:
    void Awake() override;
    void OnDestroy() override { _changed.Release(); }

private:
    void ShowState();

    framework::IAppRouter* _router = nullptr;
    const IStationInvestigations* _investigations = nullptr;
    std::string _roomId;
    bool _isEnabled = false, _isDuringProcess = false, _hasNotification = false;
    platform::TimeSpan _investigationTimer{};
    float _timerProgress = 0;
    platform::NodeRef _running, _finished;
    platform::ComponentRef<WorldSprite> _fill;
    platform::Subscription _changed;
};

// A room's badges, filled every frame from the room's cases.
class RoomInvestigationController final : public platform::Component {
public:
    RoomInvestigationController(framework::IAppRouter& router, const IStationInvestigations& investigations)
        : _router(router), _investigations(investigations) {}

    const std::string& RoomId() const { return _roomId; }
    void SetRoomId(std::string roomId) { _roomId = std::move(roomId); }
    // In the order they fill.
    void AddBadge(InvestigationStatusViewModel& badge) { _badges.emplace_back(&badge); }
    std::vector<InvestigationStatusViewModel*> Badges() const;

    // The badge fill; also what every frame runs.
    void Fill();

protected:
    void Start() override;
    void Update(float) override { Fill(); }

private:
    framework::IAppRouter& _router;
    const IStationInvestigations& _investigations;
    std::string _roomId;
    std::vector<platform::ComponentRef<InvestigationStatusViewModel>> _badges;
};

// Makes a controller with its badges over every room of the map.
class RoomBadges final : public platform::Component {
public:
    static constexpr int BadgesPerRoom = 3;

    RoomBadges(const StationMap& map, const IStationInvestigations& investigations, framework::IAppRouter& router)
        : _map(map), _investigations(investigations), _router(router) {}
    // The room's controller, or null for a room not on the map.
    RoomInvestigationController* Controller(std::string_view roomId) const;
    // The node of the room's first badge (shown while it is in use), or null for a room not on the map.
    platform::Node* Badge(std::string_view roomId) const;

protected:
    void Awake() override;

private:
    const StationMap& _map;
    const IStationInvestigations& _investigations;
    framework::IAppRouter& _router;
    std::vector<platform::ComponentRef<RoomInvestigationController>> _controllers;
};

}  // namespace precinct::station
