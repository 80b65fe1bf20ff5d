/*
 * Checks a set of migration steps once, then walks a save through them by looking up the step that
 * starts at its current version. Each step's output must parse as a chunk map before it is staged,
 * and a backup follows each staged version. Nothing is committed here, so when a step throws, the
 * results so far exist only as staged state in the repository.
 */
#include "framework/save/MigrationService.h"

#include <algorithm>
#include <set>

#include "framework/save/Errors.h"
#include "framework/save/SaveChunkMap.h"

namespace precinct::framework {

namespace {
std::string StepName(const IMigrationStrategy& step) {
    return std::to_string(step.FromVersion()) + "->" + std::to_string(step.ToVersion());
}
}  // namespace

MigrationService::MigrationService(std::vector<std::shared_ptr<IMigrationStrategy>> migrationStrategies)
    : _strategies(std::move(migrationStrategies)) {
    std::set<std::int32_t> sources;
    for (const auto& step : _strategies) {
        if (!step) throw ArgumentNullError("migrationStrategies");
        // Strictly rising versions guarantee that the migration loop ends, and unique starting
        // versions leave at most one step to choose at each point.
        if (step->ToVersion() <= step->FromVersion())
            throw MigrationChainError("Migration step " + StepName(*step) + " does not raise the version");
        if (!sources.insert(step->FromVersion()).second)
            throw MigrationChainError("Two migration steps start at version " + std::to_string(step->FromVersion()));
        _finalVersion = std::max<std::int64_t>(_finalVersion, step->ToVersion());
    }
}

IMigrationStrategy* MigrationService::StepFrom(std::int64_t version) const {
    for (const auto& step : _strategies)
        if (step->FromVersion() == version) return step.get();
    return nullptr;
}

bool MigrationService::TryMigrateToFinalVersion(ISaveDataRepository& dataRepository) {
    if (!dataRepository.IsDataFetched()) dataRepository.FetchData();
    std::int64_t current = dataRepository.ProfileVersion();
    // Data from a newer build is refused before any step or backup touches it.
    if (current > _finalVersion)
        throw SaveVersionError("The save has profile version " + std::to_string(current) +
                               ", newer than this build knows (" + std::to_string(_finalVersion) + ")");
    IMigrationStrategy* step = StepFrom(current);
    if (!step) return false;
    // The profile as it stood before the first step is what a player would want back.
    dataRepository.CreateBackup();
    // With steps 1->2 and 2->5 a save at version 1 runs both and ends with backups for 1, 2 and 5.
    // The loop stops at the first version from which no step starts.
    for (; step; step = StepFrom(current)) {
        const std::int64_t next = step->ToVersion();
        std::string migrated = step->Migrate(dataRepository.Data());
        try {
            ReadSaveChunkMap(migrated);
        } catch (const SaveFormatError& error) {
            throw SaveFormatError("Migration step " + StepName(*step) +
                                  " produced an unreadable save: " + error.what());
        }
        // Version and profile must both be staged before CreateBackup, which pairs whatever the
        // repository holds at that moment.
        dataRepository.UpdateProfileVersion(next);
        dataRepository.StageProfile(std::move(migrated));
        dataRepository.CreateBackup();
        current = next;
    }
    return true;
}

}  // namespace precinct::framework
