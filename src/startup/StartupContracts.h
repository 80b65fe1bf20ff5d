// What the start-up chain needs of subsystems that are not built yet, in the smallest form the chain
// uses: the application controller's contract, the tutorial hand-off, the patrol day's shared data and
// the cheat menu's start command. Each is bound by the composition root; the owning subsystem replaces
// the stand-in implementation when it lands.
#pragma once

#include <optional>
#include <string>

#include "framework/commands/CommandHandler.h"
#include "platform/log/Log.h"
#include "platform/tasks/Task.h"

namespace precinct::startup {

class IApplicationController {
public:
    virtual ~IApplicationController() = default;
    virtual platform::Task<> LoadStartup() = 0;
    virtual platform::Task<> ContinueLoadingFlow() = 0;
    virtual platform::Task<> LoadPatrol(std::optional<std::string> poolId, bool skipMainScreen) = 0;
    virtual void TrackTechEvent(const std::string& stepName) = 0;
};

// Tutorial hand-off: the running stage's id, or none. Until the tutorial exists, NoTutorialController
// answers none, so the chain loads the station or the patrol day itself.
class ITutorialController {
public:
    virtual ~ITutorialController() = default;
    virtual platform::Task<std::optional<std::string>> Start() = 0;
};

class NoTutorialController final : public ITutorialController {
public:
    explicit NoTutorialController(platform::ILog& log) : _log(log) {}
    platform::Task<std::optional<std::string>> Start() override;

private:
    platform::ILog& _log;
};

// The patrol day's shared switches, bound in the city scene's container.
struct SimulationData {
    bool IsPaused = false;
    bool IsHudVisible = true;
};

struct InitializeCheatsCommand {};

class InitializeCheatsCommandHandler final : public framework::CommandHandler<InitializeCheatsCommand> {
public:
    void Process(InitializeCheatsCommand&, framework::CommandContext&) override {}
};

}  // namespace precinct::startup
