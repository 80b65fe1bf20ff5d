#include "framework/services/analytics/AnalyticsService.h"

#include <stdexcept>

namespace precinct::framework {

AnalyticsService::AnalyticsService(std::vector<IAnalyticsSender*> senders, IGlobalAnalyticsParametersProvider* globals,
                                   platform::ILog& log)
    : _senders(std::move(senders)), _globals(globals), _log(log) {
    for (const auto* sender : _senders)
        if (!sender) throw std::invalid_argument("senders");
}

void AnalyticsService::SendEvent(std::string eventName, std::optional<AnalyticsParameters> args, bool flush) {
    if (!_started) {
        _pending.push_back({std::move(eventName), std::move(args)});
        return;
    }
    // A fresh map per event: a sender that sends an event of its own cannot clear the one it is reading.
    AnalyticsParameters outgoing;
    try {
        AnalyticsParameters globals;
        if (_globals) _globals->AppendParameters(globals);
        if (args)
            for (const auto& [key, value] : *args) outgoing.Add(key, ConvertForSenders(value));
        for (const auto& [key, value] : globals) outgoing.Add(key, ConvertForSenders(value));
    } catch (...) {
        LogFailure(eventName, std::current_exception());
        return;
    }
    // Each sender is isolated: one that fails does not keep the event from the others.
    for (IAnalyticsSender* sender : _senders) {
        try {
            sender->ReportEvent(eventName, outgoing, flush);
        } catch (...) {
            LogFailure(eventName, std::current_exception());
        }
    }
}

void AnalyticsService::InitAsync() {
    _started = true;
    std::vector<Pending> pending;
    pending.swap(_pending);
    for (auto& event : pending) SendEvent(std::move(event.Name), std::move(event.Args), true);
}

void AnalyticsService::LogFailure(const std::string& eventName, const std::exception_ptr& error) noexcept {
    try {
        _log.Error("[ANALYTIC] [Error] Cant: [" + eventName + "] " + platform::DescribeException(error));
    } catch (...) {
        // Nothing is left to report a failing log to; the caller must still not see it.
    }
}

}  // namespace precinct::framework
