// Wall and steady clocks behind interfaces, so tests can drive time.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace precinct::platform {

// Date-times are UTC instants with a resolution of 100 nanoseconds; durations are
// signed spans of the same resolution.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::time_point<std::chrono::system_clock, TimeSpan>;
using SteadyTime = std::chrono::steady_clock::time_point;

class IUtcClock {
public:
    virtual ~IUtcClock() = default;
    virtual UtcTime UtcNow() const = 0;
};

class ISteadyClock {
public:
    virtual ~ISteadyClock() = default;
    virtual SteadyTime Now() const = 0;
};

class SystemUtcClock final : public IUtcClock {
public:
    UtcTime UtcNow() const override { return std::chrono::time_point_cast<TimeSpan>(std::chrono::system_clock::now()); }
};

class SystemSteadyClock final : public ISteadyClock {
public:
    SteadyTime Now() const override { return std::chrono::steady_clock::now(); }
};

// A UTC clock that moves only when told.
class FakeUtcClock final : public IUtcClock {
public:
    explicit FakeUtcClock(UtcTime start = UtcTime{}) : _now(start) {}
    UtcTime UtcNow() const override { return _now; }
    void Set(UtcTime now) { _now = now; }
    void Advance(TimeSpan by) { _now += by; }

private:
    UtcTime _now;
};

class FakeSteadyClock final : public ISteadyClock {
public:
    SteadyTime Now() const override { return _now; }
    void Advance(std::chrono::nanoseconds by) { _now += by; }

private:
    SteadyTime _now{};
};

}  // namespace precinct::platform
