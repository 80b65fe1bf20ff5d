/*
 * Converts the player's global parameters to and from their JSON save chunk, creates them for a
 * new player, and sends the timed loading events. The profile may be absent: reading it then gives
 * no chunk, and a missing or null chunk leaves it as it was.
 */
#include "startup/StartupContracts.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "framework/update/GTime.h"
#include "platform/time/Iso8601.h"

namespace precinct::startup {

platform::Task<std::optional<std::string>> NoTutorialController::Start() {
    _log.Info("[Tutor] Init");
    _log.Info("[Tutor] Started with stage: None");
    co_return std::nullopt;
}

std::optional<std::string> PlayerGlobalParametersProvider::GetData() const {
    if (!_data) return std::nullopt;
    nlohmann::ordered_json json;
    json["FinishedDays"] = _data->FinishedDays;
    json["RegDate"] = platform::FormatIso8601(_data->RegDate);
    json["PatrolPoolId"] = _data->PatrolPoolId;
    // An absent override is written as an explicit null; SetData accepts only a string here, so
    // null reads back as absent.
    json["OverridePool"] = _data->OverridePool ? nlohmann::ordered_json(*_data->OverridePool) : nullptr;
    json["wasShownGenderPopup"] = _data->wasShownGenderPopup;
    json["TotalPaid"] = _data->TotalPaid;
    json["IsPayer"] = _data->IsPayer;
    json["Playtime"] = _data->Playtime;
    return json.dump();
}

void PlayerGlobalParametersProvider::SetData(const std::optional<std::string>& jsonData) {
    if (!jsonData) return;
    const auto json = nlohmann::json::parse(*jsonData);  // a bad chunk fails before anything changes
    if (json.is_null()) return;
    // Filled as a local and moved into _data last, so a wrongly typed field or a bad date throws
    // while the old profile is still whole. Keys missing from the chunk get the fallbacks given
    // here.
    PlayerGlobalParameters data;
    data.FinishedDays = json.value("FinishedDays", 0);
    if (json.contains("RegDate")) data.RegDate = platform::ParseIso8601(json.at("RegDate").get<std::string>());
    data.PatrolPoolId = json.value("PatrolPoolId", std::string());
    if (json.contains("OverridePool") && json.at("OverridePool").is_string())
        data.OverridePool = json.at("OverridePool").get<std::string>();
    data.wasShownGenderPopup = json.value("wasShownGenderPopup", false);
    data.TotalPaid = json.value("TotalPaid", 0.0f);
    data.IsPayer = json.value("IsPayer", false);
    data.Playtime = json.value("Playtime", 0.0f);
    _data = std::move(data);
}

void TrackTechEvent(framework::IAnalyticsService& analytics, const platform::ISteadyClock& clock,
                    platform::SteadyTime appStart, const std::string& stepName) {
    // Fractional seconds since the application started: 2500 ms on the steady clock is sent as
    // 2.5.
    const float seconds = std::chrono::duration<float>(clock.Now() - appStart).count();
    framework::AnalyticsParameters parameters{{"step_name", stepName}, {"time", seconds}};
    analytics.SendEvent("loading_step", std::move(parameters), true);
}

void CreateNewPlayerCommandHandler::Process(CreateNewPlayerCommand&, framework::CommandContext&) {
    PlayerGlobalParameters profile;
    // Only the registration date is set; the other fields keep their defaults, and the assignment
    // below replaces the whole earlier profile.
    profile.RegDate = _gTime.Now();
    _profile.Data() = std::move(profile);
}

}  // namespace precinct::startup
