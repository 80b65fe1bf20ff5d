/*
 * Turns the number of running stages in a room into slot switches, and those into moving figures.
 * RoomInvestigationViewModel::Refresh sets the slots, SetActive sets a trigger on the animator for
 * each change, and RoomSlotFigure::Update consumes it. The two classes share nothing but the
 * animator and the trigger names, so both must be given the same animator and matching slot
 * numbers.
 */
#include "station/scene/RoomInvestigation.h"

#include <cmath>
#include <numbers>

#include "station/scene/StationScene.h"

namespace precinct::station {

namespace {

constexpr float BobHeight = 0.08f;  // world units
constexpr float BobPerSecond = 1.5f;
constexpr float BlinkSeconds = 0.5f;  // on, then off as long

}  // namespace

// ---- slots ----

bool RoomInvestigationViewModel::IsEnable(int n) const {
    return n >= 1 && n <= SlotCount && _slots[static_cast<std::size_t>(n - 1)];
}

void RoomInvestigationViewModel::SetIsEnable(int n, bool value) { SetActive(value, n - 1); }

void RoomInvestigationViewModel::SetValue(int index, bool value) {
    if (index < 0 || index >= SlotCount) return;
    SetActive(value, index);
}

void RoomInvestigationViewModel::SetActive(bool isActive, int index) {
    if (index < 0 || index >= SlotCount) return;
    bool& slot = _slots[static_cast<std::size_t>(index)];
    // Refresh repeats the same values every frame; without this the start trigger would be set
    // again and restart the figure each time.
    if (slot == isActive) return;
    slot = isActive;
    const int n = index + 1;
    if (framework::Animator* animator = _animator.Get()) {
        // Clears the opposite trigger first, so a slot switched on and off before the figure
        // updates leaves only the stop pending.
        animator->ResetTrigger(isActive ? AnimatorTriggerStop(n) : AnimatorTriggerStart(n));
        animator->SetTrigger(isActive ? AnimatorTriggerStart(n) : AnimatorTriggerStop(n));
    }
    const std::string number = std::to_string(n);
    OnPropertyChanged("IsEnable" + number);
    OnPropertyChanged("AnimatorTriggerStart" + number);
    OnPropertyChanged("AnimatorTriggerStop" + number);
}

void RoomInvestigationViewModel::Refresh() {
    // Running stages fill the slots from the first without gaps: when one of two ends, slot 2 goes
    // off, whichever stage it was. With five running, SetValue ignores index 4 and the second loop
    // has nothing to do.
    int index = 0;
    for (const RoomCase& entry : _investigations.RoomCases(_roomId))
        if (entry.Running) SetValue(index++, true);
    for (; index < SlotCount; ++index) SetValue(index, false);
}

// ---- figures ----

void RoomSlotFigure::Awake() {
    _figure = GetNode().Find("Figure");
    _glow = GetNode().Find("Figure/Glow");
    if (platform::Node* figure = _figure.Get()) {
        _sprite = figure->GetComponent<WorldSprite>();
        figure->SetActive(false);
    }
    // Keeps the full size, since leaving shrinks the sprite itself and Show has to restore it.
    if (WorldSprite* sprite = _sprite.Get()) _size = sprite->Size();
}

bool RoomSlotFigure::IsShown() const {
    const platform::Node* figure = _figure.Get();
    return figure && figure->ActiveSelf();
}

// Resets position and size both ways, so a figure called back while shrinking returns whole.
void RoomSlotFigure::Show(bool shown) {
    platform::Node* figure = _figure.Get();
    if (!figure) return;
    figure->LocalTransform().LocalPosition = {0, 0, 0};
    if (WorldSprite* sprite = _sprite.Get()) sprite->SetSize(_size);
    figure->SetActive(shown);
}

void RoomSlotFigure::Update(float delta) {
    framework::Animator* animator = _animator.Get();
    if (!animator) return;
    if (animator->ConsumeTrigger(RoomInvestigationViewModel::AnimatorTriggerStart(_slot))) {
        _leaving = false;
        _time = 0;
        Show(true);
    }
    // The trigger is consumed before IsShown is asked, so a stop meant for a hidden figure does
    // not stay pending.
    if (animator->ConsumeTrigger(RoomInvestigationViewModel::AnimatorTriggerStop(_slot)) && IsShown()) {
        _leaving = true;
        _time = 0;
    }
    if (!IsShown()) return;
    _time += delta;
    platform::Node& figure = *_figure.Get();
    if (_leaving) {
        // The share of the size left. After 0.15 s it is 0.5: a figure 2 wide is drawn 1 wide and
        // moved right by 0.5, so its middle stays at 1.
        const float k = 1 - _time / LeaveSeconds;
        if (k <= 0) {
            _leaving = false;
            Show(false);
            return;
        }
        // Shrinks towards the middle of its feet.
        figure.LocalTransform().LocalPosition = {_size.X * (1 - k) / 2, 0, 0};
        if (WorldSprite* sprite = _sprite.Get()) sprite->SetSize(_size * k);
        return;
    }
    if (_motion == Motion::Bob) {
        // The absolute sine gives two hops per cycle, so three a second: the top of 0.08 at 1/6 s,
        // the ground again at 1/3 s.
        const float phase = 2 * std::numbers::pi_v<float> * BobPerSecond * _time;
        figure.LocalTransform().LocalPosition = {0, BobHeight * std::abs(std::sin(phase)), 0};
    } else if (platform::Node* glow = _glow.Get()) {
        // One cycle lasts 1 s: at 1.2 s the remainder 0.2 is lit, at 1.7 s the remainder 0.7 is
        // dark. Time restarts at 0 on a start trigger, so the glow begins lit.
        const bool on = std::fmod(_time, 2 * BlinkSeconds) < BlinkSeconds;
        if (glow->ActiveSelf() != on) glow->SetActive(on);
    }
}

}  // namespace precinct::station
