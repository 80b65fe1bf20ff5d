/*
 * Stands in for three SDK clients on this build: each Init writes one information line and starts
 * nothing.
 */
#include "framework/services/sdk/SdkServices.h"

namespace precinct::framework {

void CrashReportService::Init() { _log.Info("[SDK] Crash reports: no client on this build"); }

void AdNetworkService::Init() { _log.Info("[SDK] Ad network: no SDK on this build"); }

void AttributionService::Init() { _log.Info("[SDK] Install attribution: no SDK on this build"); }

}  // namespace precinct::framework
