/*
 * Fills the gang window from configuration and case state, and turns a tap on a slot into a route
 * to its case. Awake gathers the slots; Initialize then picks the running gang and pairs slots
 * with cases by index, so it needs Awake to have run first. A slot's click travels through its
 * Clicked signal back to the window, which closes itself before it starts the route.
 */
#include "investigations/screens/GangWindow.h"

#include <algorithm>

#include "model/analytics/AnalyticExtensions.h"
#include "model/gangs/GangConfig.h"
#include "platform/scene/Node.h"
#include "platform/tasks/RunDetached.h"

namespace precinct::investigations {

// The strings must match the names passed to SetProperty, or a change would be announced under a
// name nobody bound. Only the two role flags have setters here, as the template writes them.
void SimplifiedGangInvestigationViewModel::DescribeBindings(
    platform::BindingTypeBuilder<SimplifiedGangInvestigationViewModel>& b) {
    using C = SimplifiedGangInvestigationViewModel;
    b.Property("Name", &C::Name)
        .Property("IconPath", &C::IconPath)
        .Property("IsCaught", &C::IsCaught)
        .Property("IsInvestigationComplete", &C::IsInvestigationComplete)
        .Property("IsUnknown", &C::IsUnknown)
        .Property("IsLeader", &C::IsLeader, &C::SetIsLeader)
        .Property("IsAccomplices", &C::IsAccomplices, &C::SetIsAccomplices)
        .Method("OnClick", &C::OnClick);
}

void SimplifiedGangInvestigationViewModel::UpdateModel(const std::string& investigationId) {
    _listeners.clear();
    _investigationId = investigationId;
    const model::InvestigationConfig* config = _s.Feature.GetConfig(investigationId);
    const model::InvestigationState* state = _s.Feature.GetState(investigationId);
    const auto archived = _s.Feature.GetArchivedInvestigations();
    // Caught means archived, while complete comes from the case's state; a case without state
    // counts as not complete.
    SetProperty(_isCaught, std::find(archived.begin(), archived.end(), investigationId) != archived.end(), "IsCaught");
    SetProperty(_name, config ? config->LidCriminalName : std::string(), "Name");
    SetProperty(_iconPath, config ? config->CriminalIconPath : std::string(), "IconPath");
    SetProperty(_isInvestigationComplete, state && state->IsFinished(), "IsInvestigationComplete");
    SetIsUnknown(false);
    if (config && !config->GroupingName.empty())
        model::AnalyticExtensions::TrackGangAnalytic(_s.Analytics, config->GroupingName, investigationId,
                                                     "window_open");
}

void GangViewModel::DescribeBindings(platform::BindingTypeBuilder<GangViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Property("GangName", &GangViewModel::GangName)
        .Property("Reward", &GangViewModel::Reward)
        .Property("HasGang", &GangViewModel::HasGang)
        .Method("OnClose", &GangViewModel::OnClose);
}

void GangViewModel::Awake() {
    // Without this node the list stays empty and Initialize fills just the gang's own fields.
    if (platform::Node* members = GetNode().Find("Panel/Members"))
        for (auto* member : members->GetComponentsInChildren<SimplifiedGangInvestigationViewModel>(true))
            _members.push_back(member);
}

void GangViewModel::Initialize() {
    const model::GangConfig* today = nullptr;
    // If the dates of two gangs overlap, the first one in config order wins.
    for (const model::GangConfig* gang : _s.Config.Get<model::GangConfig>())
        if (gang->IsRunningAt(_s.Time.Now())) {
            today = gang;
            break;
        }
    if (!today) {
        Log().Error("No gang config exists today!");
        return;
    }
    SetProperty(_gangName, today->Name, "GangName");
    SetProperty(_reward, today->Reward, "Reward");
    SetProperty(_hasGang, true, "HasGang");
    for (std::size_t a = 0; a < _members.size(); ++a) {
        auto* member = _members[a];
        // With five slots and three cases, slots 0 to 2 are filled and slots 3 and 4 become
        // unknown.
        if (a >= today->InvestigationsIds.size()) {
            member->SetIsUnknown(true);
            continue;
        }
        // UpdateModel empties the slot's listeners, so the subscription has to follow it; a
        // repeated Initialize thus leaves one handler on a filled slot, not two.
        member->UpdateModel(today->InvestigationsIds[a]);
        member->_listeners.push_back(
            member->Clicked.Subscribe([this](const std::string& id) { OnItemClickHandler(id); }));
    }
}

void GangViewModel::OnItemClickHandler(const std::string& investigationId) {
    Close();
    // The lambda captures nothing and takes the route by value, because a coroutine keeps its
    // parameters, but not a lambda's captures, alive across a suspension.
    auto run = [](framework::IAppRouter& router, std::string route) -> platform::Task<> {
        co_await router.Run(framework::AppPath(route));
    };
    platform::RunDetached(run(_s.Router, "Investigation/Info?investigationId=" + investigationId), Log());
}

}  // namespace precinct::investigations
