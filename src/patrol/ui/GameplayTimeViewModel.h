// The day clock of the patrol screen: the simulated time of day as "HH:MM" with its four digits, the day
// phase (night, morning, day, evening) and whether the day is paused, polled once a frame. The HUD root
// (HudViewModel) is a clock too, with the map layer's marks and its visibility.
#pragma once

#include <memory>
#include <string>

#include "framework/config/ConfigManager.h"
#include "framework/ui/ViewModel.h"
#include "patrol/SimulationData.h"
#include "patrol/ui/GameplayCallMarkViewModel.h"
#include "platform/binding/BindingType.h"
#include "platform/binding/ObservableList.h"

namespace precinct::patrol {

class GameplayTimeViewModel : public framework::SceneViewModel {
public:
    // Both outlive the view model (the day's scenes go together).
    GameplayTimeViewModel(const SimulationData& data, const framework::IConfigManager& config)
        : _data(data), _config(config) {}
    static void DescribeBindings(platform::BindingTypeBuilder<GameplayTimeViewModel>& b);

    // The frame's pass: pause state, time of day, its components and the clock text.
    void RefreshClock();

    platform::TimeSpan DayTime() const { return _dayTime; }
    void SetDayTime(platform::TimeSpan value);
    const std::string& DayNightTimer() const { return _dayNightTimer; }
    int Hours() const { return _hours; }
    int Minutes() const { return _minutes; }
    int Seconds() const { return _seconds; }
    bool IsPaused() const { return _isPaused; }
    std::string Hours0() const { return Digit(0); }
    std::string Hours1() const { return Digit(1); }
    std::string Minutes0() const { return Digit(3); }
    std::string Minutes1() const { return Digit(4); }
    // Phases from the design values "startMorningTime", "startDayTime", "startEveningTime" and
    // "startNightTime" (seconds; 4 h, 12 h, 17 h, 23 h without them), read on every evaluation.
    bool IsNight() const;
    bool IsMorning() const;
    bool IsDay() const;
    bool IsEvening() const;

protected:
    void Update(float) override { RefreshClock(); }
    template <class T>
    static void DescribeClock(platform::BindingTypeBuilder<T>& b);

private:
    struct Phases {
        platform::TimeSpan Morning, Day, Evening, Night;
    };
    Phases ReadPhases() const;
    std::string Digit(std::size_t at) const { return at < _dayNightTimer.size() ? _dayNightTimer.substr(at, 1) : ""; }

    const SimulationData& _data;
    const framework::IConfigManager& _config;
    platform::TimeSpan _dayTime{};
    std::string _dayNightTimer = "00:00";
    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;
    bool _isPaused = false;
    char _text[8] = {};
};

// The HUD's root: the clock, the map layer's marks (Incidents), a second list nothing fills
// (CasualIncidents), and whether the HUD shows.
class HudViewModel final : public GameplayTimeViewModel {
public:
    using Marks = platform::ObservableList<std::shared_ptr<GameplayCallMarkViewModel>>;
    using GameplayTimeViewModel::GameplayTimeViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<HudViewModel>& b);

    Marks& Incidents() { return _incidents; }
    const Marks& Incidents() const { return _incidents; }
    Marks& CasualIncidents() { return _casualIncidents; }
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool v) { SetProperty(_isVisible, v, "IsVisible"); }

private:
    Marks _incidents;
    Marks _casualIncidents;
    bool _isVisible = false;
};

}  // namespace precinct::patrol
