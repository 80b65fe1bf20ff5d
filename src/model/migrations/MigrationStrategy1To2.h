// Save migration 1 -> 2: officers get their maximum experience, appearance and energy records, and
// the labour exchange is created with its batch and its two timers.
//
// Only what is missing is added: an officer's missing records; the exchange's id when it has none, a
// batch when it has no applicant list (a whole exchange when there is no chunk); and whichever of the
// exchange's two timers is missing, whatever the chunk held. Data this build writes passes through
// unchanged, however often the step runs.
#pragma once

#include "framework/config/ConfigManager.h"
#include "framework/save/MigrationStrategy.h"
#include "framework/update/GTime.h"
#include "model/labor/ApplicantGenerator.h"
#include "model/labor/LaborExchangeResolver.h"
#include "model/labor/LaborExchangeUpdateService.h"

namespace precinct::model {

class MigrationStrategy1To2 final : public framework::BaseMigrationStrategy {
public:
    MigrationStrategy1To2(const framework::IConfigManager& configManager, IApplicantGenerator& applicantGenerator,
                          const ILaborExchangeResolver& laborExchangeResolver,
                          const ILaborExchangeUpdateService& laborExchangeUpdateService, const framework::GTime& time,
                          platform::ILog& log)
        : BaseMigrationStrategy(1, 2, log),
          _configManager(configManager),
          _applicantGenerator(applicantGenerator),
          _laborExchangeResolver(laborExchangeResolver),
          _laborExchangeUpdateService(laborExchangeUpdateService),
          _time(time) {}

protected:
    bool MigrateChunks(framework::SaveChunks& chunks) override;

private:
    bool MigrateCops(framework::SaveChunks& chunks);
    bool MigrateLabor(framework::SaveChunks& chunks);
    // The appearance set of a saved officer: the set of the starting row of its id, else (with a
    // warning) the first set; null when the configuration has none.
    const FluffSetConfig* FluffSetFor(const std::string& officerId);

    const framework::IConfigManager& _configManager;
    IApplicantGenerator& _applicantGenerator;
    const ILaborExchangeResolver& _laborExchangeResolver;
    const ILaborExchangeUpdateService& _laborExchangeUpdateService;
    const framework::GTime& _time;
};

}  // namespace precinct::model
