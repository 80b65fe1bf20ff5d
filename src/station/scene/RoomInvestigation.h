// A built room's four animation slots: slot n lights while the room holds at least n running case
// stages (in the order of the active cases; a fifth lights nothing). Switching a slot on fires its
// start trigger on the room's animator, switching it off its stop trigger; a figure per slot
// (RoomSlotFigure) comes in on the start trigger, moves while it stays, and goes on the stop trigger.
#pragma once

#include <array>
#include <string>

#include "framework/canvas/Animations.h"
#include "framework/ui/ViewModel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "station/screens/StationInvestigations.h"

namespace precinct::station {

class WorldSprite;

class RoomInvestigationViewModel final : public framework::SceneViewModel {
public:
    static constexpr int SlotCount = 4;

    explicit RoomInvestigationViewModel(const IStationInvestigations& investigations)
        : _investigations(investigations) {}

    // The room whose stages light the slots; set by the station scene when it makes the room.
    const std::string& RoomId() const { return _roomId; }
    void SetRoomId(std::string roomId) { _roomId = std::move(roomId); }
    // The room's animator, which the triggers are set on.
    void SetAnimator(framework::Animator* animator) { _animator = animator; }

    // Slot n = 1..4.
    bool IsEnable(int n) const;
    void SetIsEnable(int n, bool value);
    // The names of the slot's animator triggers ("InvestigationStart<n>", "InvestigationStop<n>").
    static std::string AnimatorTriggerStart(int n) { return "InvestigationStart" + std::to_string(n); }
    static std::string AnimatorTriggerStop(int n) { return "InvestigationStop" + std::to_string(n); }

    // Sets slot index + 1; any other index does nothing.
    void SetValue(int index, bool value);
    // The slot change: nothing when the slot has the value already; otherwise stores it, swaps the
    // triggers and raises "IsEnable"n, "AnimatorTriggerStart"n and "AnimatorTriggerStop"n.
    void SetActive(bool isActive, int index);

    // The slots from the room's running stages; also what every frame runs.
    void Refresh();

protected:
    void Update(float) override { Refresh(); }

private:
    const IStationInvestigations& _investigations;
    std::string _roomId;
    platform::ComponentRef<framework::Animator> _animator;
    std::array<bool, SlotCount> _slots{};
};

// One slot's figure in a room: hidden until the slot's start trigger, then shown and moving (an
// officer bobs, a lamp blinks) until the stop trigger, after which it shrinks away. Its picture is
// the child "Figure" (and, for a blinking prop, "Figure/Glow").
class RoomSlotFigure final : public platform::Component {
public:
    enum class Motion { Bob, Blink };
    static constexpr float LeaveSeconds = 0.3f;

    RoomSlotFigure(int slot, Motion motion) : _slot(slot), _motion(motion) {}
    void SetAnimator(framework::Animator* animator) { _animator = animator; }
    int Slot() const { return _slot; }
    // Shown, including while it goes.
    bool IsShown() const;
    bool IsLeaving() const { return _leaving; }

protected:
    void Awake() override;
    void Update(float delta) override;

private:
    void Show(bool shown);

    int _slot;
    Motion _motion;
    platform::ComponentRef<framework::Animator> _animator;
    platform::NodeRef _figure, _glow;
    platform::ComponentRef<WorldSprite> _sprite;
    platform::Vec2 _size{};
    float _time = 0;
    bool _leaving = false;
};

}  // namespace precinct::station
