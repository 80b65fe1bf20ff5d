// The day's side of model::ITutorialDayPause: tutorial windows hold the day under their own pause
// reason, counted, so the last window to close lifts it and no other reason is touched.
#pragma once

#include "model/flow/ITutorialDayPause.h"
#include "patrol/SimulationData.h"

namespace precinct::patrol {

class TutorialDayPause final : public model::ITutorialDayPause {
public:
    explicit TutorialDayPause(SimulationData& day) : _day(day) {}

    void Hold() override {
        if (_holds++ == 0) _day.Pause(PauseReason::TutorialWindow);
    }
    void Release() override {
        if (_holds == 0) return;
        if (--_holds == 0) _day.Resume(PauseReason::TutorialWindow);
    }

private:
    SimulationData& _day;
    int _holds = 0;
};

}  // namespace precinct::patrol
