// Flags that templates bind to switch parts of a screen: feature switches of the configuration
// (re-read every frame in the general update queue, number 100, from the first time the object is
// active until it is destroyed), a position test of a UI element, and the fixed patrol-version flag.
#pragma once

#include <string>

#include "framework/ui/ViewModel.h"
#include "framework/update/Updatable.h"
#include "framework/widgets/WidgetServices.h"
#include "platform/binding/BindingType.h"
#include "platform/scene/Node.h"

namespace precinct::framework {

// Joins the update queue when its object is first active and leaves it when destroyed; a hidden window
// keeps following its flag.
class FeatureFlagViewModel : public SceneViewModel, public IUpdatable {
public:
    static constexpr int Queue = 100;

    int UpdateQueue() const final { return Queue; }

protected:
    FeatureFlagViewModel(const IFeatureFlags& features, IUpdateService& updates)
        : _features(features), _updates(updates) {}
    const IFeatureFlags& Features() const { return _features; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    const IFeatureFlags& _features;
    IUpdateService& _updates;
    bool _joined = false;
};

// IsFeatureEnabled follows the switch "featureName" (set on the template); without a name it stays false.
class FeatureViewModel final : public FeatureFlagViewModel {
public:
    FeatureViewModel(const IFeatureFlags& features, IUpdateService& updates)
        : FeatureFlagViewModel(features, updates) {}
    static void DescribeBindings(platform::BindingTypeBuilder<FeatureViewModel>& b);

    const std::string& FeatureName() const { return _featureName; }
    void SetFeatureName(std::string name) { _featureName = std::move(name); }
    bool IsFeatureEnabled() const { return _isFeatureEnabled; }

    void DoUpdate(float delta) override;

private:
    std::string _featureName;
    bool _isFeatureEnabled = false;
};

// IsProbabilityBarDisable follows the switch "ProbabilityDisableFeature"; IsProbabilityBarEnable is its
// negation (true while the switch is off or missing).
class ProbabilityBarDisableViewModel final : public FeatureFlagViewModel {
public:
    static constexpr std::string_view FeatureId = "ProbabilityDisableFeature";

    ProbabilityBarDisableViewModel(const IFeatureFlags& features, IUpdateService& updates)
        : FeatureFlagViewModel(features, updates) {}
    static void DescribeBindings(platform::BindingTypeBuilder<ProbabilityBarDisableViewModel>& b);

    bool IsProbabilityBarDisable() const { return _disable; }
    bool IsProbabilityBarEnable() const { return !_disable; }

    void DoUpdate(float delta) override;

private:
    bool _disable = false;
};

// After each frame's updates: IsLess when the anchored height of "lookOn" (canvas units) is at most
// "yThreshold" (default 300), IsMore otherwise. Without lookOn nothing changes.
class PositionSmallerViewModel final : public SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<PositionSmallerViewModel>& b);

    void SetLookOn(platform::Node* node) { _lookOn = node; }
    float YThreshold() const { return _yThreshold; }
    void SetYThreshold(float y) { _yThreshold = y; }
    bool IsLess() const { return _isLess; }
    bool IsMore() const { return _isMore; }

protected:
    void LateUpdate(float delta) override;

private:
    platform::NodeRef _lookOn;
    float _yThreshold = 300;
    bool _isLess = false;
    bool _isMore = false;
};

// IsCasualPatrol: always false.
class PatrolVersionSwitcherViewModel final : public SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<PatrolVersionSwitcherViewModel>& b);
    bool IsCasualPatrol() const { return false; }
};

}  // namespace precinct::framework
