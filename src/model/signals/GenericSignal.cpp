/*
 * Builds the signals whose names the tutorial compares, so the text in these factories is a
 * contract: changing a letter or its case stops a listener from matching. A per-call name goes
 * through CallSignalName, and a fixed name is passed straight to the private constructor. For
 * several call events there is a pair, one name for a given call and one for calls in general; a
 * factory returns just one of them, so raising both takes two calls.
 */
#include "model/signals/GenericSignal.h"

namespace precinct::model {

// The suffix must bring its own underscore, since nothing is put between the parts: "robbery" and
// "_on_point" give "robbery_on_point". Both views are copied into the result, so it does not
// depend on the caller's text.
std::string CallSignalName(std::string_view callConfigId, std::string_view suffix) {
    return std::string(callConfigId) + std::string(suffix);
}

GenericSignal GenericSignal::CallAppear(const framework::EntityWithId& config) {
    return GenericSignal(CallSignalName(config.Id, "_appear"));
}
GenericSignal GenericSignal::CallAppearGeneric() { return GenericSignal("call_appear"); }
GenericSignal GenericSignal::CallIgnored(const framework::EntityWithId& config) {
    return GenericSignal(CallSignalName(config.Id, "_ignored"));
}
GenericSignal GenericSignal::CallIgnoredGeneric() { return GenericSignal("call_ignored"); }
GenericSignal GenericSignal::OnPoint(const framework::EntityWithId& config) {
    return GenericSignal(CallSignalName(config.Id, "_on_point"));
}
// The capital O is part of the name, although the per-call suffix "_on_point" is lower case.
GenericSignal GenericSignal::OnPointGeneric() { return GenericSignal("On_point"); }
GenericSignal GenericSignal::CallReport(const framework::EntityWithId& config) {
    return GenericSignal(CallSignalName(config.Id, "_report"));
}
// The generic form of the report signal; unlike its neighbours it is told apart by its empty
// parameter list, not by a Generic ending.
GenericSignal GenericSignal::CallReport() { return GenericSignal("call_report"); }
// The suffix is "_completed", not the "complete" of the method name.
GenericSignal GenericSignal::CallComplete(const framework::EntityWithId& config) {
    return GenericSignal(CallSignalName(config.Id, "_completed"));
}
GenericSignal GenericSignal::CallCompleteGeneric() { return GenericSignal("call_completed"); }
GenericSignal GenericSignal::CallFailed(const framework::EntityWithId& config) {
    return GenericSignal(CallSignalName(config.Id, "_failed"));
}
GenericSignal GenericSignal::CallFailedGeneric() { return GenericSignal("call_failed"); }
GenericSignal GenericSignal::CallFake(const framework::EntityWithId& config) {
    return GenericSignal(CallSignalName(config.Id, "_fake"));
}
GenericSignal GenericSignal::CallFakeGeneric() { return GenericSignal("call_fake"); }
GenericSignal GenericSignal::OnCallDifficultyChangedGeneric() { return GenericSignal("On_call_difficulty_changed"); }
// A separate name from "call_fake", so a step waiting for one is not met by the other.
GenericSignal GenericSignal::CallFakeGenericUI() { return GenericSignal("call_fake_on_ui"); }
GenericSignal GenericSignal::OfficerOverestimationGeneric() { return GenericSignal("officer_overestimation"); }
GenericSignal GenericSignal::HoverCopCardSignal() { return GenericSignal("hover_cop"); }
GenericSignal GenericSignal::EndHoverCopCardSignal() { return GenericSignal("end_hover_cop"); }
GenericSignal GenericSignal::EndOfTheDay() { return GenericSignal("day_finished"); }
// The number comes first and is not padded: day 3 gives "3_station_enter".
GenericSignal GenericSignal::OnStationEnter(int dayNumber) {
    return GenericSignal(std::to_string(dayNumber) + "_station_enter");
}
GenericSignal GenericSignal::CallWindowOpen() { return GenericSignal("call_window_open"); }
GenericSignal GenericSignal::CallReportOpen() { return GenericSignal("call_report_open"); }
GenericSignal GenericSignal::OfficerSelected() { return GenericSignal("officer_selected"); }
GenericSignal GenericSignal::CallSent() { return GenericSignal("call_sent"); }
GenericSignal GenericSignal::RoomItemSelected() { return GenericSignal("room_item_selected"); }
GenericSignal GenericSignal::RoomItemUpgraded() { return GenericSignal("room_item_upgraded"); }
GenericSignal GenericSignal::RoomWindowClosed() { return GenericSignal("room_window_closed"); }
GenericSignal GenericSignal::InvestigationActionSelected() { return GenericSignal("investigation_action_selected"); }
GenericSignal GenericSignal::InvestigationPickerOpen() { return GenericSignal("investigation_picker_open"); }
GenericSignal GenericSignal::InvestigationOfficerFilled() { return GenericSignal("investigation_officer_filled"); }
GenericSignal GenericSignal::InvestigationStarted() { return GenericSignal("investigation_started"); }
GenericSignal GenericSignal::TutorialSignal(const std::optional<std::string>& eventId) {
    return GenericSignal(eventId.value_or(""));
}

}  // namespace precinct::model
