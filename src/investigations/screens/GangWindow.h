// The gang window: today's gang (the configured gang whose dates enclose the game clock's now), its
// name, its reward and a member slot per case; tapping a member closes the window and opens the case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/ui/UiWindowBase.h"
#include "framework/update/GTime.h"
#include "model/investigations/InvestigationFeature.h"
#include "platform/binding/BindingSetup.h"
#include "platform/scene/Signal.h"

namespace precinct::investigations {

struct GangServices {
    const framework::IConfigManager& Config;
    framework::IAppRouter& Router;
    const framework::GTime& Time;
    model::IInvestigationFeature& Feature;
    framework::IAnalyticsService& Analytics;
};

// One member slot of the gang window; IsLeader and IsAccomplices come from the template.
class SimplifiedGangInvestigationViewModel final : public framework::SceneViewModel {
public:
    explicit SimplifiedGangInvestigationViewModel(const GangServices& s) : _s(s) {}
    static void DescribeBindings(platform::BindingTypeBuilder<SimplifiedGangInvestigationViewModel>& b);

    const std::string& InvestigationId() const { return _investigationId; }
    const std::string& Name() const { return _name; }
    const std::string& IconPath() const { return _iconPath; }
    bool IsCaught() const { return _isCaught; }
    bool IsInvestigationComplete() const { return _isInvestigationComplete; }
    bool IsUnknown() const { return _isUnknown; }
    // A slot beyond today's gang's cases; a slot that shows a case is known again.
    void SetIsUnknown(bool v) { SetProperty(_isUnknown, v, "IsUnknown"); }
    bool IsLeader() const { return _isLeader; }
    void SetIsLeader(bool v) { SetProperty(_isLeader, v, "IsLeader"); }
    bool IsAccomplices() const { return _isAccomplices; }
    void SetIsAccomplices(bool v) { SetProperty(_isAccomplices, v, "IsAccomplices"); }

    // Fills the slot from the case; drops every listener of Clicked first.
    void UpdateModel(const std::string& investigationId);
    void OnClick() { Clicked.Raise(_investigationId); }
    platform::Signal<const std::string&> Clicked;

private:
    const GangServices& _s;
    std::string _investigationId, _name, _iconPath;
    bool _isCaught = false, _isInvestigationComplete = false, _isUnknown = false, _isLeader = false,
         _isAccomplices = false;
    std::vector<platform::Subscription> _listeners;
    friend class GangViewModel;
};

class GangViewModel final : public framework::UiWindowBase {
public:
    explicit GangViewModel(const GangServices& s) : _s(s) {}
    static void DescribeBindings(platform::BindingTypeBuilder<GangViewModel>& b);

    const std::string& GangName() const { return _gangName; }
    std::int32_t Reward() const { return _reward; }
    bool HasGang() const { return _hasGang; }
    const std::vector<SimplifiedGangInvestigationViewModel*>& Members() const { return _members; }

    // Fills the window for the gang running now; without one, logs and keeps what it showed.
    void Initialize();
    void OnClose() { Close(); }
    void OnItemClickHandler(const std::string& investigationId);

protected:
    void Awake() override;

private:
    const GangServices& _s;
    std::string _gangName;
    std::int32_t _reward = 0;
    bool _hasGang = false;
    std::vector<SimplifiedGangInvestigationViewModel*> _members;
};

}  // namespace precinct::investigations
