// The third-party SDKs that start-up starts: a crash-report client, an ad-network SDK and an
// install-attribution SDK. The desktop build ships none of them; each Init only logs that.
#pragma once

#include "platform/log/Log.h"

namespace precinct::framework {

class ICrashReportService {
public:
    virtual ~ICrashReportService() = default;
    virtual void Init() = 0;
};

class IAdNetworkService {
public:
    virtual ~IAdNetworkService() = default;
    virtual void Init() = 0;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Init() = 0;
};

class CrashReportService final : public ICrashReportService {
public:
    explicit CrashReportService(platform::ILog& log) : _log(log) {}
    void Init() override;

private:
    platform::ILog& _log;
};

class AdNetworkService final : public IAdNetworkService {
public:
    explicit AdNetworkService(platform::ILog& log) : _log(log) {}
    void Init() override;

private:
    platform::ILog& _log;
};

class AttributionService final : public IAttributionService {
public:
    explicit AttributionService(platform::ILog& log) : _log(log) {}
    void Init() override;

private:
    platform::ILog& _log;
};

}  // namespace precinct::framework
