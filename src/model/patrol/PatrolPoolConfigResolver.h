// Which patrol pool comes first, which follows a pool, whether a day's reward moves the player on,
// and pools by id or by number. Reads the configuration store on every call.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/config/ConfigManager.h"
#include "model/patrol/PatrolConfigs.h"

namespace precinct::model {

class IPatrolPoolConfigResolver {
public:
    virtual ~IPatrolPoolConfigResolver() = default;
    // The first pool in store order whose Number equals poolNumber; an InvalidOperationError when none.
    virtual const PatrolPoolConfig& GetPoolByNumber(std::int32_t poolNumber) const = 0;
    // config itself when its NextPoolId is empty; else the pool NextPoolId names, or null (after the
    // store's warning) when there is none. A null config is an ArgumentNullError naming "config".
    virtual const PatrolPoolConfig* GetNextPatrolPoolConfig(const PatrolPoolConfig* config) const = 0;
    // The pool with the lowest Number, the earliest in store order among equals; an
    // InvalidOperationError when the store holds no pool.
    virtual const PatrolPoolConfig& GetFirstPatrolConfig() const = 0;
    // The pool with that id, or null after the store's warning.
    virtual const PatrolPoolConfig* GetPoolById(std::string_view poolId) const = 0;
    // progression >= currentPool's Threshold. A null pool is an ArgumentNullError naming "currentPoolConfig".
    virtual bool IsReadyToSwitch(std::int64_t progression, const PatrolPoolConfig* currentPool) const = 0;
};

class PatrolPoolConfigResolver final : public IPatrolPoolConfigResolver {
public:
    explicit PatrolPoolConfigResolver(const framework::IConfigManager& configManager) : _configManager(configManager) {}

    const PatrolPoolConfig& GetPoolByNumber(std::int32_t poolNumber) const override;
    const PatrolPoolConfig* GetNextPatrolPoolConfig(const PatrolPoolConfig* config) const override;
    const PatrolPoolConfig& GetFirstPatrolConfig() const override;
    const PatrolPoolConfig* GetPoolById(std::string_view poolId) const override;
    bool IsReadyToSwitch(std::int64_t progression, const PatrolPoolConfig* currentPool) const override;

private:
    const framework::IConfigManager& _configManager;
};

}  // namespace precinct::model
