// The global parameters appended to every analytics event: a snapshot of the player's state read
// at the moment the event is sent. The game model implements the three read-only sources.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/analytics/AnalyticsService.h"
#include "platform/time/Clock.h"

namespace precinct::framework {

// The fields of the player profile that analytics reports.
struct AnalyticsProfile {
    std::int32_t FinishedDays = 0;
    platform::UtcTime RegDate{};
    float TotalPaid = 0;
    bool IsPayer = false;
    float Playtime = 0;  // seconds of unpaused play
};

class IAnalyticsPlayerSource {
public:
    virtual ~IAnalyticsPlayerSource() = default;
    // None until the save has been loaded or a new player created.
    virtual std::optional<AnalyticsProfile> Profile() const = 0;
    // The reward bonus evaluator's current result.
    virtual float TotalBonusMultiplier() const = 0;
    // The wallet's exact balance of a currency as decimal digits (optionally signed); "0" when not held.
    virtual std::string CurrencyAmount(std::string_view currencyId) const = 0;
    // The Experience of every officer of the player, in the provider's order.
    virtual std::vector<std::int32_t> OfficerExperience() const = 0;
};

struct AbAssignment {
    std::string TestName;
    std::string GroupName;
};

class IAbAssignmentSource {
public:
    virtual ~IAbAssignmentSource() = default;
    // The saved A/B assignments in saved order.
    virtual std::vector<AbAssignment> Assignments() const = 0;
};

class IGameStateAnalyticsProvider {
public:
    virtual ~IGameStateAnalyticsProvider() = default;
    // The last scene entered ("station" or "city"); none before the first.
    virtual std::optional<std::string> GetGameState() const = 0;
    virtual std::int32_t GetPoliceOnDuty() const = 0;
    virtual std::int32_t GetSkillAvailable() const = 0;
};

// "T1:G1/T2:G2"; empty without assignments.
std::string AbGroupLabel(const std::vector<AbAssignment>& assignments);

// Whole-string decimal digits to 64 bits; throws std::overflow_error beyond that range and
// std::invalid_argument for anything but digits.
std::int64_t BalanceToInt64(std::string_view digits, std::string_view currencyId);

class GlobalAnalyticParametersProvider final : public IGlobalAnalyticsParametersProvider {
public:
    GlobalAnalyticParametersProvider(const IAnalyticsPlayerSource& player, const IAbAssignmentSource& abTests,
                                     const IGameStateAnalyticsProvider& gameState)
        : _player(player), _abTests(abTests), _gameState(gameState) {}

    void AppendParameters(AnalyticsParameters& dataToAppend) override;

private:
    const IAnalyticsPlayerSource& _player;
    const IAbAssignmentSource& _abTests;
    const IGameStateAnalyticsProvider& _gameState;
};

}  // namespace precinct::framework
