// Officer busy periods: a rest or an investigation stage is a named persistent timer whose id is the
// kind's name, "_" and the officer's id, so that it survives restarts and ends by time.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/update/TimerService.h"
#include "platform/time/Clock.h"

namespace precinct::model {

// Queries over every kind go through the kinds in this order.
enum class OfficerBusyType { Rest = 0, Investigation = 1 };

inline constexpr std::array<OfficerBusyType, 2> AllOfficerBusyTypes = {OfficerBusyType::Rest,
                                                                       OfficerBusyType::Investigation};

// "Rest" or "Investigation".
std::string_view OfficerBusyTypeName(OfficerBusyType type);

class IOfficerBusyService {
public:
    virtual ~IOfficerBusyService() = default;
    // The kind's timer has time left. A timer past its end that is not yet finished does not count.
    virtual bool IsCopBusy(const std::string& copId, OfficerBusyType type) const = 0;
    // Busy with any kind.
    virtual bool IsCopBusy(const std::string& copId) const = 0;
    // Starts the period from now; an InvalidOperationError "Cop <id> already on the rest" while the
    // kind's timer exists (also past its end).
    virtual void StartCopBusy(const std::string& copId, OfficerBusyType type, platform::TimeSpan restTime) = 0;
    // Every kind the officer is busy with ends at once.
    virtual void ResetCopBusy(const std::string& copId) = 0;
    // Every timer of the officer that exists, running or past its end, ends at once, so that nothing of
    // the officer is left waiting.
    virtual void EndCopBusy(const std::string& copId) = 0;
    // Every timer of the officer that exists, running or past its end, is dropped without finishing:
    // for an officer that is gone, whose periods have nothing left to complete.
    virtual void RemoveCopBusy(const std::string& copId) = 0;
    // The kind's remaining time (negative once past its end); zero without a timer.
    virtual platform::TimeSpan GetBusyTimer(const std::string& copId, OfficerBusyType type) const = 0;
    // The remaining time of the first kind the officer is busy with; zero when none.
    virtual platform::TimeSpan GetBusyTimer(const std::string& copId) const = 0;
};

class OfficerBusyService final : public IOfficerBusyService {
public:
    explicit OfficerBusyService(framework::ITimerService& timerService) : _timerService(timerService) {}

    // "Rest_<id>" or "Investigation_<id>".
    static std::string GetBusyTimerId(std::string_view copId, OfficerBusyType type);

    bool IsCopBusy(const std::string& copId, OfficerBusyType type) const override;
    bool IsCopBusy(const std::string& copId) const override;
    void StartCopBusy(const std::string& copId, OfficerBusyType type, platform::TimeSpan restTime) override;
    void ResetCopBusy(const std::string& copId) override;
    void EndCopBusy(const std::string& copId) override;
    void RemoveCopBusy(const std::string& copId) override;
    platform::TimeSpan GetBusyTimer(const std::string& copId, OfficerBusyType type) const override;
    platform::TimeSpan GetBusyTimer(const std::string& copId) const override;

private:
    framework::ITimerService& _timerService;
};

}  // namespace precinct::model
