// The configuration entities of a patrol day: the pool (calls, weathers, day clock, reward tables and
// the threshold to the next pool), the calls, their multiple-choice questions and the weathers; the
// difficulty keys and the success-chance keys; the sheet-import parser of the pool's list columns.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityRegistry.h"
#include "framework/config/EntityWithId.h"
#include "framework/config/SerializableKeyValuePair.h"
#include "model/ModelErrors.h"
#include "model/config/ListColumnParsers.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace precinct::model {

using framework::EntityFields;
using framework::EntityMap;
using framework::EntityWithId;

// A patrol row that no day could be played with (a clock that does not run, a trip shorter than its
// stay at the point). The configuration load reports it with the row: bad data, not a refusal.
class PatrolConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The difficulty keys a call's Difficulty takes; the keys of the pool's reward tables.
namespace TutorialDifficulty {
inline constexpr std::string_view VeryEasy = "veryeasy";
inline constexpr std::string_view Easy = "easy";
inline constexpr std::string_view Middle = "middle";
inline constexpr std::string_view Hard = "hard";
inline constexpr std::string_view VeryHard = "veryhard";
inline constexpr std::string_view All[] = {VeryEasy, Easy, Middle, Hard, VeryHard};
}  // namespace TutorialDifficulty

// Localisation keys of the three success-chance bands of the call window.
namespace CallSuccessChance {
inline constexpr std::string_view Low = "LidLowSuccessChance";
inline constexpr std::string_view Medium = "LidMediumSuccessChance";
inline constexpr std::string_view High = "LidHighSuccessChance";
}  // namespace CallSuccessChance

using FloatPair = framework::SerializableKeyValuePair<std::string, float>;
using IntPair = framework::SerializableKeyValuePair<std::string, std::int32_t>;

// A weather the city scene can show; its Id names it.
class WeatherConfig : public EntityWithId {};

// One multiple-choice question a call asks at its point. The texts are localisation keys.
class ChoiceCallConfig : public EntityWithId {
public:
    std::string Title;
    std::string District;
    std::string Description;
    std::string IconPath;
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    // The experience each answer demands of the officers.
    std::int32_t ExpAnswer1 = 0;
    std::int32_t ExpAnswer2 = 0;
    std::int32_t ExpAnswer3 = 0;
    std::string IconAnswer1;
    std::string IconAnswer2;
    std::string IconAnswer3;

    // ExpAnswer1..3 for 0..2; 0 for any other index.
    std::int32_t GetAnswerExp(int index) const;

    static void DescribeFields(EntityFields<ChoiceCallConfig>& f);
};

// When a call's start delay begins to count.
enum class CallStartType : std::int32_t {
    Start = 0,   // once the previous call is on the map or gone
    Answer = 1,  // once the previous call is gone
};
// Read as its number (0, 1) or its name; anything else is a FieldReadError.
void from_json(const nlohmann::json& value, CallStartType& type);

class CallConfig : public EntityWithId {
public:
    bool IsFake = false;     // a false alarm: sending officers yields Fake; leaving it alone is rewarded
    std::string Difficulty;  // one of TutorialDifficulty
    std::string Point;       // the mission point of the city scene
    float ResponseTime = 0;  // seconds the call waits for officers
    float CompleteTime = 0;  // seconds of the car's whole trip
    float TimeOnPoint = 0;   // the part of CompleteTime spent at the point
    std::int32_t EnergyConsume = 0;
    std::string LidName;
    std::string LidDesc;
    std::string LidPlace;
    std::string IconPath;
    std::int32_t RequiredExpSum = 0;  // the experience sum at which success is certain
    float SecondsAfter = 0;
    CallStartType StartType = CallStartType::Start;
    std::vector<std::string> ChoiceList;  // ChoiceCallConfig ids, asked in order
    float TimeUntilSolution = 0;

    bool HasChoices() const { return !ChoiceList.empty(); }
    // Refuses a call whose trip is not longer than its stay at the point.
    void PostParse(const EntityMap& allEntities) override;
    // The base check, TimeOnPoint < CompleteTime, ResponseTime > 0, CompleteTime > 0 and TimeOnPoint >= 0.
    bool Validate(const EntityMap& allEntities) const override;

    static void DescribeFields(EntityFields<CallConfig>& f);
};

class PatrolPoolConfig : public EntityWithId {
public:
    // The currency under which saves of version 0 kept the player's pool number.
    static constexpr std::string_view PoolNumberCurrencyId = "PoolNumber";
    static constexpr float DefaultDayStartSeconds = 28800;    // 08:00
    static constexpr float DefaultNightStartSeconds = 68400;  // 19:00

    std::string NextPoolId;  // empty: the pool follows itself
    std::int32_t Number = 0;
    std::int32_t Threshold = 0;             // granted soft reward of a day that moves the player on
    float TimeSpeed = 1;                    // simulated seconds per game hour of the day clock
    float DayTimeStart = 0;                 // seconds after midnight; 0 or less: the design value "StartDayTime"
    float NightTimeStart = 0;               // likewise with "StartNightTime"
    platform::TimeSpan DayStartTime{};      // derived by PostParse
    platform::TimeSpan NightStartTime{};    // derived by PostParse
    std::vector<FloatPair> CallsList;       // checked only by Validate
    std::vector<FloatPair> WeatherList;     // weather id, simulated seconds after the start
    std::vector<FloatPair> Difficulty;      // difficulty key, multiplier
    std::vector<IntPair> SoftReward;        // difficulty key, soft currency per rewarded call
    std::vector<IntPair> ExpReward;         // difficulty key, experience per officer of a rewarded call
    std::vector<std::string> NewCallsList;  // the day's calls in order

    // The first pair of the table whose key equals difficulty exactly; 0 when none.
    std::int32_t GetReward(std::string_view difficulty) const;
    std::int32_t GetExp(std::string_view difficulty) const;
    float GetDifficulty(std::string_view difficulty) const;

    // Derives the day and night start; refuses a TimeSpeed of 0 or less and a call listed twice in
    // NewCallsList. A start of 0 or less needs its design value, whose absence fails the load.
    void PostParse(const EntityMap& allEntities) override;
    // The reference checks, logging nothing.
    bool Validate(const EntityMap& allEntities) const override;
    // The reference checks in order, stopping at the first failure, with their error lines.
    bool Validate(const EntityMap& allEntities, platform::ILog& log) const;

    // The MetaConfig metaId's seconds (defaultSeconds when its text is not a number). A missing entry is
    // a MissingConfigError.
    static platform::TimeSpan GetDefault(const EntityMap& allEntities, std::string_view metaId, float defaultSeconds);

    static void DescribeFields(EntityFields<PatrolPoolConfig>& f);

    // The sheet-import parser of the pool's list columns.
    class PatrolPoolParser final : public IDataParser {
    public:
        void ParseComplexList(EntityWithId& origin, std::string_view name, const SheetRows& data) override;
        std::string GetBaseType() const override;
    };
};

// Registers the classes above under their bundle names.
void RegisterPatrolEntities(framework::EntityRegistry& registry);

}  // namespace precinct::model
