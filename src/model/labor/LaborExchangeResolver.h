// The labour-exchange configurations in the order refreshes go through them: by id, ordinal.
#pragma once

#include <string_view>
#include <vector>

#include "framework/config/ConfigManager.h"

namespace precinct::model {

class LaborExchangeConfig;

class ILaborExchangeResolver {
public:
    virtual ~ILaborExchangeResolver() = default;
    // The configuration of that id, or null.
    virtual const LaborExchangeConfig* GetLaborExchangeById(std::string_view laborExchangeId) const = 0;
    // The one after config, the first after the last. A null config is an ArgumentNullError; one that is
    // not in the list a broken invariant (InvariantError).
    virtual const LaborExchangeConfig* GetNextLaborExchangeConfig(const LaborExchangeConfig* config) const = 0;
    // Null when there are none.
    virtual const LaborExchangeConfig* GetFirstLaborExchangeConfig() const = 0;
};

class LaborExchangeResolver final : public ILaborExchangeResolver {
public:
    explicit LaborExchangeResolver(const framework::IConfigManager& configManager) : _configManager(configManager) {}

    const LaborExchangeConfig* GetLaborExchangeById(std::string_view laborExchangeId) const override;
    const LaborExchangeConfig* GetNextLaborExchangeConfig(const LaborExchangeConfig* config) const override;
    const LaborExchangeConfig* GetFirstLaborExchangeConfig() const override;

private:
    // Sorted on the first use that finds any; fixed from then on, as the configuration is loaded once.
    const std::vector<const LaborExchangeConfig*>& Ordered() const;

    const framework::IConfigManager& _configManager;
    mutable std::vector<const LaborExchangeConfig*> _ordered;
};

// What a refresh moves on to: the first configuration when there is no current one (or it has no id),
// else the next. Null only when there are no configurations.
const LaborExchangeConfig* NextLaborExchangeConfig(const ILaborExchangeResolver& resolver,
                                                   const LaborExchangeConfig* current);

}  // namespace precinct::model
