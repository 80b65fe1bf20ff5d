/*
 * Describes the patrol entities to the configuration system, checks their data and answers lookups
 * by difficulty. DescribeFields binds field names to members, while PatrolPoolParser fills the
 * pair lists of a pool from sheet rows. PostParse throws on values a day cannot run with and
 * derives the pool's start times; Validate checks references and ranges and answers with a bool.
 * RegisterPatrolEntities ties the types to their full names.
 */
#include "model/patrol/PatrolConfigs.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/config/MetaConfig.h"
#include "framework/config/NumberStyles.h"
#include "model/config/ListColumnParsers.h"
#include "model/config/ModelEntityTypes.h"
#include "model/config/ModelExtension.h"

namespace precinct::model {

namespace {

// Scans in list order, so the first of several equal keys wins. A missing key gives the zero of
// the value type instead of an error.
template <class TValue>
TValue Lookup(const std::vector<framework::SerializableKeyValuePair<std::string, TValue>>& table,
              std::string_view key) {
    for (const auto& pair : table)
        if (pair.Key == key) return pair.Value;
    return TValue{};
}

// Puts no separator between the two parts, so the result is exactly the prefix followed by the
// class name.
std::string FullName(const char* className) { return std::string(ConfigTypeNames::Namespace) + className; }

// One pair per row from its first cell; the value read by parse. All rows or none are appended.
template <class TValue, class Parse>
void AppendPairs(const std::string& poolId, std::string_view column, const SheetRows& data,
                 std::vector<framework::SerializableKeyValuePair<std::string, TValue>>& field, Parse parse) {
    // Rows are collected here first; a throw in the loop then leaves field as it was.
    std::vector<framework::SerializableKeyValuePair<std::string, TValue>> parsed;
    for (const auto& row : data) {
        const std::string where = poolId + ": " + std::string(column);
        // Has to precede row.front(), which is undefined on an empty row.
        if (row.empty()) throw ListColumnError(where + " has a row without cells");
        const auto parts = SplitAtSeparators(row.front());
        // Only the first cell of a row is read, and parts after the second are ignored. A cell
        // that splits into "hard" and "40" becomes the pair hard, 40.
        if (parts.size() < 2) throw ListColumnError(where + " cell \"" + row.front() + "\" has no value");
        const std::optional<TValue> value = parse(parts[1]);
        if (!value) throw ListColumnError(where + " value \"" + std::string(parts[1]) + "\" is not a number");
        parsed.push_back({std::string(parts[0]), *value});
    }
    // Existing pairs stay in front. If a key is appended again, Lookup still returns the older
    // value.
    field.insert(field.end(), parsed.begin(), parsed.end());
}

}  // namespace

// The index counts from 0, so 2 selects ExpAnswer3. An index outside 0 to 2 earns nothing and is
// not an error.
std::int32_t ChoiceCallConfig::GetAnswerExp(int index) const {
    switch (index) {
        case 0:
            return ExpAnswer1;
        case 1:
            return ExpAnswer2;
        case 2:
            return ExpAnswer3;
        default:
            return 0;
    }
}

// The strings are the outside names of the fields and are independent of the member names: a
// member can be renamed freely, but a changed string no longer matches existing data.
void ChoiceCallConfig::DescribeFields(EntityFields<ChoiceCallConfig>& f) {
    f.Field("Title", &ChoiceCallConfig::Title)
        .Field("District", &ChoiceCallConfig::District)
        .Field("Description", &ChoiceCallConfig::Description)
        .Field("IconPath", &ChoiceCallConfig::IconPath)
        .Field("Answer1", &ChoiceCallConfig::Answer1)
        .Field("Answer2", &ChoiceCallConfig::Answer2)
        .Field("Answer3", &ChoiceCallConfig::Answer3)
        .Field("ExpAnswer1", &ChoiceCallConfig::ExpAnswer1)
        .Field("ExpAnswer2", &ChoiceCallConfig::ExpAnswer2)
        .Field("ExpAnswer3", &ChoiceCallConfig::ExpAnswer3)
        .Field("IconAnswer1", &ChoiceCallConfig::IconAnswer1)
        .Field("IconAnswer2", &ChoiceCallConfig::IconAnswer2)
        .Field("IconAnswer3", &ChoiceCallConfig::IconAnswer3);
}

// Accepts the number 0 or 1, or the exact names "Start" and "Answer". Case matters, and 1.0 is
// refused because JSON holds it as a floating-point number.
void from_json(const nlohmann::json& value, CallStartType& type) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Another integer leaves the branch without assigning and falls through to the throw at
        // the end, as an unknown name does.
        if (number == 0 || number == 1) {
            type = static_cast<CallStartType>(number);
            return;
        }
    } else if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (name == "Start" || name == "Answer") {
            type = name == "Start" ? CallStartType::Start : CallStartType::Answer;
            return;
        }
    }
    throw framework::FieldReadError("expected a call start type (0 Start, 1 Answer), found " + value.dump());
}

// Refuses a call whose work on the spot would not end before its completion. Equal times fail too:
// 30 against 30 throws.
void CallConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    if (!(CompleteTime > TimeOnPoint))
        throw PatrolConfigError("Call " + Id + ": CompleteTime " + std::to_string(CompleteTime) +
                                " must be greater than TimeOnPoint " + std::to_string(TimeOnPoint));
}

// Answers false without a message, unlike PostParse, which names the call and both times.
// TimeOnPoint may be 0, but ResponseTime may not.
bool CallConfig::Validate(const EntityMap& allEntities) const {
    return EntityWithId::Validate(allEntities) && TimeOnPoint < CompleteTime && ResponseTime > 0 && CompleteTime > 0 &&
           TimeOnPoint >= 0;
}

void CallConfig::DescribeFields(EntityFields<CallConfig>& f) {
    f.Field("IsFake", &CallConfig::IsFake)
        .Field("Difficulty", &CallConfig::Difficulty)
        .Field("Point", &CallConfig::Point)
        .Field("ResponseTime", &CallConfig::ResponseTime)
        .Field("CompleteTime", &CallConfig::CompleteTime)
        .Field("TimeOnPoint", &CallConfig::TimeOnPoint)
        .Field("EnergyConsume", &CallConfig::EnergyConsume)
        .Field("LidName", &CallConfig::LidName)
        .Field("LidDesc", &CallConfig::LidDesc)
        .Field("LidPlace", &CallConfig::LidPlace)
        .Field("IconPath", &CallConfig::IconPath)
        .Field("RequiredExpSum", &CallConfig::RequiredExpSum)
        .Field("SecondsAfter", &CallConfig::SecondsAfter)
        .Field("StartType", &CallConfig::StartType)
        .Field("ChoiceList", &CallConfig::ChoiceList)
        .Field("TimeUntilSolution", &CallConfig::TimeUntilSolution);
}

// These three return the pool's base figures; multipliers are applied by the callers. With the
// pairs easy 10 and hard 40, "hard" gives 40 and a difficulty not in the table gives 0.
std::int32_t PatrolPoolConfig::GetReward(std::string_view difficulty) const { return Lookup(SoftReward, difficulty); }
std::int32_t PatrolPoolConfig::GetExp(std::string_view difficulty) const { return Lookup(ExpReward, difficulty); }
float PatrolPoolConfig::GetDifficulty(std::string_view difficulty) const { return Lookup(Difficulty, difficulty); }

// The default does not stand in for a missing entity, which throws. It is only passed on to
// GetFloat of an entity that was found.
platform::TimeSpan PatrolPoolConfig::GetDefault(const EntityMap& allEntities, std::string_view metaId,
                                                float defaultSeconds) {
    const auto* meta = allEntities.FindAs<framework::MetaConfig>(metaId);
    if (!meta)
        throw MissingConfigError("Design value " + std::string(metaId) +
                                 " is missing; a pool without its own start time needs it");
    return SecondsToTimeSpan(meta->GetFloat(defaultSeconds), "Design value " + std::string(metaId));
}

// Throws instead of returning a result, so the derived start times are set only once the speed and
// the call list have passed.
void PatrolPoolConfig::PostParse(const EntityMap& allEntities) {
    EntityWithId::PostParse(allEntities);
    if (!(TimeSpeed > 0))
        throw PatrolConfigError("Pool " + Id + ": TimeSpeed must be greater then 0, found " +
                                std::to_string(TimeSpeed));
    // A day tells its calls apart by their configuration, so a call can be in a day's list only once.
    for (auto call = NewCallsList.begin(); call != NewCallsList.end(); ++call)
        if (std::find(NewCallsList.begin(), call, *call) != call)
            throw PatrolConfigError("Pool " + Id + ": the call " + *call + " is listed twice in NewCallsList");
    // A value above 0 is the pool's own time in seconds, so 28800 means 8 hours. With 0 or less
    // the shared design value is used, and a pool therefore cannot ask for a start at exactly 0
    // through this field. GetDefault runs only in that case, so a pool with both times of its own
    // does not need the shared entries.
    DayStartTime = DayTimeStart > 0 ? SecondsToTimeSpan(DayTimeStart, "Pool " + Id + " DayTimeStart")
                                    : GetDefault(allEntities, "StartDayTime", DefaultDayStartSeconds);
    // Decided separately from the day start: a pool may set one time itself and take the other
    // from the shared value.
    NightStartTime = NightTimeStart > 0 ? SecondsToTimeSpan(NightTimeStart, "Pool " + Id + " NightTimeStart")
                                        : GetDefault(allEntities, "StartNightTime", DefaultNightStartSeconds);
}

// Runs the same checks with a log that discards its messages, for callers that want only the
// answer.
bool PatrolPoolConfig::Validate(const EntityMap& allEntities) const {
    platform::NullLog quiet;
    return Validate(allEntities, quiet);
}

// Returns at the first reference that cannot be found, so one run names at most one bad id.
// Further ones show up only after that one is corrected.
bool PatrolPoolConfig::Validate(const EntityMap& allEntities, platform::ILog& log) const {
    if (!EntityWithId::Validate(allEntities)) return false;
    // The id must belong to a CallConfig; merely being present in the map is not enough.
    auto isCall = [&](const std::string& id) { return allEntities.FindAs<CallConfig>(id) != nullptr; };
    for (const auto& pair : CallsList) {
        if (!isCall(pair.Key)) {
            log.Error("Found invalid call " + pair.Key + " in pool " + Id);
            return false;
        }
    }
    // The day itself would leave an unknown call out with a warning, whereas here it makes the
    // whole pool invalid.
    for (const auto& id : NewCallsList) {
        if (!isCall(id)) {
            log.Error("Found invalid call " + id + " in pool " + Id);
            return false;
        }
    }
    for (const auto& pair : WeatherList) {
        if (!allEntities.FindAs<WeatherConfig>(pair.Key)) {
            log.Error("Found invalid weather " + pair.Key + " in pool " + Id);
            return false;
        }
    }
    if (TimeSpeed <= 0) log.Error("TimeSpeed must be greater then 0");
    return true;
}

// DayStartTime and NightStartTime are absent because PostParse computes them from DayTimeStart and
// NightTimeStart.
void PatrolPoolConfig::DescribeFields(EntityFields<PatrolPoolConfig>& f) {
    f.Field("NextPoolId", &PatrolPoolConfig::NextPoolId)
        .Field("Number", &PatrolPoolConfig::Number)
        .Field("Threshold", &PatrolPoolConfig::Threshold)
        .Field("TimeSpeed", &PatrolPoolConfig::TimeSpeed)
        .Field("DayTimeStart", &PatrolPoolConfig::DayTimeStart)
        .Field("NightTimeStart", &PatrolPoolConfig::NightTimeStart)
        .Field("CallsList", &PatrolPoolConfig::CallsList)
        .Field("WeatherList", &PatrolPoolConfig::WeatherList)
        .Field("Difficulty", &PatrolPoolConfig::Difficulty)
        .Field("SoftReward", &PatrolPoolConfig::SoftReward)
        .Field("ExpReward", &PatrolPoolConfig::ExpReward)
        .Field("NewCallsList", &PatrolPoolConfig::NewCallsList);
}

// Chooses the target list and the number format by column name. A name without a branch,
// NewCallsList among them, leaves the pool unchanged and raises no error.
void PatrolPoolConfig::PatrolPoolParser::ParseComplexList(EntityWithId& origin, std::string_view name,
                                                          const SheetRows& data) {
    auto* pool = dynamic_cast<PatrolPoolConfig*>(&origin);
    // An entity of the wrong type is a mistake in the calling code, hence a different exception
    // from the ListColumnError used for bad cells.
    if (!pool) throw std::invalid_argument("The parser of " + GetBaseType() + " was given " + origin.ToString());
    // Both wrappers return an empty optional for text they cannot read, which AppendPairs turns
    // into an error naming the pool, the column and the text. Rewards and experience use the
    // integer one, the other columns the float one.
    const auto asFloat = [](std::string_view text) { return framework::ParseFloatAnyStyle(text); };
    const auto asInt = [](std::string_view text) { return framework::ParseInt32IntegerStyle(text); };
    if (name == "CallsList") {
        AppendPairs(pool->Id, name, data, pool->CallsList, asFloat);
    } else if (name == "WeatherList") {
        AppendPairs(pool->Id, name, data, pool->WeatherList, asFloat);
    } else if (name == "Difficulty") {
        AppendPairs(pool->Id, name, data, pool->Difficulty, asFloat);
    } else if (name == "SoftReward") {
        AppendPairs(pool->Id, name, data, pool->SoftReward, asInt);
    } else if (name == "ExpReward") {
        AppendPairs(pool->Id, name, data, pool->ExpReward, asInt);
    }
}

// Must give the same name under which RegisterPatrolEntities registers the pool; building both
// with FullName keeps them equal.
std::string PatrolPoolConfig::PatrolPoolParser::GetBaseType() const { return FullName("PatrolPoolConfig"); }

void RegisterPatrolEntities(framework::EntityRegistry& registry) {
    registry.Register<WeatherConfig>(FullName("WeatherConfig"));
    registry.Register<ChoiceCallConfig>(FullName("ChoiceCallConfig"));
    registry.Register<CallConfig>(FullName("CallConfig"));
    registry.Register<PatrolPoolConfig>(FullName("PatrolPoolConfig"));
}

}  // namespace precinct::model
