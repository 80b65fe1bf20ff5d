// What the loading flows share: the loading window over a flow's steps, each step's "loading_step"
// event, and the error popup when a part of a flow fails.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "framework/services/analytics/AnalyticsService.h"
#include "framework/ui/UiManager.h"
#include "platform/log/Log.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/time/Clock.h"

namespace precinct::startup {

class LoadingScreenViewModel;

// The part of a flow that runs, as the error popup names it.
struct FlowPart {
    // The system's own text, in the log, the analytics and the popup's ErrorText.
    const char* Text;
    // What the player reads: the key of a localised sentence saying what failed.
    const char* SentenceKey;
    // A failure here fails every reload the same way (the save cannot be loaded): clearing the data,
    // asked for first and the save kept as a backup, is then the only way on.
    bool OffersClearData = false;
};

// The part that names a failure outside a more precise one: the end of the start-up, and a patrol
// day's preparations.
inline constexpr FlowPart StartupPart{". Startup error: ", "ErrorPopupStartup"};

class FlowProgress {
public:
    // appStart: when the application started; each event carries the time since.
    FlowProgress(framework::IAnalyticsService& analytics, framework::IUiManager& ui,
                 const platform::ISteadyClock& clock, platform::SteadyTime appStart, platform::ILog& log)
        : _analytics(analytics), _ui(ui), _clock(clock), _appStart(appStart), _log(log) {}

    void TrackTechEvent(const std::string& stepName);
    // Shows the loading window with an empty bar over expectedSteps.
    platform::Task<> Begin(platform::CancellationToken lifetime, int expectedSteps);
    // The step's event; the bar moves on.
    void Step(const std::string& name);
    // Closes the loading window at the end of a flow.
    void End();
    // Runs a flow's steps; a failure shows the error popup with the text of the part that failed (the
    // steps move their part along as they go) and is raised again.
    platform::Task<> Guarded(platform::CancellationToken lifetime, std::function<platform::Task<>(FlowPart&)> steps,
                             FlowPart part);

private:
    // Shows the error popup with "Message: " + the failure + the part's text; the log gets the whole error.
    platform::Task<> ReportError(std::exception_ptr error, FlowPart part);

    framework::IAnalyticsService& _analytics;
    framework::IUiManager& _ui;
    const platform::ISteadyClock& _clock;
    platform::SteadyTime _appStart;
    platform::ILog& _log;
    std::shared_ptr<LoadingScreenViewModel> _loading;
};

}  // namespace precinct::startup
