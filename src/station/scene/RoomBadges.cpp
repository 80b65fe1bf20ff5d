#include "station/scene/RoomBadges.h"

#include "framework/input/Physics.h"
#include "platform/tasks/RunDetached.h"
#include "station/scene/StationScene.h"

namespace precinct::station {

namespace {

constexpr float BadgeSize = 1.4f;
constexpr int BadgeOrder = 30;  // over the rooms and their items

}  // namespace

void RoomBadge::OnClick() {
    auto stage = _investigations.RoomStage(_roomId);
    auto run = [](framework::IAppRouter& router, std::optional<std::string> caseId) -> platform::Task<> {
        if (caseId) co_await router.Run(framework::AppPath("Investigation/Info?investigationId=" + *caseId));
        co_await router.Run(framework::AppPath("Investigation/List"));
    };
    // A finished stage opens its case (which marks it viewed); a running one only the list.
    std::optional<std::string> caseId;
    if (stage && stage->Finished) caseId = stage->InvestigationId;
    platform::RunDetached(run(_router, std::move(caseId)), GetNode().World().Log());
}

void RoomBadges::Awake() {
    for (const RoomPlace& place : _map.Rooms) {
        platform::Node& badge = GetNode().CreateChild("Badge_" + place.Id);
        badge.LocalTransform().LocalPosition = {place.Area.X + place.Area.Width - BadgeSize - 0.2f,
                                                place.Area.Y + place.Area.Height - BadgeSize - 0.2f, 0};
        auto& collider = badge.AddComponent<framework::BoxCollider>();
        // Nearer the camera than the room and its items, so a tap finds the badge first.
        collider.SetCenter({BadgeSize / 2, BadgeSize / 2, -2});
        collider.SetSize({BadgeSize, BadgeSize, 1});
        badge.AddComponent<RoomBadge>(_investigations, _router, place.Id);
        platform::Node& running = badge.CreateChild("Running");
        running.AddComponent<WorldSprite>("investigations/BadgeRunning", platform::Vec2{BadgeSize, BadgeSize},
                                          BadgeOrder);
        platform::Node& finished = badge.CreateChild("Finished");
        finished.AddComponent<WorldSprite>("investigations/BadgeFinished", platform::Vec2{BadgeSize, BadgeSize},
                                           BadgeOrder);
        badge.SetActive(false);
        _entries.push_back(
            {place.Id, platform::NodeRef(badge), platform::NodeRef(running), platform::NodeRef(finished)});
    }
}

void RoomBadges::Update(float) {
    for (Entry& entry : _entries) {
        platform::Node* badge = entry.Badge.Get();
        if (!badge) continue;
        auto stage = _investigations.RoomStage(entry.RoomId);
        if (badge->ActiveSelf() != stage.has_value()) badge->SetActive(stage.has_value());
        if (!stage) continue;
        if (platform::Node* n = entry.Running.Get(); n && n->ActiveSelf() == stage->Finished)
            n->SetActive(!stage->Finished);
        if (platform::Node* n = entry.Finished.Get(); n && n->ActiveSelf() != stage->Finished)
            n->SetActive(stage->Finished);
    }
}

platform::Node* RoomBadges::Badge(std::string_view roomId) const {
    for (const Entry& entry : _entries)
        if (entry.RoomId == roomId) return entry.Badge.Get();
    return nullptr;
}

}  // namespace precinct::station
