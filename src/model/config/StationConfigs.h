// The station's configuration: rooms and room items, and their level rows with upgrade costs and
// bonuses. Public fields are the sheet's columns; fields marked linked are filled by PostParse.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityWithId.h"
#include "model/config/CurrencyConfigs.h"

namespace precinct::model {

using framework::EntityFields;
using framework::EntityMap;
using framework::EntityWithId;

// A level that can be left by paying Cost and waiting UpgradeTimeSec.
class UpgradableConfig : public EntityWithId {
public:
    // In seconds and may hold a fraction, unlike the integer columns of the level rows.
    float UpgradeTimeSec = 0;
    std::string CostId;                        // may be empty
    // Not owned: it points at a price entity reached through the id map, so that entity must
    // outlive this row.
    const CurrencyCostConfig* Cost = nullptr;  // linked; null when CostId is empty
    // A reference column kept as written; nothing fills or reads it.
    nlohmann::json NextLevel;

    // Level rows reach this through their own overrides, which must keep calling the base or Cost
    // stays null.
    void PostParse(const EntityMap& allEntities) override;
    // Static, so a derived class's DescribeFields hides this one and does not extend it. Derived
    // classes list just their own columns and rely on being registered with their base.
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
    // Second half of the lookup key. The first half, the owner's id, is declared in the derived
    // classes because a room level and an item level name different kinds of owner.
    std::int32_t Level = 0;
    float BonusMultiplier = 0;
    float InvestigationAccelerator = 0;
    std::int32_t InvestigationsCount = 0;
    std::int32_t InvestigationSlots = 0;

    // Leaves out UpgradeTimeSec, CostId and NextLevel, which UpgradableConfig describes.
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
    // Virtual so that an object deleted through this interface is destroyed as its full type.
    virtual ~INamedEntity() = default;
    // Returns a reference into the entity, valid only as long as the entity lives.
    virtual const std::string& GetLidName() const = 0;
    virtual const std::string& GetLidDesc() const = 0;
};

// The interface adds no columns, so the class is registered without naming a base although it has
// two.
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
    // Null until PostParse has run, and afterwards when PriceCostId is empty. Where a price is
    // mandatory, go through ModelExtension::RequirePrice, which turns null into a
    // MissingConfigError naming the owner.
    const CurrencyCostConfig* Price = nullptr;      // linked
    const CurrencyCostConfig* SkipPrice = nullptr;  // linked

    const std::string& GetLidName() const override { return LidName; }
    const std::string& GetLidDesc() const override { return LidDesc; }
    // Links the two prices alone. A room holds no pointers to its items or levels; those point to
    // the room.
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

// Repeats most of the room's columns instead of sharing a base with it, so a change to a common
// column has to be made in both classes.
class RoomItemConfig : public EntityWithId, public INamedEntity {
public:
    std::string AnalyticsId;
    std::string LidName;
    std::string LidDesc;
    // Both price ids are linked by the same optional call as a room's, so they may be empty too.
    std::string PriceCostId;
    std::string SkipPriceCostId;
    bool IsAvailableFromStart = false;
    float BonusMultiplier = 0;
    std::string CardIconPath;
    // Mandatory, unlike the price ids: PostParse requires a room with this id.
    std::string RoomId;
    const CurrencyCostConfig* Price = nullptr;      // linked
    const CurrencyCostConfig* SkipPrice = nullptr;  // linked
    const RoomConfig* Room = nullptr;               // linked by RoomId

    const std::string& GetLidName() const override { return LidName; }
    const std::string& GetLidDesc() const override { return LidDesc; }
    // Stores the room's address without reading its fields, so this step does not depend on the
    // room having been linked already.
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

// With RoomId "lab" and Level 2, this is the row for the pair ("lab", 2). The inherited Cost and
// UpgradeTimeSec then apply to leaving level 2, not to reaching it.
class RoomLevelConfig : public BaseStationUpgradable {
public:
    std::string RoomId;
    // Null before PostParse and set after it, since the lookup there is a required one.
    const RoomConfig* Room = nullptr;  // linked

    void PostParse(const EntityMap& allEntities) override;
    static void DescribeFields(EntityFields<RoomLevelConfig>& f) { f.Field("RoomId", &RoomLevelConfig::RoomId); }
};

// The item counterpart of RoomLevelConfig. The room is not stored here; once linking is complete
// it is reached through RoomItem->Room.
class RoomItemLevelConfig : public BaseStationUpgradable {
public:
    std::string RoomItemId;
    const RoomItemConfig* RoomItem = nullptr;  // linked

    void PostParse(const EntityMap& allEntities) override;
    // Only the owner's id is added, as the level and bonus columns come from
    // BaseStationUpgradable.
    static void DescribeFields(EntityFields<RoomItemLevelConfig>& f) {
        f.Field("RoomItemId", &RoomItemLevelConfig::RoomItemId);
    }
};

}  // namespace precinct::model
