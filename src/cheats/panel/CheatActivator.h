// The gesture that opens the cheat panel: the right mouse button, or three or more touches, held for
// one second of frame time. Letting go before the second is up starts the count again.
#pragma once

namespace precinct::cheats {

class CheatActivator {
public:
    static constexpr float HoldSeconds = 1.0f;

    // Once per frame while the panel is hidden; true when the panel should open (every frame the
    // gesture goes on past the second).
    bool Poll(bool held, float delta) {
        if (!held) {
            _delayStarted = false;
            return false;
        }
        if (!_delayStarted) {
            _delayStarted = true;
            _timer = HoldSeconds;
            return false;
        }
        _timer -= delta;
        return _timer <= 0;
    }

private:
    bool _delayStarted = false;
    float _timer = 0;
};

}  // namespace precinct::cheats
