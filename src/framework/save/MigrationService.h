// Migration of an older save, step by step, up to the newest profile version.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/save/SaveDataRepository.h"
#include "platform/log/Log.h"

namespace precinct::framework {

// One step of the chain, from FromVersion to ToVersion.
class IMigrationStrategy {
public:
    virtual ~IMigrationStrategy() = default;
    virtual std::int32_t FromVersion() const = 0;
    virtual std::int32_t ToVersion() const = 0;
    // Given the whole chunk map text, returns the migrated map text (the input when nothing changes).
    // Saves written by the current build are unversioned and pass through every step, so a step
    // must leave data that is already in the current format unchanged.
    virtual std::string Migrate(const std::string& dataChunk) = 0;
};

class IMigrationService {
public:
    virtual ~IMigrationService() = default;
    // Runs every step that applies to the repository's profile and stages the results (the profile,
    // its version and a backup per version, the starting one included); the caller commits them.
    // Returns true when a step ran.
    virtual bool TryMigrateToFinalVersion(ISaveDataRepository& dataRepository) = 0;
};

class MigrationService final : public IMigrationService {
public:
    // The steps in the container's order. A step that does not raise the version, or two steps from
    // the same version, is a MigrationChainError here, before any save is read.
    explicit MigrationService(std::vector<std::shared_ptr<IMigrationStrategy>> migrationStrategies);

    bool TryMigrateToFinalVersion(ISaveDataRepository& dataRepository) override;
    // The newest version the chain reaches; 0 without steps.
    std::int64_t FinalVersion() const { return _finalVersion; }

private:
    IMigrationStrategy* StepFrom(std::int64_t version) const;

    std::vector<std::shared_ptr<IMigrationStrategy>> _strategies;
    std::int64_t _finalVersion = 0;
};

}  // namespace precinct::framework
