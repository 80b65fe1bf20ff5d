/*
 * Keeps bindable flags in step with feature switches and with the height of a UI element. The
 * switch-based view models enter the update queue on their first enable and re-read their switch
 * in DoUpdate, while the position test measures its node in LateUpdate. Values are written through
 * SetProperty under the names given in DescribeBindings.
 */
#include "framework/widgets/FeatureViewModels.h"

#include "platform/ui/RectTransform.h"

namespace precinct::framework {

// Enabling can happen many times in an object's life, so _joined keeps it from being queued twice.
void FeatureFlagViewModel::OnEnable() {
    if (_joined) return;
    _joined = true;
    _updates.AddToUpdateQueue(*this);
}

// An object that was never enabled never joined, so there is nothing to remove.
void FeatureFlagViewModel::OnDestroy() {
    if (_joined) _updates.RemoveFromUpdateQueue(*this);
}

void FeatureViewModel::DescribeBindings(platform::BindingTypeBuilder<FeatureViewModel>& b) {
    b.Property("IsFeatureEnabled", &FeatureViewModel::IsFeatureEnabled);
}

void FeatureViewModel::DoUpdate(float) {
    if (_featureName.empty()) return;
    SetProperty(_isFeatureEnabled, Features().IsEnabled(_featureName), "IsFeatureEnabled");
}

void ProbabilityBarDisableViewModel::DescribeBindings(platform::BindingTypeBuilder<ProbabilityBarDisableViewModel>& b) {
    b.Property("IsProbabilityBarDisable", &ProbabilityBarDisableViewModel::IsProbabilityBarDisable)
        .Property("IsProbabilityBarEnable", &ProbabilityBarDisableViewModel::IsProbabilityBarEnable);
}

void ProbabilityBarDisableViewModel::DoUpdate(float) {
    // IsProbabilityBarEnable has no field of its own; it is computed from _disable, so its name is
    // passed along to be announced with the same change.
    SetProperty(_disable, Features().IsEnabled(FeatureId), "IsProbabilityBarDisable", {"IsProbabilityBarEnable"});
}

void PositionSmallerViewModel::DescribeBindings(platform::BindingTypeBuilder<PositionSmallerViewModel>& b) {
    b.Property("IsLess", &PositionSmallerViewModel::IsLess).Property("IsMore", &PositionSmallerViewModel::IsMore);
}

void PositionSmallerViewModel::LateUpdate(float) {
    platform::Node* node = _lookOn.Get();
    if (!node) return;
    const auto* rect = node->GetComponent<platform::RectTransform>();
    if (!rect) return;
    // The limit itself counts as less: with a threshold of 300, a height of 300 gives IsLess and
    // 300.5 gives IsMore. Both flags are false until the first successful measurement.
    SetProperty(_isLess, rect->AnchoredPosition().Y <= _yThreshold, "IsLess");
    SetProperty(_isMore, !_isLess, "IsMore");
}

void PatrolVersionSwitcherViewModel::DescribeBindings(platform::BindingTypeBuilder<PatrolVersionSwitcherViewModel>& b) {
    b.Property("IsCasualPatrol", &PatrolVersionSwitcherViewModel::IsCasualPatrol);
}

}  // namespace precinct::framework
