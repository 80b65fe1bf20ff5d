// The bases of every view model: the property-changed contract and the notifying setter.
//
//   class OfficerCard : public ViewModel {
//   public:
//       static void DescribeBindings(platform::BindingTypeBuilder<OfficerCard>& b) {
//           b.Property("Experience", &OfficerCard::Experience).Property("IsLowExp", &OfficerCard::IsLowExp);
//       }
//       int Experience() const { return _experience; }
//       bool IsLowExp() const { return _experience < 10; }
//       void SetExperience(int v) { SetProperty(_experience, v, "Experience", {"IsLowExp"}); }
//       ...
//   };
#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/binding/Bindable.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"

namespace precinct::framework {

// The property-changed side that plain and scene view models share.
class NotifyingObject : public platform::IBindable {
public:
    PropertyChangedSignal& PropertyChanged() final { return _propertyChanged; }

protected:
    NotifyingObject() = default;

    // Raises PropertyChanged with this object and the name, over a snapshot of the listeners. A failing
    // listener is logged and the others still run; where there is nowhere to log, the first such
    // failure reaches the caller once every listener has run.
    virtual void OnPropertyChanged(std::string_view propertyName);

    // The notifying setter: nothing happens when value equals field (numbers by value, two NaN equal,
    // texts by their characters, time spans by length, objects by identity). Otherwise it stores the
    // value and raises name, then each derived name in order. True when the value changed.
    template <class T, class U>
    bool SetProperty(T& field, U&& value, std::string_view name, std::initializer_list<std::string_view> derived = {}) {
        T next(std::forward<U>(value));
        if (platform::SameValue(field, next)) return false;
        field = std::move(next);
        OnPropertyChanged(name);
        for (std::string_view d : derived) OnPropertyChanged(d);
        return true;
    }

    // Logs a listener's failure; false when there is nowhere to log it.
    virtual bool ReportListenerFailure(std::string_view propertyName, const std::exception_ptr& error) = 0;

private:
    PropertyChangedSignal _propertyChanged;
};

// Base of plain view models: cards, list entries, panels built by code.
class ViewModel : public NotifyingObject {
public:
    explicit ViewModel(platform::ILog& log) : _log(log) {}

protected:
    platform::ILog& Log() const { return _log; }
    bool ReportListenerFailure(std::string_view propertyName, const std::exception_ptr& error) override;

private:
    platform::ILog& _log;
};

// Base of view models that are components of scene objects (the root of a template, a panel in it).
// Listener failures go to the log of the world its node lives in.
class SceneViewModel : public platform::Component, public NotifyingObject {
protected:
    SceneViewModel() = default;
    bool ReportListenerFailure(std::string_view propertyName, const std::exception_ptr& error) override;
    // The log of its node's world; throws when the component is not attached.
    platform::ILog& Log() const;
};

}  // namespace precinct::framework
