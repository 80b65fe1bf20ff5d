/*
 * Answers which pool is first, next or due by scanning or looking up the configuration store. It
 * keeps no list of its own, so the results point at pools the store hands out.
 */
#include "model/patrol/PatrolPoolConfigResolver.h"

#include "framework/save/Errors.h"
#include "model/ModelErrors.h"

namespace precinct::model {

const PatrolPoolConfig& PatrolPoolConfigResolver::GetPoolByNumber(std::int32_t poolNumber) const {
    for (const PatrolPoolConfig* pool : _configManager.Get<PatrolPoolConfig>())
        if (pool->Number == poolNumber) return *pool;
    throw InvalidOperationError("There is no patrol pool with the number " + std::to_string(poolNumber));
}

const PatrolPoolConfig* PatrolPoolConfigResolver::GetNextPatrolPoolConfig(const PatrolPoolConfig* config) const {
    if (!config) throw framework::ArgumentNullError("config");
    // A pool that names no successor returns itself, which leaves null to mean only that the named
    // pool was not found.
    if (config->NextPoolId.empty()) return config;
    return GetPoolById(config->NextPoolId);
}

const PatrolPoolConfig& PatrolPoolConfigResolver::GetFirstPatrolConfig() const {
    const PatrolPoolConfig* first = nullptr;
    // With Numbers 3, 1, 1 in store order the second pool wins, as an equal Number does not
    // replace it.
    for (const PatrolPoolConfig* pool : _configManager.Get<PatrolPoolConfig>())
        if (!first || pool->Number < first->Number) first = pool;
    if (!first) throw InvalidOperationError("The configuration holds no patrol pool");
    return *first;
}

const PatrolPoolConfig* PatrolPoolConfigResolver::GetPoolById(std::string_view poolId) const {
    return _configManager.Get<PatrolPoolConfig>(poolId);
}

bool PatrolPoolConfigResolver::IsReadyToSwitch(std::int64_t progression, const PatrolPoolConfig* currentPool) const {
    if (!currentPool) throw framework::ArgumentNullError("currentPoolConfig");
    // Reaching the threshold is enough: with 500, a day of 499 stays and one of 500 moves on.
    return progression >= currentPool->Threshold;
}

}  // namespace precinct::model
