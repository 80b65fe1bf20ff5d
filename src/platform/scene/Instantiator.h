// Making live nodes from a template (platform/scene/Template.h), for code that has a template in hand
// and does not read one.
#pragma once

#include <functional>

namespace precinct::platform {

class Node;
class Scene;
class Template;

// Makes live nodes from a template: nodes and components first, then every property (references see
// the whole new tree), then the optional prepare step, then Awake for every component and OnEnable for
// the active ones. A failing setter or prepare step destroys the partial tree and throws.
class Instantiator {
public:
    using Prepare = std::function<void(Node& root)>;
    static Node& Instantiate(const Template& source, Node& parent, const Prepare& prepare = {});
    static Node& Instantiate(const Template& source, Scene& scene, const Prepare& prepare = {});

private:
    static Node& Build(const Template& source, Node& root, const Prepare& prepare);
};

}  // namespace precinct::platform
