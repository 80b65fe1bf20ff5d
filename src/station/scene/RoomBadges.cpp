/*
 * Builds a row of badges over each room of the map and keeps them in step with the room's cases.
 * RoomBadges::Awake makes the nodes and a controller per room; the controller's Start hands the
 * badges their router and case source, and its Fill writes case state into badge properties. A
 * property change calls ShowState, which alone switches the pictures and sizes the bar. The
 * controller sits on the parent node, so it goes on running while its badges are switched off.
 */
#include "station/scene/RoomBadges.h"

#include <optional>

#include "framework/input/Physics.h"
#include "platform/tasks/RunDetached.h"
#include "station/scene/StationScene.h"

namespace precinct::station {

namespace {

constexpr float BadgeSize = 1.2f;
constexpr float BadgeGap = 0.15f;
constexpr float BarHeight = 0.2f;
constexpr int BadgeOrder = 30;  // over the rooms, their items and their figures

}  // namespace

// ---- badge ----

void InvestigationStatusViewModel::Init(framework::IAppRouter& router, const IStationInvestigations& investigations,
                                        std::string roomId) {
    _router = &router;
    _investigations = &investigations;
    _roomId = std::move(roomId);
}

// Subscribes before the first ShowState, which brings the node in line with the initial
// properties: a badge starts disabled and so hides itself until Fill enables it.
void InvestigationStatusViewModel::Awake() {
    platform::Node& node = GetNode();
    _running = node.Find("Running");
    _finished = node.Find("Finished");
    if (platform::Node* fill = node.Find("Running/Bar/Fill")) _fill = fill->GetComponent<WorldSprite>();
    _changed = PropertyChanged().Subscribe([this](platform::IBindable&, const std::string&) { ShowState(); });
    ShowState();
}

void InvestigationStatusViewModel::ShowState() {
    platform::Node& node = GetNode();
    // Runs on every property change, several times in one fill, so nodes already in the wanted
    // state are left alone.
    if (node.ActiveSelf() != _isEnabled) node.SetActive(_isEnabled);
    if (platform::Node* n = _running.Get(); n && n->ActiveSelf() != _isDuringProcess) n->SetActive(_isDuringProcess);
    if (platform::Node* n = _finished.Get(); n && n->ActiveSelf() != _hasNotification) n->SetActive(_hasNotification);
    // The bar grows with the elapsed share: at 0.5 it is 0.6 wide out of 1.2.
    if (WorldSprite* fill = _fill.Get()) fill->SetSize({BadgeSize * _timerProgress, BarHeight});
}

void InvestigationStatusViewModel::OpenInvestigation() {
    // Both pointers are null until Init, which the controller calls in its Start.
    if (!_router || !_investigations) return;
    // Copied out of the case list because the route runs on after this method has returned.
    std::optional<std::string> caseId;
    for (const RoomCase& entry : _investigations->RoomCases(_roomId))
        if (entry.Notification) {
            caseId = entry.InvestigationId;
            break;
        }
    // Showing the case clears its notification; the list stays under it.
    auto run = [](framework::IAppRouter& router, std::optional<std::string> id) -> platform::Task<> {
        if (id) co_await router.Run(framework::AppPath("Investigation/Info?investigationId=" + *id));
        co_await router.Run(framework::AppPath("Investigation/List"));
    };
    // The lambda captures nothing, since it is gone when this method returns while its coroutine
    // may still be waiting. The id is held by value in the coroutine; the router is only
    // referenced and must outlive the run.
    platform::RunDetached(run(*_router, std::move(caseId)), GetNode().World().Log());
}

// ---- controller ----

std::vector<InvestigationStatusViewModel*> RoomInvestigationController::Badges() const {
    // Leaves out badges whose component no longer exists, so the pointers are good for immediate
    // use and should not be kept.
    std::vector<InvestigationStatusViewModel*> badges;
    for (const auto& badge : _badges)
        if (auto* b = badge.Get()) badges.push_back(b);
    return badges;
}

void RoomInvestigationController::Start() {
    for (InvestigationStatusViewModel* badge : Badges()) badge->Init(_router, _investigations, _roomId);
}

void RoomInvestigationController::Fill() {
    const auto badges = Badges();
    std::size_t i = 0;
    for (const RoomCase& entry : _investigations.RoomCases(_roomId)) {
        // Cases beyond the number of badges are not shown; with three badges, a fourth case waits
        // until an earlier one leaves the list.
        if (i >= badges.size()) break;
        InvestigationStatusViewModel& badge = *badges[i];
        if (entry.Running) {
            badge.SetIsEnabled(true);
            badge.SetTimerProgress(ElapsedShare(entry.TimeLeft, entry.FullSeconds));
            badge.SetInvestigationTimer(entry.TimeLeft);
            badge.SetIsDuringProcess(true);
            badge.SetHasNotification(false);
        } else {
            badge.SetIsEnabled(true);
            // A case that is not running counts as finished. Both flags are written in either
            // branch because a badge may have shown a case of the other kind in the frame before.
            badge.SetIsDuringProcess(false);
            badge.SetHasNotification(true);
        }
        ++i;
    }
    // Unused badges only lose IsEnabled; their other properties stay stale until the next case
    // overwrites them.
    for (; i < badges.size(); ++i) badges[i]->SetIsEnabled(false);
}

// ---- the rooms' badges ----

void RoomBadges::Awake() {
    for (const RoomPlace& place : _map.Rooms) {
        // The room node keeps its default transform, so the map's coordinates can serve directly
        // as the badges' local positions.
        platform::Node& room = GetNode().CreateChild("Room_" + place.Id);
        auto& controller = room.AddComponent<RoomInvestigationController>(_router, _investigations);
        controller.SetRoomId(place.Id);
        // From the room's top right corner leftwards, in the order they fill.
        for (int i = 0; i < BadgesPerRoom; ++i) {
            platform::Node& badge = room.CreateChild("Badge" + std::to_string(i + 1));
            // The right edge of badge i. For a room with X 0 and width 10 the edges are 9.8, 8.45
            // and 7.1, and the badges start at 8.6, 7.25 and 5.9.
            const float right = place.Area.X + place.Area.Width - 0.2f - static_cast<float>(i) * (BadgeSize + BadgeGap);
            badge.LocalTransform().LocalPosition = {right - BadgeSize,
                                                    place.Area.Y + place.Area.Height - BadgeSize - 0.2f, 0};
            auto& collider = badge.AddComponent<framework::BoxCollider>();
            // Nearer the camera than the room and its items, so a tap finds the badge first.
            collider.SetCenter({BadgeSize / 2, BadgeSize / 2, -2});
            collider.SetSize({BadgeSize, BadgeSize, 1});
            platform::Node& running = badge.CreateChild("Running");
            running.AddComponent<WorldSprite>("investigations/BadgeRunning", platform::Vec2{BadgeSize, BadgeSize},
                                              BadgeOrder);
            platform::Node& bar = running.CreateChild("Bar");
            // Places the bar under the badge, its top edge 0.05 below the picture.
            bar.LocalTransform().LocalPosition = {0, -BarHeight - 0.05f, 0};
            bar.AddComponent<WorldSprite>("investigations/BadgeBar", platform::Vec2{BadgeSize, BarHeight}, BadgeOrder);
            // Starts with no width and is drawn one order above the bar, which would otherwise
            // compete with it.
            bar.CreateChild("Fill").AddComponent<WorldSprite>("investigations/BadgeBarFill",
                                                              platform::Vec2{0, BarHeight}, BadgeOrder + 1);
            platform::Node& finished = badge.CreateChild("Finished");
            finished.AddComponent<WorldSprite>("investigations/BadgeFinished", platform::Vec2{BadgeSize, BadgeSize},
                                               BadgeOrder);
            // Added after the children, which its Awake looks up by name.
            controller.AddBadge(badge.AddComponent<InvestigationStatusViewModel>());
        }
        _controllers.emplace_back(&controller);
    }
}

RoomInvestigationController* RoomBadges::Controller(std::string_view roomId) const {
    for (const auto& controller : _controllers)
        if (auto* c = controller.Get(); c && c->RoomId() == roomId) return c;
    return nullptr;
}

// Null also when the room has no badge left. The node is returned even while it is switched off.
platform::Node* RoomBadges::Badge(std::string_view roomId) const {
    auto* controller = Controller(roomId);
    if (!controller || controller->Badges().empty()) return nullptr;
    return &controller->Badges().front()->GetNode();
}

}  // namespace precinct::station
