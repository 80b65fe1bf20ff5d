// The analytics pipeline: events are held back until the start-up chain starts it, then every
// event gets the global parameters appended and goes to each sender in registration order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/services/analytics/AnalyticsValue.h"
#include "platform/log/Log.h"

namespace precinct::framework {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // Sends the event, or holds it back until the pipeline starts. Never throws.
    virtual void SendEvent(std::string eventName, std::optional<AnalyticsParameters> args, bool flush) = 0;
};

class IAnalyticsServiceLoader {
public:
    virtual ~IAnalyticsServiceLoader() = default;
    // Starts the pipeline and replays the held-back events; done when it returns.
    virtual void InitAsync() = 0;
};

// One destination of events. The parameters are valid only during the call.
class IAnalyticsSender {
public:
    virtual ~IAnalyticsSender() = default;
    virtual void ReportEvent(const std::string& message, const AnalyticsParameters& parameters, bool forceSend) = 0;
};

class IGlobalAnalyticsParametersProvider {
public:
    virtual ~IGlobalAnalyticsParametersProvider() = default;
    virtual void AppendParameters(AnalyticsParameters& dataToAppend) = 0;
};

class AnalyticsService final : public IAnalyticsService, public IAnalyticsServiceLoader {
public:
    // The senders in registration order; globals may be null when no provider is registered.
    AnalyticsService(std::vector<IAnalyticsSender*> senders, IGlobalAnalyticsParametersProvider* globals,
                     platform::ILog& log);

    void SendEvent(std::string eventName, std::optional<AnalyticsParameters> args, bool flush) override;
    void InitAsync() override;

    bool IsStarted() const { return _started; }
    std::size_t PendingCount() const { return _pending.size(); }

private:
    struct Pending {
        std::string Name;
        std::optional<AnalyticsParameters> Args;
    };
    void LogFailure(const std::string& eventName, const std::exception_ptr& error) noexcept;

    std::vector<IAnalyticsSender*> _senders;
    IGlobalAnalyticsParametersProvider* _globals;
    platform::ILog& _log;
    bool _started = false;
    std::vector<Pending> _pending;
};

}  // namespace precinct::framework
