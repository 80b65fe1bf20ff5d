/*
 * Polls the simulated day once per frame and derives the clock's parts, its text and the day phase
 * from a single stored time of day. RefreshClock stores the time first, then splits it into
 * numbers, and rebuilds the text from those, so its steps depend on their order. The phase flags
 * are not stored but computed from that time and the configured phase starts when they are read.
 * The HUD root binds the same clock properties through the shared DescribeClock and adds its own.
 */
#include "patrol/ui/GameplayTimeViewModel.h"

#include <chrono>
#include <cstdio>

#include "model/config/DesignValues.h"
#include "patrol/systems/EcsExtension.h"

namespace precinct::patrol {

namespace {

platform::TimeSpan FromSeconds(float seconds) {
    return std::chrono::duration_cast<platform::TimeSpan>(std::chrono::duration<double>(seconds));
}

}  // namespace

// A template, so that the clock and the HUD root each register these properties under their own
// type.
template <class T>
void GameplayTimeViewModel::DescribeClock(platform::BindingTypeBuilder<T>& b) {
    b.Property("DayTime", [](const T& m) { return m.DayTime().count(); })
        .Property("DayNightTimer", [](const T& m) { return m.DayNightTimer(); })
        .Property("Hours", [](const T& m) { return m.Hours(); })
        .Property("Minutes", [](const T& m) { return m.Minutes(); })
        .Property("Seconds", [](const T& m) { return m.Seconds(); })
        .Property("IsPaused", [](const T& m) { return m.IsPaused(); })
        .Property("Hours0", [](const T& m) { return m.Hours0(); })
        .Property("Hours1", [](const T& m) { return m.Hours1(); })
        .Property("Minutes0", [](const T& m) { return m.Minutes0(); })
        .Property("Minutes1", [](const T& m) { return m.Minutes1(); })
        .Property("IsNight", [](const T& m) { return m.IsNight(); })
        .Property("IsMorning", [](const T& m) { return m.IsMorning(); })
        .Property("IsDay", [](const T& m) { return m.IsDay(); })
        .Property("IsEvening", [](const T& m) { return m.IsEvening(); });
}

void GameplayTimeViewModel::DescribeBindings(platform::BindingTypeBuilder<GameplayTimeViewModel>& b) {
    DescribeClock(b);
}

void HudViewModel::DescribeBindings(platform::BindingTypeBuilder<HudViewModel>& b) {
    DescribeClock(b);
    b.Property("Incidents", [](const HudViewModel& m) { return m._incidents.Handle(); })
        .Property("CasualIncidents", [](const HudViewModel& m) { return m._casualIncidents.Handle(); })
        .Property("IsVisible", &HudViewModel::IsVisible);
}

// The phase flags have no field of their own, so their names are passed along to be raised when
// the time they derive from changes.
void GameplayTimeViewModel::SetDayTime(platform::TimeSpan value) {
    SetProperty(_dayTime, value, "DayTime", {"IsNight", "IsMorning", "IsDay", "IsEvening"});
}

void GameplayTimeViewModel::RefreshClock() {
    SetProperty(_isPaused, _data.IsPaused(), "IsPaused");
    SetDayTime(EcsExtension::GetDayTime(_data));
    using namespace std::chrono;
    // Whole days are dropped, so the hour stays within 0 to 23: 26 h 5 min becomes 2 h 5 min and
    // shows as "02:05". That range also keeps the text at five characters, which fits the buffer.
    const auto sinceMidnight = _dayTime - floor<days>(_dayTime);
    SetProperty(_hours, static_cast<int>(duration_cast<hours>(sinceMidnight).count()), "Hours");
    SetProperty(_minutes, static_cast<int>(duration_cast<minutes>(sinceMidnight).count() % 60), "Minutes");
    SetProperty(_seconds, static_cast<int>(duration_cast<seconds>(sinceMidnight).count() % 60), "Seconds");
    // Formatted into a fixed buffer and compared in place: a running clock allocates nothing per frame.
    std::snprintf(_text, sizeof _text, "%02d:%02d", _hours, _minutes);
    // The text changes only with the minute, so on other frames the text and its digits raise
    // nothing.
    if (_dayNightTimer == _text) return;
    _dayNightTimer = _text;
    OnPropertyChanged("DayNightTimer");
    // The digits are cut out of _dayNightTimer, so they are raised only after it holds the new
    // text.
    for (const char* digit : {"Hours0", "Hours1", "Minutes0", "Minutes1"}) OnPropertyChanged(digit);
}

GameplayTimeViewModel::Phases GameplayTimeViewModel::ReadPhases() const {
    using namespace model::DesignValues;
    return {FromSeconds(MorningPhaseStart(_config)), FromSeconds(DayPhaseStart(_config)),
            FromSeconds(EveningPhaseStart(_config)), FromSeconds(NightPhaseStart(_config))};
}

// Night wraps around midnight, hence "or" where the other phases use "and". Each phase includes
// its end and excludes its start: with the default values 04:00 exactly is still night, and
// morning begins just after it.
bool GameplayTimeViewModel::IsNight() const {
    const Phases p = ReadPhases();
    return _dayTime <= p.Morning || _dayTime > p.Night;
}

bool GameplayTimeViewModel::IsMorning() const {
    const Phases p = ReadPhases();
    return p.Morning < _dayTime && _dayTime <= p.Day;
}

bool GameplayTimeViewModel::IsDay() const {
    const Phases p = ReadPhases();
    return p.Day < _dayTime && _dayTime <= p.Evening;
}

bool GameplayTimeViewModel::IsEvening() const {
    const Phases p = ReadPhases();
    return p.Evening < _dayTime && _dayTime <= p.Night;
}

}  // namespace precinct::patrol
