// One call's mark, shared by the map layer (a mark over the call's mission point) and the notification
// list (an entry per active or finished call): time left and its urgency colour, the experience the call
// still lacks with its countdown, the crime icon, and the pointer events a dragged officer card raises
// on it. Setters raise their own name only on change, except SoundPlay, raised on every write of IsActive.
#pragma once

#include <functional>
#include <string>

#include "framework/config/ConfigManager.h"
#include "framework/ui/ViewModel.h"
#include "model/patrol/MatchParameters.h"
#include "platform/binding/BindingType.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Signal.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace precinct::patrol {

class GameplayCallMarkViewModel final : public framework::ViewModel {
public:
    using ClickCallback = std::function<void(int)>;

    // Reads the red and yellow thresholds ("CallMarkThresholdRed", "CallMarkThresholdYellow") once.
    GameplayCallMarkViewModel(ClickCallback onClick, const framework::IConfigManager& config, platform::ILog& log);
    static void DescribeBindings(platform::BindingTypeBuilder<GameplayCallMarkViewModel>& b);

    int IncidentIndex = 0;                  // plain value: raises nothing
    model::CallResult* CallInfo = nullptr;  // finished entries only; raises nothing

    platform::TimeSpan TimeToResponse() const { return _timeToResponse; }
    void SetTimeToResponse(platform::TimeSpan value);
    platform::TimeSpan TimeToResponseFromStart() const { return _timeToResponseFromStart; }
    void SetTimeToResponseFromStart(platform::TimeSpan value);
    float TimeToResponseNormalized() const { return _timeToResponseNormalized; }

    bool IsGreen() const { return _isGreen; }
    bool IsYellow() const { return _isYellow; }
    bool IsRed() const { return _isRed; }
    platform::Vec3 WorldPosition() const { return _worldPosition; }
    void SetWorldPosition(platform::Vec3 v);
    platform::Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(platform::Vec2 v);
    const std::string& LidName() const { return _lidName; }
    void SetLidName(const std::string& v) { SetProperty(_lidName, v, "LidName"); }
    const std::string& LidDesc() const { return _lidDesc; }
    void SetLidDesc(const std::string& v) { SetProperty(_lidDesc, v, "LidDesc"); }
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool v);
    bool SoundPlay() const { return _soundPlay; }
    bool IsDone() const { return _isDone; }
    void SetIsDone(bool v);
    bool IsIgnored() const { return Is(model::CallState::Ignored); }
    bool IsCompleted() const { return Is(model::CallState::Completed); }
    bool IsFailed() const { return Is(model::CallState::Failed); }
    bool IsFake() const { return Is(model::CallState::Fake); }
    bool IsHovered() const { return _isHovered; }
    void SetIsHovered(bool v) { SetProperty(_isHovered, v, "IsHovered"); }
    bool IsHidden() const { return _isHidden; }
    void SetIsHidden(bool v) { SetProperty(_isHidden, v, "IsHidden"); }
    int Power() const { return _power; }
    void SetPower(int v) { SetProperty(_power, v, "Power"); }
    int AnimatedPower() const { return _animatedPower; }
    void SetAnimatedPower(int v) { SetProperty(_animatedPower, v, "AnimatedPower"); }
    bool IsPowerTicking() const { return _isPowerTicking; }
    void SetIsPowerTicking(bool v) { SetProperty(_isPowerTicking, v, "IsPowerTicking"); }
    const std::string& CasualIconPath() const { return _casualIconPath; }
    void SetCasualIconPath(const std::string& v) { SetProperty(_casualIconPath, v, "CasualIconPath"); }

    float RedThreshold() const { return _redThreshold; }
    float YellowThreshold() const { return _yellowThreshold; }

    // Each carries IncidentIndex.
    platform::Signal<int>& Dropped() { return _dropped; }
    platform::Signal<int>& Hoverred() { return _hoverred; }
    platform::Signal<int>& Unhoverred() { return _unhoverred; }

    void OnClick();
    void OnDrop();
    void OnHovered();
    void OnUnhovered();
    // One step of the power countdown: while it runs, AnimatedPower falls by one and the countdown stops
    // when it reaches Power.
    void OnPowerTicked();
    void StartTicking();
    void StopTicking() { SetIsPowerTicking(false); }

private:
    bool Is(model::CallState state) const { return _isDone && CallInfo && CallInfo->State == state; }
    void UpdateColor(float secondsLeft);
    void Normalize();

    ClickCallback _onClick;
    float _redThreshold;
    float _yellowThreshold;
    platform::TimeSpan _timeToResponse{};
    platform::TimeSpan _timeToResponseFromStart{};
    float _timeToResponseNormalized = 0;
    bool _isGreen = true;
    bool _isYellow = false;
    bool _isRed = false;
    platform::Vec3 _worldPosition;
    platform::Vec2 _anchoredPosition;
    std::string _lidName;
    std::string _lidDesc;
    bool _isActive = false;
    bool _soundPlay = false;
    bool _isDone = false;
    bool _isHovered = false;
    bool _isHidden = false;
    int _power = 0;
    int _animatedPower = 0;
    bool _isPowerTicking = false;
    std::string _casualIconPath;
    platform::Signal<int> _dropped;
    platform::Signal<int> _hoverred;
    platform::Signal<int> _unhoverred;
};

}  // namespace precinct::patrol
