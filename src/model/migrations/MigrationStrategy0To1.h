// Save migration 0 -> 1: the current patrol pool moves from a pool number kept as the wallet's
// "PoolNumber" amount to a pool id in the profile ("SHARED").
#pragma once

#include "framework/save/MigrationStrategy.h"
#include "model/patrol/PatrolPoolConfigResolver.h"

namespace precinct::model {

class MigrationStrategy0To1 final : public framework::BaseMigrationStrategy {
public:
    MigrationStrategy0To1(const IPatrolPoolConfigResolver& resolver, platform::ILog& log)
        : BaseMigrationStrategy(0, 1, log), _resolver(resolver) {}

protected:
    // Changes nothing when the profile has a pool id already (every save of this build), when there
    // is no profile or wallet, or when the configuration holds no pool at all. A number that names no
    // pool (or is out of range) gives the first pool; 0 or no number reads as 1.
    bool MigrateChunks(framework::SaveChunks& chunks) override;

private:
    const IPatrolPoolConfigResolver& _resolver;
};

}  // namespace precinct::model
