#include "patrol/screens/UiWindowMainMenu.h"

namespace precinct::patrol {

void UiWindowMainMenu::DescribeBindings(platform::BindingTypeBuilder<UiWindowMainMenu>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Method("StartDay", &UiWindowMainMenu::StartDay);
}

void UiWindowMainMenu::StartDay() {
    if (auto day = _day.lock()) {
        day->Resume(PauseReason::Menu);
        day->IsHudVisible = true;
    }
    Close();
}

}  // namespace precinct::patrol
