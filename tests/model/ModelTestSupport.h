// Shared pieces of the model's tests: a configuration store filled from rows built in code, the shared
// scripted random source and an analytics recorder.
#pragma once

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/ScriptedRandom.h"
#include "fixtures/game/Content.h"
#include "fixtures/game/CountingSaver.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/EntityRegistry.h"
#include "framework/config/MetaConfig.h"
#include "framework/save/DataSaver.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "model/config/ModelEntityTypes.h"
#include "model/config/Resolvers.h"
#include "model/officers/OfficerData.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace precinct::model::test {

using Json = nlohmann::json;

// One bundle row of a model entity class (its short name) with the given members.
inline Json Row(const std::string& shortType, const std::string& id, Json members = Json::object()) {
    return testing::EntityRow(shortType == "LaborExchangeConfig" ? std::string(ConfigTypeNames::LaborExchangeConfig)
                                                                 : std::string(ConfigTypeNames::Namespace) + shortType,
                              id, std::move(members));
}

inline Json Meta(const std::string& id, const std::string& value) {
    return testing::Row<framework::MetaConfig>(id, {{"Value", value}});
}
inline Json Flag(const std::string& id, bool on) { return Row("FeatureConfig", id, {{"IsEnabled", on}}); }
inline Json Currency(const std::string& id, std::int64_t startValue = 0) {
    return Row("CurrencyConfig", id, {{"StartValue", startValue}});
}
inline Json Cost(const std::string& id, const std::string& currencyId, std::int64_t amount) {
    return Row("CurrencyCostConfig", id, {{"CurrencyId", currencyId}, {"Amount", amount}});
}

// A fluff set row whose parts other than the faces and the hats are the one file "x" each.
inline Json FluffRow(const std::string& id, Json faces, Json hats) {
    const Json one = Json::array({"x"});
    return Row("FluffSetConfig", id,
               {{"FaceFilename", std::move(faces)},
                {"HairFilename", one},
                {"EyesFilename", one},
                {"NoseFilename", one},
                {"MouthFilename", one},
                {"AccessoryFilename", one},
                {"HatFilename", std::move(hats)},
                {"NameLocKey", {"LidName"}},
                {"SurnameLocKey", {"LidSurname"}},
                {"BiographyLocKey", {"LidBio"}}});
}

// A configuration store with the framework's and the model's entity classes.
class TestConfig {
public:
    TestConfig() {
        framework::RegisterConfigEntities(registry);
        RegisterModelEntities(registry);
    }
    explicit TestConfig(std::initializer_list<Json> rows) : TestConfig() { Load(rows); }

    void Load(std::initializer_list<Json> rows) { Load(std::vector<Json>(rows)); }
    void Load(const std::vector<Json>& rows) { manager.Load(testing::Content(rows).Bytes(), "test"); }
    const framework::ConfigManager& Manager() const { return manager; }

    framework::EntityRegistry registry;
    platform::CaptureLog log;
    framework::ConfigManager manager{registry, log};
};

using precinct::testing::ScriptedRandom;

using precinct::testing::CountingSaver;

// A fixed owned-officer limit.
class FixedDesign final : public IDesignDataResolver {
public:
    explicit FixedDesign(std::int32_t maxOwnedCops = 10) : MaxOwnedCops(maxOwnedCops) {}
    std::int32_t GetMaxOwnedCopsValue() const override { return MaxOwnedCops; }
    std::int32_t MaxOwnedCops;
};

// An appearance with every part named after tag, its paths filled.
inline FluffSetData TestFluff(const std::string& tag = "a") {
    FluffSetData fluff{"face_" + tag, "hair_" + tag, "eyes_" + tag, "nose_" + tag, "mouth_" + tag, "acc_" + tag,
                       "hat_" + tag,  "LidName",     "LidSurname",  "LidBio",      std::nullopt};
    fluff.FillPaths();
    return fluff;
}

inline std::shared_ptr<CopData> MakeCop(const std::string& id, std::int32_t experience = 0, std::int32_t energy = 5,
                                        std::int32_t maxEnergy = 5, std::int32_t rest = 60) {
    auto cop = std::make_shared<CopData>();
    cop->Id = id;
    cop->Experience = experience;
    cop->MaxExperience = 100;
    cop->FluffSetData = TestFluff(id);
    cop->EnergyData = {energy, maxEnergy, rest};
    return cop;
}

struct RecordedEvent {
    std::string Name;
    framework::AnalyticsParameters Parameters;
    bool Flush = false;
};

class RecordingAnalytics final : public framework::IAnalyticsService {
public:
    void SendEvent(std::string eventName, std::optional<framework::AnalyticsParameters> args, bool flush) override {
        Events.push_back({std::move(eventName), args.value_or(framework::AnalyticsParameters{}), flush});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : Events) names.push_back(event.Name);
        return names;
    }
    std::vector<RecordedEvent> Events;
};

}  // namespace precinct::model::test
