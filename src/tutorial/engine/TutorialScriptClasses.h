// The script classes a configuration row may name, by ClassName, each with the factory that makes
// it with its collaborators from the application container: the table stands where a row's class
// would otherwise be found by reflection.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Container.h"
#include "tutorial/engine/TutorialScript.h"

namespace precinct::tutorial {

using TutorialScriptFactory = std::function<std::shared_ptr<TutorialScript>(platform::Container&)>;
using TutorialScriptFactories = std::map<std::string, TutorialScriptFactory, std::less<>>;

// The collaborators every script shares, from the container; the canvas loader only when bound.
TutorialScriptServices ResolveScriptServices(platform::Container& container);

// One factory for each name of model::TutorialScriptClassNames.
TutorialScriptFactories ShippedScriptClasses();

class TutorialScriptClasses {
public:
    // The container must outlive the table.
    TutorialScriptClasses(platform::Container& container, TutorialScriptFactories factories)
        : _container(container), _factories(std::move(factories)) {}

    bool Knows(std::string_view className) const { return _factories.contains(className); }
    // A new script of that class; an ArgumentError for a name the table does not hold.
    std::shared_ptr<TutorialScript> Create(std::string_view className) const;

private:
    platform::Container& _container;
    TutorialScriptFactories _factories;
};

}  // namespace precinct::tutorial
