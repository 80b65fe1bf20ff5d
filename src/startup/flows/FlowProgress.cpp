/*
 * Runs a flow's steps under a guard, with a loading window and timed events along the way. Begin
 * must finish before End, while Step also works without a window and then only sends its event.
 * The steps change the guard's own FlowPart by reference, so when one throws, the part tells which
 * stage failed.
 */
#include "startup/flows/FlowProgress.h"

#include "model/analytics/AnalyticExtensions.h"
#include "platform/log/Log.h"
#include "startup/popups/ErrorPopupViewModel.h"
#include "startup/popups/LoadingScreenViewModel.h"

namespace precinct::startup {

void FlowProgress::TrackTechEvent(const std::string& stepName) {
    // The time is sent in seconds as a float, so 2500 ms after the start becomes 2.5.
    model::AnalyticExtensions::TrackTechEvent(_analytics, stepName,
                                              std::chrono::duration<float>(_clock.Now() - _appStart).count());
}

platform::Task<> FlowProgress::Begin(platform::CancellationToken lifetime, int expectedSteps) {
    co_await platform::OwnedBy(lifetime);
    _loading = co_await _ui.ShowInstanceAsync<LoadingScreenViewModel>();
    _loading->BeginFlow(expectedSteps);
}

void FlowProgress::Step(const std::string& name) {
    TrackTechEvent(name);
    if (_loading) _loading->Step(name);
}

void FlowProgress::End() { _loading->Close(); }

platform::Task<> FlowProgress::ReportError(std::exception_ptr error, FlowPart part) {
    const std::string text = part.Text;
    // Drops the leading ". " that joins the part to the reason in the popup: ". Load Data Error: "
    // is logged as "Load Data Error: ". A part's text therefore needs at least those two
    // characters.
    _log.Error("[Application] " + text.substr(2) + platform::DescribeException(error));
    _log.Exception(error);
    auto popup = co_await _ui.ShowInstanceAsync<ErrorPopupViewModel>();
    const std::string reason = platform::ExceptionMessage(error).value_or("unknown error");
    // UpdateModel comes first because ShowFailure compares this text with the previous failure's.
    popup->UpdateModel("Message: " + reason + text);
    popup->ShowFailure({part.SentenceKey, reason, part.OffersClearData});
}

platform::Task<> FlowProgress::Guarded(platform::CancellationToken lifetime,
                                       std::function<platform::Task<>(FlowPart&)> steps, FlowPart part) {
    co_await platform::OwnedBy(lifetime);
    std::exception_ptr error;
    try {
        co_await steps(part);
    } catch (const platform::TaskCanceledError&) {
        // A canceled flow is no failure, so it passes on without a popup.
        throw;
    } catch (...) {
        // C++ allows no co_await inside a catch block, so the error is kept and reported after it.
        error = std::current_exception();
    }
    if (error) {
        co_await ReportError(error, part);
        std::rethrow_exception(error);
    }
}

}  // namespace precinct::startup
