// Named failures of the scene layer, so callers and boundaries can tell them apart.
#pragma once

#include <stdexcept>

namespace precinct::platform {

// Misuse of nodes, scenes or components (a cycle in the tree, an unknown scene, a load inside an update walk).
class SceneError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A template that cannot be read or does not fit the registered components; names the template and node.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A resource that is missing or cannot be used.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A checked look-up that found nothing (a node path, a required component).
class NotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace precinct::platform
