// The testers' switch for the patrol screen's debug labels: the day's pool id, and the odds, the
// difficulty, the level and the false-alarm flag of the call open in the call window. The switch is one
// per run, so it holds across patrol days; it is not saved.
#pragma once

#include "framework/cheats/CheatClass.h"

namespace precinct::patrol {

// Whether both debug label panels show. The panels read it every frame.
struct GameplayDebugLabels {
    bool Show = false;
};

class HudIncedentInfoCheat {
public:
    explicit HudIncedentInfoCheat(GameplayDebugLabels& labels) : _labels(labels) {}
    static framework::CheatClass<HudIncedentInfoCheat> DescribeCheats();

    void Show() { _labels.Show = true; }
    void Hide() { _labels.Show = false; }

private:
    GameplayDebugLabels& _labels;
};

}  // namespace precinct::patrol
