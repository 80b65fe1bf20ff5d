/*
 * Keeps one token per officer of the attached day and updates it every frame from the officer's
 * data, the newest snapshot and the busy service. Attach builds the tokens and wires their drag
 * events, Refresh fills them, and Clear undoes both. Slot i stands for officer i in the match
 * parameters and in the snapshot alike, so the order of the tokens must not change. A drag leaves
 * the officer's index in the day's Temp data, where the drop on a call mark picks it up.
 */
#include "patrol/ui/HotbarViewModel.h"

#include <chrono>

#include "model/config/Constants.h"
#include "model/signals/GenericSignal.h"
#include "patrol/systems/EcsExtension.h"

namespace precinct::patrol {

using model::GenericSignal;

void OfficersHotbarViewModel::DescribeBindings(platform::BindingTypeBuilder<OfficersHotbarViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Property("Officers", [](const OfficersHotbarViewModel& h) {
         return h._officers.Handle();
     }).Property("IsVisible", &OfficersHotbarViewModel::IsVisible);
}

void OfficersHotbarViewModel::Clear() {
    // The subscriptions go first, while the tokens whose events they watch are still held by the
    // list.
    _tokenWatch.clear();
    _officers.Clear();
    _day.reset();
}

// Any earlier day is detached first, so passing null simply empties the hotbar. Officers beyond
// MaxTokens get no token.
void OfficersHotbarViewModel::Attach(std::shared_ptr<SimulationData> day) {
    Clear();
    _day = std::move(day);
    if (!_day) return;
    const auto& cops = _day->Parameters().Cops();
    for (std::size_t i = 0; i < cops.size() && i < MaxTokens; ++i) {
        auto token = std::make_shared<Token>(_s.Busy, _s.Experience, Log());
        _tokenWatch.push_back(
            token->DragStarted.Subscribe([this](Token&) { _s.Signals.Fire(GenericSignal::HoverCopCardSignal()); }));
        _tokenWatch.push_back(
            token->DragFinished.Subscribe([this](Token&) { _s.Signals.Fire(GenericSignal::EndHoverCopCardSignal()); }));
        _tokenWatch.push_back(token->Dragged.Subscribe([this](Token& dragged) {
            // The index is looked up from the officer's Id at the time of the drag, so it follows
            // whatever model the token then shows.
            if (_day) _day->Temp.draggedCopIndex = _day->Parameters().GetCopIndex(dragged.OfficerViewModel().Id());
        }));
        token->UpdateModel(*cops[i]);
        token->OfficerViewModel().SetIsVisible(true);
        _officers.Add(std::move(token));
    }
    Refresh();
}

void OfficersHotbarViewModel::Refresh() {
    if (!_day) return;
    SetProperty(_isVisible, _day->IsHudVisible, "IsVisible");
    const auto& cops = _day->Parameters().Cops();
    const ecs::GameState& snapshot = _day->LastSimulated();
    const bool energyFeature = _s.Features.IsEnabled(model::Constants::EnergyFeatureId);
    for (std::size_t i = 0; i < _officers.Count() && i < cops.size(); ++i) {
        Token& token = *_officers[i];
        const model::PatrolCopData& cop = *cops[i];
        token.UpdateModel(cop);
        auto& card = token.OfficerViewModel();
        auto& info = card.GameplayOfficerInfo();
        const auto entity = EcsExtension::GetOfficerEntity(snapshot, static_cast<int>(i));
        // The card is hidden while its officer is selected for a call. An officer with no entity
        // in the snapshot stays visible.
        card.SetIsVisible(!(entity && snapshot.Has(*entity, ecs::SelectedForCallComponent::Default)));
        const bool inCar = entity && snapshot.Has(*entity, ecs::OfficerInCarComponent::Default);
        const auto* timer = entity ? snapshot.TryGet(*entity, ecs::TimerComponent::Default) : nullptr;
        const platform::TimeSpan rest = _s.Busy.GetBusyTimer(cop.Id, model::OfficerBusyType::Rest);
        bool busy = false;
        // Rest is tested first: a running rest timer wins even for an officer in a car, while
        // empty energy alone counts here only outside one.
        if ((cop.EnergyData.Energy <= 0 && !inCar) || rest > platform::TimeSpan::zero()) {
            info.SetBusyTime(rest);
            info.SetLidBusyReason(std::string(model::Constants::OfficerLidBusyNoEnergyReason));
            info.SetIsTimerVisible(false);
            busy = true;
        } else if (energyFeature && cop.EnergyData.Energy <= 0) {
            // Only an officer in a car without a running rest gets this far with no energy, as the
            // branch above took the others.
            info.SetLidBusyReason(std::string(model::Constants::OfficerLidBusyNoEnergyReason));
            info.SetIsTimerVisible(false);
            continue;  // an officer in a car with no energy left keeps the flags it had
        } else if (inCar || timer) {
            // Either sign is enough to be on call; in a car without a timer the time shown is
            // zero.
            info.SetBusyTime(std::chrono::duration_cast<platform::TimeSpan>(
                std::chrono::duration<float>(timer ? timer->TimeLeft : 0.0f)));
            info.SetLidBusyReason(std::string(model::Constants::OfficerLidOnCallBusyReason));
            info.SetIsTimerVisible(true);
            busy = true;
        }
        info.SetIsBusy(busy);
        card.SetIsOnRest(false);
        // Written as the opposite of IsBusy, so the two flags change together.
        info.SetIsAvailable(!busy);
    }
}

void OfficersHotbarViewModel::Update(float) { Refresh(); }

void OfficersHotbarViewModel::Dispose() {
    Clear();
    UiWindowBase::Dispose();
}

}  // namespace precinct::patrol
