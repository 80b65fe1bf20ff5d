// What a tutorial step window needs of a running patrol day: to hold it while the window is open and
// to let it go again. The patrol day implements it over its own pause reason, so letting go never
// resumes a day that something else paused; the city scene's container binds it.
#pragma once

namespace precinct::model {

class ITutorialDayPause {
public:
    virtual ~ITutorialDayPause() = default;
    // Each Hold is matched by one Release; the day stays held while any hold is outstanding.
    virtual void Hold() = 0;
    // A Release without an outstanding Hold does nothing.
    virtual void Release() = 0;
};

}  // namespace precinct::model
