/*
 * Gives testers two operations that start from a typed pool id: one stores the pool in the
 * player's profile and saves, the other opens a patrol day through the router. Both resolve the id
 * with Find first, so an unknown id ends in a logged error with no change and no navigation.
 */
#include "model/patrol/MatchParametersCheat.h"

#include "framework/routing/FlowExtensions.h"

namespace precinct::model {

framework::CheatClass<MatchParametersCheat> MatchParametersCheat::DescribeCheats() {
    using C = MatchParametersCheat;
    const framework::CheatGroupMarker group{GroupId, ""};
    return {
        .Name = DisplayName,
        .Methods = {
            {&C::OnSetPoolInputFieldChange, SetPoolCheatId, "Apply", {.Group = group, .Parameters = {{"value", {}}}}},
            {&C::OnRunPatrolInputFieldChange,
             RunPatrolCheatId,
             "Run patrol",
             {.Group = group, .Parameters = {{"value", {}}}}}}};
}

const PatrolPoolConfig* MatchParametersCheat::Find(const std::string& value) const {
    const PatrolPoolConfig* pool = _resolver.GetPoolById(value);
    if (!pool) _log.Error("[CHEATS] Pool [" + value + "] not exists in config.");
    return pool;
}

// The pool is looked up before the profile, so a wrong id is reported even when no profile exists.
void MatchParametersCheat::OnSetPoolInputFieldChange(const std::string& value) {
    const PatrolPoolConfig* pool = Find(value);
    if (!pool) return;
    PlayerGlobalParameters* profile = _globalParameters.Data();
    if (!profile) {
        _log.Error("[CHEATS] There is no player profile to set the pool on.");
        return;
    }
    profile->PatrolPoolId = pool->Id;
    // The profile is already changed at this point: after a failed save the new pool stays set in
    // memory.
    const auto saved = _dataSaver.Save();
    if (!saved.Ok()) _log.Error("[CHEATS] The pool was set but not saved: " + saved.Error);
}

platform::Task<> MatchParametersCheat::OnRunPatrolInputFieldChange(const std::string& value) {
    const PatrolPoolConfig* pool = Find(value);
    // An unknown id yields a finished task, so the caller can wait on the result in either case.
    if (!pool) return platform::Task<>::Completed();
    return framework::FlowExtensions::Run(_router,
                                          "Application/LoadPatrol?poolId=" + pool->Id + "&skipMainScreen=true");
}

}  // namespace precinct::model
