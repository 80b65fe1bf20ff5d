/*
 * Describes two menu buttons that set and clear one shared flag; both carry the same group marker,
 * so they belong to one group.
 */
#include "patrol/HudIncedentInfoCheat.h"

namespace precinct::patrol {

framework::CheatClass<HudIncedentInfoCheat> HudIncedentInfoCheat::DescribeCheats() {
    using C = HudIncedentInfoCheat;
    const framework::CheatGroupMarker group{"hudIncedentInfoGroup", "Enable settings"};
    return {.Name = "Hud Incedent Info",
            .Methods = {{&C::Show, "hudIncedentInfoShow", "Show", {.Group = group}},
                        {&C::Hide, "hudIncedentInfoHide", "Hide", {.Group = group}}}};
}

}  // namespace precinct::patrol
