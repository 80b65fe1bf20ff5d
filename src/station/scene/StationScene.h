// The station scene: the building drawn as a cross-section from the authored map, one drawn instance per
// built room level and owned item level (and a building site per room not built yet), taps on them that
// open the room window, and the route controller "StationScene".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/canvas/Camera.h"
#include "framework/input/TouchHandlers.h"
#include "framework/routing/BaseController.h"
#include "framework/services/sound/SoundService.h"
#include "framework/ui/UiManager.h"
#include "framework/ui/UiWindowBase.h"
#include "model/station/PoliceStation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "station/camera/CameraController.h"
#include "station/map/StationMap.h"
#include "station/screens/StationInvestigations.h"

namespace precinct::station {

class RoomWindowViewModel;
class StationHudViewModel;

// A picture in the world: its lower-left corner at the node's world position, Size in world units.
// Larger Order draws later (on top).
class WorldSprite final : public platform::Component {
public:
    WorldSprite(std::string sprite, platform::Vec2 size, int order)
        : _sprite(std::move(sprite)), _size(size), _order(order) {}
    const std::string& Sprite() const { return _sprite; }
    platform::Vec2 Size() const { return _size; }
    void SetSize(platform::Vec2 size) { _size = size; }
    int Order() const { return _order; }

private:
    std::string _sprite;
    platform::Vec2 _size;
    int _order;
};

// Paints the scene's world sprites through the main camera, under every window. It covers the screen
// and takes no pointer itself.
class StationView final : public platform::Graphic {
public:
    void Paint(platform::UiPainter& painter, const platform::Rect& screenRect, float scale) const override;
};

// Keeps the map alive for as long as the scene's objects that read it.
class MapHolder final : public platform::Component {
public:
    explicit MapHolder(std::shared_ptr<const StationMap> map) : _map(std::move(map)) {}

private:
    std::shared_ptr<const StationMap> _map;
};

class StationSceneController;

// On every drawn room, item and building site: a tap opens the room's window (for a site, with its
// build price). Items open the room they belong to.
class RoomController final : public platform::Component, public framework::ISceneTouchHandler {
public:
    RoomController(StationSceneController& scene, std::string roomId) : _scene(scene), _roomId(std::move(roomId)) {}
    const std::string& RoomId() const { return _roomId; }
    void OnClick() override;

private:
    StationSceneController& _scene;
    std::string _roomId;
};

// Keeps the drawn instances in step with the station: one per (room or item, level template), made on
// the room-changed event that wants it and destroyed on the one that no longer does. A room's instance
// carries its animation slots (RoomInvestigationViewModel) and their figures.
class StationViewController final : public platform::Component {
public:
    StationViewController(const StationMap& map, model::IPoliceStation& station,
                          const IStationInvestigations& investigations, StationSceneController& scene,
                          platform::ILog& log)
        : _map(map), _station(station), _investigations(investigations), _scene(scene), _log(log) {}

    void OnRoomChangedHandler();
    // The sound a room or an item makes when it is built, bought or upgraded; none without a service.
    void SetSound(framework::ISoundService* sound) { _sound = sound; }
    static constexpr const char* BuiltSound = "build_done";
    // The key of every instance shown, "<room or item id>|<template path>" ("<room id>|site" for a site).
    std::vector<std::string> InstanceKeys() const;

protected:
    void Awake() override;
    void OnDestroy() override { _roomChanged.Release(); }

private:
    void TrySpawn(const std::string& key, const std::string& sprite, const platform::Rect& area, int order,
                  const std::string& roomId, bool isRoom);
    void PlayBuiltSound();
    // A built room's animation slots and their figures.
    void AddFigures(platform::Node& room, const platform::Rect& area, const std::string& roomId);

    const StationMap& _map;
    model::IPoliceStation& _station;
    const IStationInvestigations& _investigations;
    StationSceneController& _scene;
    platform::ILog& _log;
    std::map<std::string, platform::NodeRef> _instances;
    std::vector<std::string> _wanted;
    platform::Subscription _roomChanged;
    framework::ISoundService* _sound = nullptr;
    bool _filled = false;  // the first fill shows what was there; later instances are new
    int _built = 0;        // rooms and items made by the current fill
};

// The route controller "StationScene" and the owner of the room window's opening and closing.
class StationSceneController final : public framework::RouteController<StationSceneController> {
public:
    StationSceneController(framework::IUiManager& windows, std::function<StationHudViewModel&()> hud,
                           platform::ILog& log)
        : _windows(windows), _hud(std::move(hud)), _log(log) {}
    static framework::ActionTable Actions();

    // Set once the scene's rig exists.
    void SetCamera(CameraController* camera) { _camera = camera; }

    platform::Task<std::shared_ptr<RoomWindowViewModel>> ShowRoom(std::string roomId);
    platform::Task<std::shared_ptr<RoomWindowViewModel>> ShowInDevelopmentRoom();
    void CloseHandler(framework::UiWindowBase& window);

    platform::Task<> ShowRoomAsync(std::string roomId);
    void SelectItem(std::int32_t itemIndex);
    void UpgradeItem();
    void CloseWindow();
    void OnPatrol();

    // Closes an open room window and drops every connection: the window outlives the scene.
    void Dispose() override;

private:
    framework::IUiManager& _windows;
    std::function<StationHudViewModel&()> _hud;
    platform::ILog& _log;
    CameraController* _camera = nullptr;
    std::shared_ptr<RoomWindowViewModel> _remembered;
    std::weak_ptr<RoomWindowViewModel> _shown;
    platform::Subscription _closeWatch;
};

struct StationSceneServices {
    std::shared_ptr<const StationMap> Map;
    model::IPoliceStation& Station;
    const IStationInvestigations& Investigations;
    StationSceneController& Controller;
    framework::IZoomHandler& ZoomHandler;
    const platform::IScreen& Screen;
    CameraController::PointerSource Pointer;
    platform::ILog& Log;
    framework::ISoundService* Sound = nullptr;
};

// Fills the loaded scene: the world (camera rig, markers, backdrop, rooms) and its screen-covering canvas
// with the scene input and the view. Returns the scene's rig.
CameraController& BuildStationScene(platform::Scene& scene, const StationSceneServices& services);

}  // namespace precinct::station
