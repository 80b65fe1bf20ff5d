// The configuration entities of the economy: prices, currencies, flags, station levels, rooms and items,
// officers, applicants, appearance sets and labour exchanges. Public fields are the sheet's columns;
// fields marked linked are filled by PostParse from the id map and never read from the bundle.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityRegistry.h"
#include "framework/config/EntityWithId.h"
#include "framework/config/SerializableKeyValuePair.h"

namespace precinct::model {

using framework::EntityFields;
using framework::EntityMap;
using framework::EntityWithId;

// The bundle's class names of the entities below.
namespace ConfigTypeNames {
inline constexpr const char* Namespace = "Police.Model.Configs.";
// LaborExchangeConfig alone lives in a doubled namespace.
inline constexpr const char* LaborExchangeConfig = "Police.Model.Configs.Police.Model.Configs.LaborExchangeConfig";
}  // namespace ConfigTypeNames

// Base of every price kind.
class CostConfig : public EntityWithId {};

class CurrencyConfig : public EntityWithId {
public:
    std::string IconPath;
    std::int64_t StartValue = 0;  // credited to a new player

    static void DescribeFields(EntityFields<CurrencyConfig>& f) {
        f.Field("IconPath", &CurrencyConfig::IconPath).Field("StartValue", &CurrencyConfig::StartValue);
    }
};

// The only price kind the game pays.
class CurrencyCostConfig : public CostConfig {
public:
    std::string CurrencyId;
    std::int64_t Amount = 0;
    const CurrencyConfig* Currency = nullptr;  // linked

    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<CurrencyCostConfig>& f) {
        f.Field("CurrencyId", &CurrencyCostConfig::CurrencyId).Field("Amount", &CurrencyCostConfig::Amount);
    }
};

// Price kinds that may be in the bundle and have no behaviour.
class AdsCostConfig : public CostConfig {
public:
    std::string PlacementId;
    static void DescribeFields(EntityFields<AdsCostConfig>& f) { f.Field("PlacementId", &AdsCostConfig::PlacementId); }
};

class IapCostConfig : public CostConfig {
public:
    std::string CostId;
    static void DescribeFields(EntityFields<IapCostConfig>& f) { f.Field("CostId", &IapCostConfig::CostId); }
};

class EmptyCostConfig : public CostConfig {
public:
    std::string LidButtonText;
    static void DescribeFields(EntityFields<EmptyCostConfig>& f) {
        f.Field("LidButtonText", &EmptyCostConfig::LidButtonText);
    }
};

// A template path the patrol day's view provider instantiates.
class ResourceConfig : public EntityWithId {
public:
    std::string Path;
    static void DescribeFields(EntityFields<ResourceConfig>& f) { f.Field("Path", &ResourceConfig::Path); }
};

// A feature flag: Id names the feature.
class FeatureConfig : public EntityWithId {
public:
    bool IsEnabled = false;
    static void DescribeFields(EntityFields<FeatureConfig>& f) { f.Field("IsEnabled", &FeatureConfig::IsEnabled); }
};

// A level that can be left by paying Cost and waiting UpgradeTimeSec.
class UpgradableConfig : public EntityWithId {
public:
    float UpgradeTimeSec = 0;
    std::string CostId;                        // may be empty
    const CurrencyCostConfig* Cost = nullptr;  // linked; null when CostId is empty
    // A reference column kept as written; nothing fills or reads it.
    nlohmann::json NextLevel;

    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<UpgradableConfig>& f) {
        f.Field("UpgradeTimeSec", &UpgradableConfig::UpgradeTimeSec)
            .Field("CostId", &UpgradableConfig::CostId)
            .Field("NextLevel", &UpgradableConfig::NextLevel);
    }
};

// A level row of a room or item, found by (owner id, Level).
class BaseStationUpgradable : public UpgradableConfig {
public:
    std::string TemplatePath;
    std::int32_t Level = 0;
    float BonusMultiplier = 0;
    float InvestigationAccelerator = 0;
    std::int32_t InvestigationsCount = 0;
    std::int32_t InvestigationSlots = 0;

    static void DescribeFields(EntityFields<BaseStationUpgradable>& f) {
        f.Field("TemplatePath", &BaseStationUpgradable::TemplatePath)
            .Field("Level", &BaseStationUpgradable::Level)
            .Field("BonusMultiplier", &BaseStationUpgradable::BonusMultiplier)
            .Field("InvestigationAccelerator", &BaseStationUpgradable::InvestigationAccelerator)
            .Field("InvestigationsCount", &BaseStationUpgradable::InvestigationsCount)
            .Field("InvestigationSlots", &BaseStationUpgradable::InvestigationSlots);
    }
};

// What the room window shows of a room or an item.
class INamedEntity {
public:
    virtual ~INamedEntity() = default;
    virtual const std::string& GetLidName() const = 0;
    virtual const std::string& GetLidDesc() const = 0;
};

class RoomConfig : public EntityWithId, public INamedEntity {
public:
    std::string AnalyticsId;
    std::string LidName;
    std::string LidDesc;
    std::string PriceCostId;      // may be empty
    std::string SkipPriceCostId;  // may be empty
    bool IsAvailableFromStart = false;
    float BonusMultiplier = 0;
    std::string CardIconPath;
    std::string DefaultTemplate;
    std::string SmallIconPath;
    bool UsedInInvestigations = false;
    const CurrencyCostConfig* Price = nullptr;      // linked
    const CurrencyCostConfig* SkipPrice = nullptr;  // linked

    const std::string& GetLidName() const override { return LidName; }
    const std::string& GetLidDesc() const override { return LidDesc; }
    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<RoomConfig>& f) {
        f.Field("AnalyticsId", &RoomConfig::AnalyticsId)
            .Field("LidName", &RoomConfig::LidName)
            .Field("LidDesc", &RoomConfig::LidDesc)
            .Field("PriceCostId", &RoomConfig::PriceCostId)
            .Field("SkipPriceCostId", &RoomConfig::SkipPriceCostId)
            .Field("IsAvailableFromStart", &RoomConfig::IsAvailableFromStart)
            .Field("BonusMultiplier", &RoomConfig::BonusMultiplier)
            .Field("CardIconPath", &RoomConfig::CardIconPath)
            .Field("DefaultTemplate", &RoomConfig::DefaultTemplate)
            .Field("SmallIconPath", &RoomConfig::SmallIconPath)
            .Field("UsedInInvestigations", &RoomConfig::UsedInInvestigations);
    }
};

class RoomItemConfig : public EntityWithId, public INamedEntity {
public:
    std::string AnalyticsId;
    std::string LidName;
    std::string LidDesc;
    std::string PriceCostId;
    std::string SkipPriceCostId;
    bool IsAvailableFromStart = false;
    float BonusMultiplier = 0;
    std::string CardIconPath;
    std::string RoomId;
    const CurrencyCostConfig* Price = nullptr;      // linked
    const CurrencyCostConfig* SkipPrice = nullptr;  // linked
    const RoomConfig* Room = nullptr;               // linked by RoomId

    const std::string& GetLidName() const override { return LidName; }
    const std::string& GetLidDesc() const override { return LidDesc; }
    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<RoomItemConfig>& f) {
        f.Field("AnalyticsId", &RoomItemConfig::AnalyticsId)
            .Field("LidName", &RoomItemConfig::LidName)
            .Field("LidDesc", &RoomItemConfig::LidDesc)
            .Field("PriceCostId", &RoomItemConfig::PriceCostId)
            .Field("SkipPriceCostId", &RoomItemConfig::SkipPriceCostId)
            .Field("IsAvailableFromStart", &RoomItemConfig::IsAvailableFromStart)
            .Field("BonusMultiplier", &RoomItemConfig::BonusMultiplier)
            .Field("CardIconPath", &RoomItemConfig::CardIconPath)
            .Field("RoomId", &RoomItemConfig::RoomId);
    }
};

class RoomLevelConfig : public BaseStationUpgradable {
public:
    std::string RoomId;
    const RoomConfig* Room = nullptr;  // linked

    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<RoomLevelConfig>& f) { f.Field("RoomId", &RoomLevelConfig::RoomId); }
};

class RoomItemLevelConfig : public BaseStationUpgradable {
public:
    std::string RoomItemId;
    const RoomItemConfig* RoomItem = nullptr;  // linked

    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<RoomItemLevelConfig>& f) {
        f.Field("RoomItemId", &RoomItemLevelConfig::RoomItemId);
    }
};

// A starting officer; the energy and experience limits come from design values instead of the
// columns kept here.
class PoliceOfficerConfig : public EntityWithId {
public:
    bool IsAvailableFromStart = false;
    std::int32_t StartExperience = 0;
    std::string FluffSet;  // FluffSetConfig id
    std::int32_t MaxEnergy = 0;
    std::int32_t MaxExperience = 0;
    std::int32_t EnergyReplenishTime = 0;
    std::int32_t PowerPoints = 0;  // obsolete
    std::string PortraitPath;
    std::string NameLocalizationKey;

    static void DescribeFields(EntityFields<PoliceOfficerConfig>& f) {
        f.Field("IsAvailableFromStart", &PoliceOfficerConfig::IsAvailableFromStart)
            .Field("StartExperience", &PoliceOfficerConfig::StartExperience)
            .Field("FluffSet", &PoliceOfficerConfig::FluffSet)
            .Field("MaxEnergy", &PoliceOfficerConfig::MaxEnergy)
            .Field("MaxExperience", &PoliceOfficerConfig::MaxExperience)
            .Field("EnergyReplenishTime", &PoliceOfficerConfig::EnergyReplenishTime)
            .Field("PowerPoints", &PoliceOfficerConfig::PowerPoints)
            .Field("PortraitPath", &PoliceOfficerConfig::PortraitPath)
            .Field("NameLocalizationKey", &PoliceOfficerConfig::NameLocalizationKey);
    }
};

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

// The pools an officer's appearance and biography are drawn from.
class FluffSetConfig : public EntityWithId {
public:
    std::vector<std::string> FaceFilename;
    std::vector<std::string> HairFilename;
    std::vector<std::string> EyesFilename;
    std::vector<std::string> NoseFilename;
    std::vector<std::string> MouthFilename;
    std::vector<std::string> AccessoryFilename;
    std::vector<std::string> HatFilename;
    std::vector<std::string> NameLocKey;
    std::vector<std::string> SurnameLocKey;
    std::vector<std::string> BiographyLocKey;

    static void DescribeFields(EntityFields<FluffSetConfig>& f) {
        f.Field("FaceFilename", &FluffSetConfig::FaceFilename)
            .Field("HairFilename", &FluffSetConfig::HairFilename)
            .Field("EyesFilename", &FluffSetConfig::EyesFilename)
            .Field("NoseFilename", &FluffSetConfig::NoseFilename)
            .Field("MouthFilename", &FluffSetConfig::MouthFilename)
            .Field("AccessoryFilename", &FluffSetConfig::AccessoryFilename)
            .Field("HatFilename", &FluffSetConfig::HatFilename)
            .Field("NameLocKey", &FluffSetConfig::NameLocKey)
            .Field("SurnameLocKey", &FluffSetConfig::SurnameLocKey)
            .Field("BiographyLocKey", &FluffSetConfig::BiographyLocKey);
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

// Registers every class above under its bundle name, bases first.
void RegisterModelEntities(framework::EntityRegistry& registry);

}  // namespace precinct::model
