// The testers' operations on the player's patrol pool: make a pool the current one, or play a day of
// a pool at once. The cheat panel shows them as the class "Match parameters", group
// "matchParametersConfigSettings", each an operation with one text input, the pool id.
#pragma once

#include <string>

#include "framework/cheats/CheatClass.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/DataSaver.h"
#include "model/patrol/PatrolPoolConfigResolver.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "platform/log/Log.h"
#include "platform/tasks/Task.h"

namespace precinct::model {

class MatchParametersCheat {
public:
    static constexpr const char* DisplayName = "Match parameters";
    static constexpr const char* GroupId = "matchParametersConfigSettings";
    static constexpr const char* SetPoolCheatId = "inputField_setPool";              // shown as "Apply"
    static constexpr const char* RunPatrolCheatId = "inputField_runPatrolWithPool";  // shown as "Run patrol"

    MatchParametersCheat(IPlayerGlobalParameters& globalParameters, const IPatrolPoolConfigResolver& resolver,
                         framework::IDataSaver& dataSaver, framework::IAppRouter& router, platform::ILog& log)
        : _globalParameters(globalParameters), _resolver(resolver), _dataSaver(dataSaver), _router(router), _log(log) {}
    static framework::CheatClass<MatchParametersCheat> DescribeCheats();

    // The pool of that id becomes the current one and the whole save is written.
    void OnSetPoolInputFieldChange(const std::string& value);
    // Runs "Application/LoadPatrol?poolId=<id>&skipMainScreen=true".
    platform::Task<> OnRunPatrolInputFieldChange(const std::string& value);

private:
    // The pool, or null after the error "[CHEATS] Pool [<value>] not exists in config.".
    const PatrolPoolConfig* Find(const std::string& value) const;

    IPlayerGlobalParameters& _globalParameters;
    const IPatrolPoolConfigResolver& _resolver;
    framework::IDataSaver& _dataSaver;
    framework::IAppRouter& _router;
    platform::ILog& _log;
};

}  // namespace precinct::model
