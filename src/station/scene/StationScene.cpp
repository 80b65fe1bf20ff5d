/*
 * Builds the station's world and keeps it in step with the model. BuildStationScene lays out the
 * camera, markers, backdrop, input and view, then adds the StationViewController, whose
 * room-changed handler makes and removes drawn instances. What is drawn are WorldSprite
 * components; StationView gathers, sorts and projects them at each paint, so making or destroying
 * a node is enough to change the picture. A tap on an instance goes through its RoomController to
 * StationSceneController, which opens the room window and focuses the camera until the window
 * closes.
 */
#include "station/scene/StationScene.h"

#include <algorithm>

#include "framework/canvas/UiMask.h"
#include "framework/input/Physics.h"
#include "framework/input/ZoomHandlers.h"
#include "model/config/StationConfigs.h"
#include "platform/log/Errors.h"
#include "platform/scene/JsonCodec.h"
#include "platform/scene/SceneWorld.h"
#include "platform/tasks/RunDetached.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "station/scene/RoomInvestigation.h"
#include "station/screens/RoomWindow.h"
#include "station/screens/StationHudViewModel.h"

namespace precinct::station {

namespace {

// Paint draws these in ascending order: backdrop 0, rooms and sites 10, items 20, figures 25 and a
// figure's glow at 26. Keep the gap above FigureOrder if a layer is added.
constexpr int BackdropOrder = 0;
constexpr int RoomOrder = 10;
constexpr int ItemOrder = 20;
constexpr int FigureOrder = 25;

// A room's slot figures: where each stands as shares of the room (lower-left corner), its picture
// and its motion. They stand between the items of a room laid out like the shipped ones.
struct FigurePlace {
    // All four are fractions of the room's area: in a room 10 wide and 5 high, X 0.40 and Y 0.14
    // put the corner at (4, 0.7), and 0.1 by 0.28 makes a picture 1 wide and 1.4 high.
    float X, Y, Width, Height;
    const char* Sprite;
    const char* Glow;  // a blinking prop's light, or null
};
// If SlotCount grows, add an entry too: a short list still compiles, but the missing entries are
// zero-filled and their null Sprite would reach a std::string.
constexpr FigurePlace Figures[RoomInvestigationViewModel::SlotCount] = {
    {0.03f, 0.14f, 0.1f, 0.28f, "Station/Figures/OfficerFiles", nullptr},
    {0.40f, 0.14f, 0.1f, 0.28f, "Station/Figures/DeskLamp", "Station/Figures/DeskLampGlow"},
    {0.50f, 0.14f, 0.1f, 0.28f, "Station/Figures/OfficerPhone", nullptr},
    {0.875f, 0.14f, 0.1f, 0.28f, "Station/Figures/OfficerNotes", nullptr},
};

platform::Node& Place(platform::Node& parent, const std::string& name, platform::Vec2 at) {
    platform::Node& node = parent.CreateChild(name);
    node.LocalTransform().LocalPosition = {at.X, at.Y, 0};
    return node;
}

}  // namespace

// ---- drawing ----

void StationView::Paint(platform::UiPainter& painter, const platform::Rect&, float) const {
    platform::Scene& scene = GetNode().GetScene();
    const framework::Camera* camera = framework::FindMainCamera(scene);
    if (!camera) return;
    std::vector<const WorldSprite*> sprites;
    for (platform::Node* root : scene.Roots())
        for (const WorldSprite* s : root->GetComponentsInChildren<WorldSprite>()) sprites.push_back(s);
    // Sprites of equal Order keep the sequence in which the hierarchy walk found them; an unstable
    // sort could let two overlapping sprites of one layer swap between paints.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const WorldSprite* a, const WorldSprite* b) { return a->Order() < b->Order(); });
    for (const WorldSprite* s : sprites) {
        const platform::Vec3 at = s->GetNode().WorldPosition();
        // Both corners are projected, so the camera's position and zoom set the size on screen as
        // well as the place. A sprite with either corner unprojectable is skipped.
        auto a = camera->WorldToScreenPoint(at);
        auto b = camera->WorldToScreenPoint({at.X + s->Size().X, at.Y + s->Size().Y, at.Z});
        if (!a || !b) continue;
        painter.Sprite({a->X, a->Y, b->X - a->X, b->Y - a->Y}, s->Sprite(), platform::Color{1, 1, 1, 1}, false);
    }
}

// ---- taps ----

void RoomController::OnClick() { platform::RunDetached(_scene.ShowRoom(_roomId), GetNode().World().Log()); }

// ---- instances ----

void StationViewController::Awake() {
    // The event reports later changes; the direct call below draws the rooms that already exist.
    // That first fill is silent because _filled is still false.
    _roomChanged = _station.OnRoomChanged().Subscribe([this] { OnRoomChangedHandler(); });
    OnRoomChangedHandler();
}

void StationViewController::TrySpawn(const std::string& key, const std::string& sprite, const platform::Rect& area,
                                     int order, const std::string& roomId, bool isRoom) {
    // Noted before the early return: the clean-up in OnRoomChangedHandler destroys whatever is not
    // listed here, which would include an instance that is already standing.
    _wanted.push_back(key);
    // An entry whose node is gone tests false and is made anew under the same key.
    if (auto it = _instances.find(key); it != _instances.end() && it->second) return;
    // A node's name may not hold the path separator.
    std::string name = key;
    std::replace(name.begin(), name.end(), '/', '_');
    platform::Node& node = Place(GetNode(), name, {area.X, area.Y});
    node.AddComponent<WorldSprite>(sprite, platform::Vec2{area.Width, area.Height}, order);
    // The node stands at the picture's lower-left corner, so the collider is moved by half the
    // size to cover it.
    auto& collider = node.AddComponent<framework::BoxCollider>();
    // Items sit nearer the camera than their room, so a tap on an item finds it first.
    collider.SetCenter({area.Width / 2, area.Height / 2, order == ItemOrder ? -1.f : 0.f});
    // With depth 1 an item's box spans z -1.5 to -0.5 and a room's -0.5 to 0.5, so the two meet
    // without overlapping.
    collider.SetSize({area.Width, area.Height, 1});
    node.AddComponent<RoomController>(_scene, roomId);
    if (isRoom) AddFigures(node, area, roomId);
    _instances[key] = platform::NodeRef(node);
    if (sprite != _map.BuildingSite) ++_built;
}

void StationViewController::AddFigures(platform::Node& room, const platform::Rect& area, const std::string& roomId) {
    auto& animator = room.AddComponent<framework::Animator>();
    auto& slots = room.AddComponent<RoomInvestigationViewModel>(_investigations);
    slots.SetRoomId(roomId);
    slots.SetAnimator(&animator);
    for (int i = 0; i < RoomInvestigationViewModel::SlotCount; ++i) {
        const FigurePlace& f = Figures[i];
        // Slots are numbered from 1 and the table from 0: Slot1 uses Figures[0].
        platform::Node& slot = Place(room, "Slot" + std::to_string(i + 1), {area.Width * f.X, area.Height * f.Y});
        platform::Node& figure = slot.CreateChild("Figure");
        const platform::Vec2 size{area.Width * f.Width, area.Height * f.Height};
        figure.AddComponent<WorldSprite>(f.Sprite, size, FigureOrder);
        if (f.Glow) figure.CreateChild("Glow").AddComponent<WorldSprite>(f.Glow, size, FigureOrder + 1);
        slot.AddComponent<RoomSlotFigure>(i + 1, f.Glow ? RoomSlotFigure::Motion::Blink : RoomSlotFigure::Motion::Bob)
            .SetAnimator(&animator);
    }
}

// Rebuilds the wanted list from the model, makes the missing instances, then destroys those not
// wanted. The key holds the template path, not the level, so an upgrade from template a to b makes
// "r1|b" and drops "r1|a", while two levels that share a template keep the same instance and play
// no sound.
void StationViewController::OnRoomChangedHandler() {
    _wanted.clear();
    _built = 0;
    // One failing instance is logged and the others still follow the model; the clean-up always runs.
    auto guarded = [this](auto&& spawn) {
        try {
            spawn();
        } catch (const std::exception& error) {
            _log.Error(std::string("[Station] an instance could not be made: ") + error.what());
        }
    };
    for (const RoomPlace& place : _map.Rooms) {
        const model::RoomData* room = _station.GetRoom(place.Id);
        // No room data means not built yet. Once the room is built, its "site" key is no longer
        // wanted and the site goes in the same pass.
        if (!room) {
            guarded([&] { TrySpawn(place.Id + "|site", _map.BuildingSite, place.Area, RoomOrder, place.Id, false); });
            continue;
        }
        guarded([&] {
            if (!room->LevelConfig) return;
            const std::string& path = room->LevelConfig->TemplatePath;
            auto sprite = place.Templates.find(path);
            // The throw comes before TrySpawn lists the key, so a room with an unknown template
            // loses its former picture and shows nothing until the model names a template the map
            // knows.
            if (sprite == place.Templates.end())
                throw StationMapError("room '" + place.Id + "' has no template '" + path + "'");
            TrySpawn(place.Id + "|" + path, sprite->second, place.Area, RoomOrder, place.Id, true);
        });
        for (const auto& item : room->Items) {
            guarded([&] {
                const ItemSlot* slot = _map.FindItem(item->Id);
                if (!slot || !item->LevelConfig) throw StationMapError("item '" + item->Id + "' has no slot");
                const std::string& path = item->LevelConfig->TemplatePath;
                auto sprite = slot->Templates.find(path);
                if (sprite == slot->Templates.end())
                    throw StationMapError("item '" + item->Id + "' has no template '" + path + "'");
                TrySpawn(item->Id + "|" + path, sprite->second, slot->Area, ItemOrder, place.Id, false);
            });
        }
    }
    for (auto it = _instances.begin(); it != _instances.end();) {
        if (std::find(_wanted.begin(), _wanted.end(), it->first) == _wanted.end()) {
            if (platform::Node* node = it->second.Get()) node->Destroy();
            it = _instances.erase(it);
        } else {
            ++it;
        }
    }
    if (_filled && _built > 0) PlayBuiltSound();
    _filled = true;
}

void StationViewController::PlayBuiltSound() {
    if (!_sound) return;
    try {
        auto clip = _sound->GetSoundClipById(BuiltSound);
        platform::IAudioSource& source = _sound->GetSoundSource();
        // The two volumes multiply: 0.5 for sounds and 0.8 for all audio give 0.4.
        source.SetVolume(_sound->SoundVolume() * _sound->AllAudioVolume());
        source.PlayOneShot(std::move(clip));
        _sound->ReleaseSource(source);
    } catch (const std::exception& error) {
        _log.Error(std::string("[Station] ") + error.what());
    }
}

std::vector<std::string> StationViewController::InstanceKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, node] : _instances)
        if (node) keys.push_back(key);
    return keys;
}

// ---- route controller ----

framework::ActionTable StationSceneController::Actions() {
    // ShowRoomAsync and ShowRoom open the same window, but the first also keeps it in _remembered,
    // which SelectItem, UpgradeItem and CloseWindow work on. A window opened by ShowRoom or by a
    // tap does not become their target.
    return {
        Action("ShowRoomAsync", &StationSceneController::ShowRoomAsync, {"roomId"}),
        Action("SelectItem", &StationSceneController::SelectItem, {"itemIndex"}),
        Action("UpgradeItem", &StationSceneController::UpgradeItem),
        Action("CloseWindow", &StationSceneController::CloseWindow),
        Action("OnPatrol", &StationSceneController::OnPatrol),
        Action("ShowRoom", &StationSceneController::ShowRoom, {"roomId"}),
        Action("ShowInDevelopmentRoom", &StationSceneController::ShowInDevelopmentRoom),
    };
}

platform::Task<std::shared_ptr<RoomWindowViewModel>> StationSceneController::ShowRoom(std::string roomId) {
    auto window = co_await _windows.ShowInstanceAsync<RoomWindowViewModel>();
    // The camera is null before SetCamera and after Dispose; the window then opens without a
    // focus.
    if (_camera) _camera->FocusOn(roomId, -1);
    window->SetContent(roomId);
    // SetContent leaves the tab alone and returns early for the room already shown, so the tab is
    // reset here separately.
    window->OnUpgradesTabClick();
    _shown = window;
    _closeWatch = window->AddOnClose([this](framework::UiWindowBase& closed) { CloseHandler(closed); });
    co_return window;
}

platform::Task<std::shared_ptr<RoomWindowViewModel>> StationSceneController::ShowInDevelopmentRoom() {
    auto window = co_await _windows.ShowInstanceAsync<RoomWindowViewModel>();
    window->SetInDevelopmentContent();
    _shown = window;
    _closeWatch = window->AddOnClose([this](framework::UiWindowBase& closed) { CloseHandler(closed); });
    co_return window;
}

void StationSceneController::CloseHandler(framework::UiWindowBase&) {
    _closeWatch.Release();
    if (_camera) _camera->ClearCameraFocus();
}

platform::Task<> StationSceneController::ShowRoomAsync(std::string roomId) {
    _remembered = co_await ShowRoom(std::move(roomId));
}

void StationSceneController::SelectItem(std::int32_t itemIndex) {
    // A remembered window is required. The index is zero-based and checked by SwitchToItem, which
    // throws on a negative one and logs one that is too large.
    if (!_remembered) throw platform::InvalidOperationError("No selected room to select item in!");
    _remembered->SwitchToItem(itemIndex);
}

void StationSceneController::UpgradeItem() {
    if (!_remembered) throw platform::InvalidOperationError("No selected room to upgrade item!");
    _remembered->UpgradeItem();
}

void StationSceneController::CloseWindow() {
    if (_remembered) _remembered->Close();
    _remembered.reset();
}

void StationSceneController::OnPatrol() { _hud().OnPatrolClicked(); }

void StationSceneController::Dispose() {
    // Released before the window is closed below, so that closing it does not call back into
    // CloseHandler while this controller is being taken down.
    _closeWatch.Release();
    if (auto shown = _shown.lock(); shown && shown->Attached() && shown->GetNode().ActiveSelf()) shown->Close();
    _remembered.reset();
    _camera = nullptr;
    BaseController::Dispose();
}

// ---- building the scene ----

CameraController& BuildStationScene(platform::Scene& scene, const StationSceneServices& s) {
    // Map must not be null. It is used by reference here and kept by reference in
    // StationViewController, so it has to outlive the scene's nodes.
    const StationMap& map = *s.Map;
    platform::Node& world = scene.CreateRoot("World");
    // The rig is handed this root, not the camera node, so moving it carries the camera along at
    // its fixed depth.
    platform::Node& cameraRoot = Place(world, "CameraRoot", map.Camera.Start);
    platform::Node& cameraNode = cameraRoot.CreateChild("MainCamera");
    cameraNode.LocalTransform().LocalPosition = {0, 0, -10};
    auto& camera = cameraNode.AddComponent<framework::Camera>(s.Screen);
    camera.SetMain(true);
    camera.SetOrthographicSize(map.Camera.DefaultZoom);
    auto& settings = cameraNode.AddComponent<CameraSettings>();
    settings.DefaultZoom = map.Camera.DefaultZoom;
    settings.MinZoom = map.Camera.MinZoom;
    settings.MaxZoom = map.Camera.MaxZoom;

    platform::Node& borders = world.CreateChild("Borders");
    for (std::size_t i = 0; i < map.Camera.Borders.size(); ++i)
        Place(borders, "Border" + std::to_string(i), map.Camera.Borders[i]).AddComponent<CameraBorder>();
    platform::Node& focus = world.CreateChild("FocusPoints");
    for (const RoomPlace& room : map.Rooms) Place(focus, room.Id, room.Focus).AddComponent<CameraFocusPoint>();
    platform::Node& backdrop = world.CreateChild("Backdrop");
    for (std::size_t i = 0; i < map.Backdrop.size(); ++i) {
        const MapSprite& b = map.Backdrop[i];
        Place(backdrop, "Backdrop" + std::to_string(i), {b.Area.X, b.Area.Y})
            .AddComponent<WorldSprite>(b.Sprite, platform::Vec2{b.Area.Width, b.Area.Height}, BackdropOrder);
    }

    // The screen side: a canvas under the application's windows, its input node at the bottom.
    platform::Node& ui = scene.CreateRoot("StationUi");
    ui.AddComponent<platform::RectTransform>();
    auto& canvas = ui.AddComponent<platform::Canvas>();
    canvas.SetSortingOrder(-100);
    platform::Node& input = ui.CreateChild("Input");
    input.AddComponent<platform::RectTransform>().Stretch();
    input.AddComponent<framework::NullGraphics>();
    input.AddComponent<framework::TouchHandlers>(s.ZoomHandler, s.Screen);
    input.AddComponent<framework::ZoomHandlers>(s.ZoomHandler);
    platform::Node& view = ui.CreateChild("View");
    view.AddComponent<platform::RectTransform>().Stretch();
    view.AddComponent<StationView>().SetRaycastTarget(false);
    // The view is drawn under the input node's (empty) graphic; order the input last so it is hit.
    view.SetSiblingIndex(0);

    auto& rig = world.CreateChild("Rig").AddComponent<CameraController>(cameraRoot, s.Pointer, s.Log);
    // The sound is set after the component is added; the first fill plays nothing anyway, so it
    // makes no difference if Awake has run by then.
    world.CreateChild("Rooms")
        .AddComponent<StationViewController>(map, s.Station, s.Investigations, s.Controller, s.Log)
        .SetSound(s.Sound);
    s.Controller.SetCamera(&rig);
    return rig;
}

}  // namespace precinct::station
