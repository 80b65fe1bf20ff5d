// Rows and stores for the patrol model's tests: the model's test configuration with the patrol
// classes registered, and builders of pool, call and weather rows.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../ModelTestSupport.h"
#include "model/gangs/GangConfig.h"
#include "model/investigations/InvestigationConfigs.h"
#include "model/patrol/MatchParameters.h"
#include "model/patrol/PatrolConfigs.h"
#include "model/tutorial/TutorialConfigs.h"

namespace precinct::model::test {

// The model's test store, with the patrol, investigation, gang and tutorial classes too (the shipped
// bundle holds them all).
class PatrolTestConfig {
public:
    PatrolTestConfig() {
        RegisterPatrolEntities(config.registry);
        RegisterInvestigationEntities(config.registry);
        RegisterGangEntities(config.registry);
        RegisterTutorialEntities(config.registry);
    }
    PatrolTestConfig(std::initializer_list<Json> rows) : PatrolTestConfig() { config.Load(rows); }

    void Load(const std::vector<Json>& rows) { config.Load(rows); }
    const framework::ConfigManager& Manager() const { return config.manager; }
    platform::CaptureLog& Log() { return config.log; }

    TestConfig config;
};

inline Json Pairs(const std::vector<std::pair<std::string, Json>>& pairs) {
    Json list = Json::array();
    for (const auto& [key, value] : pairs) list.push_back({{"Key", key}, {"Value", value}});
    return list;
}

// A pool that needs no design value: its day and night start are its own.
inline Json Pool(const std::string& id, int number, int threshold, const std::string& next = "",
                 Json members = Json::object()) {
    Json row = {{"Number", number},
                {"Threshold", threshold},
                {"NextPoolId", next},
                {"DayTimeStart", 28800},
                {"NightTimeStart", 68400}};
    row.update(members);
    return Row("PatrolPoolConfig", id, row);
}

inline Json Call(const std::string& id, Json members = Json::object()) {
    Json row = {{"Difficulty", "easy"}, {"ResponseTime", 20}, {"CompleteTime", 10},
                {"TimeOnPoint", 4},     {"EnergyConsume", 1}, {"RequiredExpSum", 60}};
    row.update(members);
    return Row("CallConfig", id, row);
}

inline Json Weather(const std::string& id) { return Row("WeatherConfig", id); }

inline std::shared_ptr<PatrolCopData> DayCop(const std::string& id, int experience, int energy = 5) {
    return std::make_shared<PatrolCopData>(*MakeCop(id, experience, energy));
}

}  // namespace precinct::model::test
