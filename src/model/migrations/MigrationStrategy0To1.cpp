/*
 * Works out which patrol pool an old save was on and writes that pool's id into the profile. The
 * number is read from the wallet chunk and turned into a pool by the resolver, with the first pool
 * as a fallback. Only the profile chunk is rewritten; the wallet keeps its amount.
 */
#include "model/migrations/MigrationStrategy0To1.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "framework/save/Errors.h"
#include "model/ModelErrors.h"
#include "model/wallet/WalletChunk.h"

namespace precinct::model {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Turns a parse error into a SaveFormatError that names the chunk. The ordered JSON type keeps the
// members in their saved order when the profile is written back.
OrderedJson ReadObject(const std::string& key, const std::string& text) {
    OrderedJson value;
    try {
        value = OrderedJson::parse(text);
    } catch (const OrderedJson::parse_error& error) {
        throw framework::SaveFormatError("Chunk " + key + ": not JSON: " + error.what());
    }
    if (!value.is_object()) throw framework::SaveFormatError("Chunk " + key + ": expected an object");
    return value;
}

// The wallet's "PoolNumber" amount as a pool number: 0 (or none) reads as 1; none when out of range.
std::optional<std::int32_t> PoolNumber(const CurrencyBalances& balances) {
    for (const auto& [currencyId, amount] : balances) {
        if (currencyId != PatrolPoolConfig::PoolNumberCurrencyId) continue;
        if (amount == 0) return 1;
        // The range is tested before the cast, because narrowing 4294967297 would give 1 and
        // silently pick a real pool.
        if (amount < std::numeric_limits<std::int32_t>::min() || amount > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(amount);
    }
    return 1;
}

}  // namespace

bool MigrationStrategy0To1::MigrateChunks(framework::SaveChunks& chunks) {
    const framework::SaveChunk* shared = chunks.Find("SHARED");
    if (!shared || !shared->Data) return false;
    OrderedJson profile = ReadObject("SHARED", *shared->Data);
    auto poolId = profile.find("PatrolPoolId");
    // The type is tested before get_ref, which throws on a value that is not a string. An id of
    // another type, or an empty one, counts as absent and is overwritten below.
    if (poolId != profile.end() && poolId->is_string() && !poolId->get_ref<const std::string&>().empty()) return false;
    const framework::SaveChunk* wallet = chunks.Find("WALLET");
    if (!wallet || !wallet->Data) return false;

    const std::optional<std::int32_t> number = PoolNumber(ReadWalletChunk(*wallet->Data));
    const PatrolPoolConfig* pool = nullptr;
    // The resolver reports an unknown number by throwing InvalidOperationError. Swallowing it
    // leaves pool null, just as an out-of-range number does, so both reach the fallback below;
    // other exceptions pass through.
    try {
        if (number) pool = &_resolver.GetPoolByNumber(*number);
    } catch (const InvalidOperationError&) {
    }
    if (!pool) {
        try {
            pool = &_resolver.GetFirstPatrolConfig();
        } catch (const InvalidOperationError&) {
            Logger().Warning("[Migrate][0->1]: the configuration holds no patrol pool; the profile keeps no pool");
            return false;
        }
        Logger().Warning("[Migrate][0->1]: no patrol pool has the saved number; the first pool " + pool->Id +
                         " is used");
    }
    profile["PatrolPoolId"] = pool->Id;
    Log("Apply patrol pool to " + pool->Id + " from number " + (number ? std::to_string(*number) : "out of range"));
    chunks.Set("SHARED", profile.dump());
    return true;
}

}  // namespace precinct::model
