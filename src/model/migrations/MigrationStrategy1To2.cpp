/*
 * Upgrades a save in two independent halves, the officers and the labour exchange. Each half
 * parses its chunk, adds what is absent and stores the chunk again only if something was added;
 * the exchange half then adds its timers through the helpers for the timer chunk. Chunks of the
 * wrong shape stop the migration with a SaveFormatError, while a failure to generate an appearance
 * or a batch is only logged, so that it does not cost the player the save.
 */
#include "model/migrations/MigrationStrategy1To2.h"

#include <nlohmann/json.hpp>

#include "framework/save/Errors.h"
#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "model/config/LaborConfigs.h"
#include "model/config/ModelExtension.h"
#include "model/config/OfficerConfigs.h"
#include "model/labor/LaborExchangeSave.h"
#include "model/migrations/TimerChunk.h"
#include "model/officers/OfficerJson.h"

namespace precinct::model {

namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr const char* OfficersKey = "OFFICERS";
constexpr const char* LaborKey = "LABOR_EXCHANGE";

// A JSON null is returned like any other value, and the callers treat it as they treat an absent
// chunk.
OrderedJson ParseChunk(const std::string& key, const std::string& text) {
    try {
        return OrderedJson::parse(text);
    } catch (const OrderedJson::parse_error& error) {
        throw framework::SaveFormatError("Chunk " + key + ": not JSON: " + error.what());
    }
}

// A member holding JSON null counts as missing, so it is filled in like an absent one.
bool IsMissing(const OrderedJson& object, const char* member) {
    auto it = object.find(member);
    return it == object.end() || it->is_null();
}

}  // namespace

bool MigrationStrategy1To2::MigrateChunks(framework::SaveChunks& chunks) {
    // Both halves run before their results are combined; joining the calls directly with || would
    // skip the exchange whenever an officer had changed.
    const bool cops = MigrateCops(chunks);
    const bool labor = MigrateLabor(chunks);
    return cops || labor;
}

const FluffSetConfig* MigrationStrategy1To2::FluffSetFor(const std::string& officerId) {
    const auto sets = _configManager.Get<FluffSetConfig>();
    // A row whose FluffSet matches none of the sets falls through to the first set, just like an
    // officer without a row.
    if (const auto* row = _configManager.GetAll().FindAs<PoliceOfficerConfig>(officerId))
        for (const FluffSetConfig* set : sets)
            if (set->Id == row->FluffSet) return set;
    if (sets.empty()) return nullptr;
    Logger().Warning("[Migrate][1->2]: officer " + officerId + " names no appearance set; the set " + sets.front()->Id +
                     " is used");
    return sets.front();
}

bool MigrationStrategy1To2::MigrateCops(framework::SaveChunks& chunks) {
    const framework::SaveChunk* chunk = chunks.Find(OfficersKey);
    if (!chunk || !chunk->Data) return false;
    OrderedJson list = ParseChunk(OfficersKey, *chunk->Data);
    if (list.is_null()) return false;
    if (!list.is_array()) throw framework::SaveFormatError("Chunk OFFICERS: expected an array of officers");

    const std::int32_t maxExperience = DesignValues::MaxCopExperience(_configManager);
    const std::int32_t maxEnergy = DesignValues::MaxCopEnergy(_configManager);
    const std::int32_t rest = DesignValues::EnergyReplenishTime(_configManager);
    bool changed = false;
    for (auto& officer : list) {
        if (!officer.is_object()) throw framework::SaveFormatError("Chunk OFFICERS: an officer is not an object");
        const std::string id = officer.value("Id", std::string());
        auto experience = officer.find("MaxExperience");
        // With a configured maximum of 100, a saved 0, -5 or "80" is replaced, while 50 is kept
        // although it differs. The comparison with maxExperience matters when the configured value
        // is itself 0 or less: without it, such a value would be rewritten on every run. The
        // result is stored in a bool first because adding a member to an ordered object can
        // invalidate the iterator.
        const bool noMaximum =
            experience == officer.end() || !experience->is_number_integer() ||
            (experience->get<std::int64_t>() <= 0 && experience->get<std::int64_t>() != maxExperience);
        if (noMaximum) {
            officer["MaxExperience"] = maxExperience;
            Log("Cop " + id + " migrate maxExperience to " + std::to_string(maxExperience));
            changed = true;
        }
        if (IsMissing(officer, "FluffSetData")) {
            if (const FluffSetConfig* set = FluffSetFor(id)) {
                // One failed generation must not stop the others: the officer stays without an
                // appearance, and the loop goes on with the energy record and the next officer.
                try {
                    officer["FluffSetData"] = FluffToJson(_applicantGenerator.GenerateFluffSetData(*set));
                    Log("Cop " + id + " migrate FluffSetData to " + set->Id);
                    changed = true;
                } catch (const std::exception& error) {
                    Logger().Warning("[Migrate][1->2]: no appearance for officer " + id + ": " + error.what());
                }
            } else {
                Logger().Warning("[Migrate][1->2]: no appearance set is configured for officer " + id);
            }
        }
        if (IsMissing(officer, "EnergyData")) {
            // The officer starts fully rested, with the configured maximum as both the current and
            // the highest energy.
            const EnergyData energy{maxEnergy, maxEnergy, rest};
            officer["EnergyData"] = EnergyToJson(energy);
            Log("Cop " + id + " migrate EnergyData to [" + std::to_string(energy.Energy) + "," +
                std::to_string(energy.MaxEnergy) + "," + std::to_string(energy.EnergyReplenishTime) + "]");
            changed = true;
        }
    }
    // An unchanged list is not stored, so the chunk keeps its exact text.
    if (changed) chunks.Set(OfficersKey, list.dump());
    return changed;
}

bool MigrationStrategy1To2::MigrateLabor(framework::SaveChunks& chunks) {
    const framework::SaveChunk* chunk = chunks.Find(LaborKey);
    // An absent or null chunk becomes an empty object, so the steps below add both the id and the
    // batch.
    OrderedJson save = OrderedJson::object();
    if (chunk && chunk->Data) {
        save = ParseChunk(LaborKey, *chunk->Data);
        if (save.is_null()) save = OrderedJson::object();
        if (!save.is_object()) throw framework::SaveFormatError("Chunk LABOR_EXCHANGE: expected an object");
    }

    const auto savedId = save.find("LaborExchangeId");
    const bool hasId = savedId != save.end() && savedId->is_string() && !savedId->get_ref<const std::string&>().empty();
    // The iterator savedId must be used up before save is written to, since adding a member to an
    // ordered object can move the others.
    const LaborExchangeConfig* exchange = hasId
                                              ? _laborExchangeResolver.GetLaborExchangeById(savedId->get<std::string>())
                                              : _laborExchangeResolver.GetFirstLaborExchangeConfig();
    // This also happens when the save names an exchange that the resolver does not know. The first
    // configuration is not put in its place, and neither the chunk nor the timers are touched.
    if (!exchange) {
        Logger().Warning("[Migrate][1->2]: no labour-exchange configuration for the save; the exchange is left out");
        return false;
    }
    bool changed = false;
    if (!hasId) {
        save["LaborExchangeId"] = exchange->Id;
        Log("Labor exchange id set to " + exchange->Id);
        changed = true;
    }
    // An existing list is kept as it is, an empty one too: the exchange is in use.
    if (IsMissing(save, "Applicants")) {
        OrderedJson applicants = OrderedJson::array();
        try {
            for (const auto& applicant : _applicantGenerator.GenerateLaborExchange(*exchange))
                applicants.push_back(ApplicantToJson(*applicant));
        } catch (const std::exception& error) {
            // An empty batch still loads; the next refresh fills it.
            Logger().Warning("[Migrate][1->2]: no applicants for " + exchange->Id + ": " + error.what());
        }
        // The list is stored even when generation failed, so a later run finds one and does not
        // generate again.
        save["Applicants"] = std::move(applicants);
        Log("Labor exchange " + exchange->Id + " created");
        changed = true;
    }
    if (changed) chunks.Set(LaborKey, save.dump());

    // The timers are checked whatever the chunk held: a fresh player's save has its exchange but not
    // always both timers.
    const auto now = _time.Now();
    // The timer names must match those LaborExchangeUpdateService uses: the bare exchange id for
    // the refresh, and the prefix with that id for advertisements. Its GetUpdateTimeValue needs
    // only the configuration manager and the clock, so it gives a delay even though the provider
    // may hold no exchange yet.
    if (!migration::HasTimer(chunks, exchange->Id)) {
        migration::AddTimer(chunks, exchange->Id, now,
                            SecondsToTimeSpan(_laborExchangeUpdateService.GetUpdateTimeValue(), "The daily refresh"));
        changed = true;
    }
    const std::string adsTimer = std::string(Constants::LaborAdsTimerPrefix) + exchange->Id;
    if (!migration::HasTimer(chunks, adsTimer)) {
        migration::AddTimer(chunks, adsTimer, now, SecondsToTimeSpan(exchange->AdsUpdateTimer, "AdsUpdateTimer"));
        changed = true;
    }
    // A new timer counts as a change even if the labour chunk was left alone, since it alters the
    // timer chunk.
    return changed;
}

}  // namespace precinct::model
