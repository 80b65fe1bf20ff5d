// Named game events for the signal bus; only the tutorial listens, comparing names exactly. Every name
// is made by a factory here. Per-call names are the call's configuration id and a suffix.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/config/EntityWithId.h"

namespace precinct::model {

// A call's configuration id followed by the suffix ("robbery_appear").
std::string CallSignalName(std::string_view callConfigId, std::string_view suffix);

class GenericSignal {
public:
    const std::string& Name() const { return _name; }

    static GenericSignal CallAppear(const framework::EntityWithId& config);
    static GenericSignal CallAppearGeneric();
    static GenericSignal CallIgnored(const framework::EntityWithId& config);
    static GenericSignal CallIgnoredGeneric();
    static GenericSignal OnPoint(const framework::EntityWithId& config);
    static GenericSignal OnPointGeneric();
    static GenericSignal CallReport(const framework::EntityWithId& config);
    static GenericSignal CallReport();
    static GenericSignal CallComplete(const framework::EntityWithId& config);
    static GenericSignal CallCompleteGeneric();
    static GenericSignal CallFailed(const framework::EntityWithId& config);
    static GenericSignal CallFailedGeneric();
    static GenericSignal CallFake(const framework::EntityWithId& config);
    static GenericSignal CallFakeGeneric();
    static GenericSignal OnCallDifficultyChangedGeneric();
    static GenericSignal CallFakeGenericUI();
    static GenericSignal OfficerOverestimationGeneric();
    static GenericSignal HoverCopCardSignal();
    static GenericSignal EndHoverCopCardSignal();
    static GenericSignal EndOfTheDay();
    // "<dayNumber>_station_enter".
    static GenericSignal OnStationEnter(int dayNumber);
    // What the tutorial's steps wait for: a window opened, a choice made, an order given.
    static GenericSignal CallWindowOpen();
    static GenericSignal CallReportOpen();
    static GenericSignal OfficerSelected();
    static GenericSignal CallSent();
    static GenericSignal RoomItemSelected();
    static GenericSignal RoomItemUpgraded();
    static GenericSignal RoomWindowClosed();
    static GenericSignal InvestigationActionSelected();
    static GenericSignal InvestigationPickerOpen();
    static GenericSignal InvestigationOfficerFilled();
    static GenericSignal InvestigationStarted();
    // The event id as it is; none gives the empty name, which every listener ignores.
    static GenericSignal TutorialSignal(const std::optional<std::string>& eventId);

private:
    explicit GenericSignal(std::string name) : _name(std::move(name)) {}
    std::string _name;
};

}  // namespace precinct::model
