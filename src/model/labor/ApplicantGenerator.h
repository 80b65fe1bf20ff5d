// Makes a labour exchange's batch: a weighted choice of applicant kinds per group, experience from the
// player's own officers and a random appearance.
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/config/ConfigManager.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/officers/CopsProvider.h"
#include "platform/random/Random.h"

namespace precinct::model {

class FluffSetConfig;

class IApplicantGenerator {
public:
    virtual ~IApplicantGenerator() = default;
    // Exactly MaxItemsPerUpdate applicants, grouped in group order; a ModelError when the caps cannot be
    // filled within MaxGenerateAttempts picks, or when a kind or appearance set is missing.
    virtual ApplicantList GenerateLaborExchange(const LaborExchangeConfig& config) = 0;
    // One entry of each list of the set; an empty list is an ArgumentError "Collection is null!".
    virtual FluffSetData GenerateFluffSetData(const FluffSetConfig& config) = 0;
};

// The appearance set of that id; a MissingConfigError "There is no fluffConfig with id:<id>" otherwise.
const FluffSetConfig& RequireFluffSet(const framework::IConfigManager& configManager, std::string_view id);

class ApplicantGenerator final : public IApplicantGenerator {
public:
    static constexpr int MaxGenerateAttempts = 10000;

    // random is the game's source for every draw; idRandom makes the applicants' ids.
    ApplicantGenerator(const framework::IConfigManager& configManager, const ICopsProvider& copsProvider,
                       platform::IRandom& random, platform::IRandom& idRandom)
        : _configManager(configManager), _copsProvider(copsProvider), _random(random), _idRandom(idRandom) {}

    ApplicantList GenerateLaborExchange(const LaborExchangeConfig& config) override;
    FluffSetData GenerateFluffSetData(const FluffSetConfig& config) override;

private:
    std::size_t PickGroup(const std::vector<const ApplicantConfig*>& kinds);
    std::shared_ptr<ApplicantData> MakeApplicant(const ApplicantConfig& kind, std::int32_t base,
                                                 std::int32_t maxExperience, std::int32_t energy, std::int32_t rest);

    const framework::IConfigManager& _configManager;
    const ICopsProvider& _copsProvider;
    platform::IRandom& _random;
    platform::IRandom& _idRandom;
};

}  // namespace precinct::model
