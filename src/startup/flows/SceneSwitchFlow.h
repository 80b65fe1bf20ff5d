// The scene switches: the station with its HUD (and the questionnaire until it is answered), and the
// patrol day's city with its gameplay UI, behind the pre-patrol window or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/services/analytics/TechDataService.h"
#include "framework/ui/UiManager.h"
#include "model/analytics/GameStateAnalyticsProvider.h"
#include "model/config/Resolvers.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "platform/di/SignalBus.h"
#include "startup/SceneHub.h"
#include "startup/flows/FlowProgress.h"

namespace precinct::startup {

class SceneSwitchFlow {
public:
    SceneSwitchFlow(FlowProgress& progress, framework::IUiManager& ui, ISceneHub& scenes,
                    model::GameStateAnalyticsProvider& gameState, framework::ITechService& tech,
                    model::IPlayerGlobalParameters& profile, model::ICopsProvider& cops, platform::SignalBus& signals,
                    model::IFeatureConfigResolver& features)
        : _progress(progress),
          _ui(ui),
          _scenes(scenes),
          _gameState(gameState),
          _tech(tech),
          _profile(profile),
          _cops(cops),
          _signals(signals),
          _features(features) {}

    // lifetime: the flow ends canceled with it.
    platform::Task<> LoadStation(platform::CancellationToken lifetime);
    // poolId overrides the day's pool; skipMainScreen starts the day without the pre-patrol window.
    platform::Task<> LoadPatrol(platform::CancellationToken lifetime, std::optional<std::string> poolId,
                                bool skipMainScreen);
    // Whether a patrol day asked for without saying skips the pre-patrol window: the flag
    // "MainScreenFeature" decides.
    bool SkipsMainScreenByDefault() const;

private:
    platform::Task<> StationSteps(platform::CancellationToken lifetime);
    platform::Task<> PatrolSteps(platform::CancellationToken lifetime, FlowPart& part,
                                 std::optional<std::string> poolId, bool skipMainScreen);
    std::int32_t TotalExperience() const;

    FlowProgress& _progress;
    framework::IUiManager& _ui;
    ISceneHub& _scenes;
    model::GameStateAnalyticsProvider& _gameState;
    framework::ITechService& _tech;
    model::IPlayerGlobalParameters& _profile;
    model::ICopsProvider& _cops;
    platform::SignalBus& _signals;
    model::IFeatureConfigResolver& _features;
};

}  // namespace precinct::startup
