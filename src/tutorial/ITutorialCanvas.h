// What a running tutorial script needs of its canvas: the steps the template carries and a way to show
// one of its step windows until the player (or a timer, or a signal) closes it. The engine is written
// against these two interfaces; the views implement them over the UI templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"
#include "tutorial/TutorialStepScript.h"

namespace precinct::tutorial {

class ITutorialCanvas {
public:
    // Destroying the canvas destroys its objects (windows included) and ends every pending ShowWindow
    // as canceled.
    virtual ~ITutorialCanvas() = default;

    virtual const std::vector<TutorialStepScript>& Steps() const = 0;
    // Shows the first step window with that object name and completes when it is closed again; a name
    // the canvas does not hold logs a warning and completes at once.
    virtual platform::Task<void> ShowWindow(std::string id) = 0;
};

class ITutorialCanvasLoader {
public:
    virtual ~ITutorialCanvasLoader() = default;

    // Whether a canvas template exists at that resource path.
    virtual bool Exists(const std::string& viewPath) const = 0;
    // A new canvas made from the template at viewPath, its components given their collaborators; it
    // lives until the returned pointer is dropped. Throws when the template does not exist.
    virtual std::unique_ptr<ITutorialCanvas> Create(const std::string& viewPath) = 0;
};

}  // namespace precinct::tutorial
