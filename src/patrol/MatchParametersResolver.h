// Builds a patrol day's parameters from the player's model: the pool (the profile's override, else its
// pool, else the wallet's pool number), the station bonus, the day copies of the officers with energy,
// and the day's number; and the city's mission points by name.
#pragma once

#include <memory>

#include "framework/config/ConfigManager.h"
#include "model/busy/OfficerBusy.h"
#include "model/officers/CopsProvider.h"
#include "model/patrol/MatchParameters.h"
#include "model/patrol/PatrolPoolConfigResolver.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/station/RewardBonusEvaluator.h"
#include "model/wallet/IWallet.h"
#include "patrol/SimulationData.h"
#include "patrol/scene/ISceneInfo.h"
#include "platform/log/Log.h"

namespace precinct::patrol {

class MatchParametersResolver {
public:
    // Missing collaborators are argument errors naming them.
    MatchParametersResolver(const framework::IConfigManager* configManager, model::ICopsProvider* copsProvider,
                            model::IPlayerGlobalParameters* globalParameters, model::IWallet* wallet,
                            const model::IPatrolPoolConfigResolver* resolver, ISceneInfo* sceneInfo,
                            const model::IRewardBonusEvaluator* bonusEvaluator,
                            const model::IOfficerBusyService* busyService, platform::ILog& log);

    // A pool id of the profile that names no pool is an invalid-operation error naming it: no day can
    // be built from it.
    std::shared_ptr<model::MatchParameters> Resolve() const;
    // Two points of one name are an invalid-operation error naming it.
    IncidentPointMap GetMissionPointBehaviours() const;

private:
    const model::PatrolPoolConfig& ResolvePool() const;

    const framework::IConfigManager& _config;
    model::ICopsProvider& _cops;
    model::IPlayerGlobalParameters& _profile;
    model::IWallet& _wallet;
    const model::IPatrolPoolConfigResolver& _resolver;
    ISceneInfo& _sceneInfo;
    const model::IRewardBonusEvaluator& _bonus;
    platform::ILog& _log;
};

}  // namespace precinct::patrol
