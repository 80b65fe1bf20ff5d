// The names of the game's signals, exactly as the tutorial's data spells them.
#include <gtest/gtest.h>

#include "model/signals/GenericSignal.h"
#include "platform/di/SignalBus.h"

namespace precinct::model {
namespace {

// Pins the text each factory of GenericSignal puts into a signal's name, then checks that a bus
// hands such signals to a subscriber in the order they were fired. The first test compares a table
// of signals with literal names, so a changed spelling fails on its own row. The second records
// the names it hears and compares the whole list.
TEST(GenericSignals, NamesAreExact) {
    framework::EntityWithId call;
    call.Id = "X";
    // The generic names can't be derived from the per-call ones by swapping the id: X_on_point has
    // the generic form On_point, with a capital. A missing tutorial name gives an empty string,
    // not an error.
    const std::pair<GenericSignal, const char*> cases[] = {
        {GenericSignal::CallAppear(call), "X_appear"},
        {GenericSignal::CallAppearGeneric(), "call_appear"},
        {GenericSignal::CallIgnored(call), "X_ignored"},
        {GenericSignal::CallIgnoredGeneric(), "call_ignored"},
        {GenericSignal::OnPoint(call), "X_on_point"},
        {GenericSignal::OnPointGeneric(), "On_point"},
        {GenericSignal::CallReport(call), "X_report"},
        {GenericSignal::CallReport(), "call_report"},
        {GenericSignal::CallComplete(call), "X_completed"},
        {GenericSignal::CallCompleteGeneric(), "call_completed"},
        {GenericSignal::CallFailed(call), "X_failed"},
        {GenericSignal::CallFailedGeneric(), "call_failed"},
        {GenericSignal::CallFake(call), "X_fake"},
        {GenericSignal::CallFakeGeneric(), "call_fake"},
        {GenericSignal::OnCallDifficultyChangedGeneric(), "On_call_difficulty_changed"},
        {GenericSignal::CallFakeGenericUI(), "call_fake_on_ui"},
        {GenericSignal::OfficerOverestimationGeneric(), "officer_overestimation"},
        {GenericSignal::HoverCopCardSignal(), "hover_cop"},
        {GenericSignal::EndHoverCopCardSignal(), "end_hover_cop"},
        {GenericSignal::EndOfTheDay(), "day_finished"},
        {GenericSignal::OnStationEnter(3), "3_station_enter"},
        {GenericSignal::TutorialSignal("stage_done"), "stage_done"},
        {GenericSignal::TutorialSignal(std::nullopt), ""},
    };
    for (const auto& [signal, name] : cases) EXPECT_EQ(signal.Name(), name);
    // The suffix brings its own underscore: "robbery" and "_appear" are simply joined.
    EXPECT_EQ(CallSignalName("robbery", "_appear"), "robbery_appear");
}

TEST(GenericSignals, TheBusDeliversThemSynchronously) {
    platform::CaptureLog log;
    platform::SignalBus bus(log);
    bus.DeclareSignal<GenericSignal>();
    std::vector<std::string> heard;
    auto subscription = bus.Subscribe<GenericSignal>([&](const GenericSignal& s) { heard.push_back(s.Name()); });
    bus.Fire(GenericSignal::EndOfTheDay());
    bus.Fire(GenericSignal::OnStationEnter(0));
    // Nothing pumps the bus between Fire and this check, so a queued delivery would leave the list
    // empty here.
    EXPECT_EQ(heard, (std::vector<std::string>{"day_finished", "0_station_enter"}));
}

}  // namespace
}  // namespace precinct::model
