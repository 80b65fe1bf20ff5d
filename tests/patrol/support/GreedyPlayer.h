// A simple scripted player for tests and benchmarks: every frame it answers open questions with the
// first answer and sends the most experienced free officers to every open call until the chance is
// high, acting only through the controller and the screen models.
#pragma once

#include <cmath>

#include "PatrolDay.h"
#include "model/patrol/PatrolConfigs.h"

namespace precinct::patrol::test {

class GreedyPlayer {
public:
    explicit GreedyPlayer(PatrolDay& day) : _day(day) {}

    void Act() {
        auto& popup = _day.Get<ChoicePopupModel>();
        if (popup.IsVisible() && !popup.IsWaiting()) popup.Answer(0);
        auto& list = _day.Get<NotificationListModel>();
        auto& window = _day.Get<CallWindowModel>();
        list.Refresh();
        for (const NotificationEntry& entry : list.Entries()) {
            if (entry.IsDone) continue;
            const std::string& id = _day.Parameters().GetCallConfig(entry.IncidentIndex).Id;
            if (!Open(id)) continue;
            _day.Controller().ShowCall(entry.IncidentIndex);
            for (int i = 0; i < static_cast<int>(window.Officers().size()); ++i) {
                if (window.LidSuccessChance == model::CallSuccessChance::High) break;
                window.ClickOfficer(i);
            }
            if (window.SelectedCount() > 0 && window.Send().Ok())
                ++Sent;
            else
                window.Close();
        }
    }
    // Plays frames until the day's result shows; the frames played, or -1 when it did not end.
    int PlayDay(int maxFrames, float delta = Frame60) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (_day.Finished()) return frame;
            Act();
            _day.Frame(delta);
        }
        return _day.Finished() ? maxFrames : -1;
    }

    int Sent = 0;

private:
    bool Open(const std::string& callId) {
        const model::CallResult* record = _day.Record(callId);
        if (!record || record->State != model::CallState::Active) return false;
        const int index = _day.Parameters().GetCallIndex(callId);
        if (EcsExtension::GetCarEntity(_day.State(), index)) return false;
        for (const auto& dto : _day.Get<IEcsActionSystem>().Pending())
            if (const auto* send = std::get_if<SelectForPatrolActionDTO>(&dto); send && send->CallId == callId)
                return false;
        return true;
    }

    PatrolDay& _day;
};

// A city with every mission point the configuration's calls name, on a ring around the station, and
// traffic points between them.
inline FakeCity CityFor(const framework::IConfigManager& config) {
    FakeCity city;
    std::vector<std::string> names;
    for (const auto* call : config.Get<model::CallConfig>())
        if (std::find(names.begin(), names.end(), call->Point) == names.end()) names.push_back(call->Point);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(names.size());
        city.Points.emplace_back(names[i], Vec3{30 * std::cos(angle), 0, 30 * std::sin(angle)});
        city.Traffic.push_back({20 * std::sin(angle), 0, 20 * std::cos(angle)});
    }
    return city;
}

}  // namespace precinct::patrol::test
