// The new player: the whole starting model built in a fixed order (profile, currencies, rooms, room
// items, officers, patrol pool, investigation states) when the start-up finds no save.
//
// The content it needs is checked first and the command refused as a whole, with every problem
// named, so that the start-up can report a configuration no player could start with.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/commands/CommandHandler.h"
#include "framework/config/ConfigManager.h"
#include "model/ModelErrors.h"
#include "model/labor/ApplicantGenerator.h"
#include "model/officers/CopsProvider.h"
#include "model/patrol/PatrolPoolConfigResolver.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/station/PoliceStation.h"
#include "model/timers/InvestigationHooks.h"
#include "model/wallet/IWallet.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace precinct::model {

struct CreateNewPlayerCommand {};
// An empty object, for the bus's log lines.
void to_json(nlohmann::ordered_json& json, const CreateNewPlayerCommand& command);

// The content cannot start a player; the message lists every problem.
class NewPlayerContentError : public MissingConfigError {
public:
    using MissingConfigError::MissingConfigError;
};

class CreateNewPlayerCommandHandler final : public framework::CommandHandler<CreateNewPlayerCommand> {
public:
    // idRandom makes the officers' ids.
    CreateNewPlayerCommandHandler(IInvestigationHooks& investigations, const framework::IConfigManager& configManager,
                                  const IPatrolPoolConfigResolver& resolver, IWallet& wallet, IPoliceStation& station,
                                  ICopsProvider& copsProvider, IApplicantGenerator& applicantGenerator,
                                  PlayerGlobalParametersProvider& globalParameters, platform::IRandom& idRandom,
                                  platform::ILog& log)
        : _investigations(investigations),
          _configManager(configManager),
          _resolver(resolver),
          _wallet(wallet),
          _station(station),
          _copsProvider(copsProvider),
          _applicantGenerator(applicantGenerator),
          _globalParameters(globalParameters),
          _idRandom(idRandom),
          _log(log) {}

    void Process(CreateNewPlayerCommand& command, framework::CommandContext& context) override;

    // What stops this content (and the current model) from starting a player; empty when nothing does.
    std::vector<std::string> FindProblems() const;

private:
    const FluffSetConfig* FluffSetOf(const PoliceOfficerConfig& officer) const;

    IInvestigationHooks& _investigations;
    const framework::IConfigManager& _configManager;
    const IPatrolPoolConfigResolver& _resolver;
    IWallet& _wallet;
    IPoliceStation& _station;
    ICopsProvider& _copsProvider;
    IApplicantGenerator& _applicantGenerator;
    PlayerGlobalParametersProvider& _globalParameters;
    platform::IRandom& _idRandom;
    platform::ILog& _log;
};

}  // namespace precinct::model
