// Records the property names a view model raises, for tests of notification order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/binding/Bindable.h"

namespace precinct::framework::testing {

class PropertyRecorder {
public:
    explicit PropertyRecorder(platform::IBindable& model)
        : _subscription(model.PropertyChanged().Subscribe(
              [this](platform::IBindable&, const std::string& name) { _names.push_back(name); })) {}
    // The names raised since the last call.
    std::vector<std::string> Take() { return std::exchange(_names, {}); }

private:
    std::vector<std::string> _names;
    platform::Subscription _subscription;
};

}  // namespace precinct::framework::testing
