// A small station configuration: rooms and items with level rows, prices and the gaps the commands
// must refuse (a room without price, a room and an item without level rows).
#pragma once

#include <vector>

#include "../ModelTestSupport.h"

namespace precinct::model::test {

// Builds the configuration rows as Json values that refer to each other by id: levels name their
// room or item, items name their room, and prices name a cost row. Small lambdas fill in the
// fields, and the returned list mixes complete chains with deliberate gaps. Tests repeat these
// numbers in their expectations, so a changed value has to be changed there too.
inline std::vector<Json> StationRows() {
    // An empty cost id marks a level with no upgrade price, as on the top rows. The upgrade time
    // is in seconds and is 60 unless a row passes its own.
    auto roomLevel = [](const char* id, const char* room, int level, double bonus, double accel, const char* cost,
                        double time = 60) {
        return Row("RoomLevelConfig", id,
                   {{"RoomId", room},
                    {"Level", level},
                    {"BonusMultiplier", bonus},
                    {"InvestigationAccelerator", accel},
                    {"CostId", cost},
                    {"UpgradeTimeSec", time}});
    };
    // Item levels carry no upgrade time, unlike room levels.
    auto itemLevel = [](const char* id, const char* item, int level, double bonus, double accel, const char* cost) {
        return Row("RoomItemLevelConfig", id,
                   {{"RoomItemId", item},
                    {"Level", level},
                    {"BonusMultiplier", bonus},
                    {"InvestigationAccelerator", accel},
                    {"CostId", cost}});
    };
    // The analytics id is derived from the row id, so "office" is reported as "office_a".
    auto room = [](const char* id, const char* price, double bonus) {
        return Row("RoomConfig", id,
                   {{"PriceCostId", price}, {"BonusMultiplier", bonus}, {"AnalyticsId", std::string(id) + "_a"}});
    };
    auto item = [](const char* id, const char* roomId, const char* price, double bonus) {
        return Row("RoomItemConfig", id,
                   {{"RoomId", roomId},
                    {"PriceCostId", price},
                    {"BonusMultiplier", bonus},
                    {"AnalyticsId", std::string(id) + "_a"}});
    };
    // The office and desk have two complete levels and serve the ordinary paths. Desk and lamp
    // accelerate by 0.4 and 0.8 at level 1, which sums to 1.2 and so passes the limit of 1. The
    // garage and the rug have a price but no level rows, while the lab and the shelf have levels
    // but no price. The vault is paid in hard currency, bad_price is negative, big_price is 1000
    // for the mansion and the chandelier, and the tower's first level takes 1e12 seconds to
    // upgrade.
    return {
        Currency("SoftCurrency"),
        Currency("HardCurrency"),
        Cost("room_price", "SoftCurrency", 100),
        Cost("item_price", "SoftCurrency", 30),
        Cost("office_up", "SoftCurrency", 40),
        Cost("desk_up", "SoftCurrency", 10),
        Cost("hard_price", "HardCurrency", 5),
        Cost("bad_price", "SoftCurrency", -5),
        room("office", "room_price", 0.1),
        roomLevel("office_1", "office", 1, 0.05, 0.3, "office_up"),
        roomLevel("office_2", "office", 2, 0.07, 0.5, ""),
        room("lab", "", 0),
        roomLevel("lab_1", "lab", 1, 0, 0, ""),
        roomLevel("lab_2", "lab", 2, 0, 0, ""),
        room("garage", "room_price", 0),
        room("vault", "hard_price", 0),
        roomLevel("vault_1", "vault", 1, 0, 0, "bad_price"),
        roomLevel("vault_2", "vault", 2, 0, 0, ""),
        item("desk", "office", "item_price", 0.02),
        itemLevel("desk_1", "desk", 1, 0.03, 0.4, "desk_up"),
        itemLevel("desk_2", "desk", 2, 0.04, 0.6, ""),
        item("lamp", "office", "item_price", 0),
        itemLevel("lamp_1", "lamp", 1, 0, 0.8, ""),
        itemLevel("lamp_2", "lamp", 2, 0, 0.9, ""),
        item("tool", "lab", "item_price", 0),
        itemLevel("tool_1", "tool", 1, 0, 0, ""),
        item("shelf", "office", "", 0),
        itemLevel("shelf_1", "shelf", 1, 0, 0, ""),
        item("rug", "office", "item_price", 0),
        item("safe", "vault", "bad_price", 0),
        itemLevel("safe_1", "safe", 1, 0, 0, "bad_price"),
        itemLevel("safe_2", "safe", 2, 0, 0, ""),
        Cost("big_price", "SoftCurrency", 1000),
        room("mansion", "big_price", 0),
        roomLevel("mansion_1", "mansion", 1, 0, 0, ""),
        item("chandelier", "office", "big_price", 0),
        itemLevel("chandelier_1", "chandelier", 1, 0, 0, ""),
        room("tower", "room_price", 0),
        roomLevel("tower_1", "tower", 1, 0, 0, "office_up", 1e12),
        roomLevel("tower_2", "tower", 2, 0, 0, ""),
    };
}

}  // namespace precinct::model::test
