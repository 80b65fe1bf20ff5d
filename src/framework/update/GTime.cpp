/*
 * Samples the UTC clock once before enrolling, so a reading taken before the first tick is already
 * valid.
 */
#include "framework/update/GTime.h"

namespace precinct::framework {

GTime::GTime(IUpdateService& updateService, const platform::IUtcClock& clock)
    : _updateService(updateService), _clock(clock), _now(clock.UtcNow()) {
    _updateService.AddToUpdateQueue(*this);
}

void GTime::DoUpdate(float) { _now = _clock.UtcNow(); }

}  // namespace precinct::framework
