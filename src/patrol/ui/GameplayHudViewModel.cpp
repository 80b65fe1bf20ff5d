/*
 * Each frame turns the day's newest snapshot into call marks on two layers. The map layer pairs
 * active incidents with marks by IncidentIndex and parks the unclaimed marks in a pool, while the
 * notification layer reorders, inserts and trims its marks until they follow the list model entry
 * for entry. Both find a call's mission point by name and project it through the city camera to
 * place the mark. Input travels the other way: a click goes to the day controller or the list
 * model, and a drop becomes a queued action.
 */
#include "patrol/ui/GameplayHudViewModel.h"

#include <chrono>

#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "model/signals/GenericSignal.h"
#include "patrol/systems/EcsExtension.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace precinct::patrol {

namespace {

using namespace ecs;

platform::TimeSpan FromSeconds(float seconds) {
    return std::chrono::duration_cast<platform::TimeSpan>(std::chrono::duration<float>(seconds));
}

// The screen point of a world point, and the on-screen test both lists share (all strict).
std::pair<platform::Vec3, bool> Project(const ICityProjection& camera, platform::Vec3 world) {
    const platform::Vec3 p = camera.WorldToScreenPoint(world);
    const platform::Vec2 size = camera.ScreenSize();
    // The depth test matters because a point behind the camera can still project to x and y inside
    // the screen.
    return {p, p.X > 0 && p.Y > 0 && p.X < size.X && p.Y < size.Y && p.Z > 0};
}

// Falls back to 1 when the layer has no node, no RectTransform or no positive scale factor, so
// FromCentre can divide by the result without a check.
float LayerScale(const platform::Component& layer) {
    if (!layer.Attached()) return 1;
    const auto* rect = layer.GetNode().GetComponent<platform::RectTransform>();
    return rect && rect->ScaleFactor() > 0 ? rect->ScaleFactor() : 1;
}

// From the middle of the screen, in the layer's units.
platform::Vec2 FromCentre(const ICityProjection& camera, platform::Vec3 p, float scale) {
    // On a 1920 by 1080 screen with scale 2, the pixel (1440, 810) becomes (240, 135).
    const platform::Vec2 size = camera.ScreenSize();
    return {(p.X - size.X * 0.5f) / scale, (p.Y - size.Y * 0.5f) / scale};
}

}  // namespace

// The first match wins if names repeat. On null both Fill methods leave the mark's world position
// as it was.
const MissionPointBehaviour* FindMissionPoint(ISceneInfo& scene, std::string_view name) {
    for (const MissionPointBehaviour& point : scene.MissionPoints())
        if (point.Name() == name) return &point;
    return nullptr;
}

// ---- map layer ----

GameplayHudViewModel::GameplayHudViewModel(CallMarkServices services, platform::SignalBus& signals,
                                           ActionQueueLookup actions)
    : _s(std::move(services)), _signals(signals), _actions(std::move(actions)) {
    // The configuration does not change under a running day; a missing collection shows no icons.
    if (_s.Config.Get(model::Constants::CrimeIconsCollectionId))
        _icons = model::DesignValues::CrimeIconsCollection(_s.Config);
    // _cops is a buffer shared by all marks and reused on every frame, so its room is reserved
    // once.
    _cops.reserve(16);
}

void GameplayHudViewModel::DescribeBindings(platform::BindingTypeBuilder<GameplayHudViewModel>& b) {
    b.Method("OnNotificationClick", &GameplayHudViewModel::OnNotificationClick);
}

void GameplayHudViewModel::Awake() {
    if (!_hud) _hud = GetNode().GetComponentInParent<HudViewModel>();
}

// Two passes: the first gives every active incident a mark, either the one that carries its index
// or one from GetOrCreateViewModel; the second retires the marks that no incident claimed.
void GameplayHudViewModel::Refresh() {
    if (!_hud) return;
    _hud->SetIsVisible(_s.Data.IsHudVisible);
    const GameState& state = _s.Data.LastSimulated();
    _activeIncidents.clear();
    auto& marks = _hud->Incidents();
    for (const auto [id, active] : state.GetAll(ActiveIncidentComponent::Default)) {
        const auto* incident = state.TryGet(id, IncidentComponent::Default);
        // FillActiveCallMark dereferences this component without a check, so an entity that lacks
        // it must be skipped here.
        if (!incident) continue;
        GameplayCallMarkViewModel* mark = nullptr;
        for (const auto& m : marks)
            if (m->IncidentIndex == incident->Index) {
                mark = m.get();
                break;
            }
        if (!mark) mark = &GetOrCreateViewModel();
        _activeIncidents.push_back(mark);
        FillActiveCallMark(*mark, id, state);
    }
    for (const auto& m : marks) {
        GameplayCallMarkViewModel* mark = m.get();
        // Marks parked on an earlier frame are passed over, so this loop does not pool the same
        // mark twice.
        if (std::find(_pool.begin(), _pool.end(), mark) != _pool.end()) continue;
        if (std::find(_activeIncidents.begin(), _activeIncidents.end(), mark) != _activeIncidents.end()) continue;
        mark->SetIsActive(false);
        _pool.push_back(mark);
    }
}

// Hands out the mark that has been parked longest, or builds one. The pool holds raw pointers,
// which stay valid because the HUD's list owns the marks and nothing here removes them from it.
GameplayCallMarkViewModel& GameplayHudViewModel::GetOrCreateViewModel() {
    if (!_pool.empty()) {
        GameplayCallMarkViewModel* mark = _pool.front();
        _pool.erase(_pool.begin());
        return *mark;
    }
    auto mark = std::make_shared<GameplayCallMarkViewModel>([this](int index) { OnNotificationClick(index); },
                                                            _s.Config, _s.Log);
    // Subscribed only when a mark is built: a pooled mark keeps its subscription, and a second one
    // would queue every drop twice.
    _drops.push_back(mark->Dropped().Subscribe([this](int index) { OnDropped(index); }));
    _hud->Incidents().Add(mark);
    return *mark;
}

void GameplayHudViewModel::FillActiveCallMark(GameplayCallMarkViewModel& mark, EntityId call, const GameState& state) {
    // The index is written first because the config, icon and officer lookups below read it back
    // from the mark.
    mark.IncidentIndex = state.TryGet(call, IncidentComponent::Default)->Index;
    if (const auto* timer = state.TryGet(call, TimerComponent::Default)) {
        mark.SetTimeToResponse(FromSeconds(timer->TimeLeft));
        mark.SetTimeToResponseFromStart(FromSeconds(timer->StartValue));
    }
    const model::MatchParameters& parameters = _s.Data.Parameters();
    const model::CallConfig& config = parameters.GetCallConfig(mark.IncidentIndex);
    if (const MissionPointBehaviour* point = FindMissionPoint(_s.SceneInfo, config.Point))
        mark.SetWorldPosition(point->Position());
    const LayerPoint at = ToAnchoredPosition(mark.WorldPosition());
    mark.SetAnchoredPosition(at.Local);
    // An off-screen call only goes inactive. It still counts as claimed in Refresh, so its mark is
    // not pooled.
    mark.SetIsActive(at.OnScreen);
    // The index picks the icon, so a call keeps the same one on every frame: with 5 icons,
    // incident 7 gets icon 2. The empty check also prevents a modulo by zero.
    if (!_icons.empty()) mark.SetCasualIconPath(_icons[static_cast<std::size_t>(mark.IncidentIndex) % _icons.size()]);
    EcsExtension::FindCopsForCallCasual(state, mark.IncidentIndex, _cops);
    int sum = 0;
    for (int cop : _cops) sum += parameters.GetCop(cop).Experience;
    // With 50 required and officers of 20 and 15 assigned, 15 is still lacking; officers of 30 and
    // 40 would give -20, which is held at 0.
    mark.SetPower(std::max(config.RequiredExpSum - sum, 0));
    // With no experience assigned the shown number jumps straight to the full requirement.
    // Otherwise it is left alone and the countdown walks it down to Power, from 50 to 15 in the
    // example above.
    if (sum == 0)
        mark.SetAnimatedPower(config.RequiredExpSum);
    else
        mark.StartTicking();
}

// The layer's own rect converts the point if its scale factor is positive. The fallback is reached
// only where LayerScale gives 1, so it returns plain pixels from the screen centre.
LayerPoint GameplayHudViewModel::ToAnchoredPosition(platform::Vec3 world) const {
    const auto [p, onScreen] = Project(_s.Camera, world);
    if (Attached())
        if (const auto* rect = GetNode().GetComponent<platform::RectTransform>(); rect && rect->ScaleFactor() > 0)
            return {rect->ScreenToLocal({p.X, p.Y}), onScreen};
    return {FromCentre(_s.Camera, p, LayerScale(*this)), onScreen};
}

void GameplayHudViewModel::OnNotificationClick(int incidentId) {
    _s.Log.Info("Clicked on " + _s.Data.Parameters().GetCallConfig(incidentId).Id);
    _s.Controller().ShowCall(incidentId);
}

// The officer's index must be copied into the action before the drag is reset to -1. Without a
// queue nothing is enqueued, but the drag still ends and the signal still fires.
void GameplayHudViewModel::OnDropped(int incidentIndex) {
    if (IEcsActionSystem* queue = _actions ? _actions() : nullptr)
        queue->EnqueueActionDto(
            SelectCopForPatrolAction::Dto{.CopIndex = _s.Data.Temp.draggedCopIndex, .IncidentIndex = incidentIndex});
    _s.Data.Temp.draggedCopIndex = -1;
    _signals.Fire(model::GenericSignal::OnCallDifficultyChangedGeneric());
}

// ---- notification list ----

GameplayCallNotificationViewModel::GameplayCallNotificationViewModel(CallMarkServices services,
                                                                     NotificationListModel& list)
    : _s(std::move(services)), _list(list) {}

void GameplayCallNotificationViewModel::DescribeBindings(
    platform::BindingTypeBuilder<GameplayCallNotificationViewModel>& b) {
    b.Property("Notification", [](const GameplayCallNotificationViewModel& m) {
         return m._notification.Handle();
     }).Property("IsContentVisible", &GameplayCallNotificationViewModel::IsContentVisible);
}

std::shared_ptr<GameplayCallMarkViewModel> GameplayCallNotificationViewModel::MakeMark() {
    // The click finds its own entry: the mark is made before its callback can name it.
    auto self = std::make_shared<GameplayCallMarkViewModel*>(nullptr);
    // The callback ignores the index it is given, since an index alone cannot tell an active entry
    // from a finished one. It holds a raw pointer because a shared one would make the mark own
    // itself.
    auto mark = std::make_shared<GameplayCallMarkViewModel>(
        [this, self](int) {
            if (*self) Click(**self);
        },
        _s.Config, _s.Log);
    *self = mark.get();
    return mark;
}

void GameplayCallNotificationViewModel::Fill(GameplayCallMarkViewModel& mark, const NotificationEntry& entry) {
    mark.IncidentIndex = entry.IncidentIndex;
    // Set before IsDone because the state flags read both and CallInfo raises nothing: whoever
    // reacts to IsDone then finds the matching result.
    mark.CallInfo = entry.CallInfo;
    mark.SetIsDone(entry.IsDone);
    mark.SetTimeToResponse(FromSeconds(entry.TimeToResponse));
    mark.SetTimeToResponseFromStart(FromSeconds(entry.TimeToResponseFromStart));
    mark.SetLidName(entry.LidName);
    mark.SetLidDesc(entry.LidDesc);
    const model::CallConfig& config = _s.Data.Parameters().GetCallConfig(entry.IncidentIndex);
    if (const MissionPointBehaviour* point = FindMissionPoint(_s.SceneInfo, config.Point))
        mark.SetWorldPosition(point->Position());
    const LayerPoint at = ToAnchoredPosition(mark.WorldPosition());
    mark.SetAnchoredPosition(at.Local);
    // A finished entry is always shown; an active one while its point is on screen.
    mark.SetIsActive(entry.IsDone || at.OnScreen);
    // Assigned officers are not subtracted here, unlike on the map layer, and both numbers are
    // equal, so there is nothing to count down.
    if (!entry.IsDone) {
        mark.SetPower(config.RequiredExpSum);
        mark.SetAnimatedPower(config.RequiredExpSum);
    }
}

// After step i the marks up to i match the entries up to i. With marks A, B, C and entries B, C,
// the first step moves B to the front (B, A, C), the second moves C to slot 1 (B, C, A), and the
// final trim drops A.
void GameplayCallNotificationViewModel::Refresh() {
    _list.Refresh();
    const auto& entries = _list.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const NotificationEntry& entry = entries[i];
        // IsDone is part of the identity, so a call that finishes does not take over the mark of
        // its active entry.
        auto same = [&entry](const std::shared_ptr<GameplayCallMarkViewModel>& m) {
            return m->IncidentIndex == entry.IncidentIndex && m->IsDone() == entry.IsDone;
        };
        if (i < _notification.Count() && same(_notification[i])) {
            Fill(*_notification[i], entry);
            continue;
        }
        std::size_t found = _notification.Count();
        for (std::size_t j = i + 1; j < _notification.Count(); ++j)
            if (same(_notification[j])) {
                found = j;
                break;
            }
        if (found < _notification.Count()) {
            _notification.Move(found, i);
        } else {
            auto mark = MakeMark();
            Fill(*mark, entry);
            // Inserted only once filled, so the list's observers do not meet a blank mark.
            _notification.Insert(i, std::move(mark));
            continue;
        }
        Fill(*_notification[i], entry);
    }
    while (_notification.Count() > entries.size()) _notification.RemoveAt(_notification.Count() - 1);
}

void GameplayCallNotificationViewModel::OnMissionFinished(const std::string& idCall) {
    _list.OnMissionFinished(idCall);
    Refresh();
}

void GameplayCallNotificationViewModel::Click(const GameplayCallMarkViewModel& mark) {
    const int index = mark.IncidentIndex;
    const bool done = mark.IsDone();
    const auto& entries = _list.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].IncidentIndex != index || entries[i].IsDone != done) continue;
        _s.Log.Info("Clicked on " + _s.Data.Parameters().GetCallConfig(index).Id);
        _list.Click(i);
        // The click and this refresh may change the entries the loop is walking, so it must return
        // straight afterwards.
        Refresh();
        return;
    }
}

LayerPoint GameplayCallNotificationViewModel::ToAnchoredPosition(platform::Vec3 world) const {
    const auto [p, onScreen] = Project(_s.Camera, world);
    return {FromCentre(_s.Camera, p, LayerScale(*this)), onScreen};
}

}  // namespace precinct::patrol
