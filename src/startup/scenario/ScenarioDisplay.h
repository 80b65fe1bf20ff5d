// What a scripted run can draw on besides its own checks, both supplied by the program: pictures it
// keeps of chosen moments, and a display that shows every frame (the desktop window). The run itself
// stays free of any renderer, and neither changes what it plays.
#pragma once

#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace precinct::startup {

class IScenarioPictures {
public:
    virtual ~IScenarioPictures() = default;
    // Draws `frame` as the screen would show it, keeps it as `name` (a file name without its extension)
    // and gives what is wrong with the picture (nearly one colour, a text outside its rectangle), each
    // as a sentence; empty when it is good.
    virtual std::vector<std::string> Keep(const std::string& name, const platform::DrawList& frame) = 0;
};

class IScenarioDisplay {
public:
    virtual ~IScenarioDisplay() = default;
    // Receives every frame the game submits.
    virtual platform::IRenderBackend& Backend() = 0;
    // After each frame of the run: puts it on screen. false: the display is gone (its window was closed).
    virtual bool Show() = 0;
};

}  // namespace precinct::startup
