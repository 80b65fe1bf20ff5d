// The officer hotbar (OfficersHotbarViewModel): up to five officer tokens of the day, refreshed every
// frame from the newest snapshot. Dragging a token names its officer as the dragged one; the call mark
// it is dropped on has the HUD queue the action that marks that officer for the call. An officer
// already marked for a call leaves the bar until the mark goes.
#pragma once

#include <memory>
#include <vector>

#include "framework/ui/UiWindowBase.h"
#include "model/config/Resolvers.h"
#include "model/widgets/OfficerCard.h"
#include "patrol/SimulationData.h"
#include "platform/binding/BindingSetup.h"
#include "platform/binding/ObservableList.h"
#include "platform/di/SignalBus.h"

namespace precinct::patrol {

class OfficersHotbarViewModel final : public framework::UiWindowBase {
public:
    static constexpr std::size_t MaxTokens = 5;
    using Token = model::SimplifiedPoliceOfficerViewModel;

    struct Services {
        const model::IOfficerBusyService& Busy;
        const model::IExperienceFeature& Experience;
        const model::IFeatureConfigResolver& Features;
        platform::SignalBus& Signals;
    };
    explicit OfficersHotbarViewModel(Services services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<OfficersHotbarViewModel>& b);

    // Makes the tokens of that day (the first five of its officers, in order); null lets go.
    void Attach(std::shared_ptr<SimulationData> day);

    platform::ObservableList<std::shared_ptr<Token>>& Officers() { return _officers; }
    bool IsVisible() const { return _isVisible; }

    // Refills every token from its officer and the newest snapshot.
    void Refresh();

    void Update(float delta) override;
    void Dispose() override;

private:
    void Clear();

    Services _s;
    std::shared_ptr<SimulationData> _day;
    platform::ObservableList<std::shared_ptr<Token>> _officers;
    std::vector<platform::Subscription> _tokenWatch;
    bool _isVisible = false;
};

}  // namespace precinct::patrol
