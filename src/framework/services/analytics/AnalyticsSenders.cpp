/*
 * Writes each event to the log or to the end of a file, with the parameters turned into text by
 * ToJson. The file is opened once, in the constructor, and stays open. When ToJson throws, the log
 * sender catches and logs the error, while the file sender passes it on to its caller.
 */
#include "framework/services/analytics/AnalyticsSenders.h"

#include <date/date.h>

#include <system_error>

namespace precinct::framework {

void AnalyticsLogSender::ReportEvent(const std::string& message, const AnalyticsParameters& parameters, bool) {
    try {
        _log.Info("[ANALYTIC] " + message + " " + ToJson(parameters));
    } catch (const std::exception& e) {
        _log.Exception(e);
    }
}

SdkAnalyticsSender::SdkAnalyticsSender(std::filesystem::path file, const platform::IUtcClock& clock)
    : _path(std::move(file)), _clock(clock) {
    std::error_code ec;
    // The error code goes unread: if the directory is still missing, the open below fails and
    // throws.
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    _out.open(_path, std::ios::app | std::ios::binary);
    if (!_out) throw AnalyticsFileError("cannot open the analytics file " + _path.string());
}

void SdkAnalyticsSender::ReportEvent(const std::string& message, const AnalyticsParameters& parameters,
                                     bool forceSend) {
    // The whole line is built first, so a value that cannot be written leaves no partial line.
    std::string line = "{\"event\":";
    AppendJson(line, message);
    line += ",\"parameters\":" + ToJson(parameters);
    line += ",\"time\":\"" + date::format("%FT%TZ", _clock.UtcNow()) + "\"";
    line += forceSend ? ",\"flush\":true}\n" : ",\"flush\":false}\n";
    _out << line;
    if (forceSend) _out.flush();
    // The stream keeps its error state, so after one failed write later events throw here too.
    if (!_out) throw AnalyticsFileError("cannot write the analytics file " + _path.string());
}

}  // namespace precinct::framework
