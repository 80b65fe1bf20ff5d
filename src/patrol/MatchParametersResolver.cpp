/*
 * Turns the player's saved state into the input of one day: ResolvePool chooses the pool, and
 * Resolve adds the bonus, the officers and the day number. The profile's data may still be null
 * after construction, so both methods test it before reading from it.
 */
#include "patrol/MatchParametersResolver.h"

#include <algorithm>
#include <limits>

#include "ecs/EcsErrors.h"

namespace precinct::patrol {

namespace {

template <class T>
T& NotNull(T* value, const char* name) {
    if (!value) throw ecs::ArgumentError(name, "is missing");
    return *value;
}

}  // namespace

// Members initialise in the order the header declares them, so the comma expressions report a
// missing wallet before a missing configManager, and bonusEvaluator before sceneInfo. The plain
// *wallet and *bonusEvaluator rely on those earlier checks: declaring _wallet above _config would
// dereference an unchecked pointer.
MatchParametersResolver::MatchParametersResolver(
    const framework::IConfigManager* configManager, model::ICopsProvider* copsProvider,
    model::IPlayerGlobalParameters* globalParameters, model::IWallet* wallet,
    const model::IPatrolPoolConfigResolver* resolver, ISceneInfo* sceneInfo,
    const model::IRewardBonusEvaluator* bonusEvaluator, const model::IOfficerBusyService*, platform::ILog& log)
    : _config((NotNull(wallet, "_wallet"), NotNull(configManager, "configManager"))),
      _cops(NotNull(copsProvider, "copsProvider")),
      _profile(NotNull(globalParameters, "globalParameters")),
      _wallet(*wallet),
      _resolver(NotNull(resolver, "resolver")),
      _sceneInfo((NotNull(bonusEvaluator, "bonusEvaluator"), NotNull(sceneInfo, "_sceneInfoBehaviour"))),
      _bonus(*bonusEvaluator),
      _log(log) {}

const model::PatrolPoolConfig& MatchParametersResolver::ResolvePool() const {
    const model::PlayerGlobalParameters* profile = _profile.Data();
    const auto byId = [this](const std::string& id) -> const model::PatrolPoolConfig& {
        const auto* pool = _resolver.GetPoolById(id);
        if (!pool) throw ecs::InvalidOperationError("The patrol pool " + id + " is not configured: no day can start");
        return *pool;
    };
    if (profile && profile->OverridePool && !profile->OverridePool->empty()) return byId(*profile->OverridePool);
    if (profile && profile->PatrolPoolId && !profile->PatrolPoolId->empty()) return byId(*profile->PatrolPoolId);
    const auto amount = _wallet.GetCurrencyAmount(std::string(model::PatrolPoolConfig::PoolNumberCurrencyId));
    // The clamp comes before the narrowing, so a balance beyond int32 becomes the int32 maximum. A
    // negative balance becomes 0, and 0 then selects pool 1.
    const framework::CurrencyAmount clamped =
        std::clamp<framework::CurrencyAmount>(amount, 0, std::numeric_limits<std::int32_t>::max());
    const auto number = clamped.convert_to<std::int32_t>();
    return _resolver.GetPoolByNumber(number == 0 ? 1 : number);
}

std::shared_ptr<model::MatchParameters> MatchParametersResolver::Resolve() const {
    const model::PatrolPoolConfig& pool = ResolvePool();
    const float bonus = _bonus.Evaluate();
    model::PatrolCopList copies;
    for (const auto& cop : _cops.Cops())
        if (cop->EnergyData.Energy != 0) copies.push_back(std::make_shared<model::PatrolCopData>(*cop));
    const model::PlayerGlobalParameters* profile = _profile.Data();
    // Four finished days make this day 5; without profile data it is day 1.
    const std::int32_t day = (profile ? profile->FinishedDays : 0) + 1;
    // The bonus goes in as a factor: 0.25 is passed on as 1.25.
    return std::make_shared<model::MatchParameters>(pool, std::move(copies), day, _config, bonus + 1, _log);
}

IncidentPointMap MatchParametersResolver::GetMissionPointBehaviours() const {
    IncidentPointMap points;
    for (MissionPointBehaviour& point : _sceneInfo.MissionPoints())
        if (!points.emplace(point.Name(), &point).second)
            throw ecs::InvalidOperationError("Two mission points are named " + point.Name());
    return points;
}

}  // namespace precinct::patrol
