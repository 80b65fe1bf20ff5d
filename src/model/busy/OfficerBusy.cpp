/*
 * Keeps busy periods as timers in the timer service, one for each officer and busy type, found by
 * an id built from both. An officer counts as busy while such a timer has time left.
 */
#include "model/busy/OfficerBusy.h"

#include "model/ModelErrors.h"

namespace precinct::model {

std::string_view OfficerBusyTypeName(OfficerBusyType type) {
    switch (type) {
        case OfficerBusyType::Rest:
            return "Rest";
        case OfficerBusyType::Investigation:
            return "Investigation";
    }
    throw std::invalid_argument("unknown OfficerBusyType " + std::to_string(static_cast<int>(type)));
}

std::string OfficerBusyService::GetBusyTimerId(std::string_view copId, OfficerBusyType type) {
    // Type Rest and officer "7" give "Rest_7", so renaming a type also changes its timer ids.
    return std::string(OfficerBusyTypeName(type)) + "_" + std::string(copId);
}

bool OfficerBusyService::IsCopBusy(const std::string& copId, OfficerBusyType type) const {
    return GetBusyTimer(copId, type) > platform::TimeSpan::zero();
}

bool OfficerBusyService::IsCopBusy(const std::string& copId) const {
    for (OfficerBusyType type : AllOfficerBusyTypes)
        if (IsCopBusy(copId, type)) return true;
    return false;
}

void OfficerBusyService::StartCopBusy(const std::string& copId, OfficerBusyType type, platform::TimeSpan restTime) {
    const std::string id = GetBusyTimerId(copId, type);
    // Tests that the timer exists, not that time is left. Types are separate: a rest does not
    // block an investigation.
    if (_timerService.HasTimer(id)) throw InvalidOperationError("Cop " + copId + " already on the rest");
    _timerService.SetTimer(id, restTime);
}

void OfficerBusyService::ResetCopBusy(const std::string& copId) {
    for (OfficerBusyType type : AllOfficerBusyTypes)
        if (IsCopBusy(copId, type)) _timerService.SetTimer(GetBusyTimerId(copId, type), platform::TimeSpan::zero());
}

void OfficerBusyService::EndCopBusy(const std::string& copId) {
    for (OfficerBusyType type : AllOfficerBusyTypes) {
        const std::string id = GetBusyTimerId(copId, type);
        // Also covers timers already at zero, which ResetCopBusy passes over. The test keeps
        // SetTimer from creating a timer for an idle officer.
        if (_timerService.HasTimer(id)) _timerService.SetTimer(id, platform::TimeSpan::zero());
    }
}

void OfficerBusyService::RemoveCopBusy(const std::string& copId) {
    for (OfficerBusyType type : AllOfficerBusyTypes) _timerService.RemoveTimer(GetBusyTimerId(copId, type));
}

platform::TimeSpan OfficerBusyService::GetBusyTimer(const std::string& copId, OfficerBusyType type) const {
    const std::string id = GetBusyTimerId(copId, type);
    // A missing timer reads as zero, which IsCopBusy takes as not busy.
    return _timerService.HasTimer(id) ? _timerService.GetTimer(id) : platform::TimeSpan::zero();
}

platform::TimeSpan OfficerBusyService::GetBusyTimer(const std::string& copId) const {
    // The first busy type in list order wins, not the longest: with 5 minutes left on the first
    // and 20 on the second, the result is 5.
    for (OfficerBusyType type : AllOfficerBusyTypes)
        if (IsCopBusy(copId, type)) return GetBusyTimer(copId, type);
    return platform::TimeSpan::zero();
}

}  // namespace precinct::model
