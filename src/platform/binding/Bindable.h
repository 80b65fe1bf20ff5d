// View models as the binding layer sees them: an object that announces which property changed.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Signal.h"

namespace precinct::platform {

class IBindable {
public:
    using PropertyChangedSignal = Signal<IBindable&, const std::string&>;

    virtual ~IBindable() = default;
    // Raised with the sender and the name of a property after it changed.
    virtual PropertyChangedSignal& PropertyChanged() = 0;
};

// The usual implementation: keeps the signal and raises it.
class Bindable : public IBindable {
public:
    PropertyChangedSignal& PropertyChanged() override { return _propertyChanged; }

protected:
    // Listeners' failures reach the caller (the setter); the bindings that listen catch their own.
    void OnPropertyChanged(std::string_view name) { _propertyChanged.Raise(*this, std::string(name)); }

private:
    PropertyChangedSignal _propertyChanged;
};

// The equality a notifying setter uses: by value, two NaN numbers equal; pointers by identity.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else
        return a == b;
}

// Stores value and returns true when it differs from field; the caller then raises the names.
template <class T>
bool SetIfChanged(T& field, const T& value) {
    if (SameValue(field, value)) return false;
    field = value;
    return true;
}

}  // namespace precinct::platform
