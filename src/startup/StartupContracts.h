// What the start-up chain needs of subsystems that are not built yet, in the smallest form the chain
// uses: the application controller's contract, the tutorial hand-off, the labour exchange, the patrol
// day's shared data, the player profile, the game-state analytics source, the named signal and the two
// commands the chain sends. Each is bound by the composition root; the owning subsystem replaces the
// stand-in implementation when it lands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/commands/CommandHandler.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/GlobalParameters.h"
#include "platform/tasks/Task.h"
#include "platform/time/Clock.h"

namespace precinct::framework {
class GTime;
}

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

// The labour exchange as the new-player steps see it (found through the scene containers).
class ILaborFeature {
public:
    virtual ~ILaborFeature() = default;
    virtual bool IsEnabled() const = 0;
    virtual platform::Task<> Refresh(bool isAds) = 0;
};

// The patrol day's shared switches, bound in the city scene's container.
struct SimulationData {
    bool IsPaused = false;
    bool IsHudVisible = true;
};

// The profile fields the chain and the popups read or write.
struct PlayerGlobalParameters {
    std::int32_t FinishedDays = 0;
    platform::UtcTime RegDate{};
    std::string PatrolPoolId;
    std::optional<std::string> OverridePool;
    bool wasShownGenderPopup = false;
    float TotalPaid = 0;
    bool IsPayer = false;
    float Playtime = 0;
};

class IPlayerGlobalParameters {
public:
    virtual ~IPlayerGlobalParameters() = default;
    // None until the save was loaded or a new player created.
    virtual std::optional<PlayerGlobalParameters>& Data() = 0;
};

// The "SHARED" chunk: the profile record as JSON. A stand-in until the game model's profile provider
// exists; it reads and writes the fields above only.
class PlayerGlobalParametersProvider final : public IPlayerGlobalParameters, public framework::ISaveDataProvider {
public:
    std::optional<PlayerGlobalParameters>& Data() override { return _data; }
    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override;
    void SetData(const std::optional<std::string>& jsonData) override;

private:
    const std::string _key = "SHARED";
    std::optional<PlayerGlobalParameters> _data;
};

class GameStateAnalyticsProvider final : public framework::IGameStateAnalyticsProvider {
public:
    std::optional<std::string> GetGameState() const override { return _scene; }
    std::int32_t GetPoliceOnDuty() const override { return _policeOnDuty; }
    std::int32_t GetSkillAvailable() const override { return _skillAvailable; }
    void ResetToScene(std::string scene, std::int32_t totalSkillAvailable) {
        _scene = std::move(scene);
        _policeOnDuty = 0;
        _skillAvailable = totalSkillAvailable;
    }
    void SetDayFigures(std::int32_t onDuty, std::int32_t skill) {
        _policeOnDuty = onDuty;
        _skillAvailable = skill;
    }

private:
    std::optional<std::string> _scene;
    std::int32_t _policeOnDuty = 0;
    std::int32_t _skillAvailable = 0;
};

// The one signal type of the signal bus.
struct GenericSignal {
    std::string Name;
    static GenericSignal OnStationEnter(std::int32_t dayNumber) {
        return GenericSignal{std::to_string(dayNumber) + "_station_enter"};
    }
};

// "loading_step" with the step's name and the seconds since the application started, flushed.
void TrackTechEvent(framework::IAnalyticsService& analytics, const platform::ISteadyClock& clock,
                    platform::SteadyTime appStart, const std::string& stepName);

struct CreateNewPlayerCommand {};

// Starts a fresh profile (registration date = the game clock's now). The game model's handler, which
// also grants the start currencies, rooms and officers, replaces it.
class CreateNewPlayerCommandHandler final : public framework::CommandHandler<CreateNewPlayerCommand> {
public:
    CreateNewPlayerCommandHandler(IPlayerGlobalParameters& profile, const framework::GTime& gTime)
        : _profile(profile), _gTime(gTime) {}
    void Process(CreateNewPlayerCommand& command, framework::CommandContext& context) override;

private:
    IPlayerGlobalParameters& _profile;
    const framework::GTime& _gTime;
};

struct InitializeCheatsCommand {};

class InitializeCheatsCommandHandler final : public framework::CommandHandler<InitializeCheatsCommand> {
public:
    void Process(InitializeCheatsCommand&, framework::CommandContext&) override {}
};

}  // namespace precinct::startup
