// The pre-patrol window, minimal: it holds the day paused (its Menu reason) until StartDay. (Not Start(): that is the
// component's own first-frame hook.)
#pragma once

#include <memory>

#include "framework/ui/UiWindowBase.h"
#include "patrol/SimulationData.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::patrol {

class UiWindowMainMenu final : public framework::UiWindowBase {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<UiWindowMainMenu>& b);
    void Attach(std::weak_ptr<SimulationData> day) { _day = std::move(day); }
    // Lifts the menu's pause of the attached day, shows its HUD and closes.
    void StartDay();

private:
    std::weak_ptr<SimulationData> _day;
};

}  // namespace precinct::patrol
