// The two destinations of analytics events: the engine's log, and the app-analytics destination,
// which on the desktop is a local file of JSON lines under the state directory.
#pragma once

#include <filesystem>
#include <fstream>

#include "framework/services/analytics/AnalyticsService.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace precinct::framework {

// Writes "[ANALYTIC] <event> <parameters as JSON>" at info level; swallows and logs its own errors.
class AnalyticsLogSender final : public IAnalyticsSender {
public:
    explicit AnalyticsLogSender(platform::ILog& log) : _log(log) {}
    void ReportEvent(const std::string& message, const AnalyticsParameters& parameters, bool forceSend) override;

private:
    platform::ILog& _log;
};

// The analytics file cannot be opened or written.
class AnalyticsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends one line per event:
//   {"event":"<name>","parameters":{...},"time":"<UTC, ISO 8601, 7 fraction digits>","flush":<bool>}
// A flushed event is handed to the operating system before the call returns; others may wait
// in the stream's buffer until a later flush or until the sender goes away.
class SdkAnalyticsSender final : public IAnalyticsSender {
public:
    // Creates the file's directory; throws AnalyticsFileError when the file cannot be opened.
    SdkAnalyticsSender(std::filesystem::path file, const platform::IUtcClock& clock);
    void ReportEvent(const std::string& message, const AnalyticsParameters& parameters, bool forceSend) override;

private:
    std::filesystem::path _path;
    const platform::IUtcClock& _clock;
    std::ofstream _out;
};

}  // namespace precinct::framework
