// The greedy scripted player on the test day, and a city for the shipped calls.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

#include "PatrolDay.h"
#include "model/patrol/PatrolConfigs.h"
#include "patrol/scripted/ScriptedPlayer.h"

namespace precinct::patrol::test {

// The game's greedy scripted player on a test day: it acts through the day's routes and screen models
// exactly as in a headless run of the whole game.
class GreedyPlayer {
public:
    explicit GreedyPlayer(PatrolDay& day) : _day(day), _player(scripted::MakeScriptedPlayer("greedy", "")) {}

    // Plays frames until the day's result shows; the frames played, or -1 when it did not end.
    int PlayDay(int maxFrames, float delta = Frame60) {
        auto& router = *_day.App().container.Resolve<framework::IAppRouter>();
        scripted::DayContext context{_day.Data(), *_day.scene, router, _day.App().log};
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (_day.Finished()) return frame;
            context.Frame = frame;
            _player->OnDayFrame(context);
            _day.Frame(delta);
        }
        return _day.Finished() ? maxFrames : -1;
    }

    // Dispatches sent so far.
    int Sent() const {
        return static_cast<int>(std::count_if(_player->Actions().begin(), _player->Actions().end(),
                                              [](const auto& a) { return a.ends_with("Gameplay/SendSelected"); }));
    }

private:
    PatrolDay& _day;
    std::unique_ptr<scripted::IScriptedPlayer> _player;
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
