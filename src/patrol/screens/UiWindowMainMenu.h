// The pre-patrol window: the player's place in the current block of five days, and the start button,
// which lifts the menu's pause of the day, shows its HUD, fades the clouds out and closes. While it is
// shown the clouds fade in. (StartPatrol, not Start(): that is the component's own first-frame hook.)
#pragma once

#include <functional>

#include "framework/effects/EffectsActivator.h"
#include "framework/ui/UiWindowBase.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "patrol/SimulationData.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::patrol {

class UiWindowMainMenu final : public framework::UiWindowBase {
public:
    // Lookups in the loaded scenes' containers; either may find nothing.
    struct Services {
        const model::IPlayerGlobalParameters* Profile = nullptr;
        std::function<SimulationData*()> Day;
        std::function<framework::EffectsActivator*()> Effects;
    };

    UiWindowMainMenu() = default;
    explicit UiWindowMainMenu(Services services) : _s(std::move(services)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<UiWindowMainMenu>& b);

    // The day after the finished ones, and the first day of its block of five, less one.
    int GetNextStage() const;
    int GetStartNumber() const;
    // K from 1 to 5.
    int Stage(int k) const { return GetStartNumber() + k; }
    bool IsStageCompleted(int k) const { return Stage(k) < GetNextStage(); }
    bool IsStageSelected(int k) const { return Stage(k) == GetNextStage(); }

    void StartPatrol();
    // Raises every stage property so that bound widgets read the computed values again.
    void RaiseStages();

protected:
    void OnEnable() override;
    void Update(float) override { RaiseStages(); }

private:
    Services _s;
};

}  // namespace precinct::patrol
