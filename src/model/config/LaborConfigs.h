// The labour exchange's configuration: applicant kinds with their prices, and the exchange
// configurations a refresh cycles through. Fields marked linked are filled by PostParse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityWithId.h"
#include "framework/config/SerializableKeyValuePair.h"
#include "model/config/CurrencyConfigs.h"

namespace precinct::model {

using framework::EntityFields;
using framework::EntityMap;
using framework::EntityWithId;

// A kind of applicant of the labour exchange.
class ApplicantConfig : public EntityWithId {
public:
    float Weight = 0;
    float MidExpCoeff = 0;
    float ExperienceDelta = 0;
    std::vector<std::string> FluffSet;          // FluffSetConfig ids
    std::string PriceConfigId;                  // may be empty
    const CurrencyCostConfig* Price = nullptr;  // linked

    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<ApplicantConfig>& f) {
        f.Field("Weight", &ApplicantConfig::Weight)
            .Field("MidExpCoeff", &ApplicantConfig::MidExpCoeff)
            .Field("ExperienceDelta", &ApplicantConfig::ExperienceDelta)
            .Field("FluffSet", &ApplicantConfig::FluffSet)
            .Field("PriceConfigId", &ApplicantConfig::PriceConfigId);
    }
};

using ApplicantGroup = framework::SerializableKeyValuePair<std::string, std::int32_t>;

// One configuration of the labour exchange; refreshes cycle through them in id order.
class LaborExchangeConfig : public EntityWithId {
public:
    std::int32_t MaxItemsPerUpdate = 0;
    std::int32_t AdsUpdateTimer = 0;  // seconds
    // Per group: the ApplicantConfig id and the most applicants of that kind per refresh.
    std::vector<ApplicantGroup> ApplicantGroups;

    static void DescribeFields(EntityFields<LaborExchangeConfig>& f) {
        f.Field("MaxItemsPerUpdate", &LaborExchangeConfig::MaxItemsPerUpdate)
            .Field("AdsUpdateTimer", &LaborExchangeConfig::AdsUpdateTimer)
            .Field("ApplicantGroups", &LaborExchangeConfig::ApplicantGroups);
    }
};

}  // namespace precinct::model
