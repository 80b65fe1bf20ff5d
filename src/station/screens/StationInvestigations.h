// What the station screens ask of the investigations: the seam where the case model plugs in. Until it
// does, the stand-in says there is no investigation anywhere.
#pragma once

#include <string_view>

namespace precinct::station {

class IStationInvestigations {
public:
    virtual ~IStationInvestigations() = default;
    // A case stage runs, or has finished, in the room (for its badge and progress rows).
    virtual bool HasStageIn(std::string_view roomId) const = 0;
    // Some case has ended and waits for its reward (the HUD's mark).
    virtual bool IsAnyInvestigationComplete() const = 0;
    // The officer works on a case stage (such an officer cannot be fired).
    virtual bool IsOfficerOnCase(std::string_view officerId) const = 0;
};

class NoInvestigations final : public IStationInvestigations {
public:
    bool HasStageIn(std::string_view) const override { return false; }
    bool IsAnyInvestigationComplete() const override { return false; }
    bool IsOfficerOnCase(std::string_view) const override { return false; }
};

}  // namespace precinct::station
