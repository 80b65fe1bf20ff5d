/*
 * Shows one investigation case and turns the player's taps into routes and commands. Setup loads
 * the case's config and fills the header, then FillStateBindings reads the case state and refills
 * the rows, choice buttons and result panel. A choice adds a provisional row, selecting on that
 * row opens the officer picker, and confirming there runs the route for the stage. The picker and
 * the reward popup do not call the window back: each raises a just-closed flag, which the window's
 * Update polls and answers with a fresh fill. Update also moves the clock of the running row.
 */
#include "investigations/screens/CaseWindow.h"

#include <algorithm>

#include "framework/ui/UiExtensions.h"
#include "framework/widgets/CurrencyAmount.h"
#include "model/analytics/AnalyticExtensions.h"
#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "model/config/StationConfigs.h"
#include "model/investigations/CaseReports.h"
#include "model/investigations/InvestigationCommands.h"
#include "platform/log/Errors.h"
#include "platform/scene/Node.h"
#include "platform/tasks/RunDetached.h"

namespace precinct::investigations {

namespace {

// Bindings take a handle, not a shared_ptr. A child that has not been created yet, such as the
// picker's header before its first fill, becomes an empty handle here.
template <class T>
platform::ObjectHandle Child(const std::shared_ptr<T>& child) {
    return child ? platform::ObjectHandle::Of(child) : platform::ObjectHandle();
}

// The record a "watch" event shows: nobody is on the stage yet.
class NoCop final : public model::ICopViewData {};

}  // namespace

platform::TimeSpan SecondsSpan(double seconds) {
    // Rounds to the nearest tick, where duration_cast would cut toward zero and could lose a tick
    // to floating-point error. An exact half goes to the even tick.
    return std::chrono::round<platform::TimeSpan>(std::chrono::duration<double>(seconds));
}

double InSeconds(platform::TimeSpan span) { return std::chrono::duration<double>(span).count(); }

// ---- base row ----

template <class T>
void BaseInvestigationStageViewModel::DescribeBase(platform::BindingTypeBuilder<T>& b) {
    // Written against T and not the base class, so a derived row registers these properties on its
    // own builder and adds its extra ones after them. The strings must match the names passed to
    // SetProperty below, or a change would be announced under a name nobody is bound to.
    b.Property("ActionId", &T::ActionId)
        .Property("LidName", &T::LidName)
        .Property("Description", &T::Description)
        .Property("IsInProgress", &T::IsInProgress)
        .Property("Completed", &T::Completed)
        .Property("LidDepartment", &T::LidDepartment)
        .Property("DepartmentIcon", &T::DepartmentIcon)
        .Property("Time", &T::Time)
        .Property("TotalTime", &T::TotalTime)
        .Property("Progress", &T::Progress)
        .Property("RewardExp", &T::RewardExp);
}

void BaseInvestigationStageViewModel::DescribeBindings(
    platform::BindingTypeBuilder<BaseInvestigationStageViewModel>& b) {
    DescribeBase(b);
}

// Shared by the stage rows and the picker's header. The case and the officer id are unnamed
// because this part does not use them; the stage row's override does. A present timeToFinish is
// what marks the row as in progress, so a caller passes nullopt both for a finished stage and for
// one not started.
void BaseInvestigationStageViewModel::Fill(const model::InvestigationConfig&,
                                           const model::InvestigationActionConfig& action, bool isCompleted,
                                           std::optional<platform::TimeSpan> timeToFinish, const std::string&) {
    _actionId = action.Id;
    SetProperty(_lidName, action.LidName, "LidName");
    SetProperty(_description, action.LidDesc, "Description");
    SetProperty(_isInProgress, timeToFinish.has_value(), "IsInProgress");
    SetProperty(_completed, isCompleted, "Completed");
    SetProperty(_time, timeToFinish.value_or(platform::TimeSpan::zero()), "Time");
    // The full time comes from the feature rather than straight from the action's config, and the
    // same number serves as the total and as the base of the progress below.
    const double full = _s.Feature.GetActionFullTime(action);
    SetProperty(_totalTime, SecondsSpan(full), "TotalTime");
    float progress = 0;
    // Completed wins over any timer. For a running stage the share is elapsed over full: with 200
    // seconds in full and 50 left it is (200 - 50) / 200 = 0.75. The clamp holds it in 0 to 1 if
    // the time left is negative or above the full time, and a full time of zero counts as done
    // instead of being divided by. Neither completed nor timed leaves 0.
    if (isCompleted)
        progress = 1;
    else if (timeToFinish)
        progress = full > 0 ? static_cast<float>(std::clamp((full - InSeconds(*timeToFinish)) / full, 0.0, 1.0)) : 1;
    SetProperty(_progress, progress, "Progress");
    SetProperty(_rewardExp, action.ExpReward, "RewardExp");
    const model::RoomConfig* room = nullptr;
    // Only the first department decides the name and icon. An empty list, an empty first id and an
    // id without a room config all leave room null and end in the outside-department branch.
    if (!action.Departments.empty() && !action.Departments.front().empty())
        room = _s.Config.Get<model::RoomConfig>(action.Departments.front());
    if (room) {
        SetProperty(_lidDepartment, room->LidName, "LidDepartment");
        SetProperty(_departmentIcon, room->SmallIconPath, "DepartmentIcon");
    } else {
        SetProperty(_lidDepartment, std::string("LidOutsideDepartment"), "LidDepartment");
        SetProperty(_departmentIcon, model::DesignValues::OutsideDepartmentIconPath(_s.Config).value_or(""),
                    "DepartmentIcon");
    }
}

// ---- stage row ----

StepStageInvestigationViewModel::StepStageInvestigationViewModel(const CaseServices& s, SelectAction select,
                                                                 platform::ILog& log)
    : BaseInvestigationStageViewModel(s, log),
      _select(std::move(select)),
      _currentCop(std::make_shared<model::PoliceOfficerViewModel>(
          [this](model::PoliceOfficerViewModel&) { SelectCop(); }, s.Busy, s.Experience, log)) {}

void StepStageInvestigationViewModel::DescribeBindings(
    platform::BindingTypeBuilder<StepStageInvestigationViewModel>& b) {
    using C = StepStageInvestigationViewModel;
    DescribeBase(b);
    b.Property("Dropdown", &C::Dropdown)
        .Property("SwitchInfo", &C::SwitchInfo)
        .Property("IsVisible", &C::IsVisible)
        .Property("IsSkipAvailable", &C::IsSkipAvailable)
        .Property("HasMoneyForSkip", &C::HasMoneyForSkip)
        .Property("SkipCost", &C::SkipCost)
        .Property("CurrentCop", [](const C& c) { return Child(c._currentCop); })
        .Method("SelectCop", &C::SelectCop)
        .Method("SkipStage", &C::SkipStage)
        .Method("DropdownButton", &C::DropdownButton)
        .Method("SwitchInfoButton", &C::SwitchInfoButton);
}

// Runs the base fill first, then adds what only a stage row has: skip cost, fold state and the
// officer slot. It is called on new rows and again on rows kept by a refresh, so it overwrites
// Dropdown and SwitchInfo even if the player toggled them since.
void StepStageInvestigationViewModel::Fill(const model::InvestigationConfig& investigation,
                                           const model::InvestigationActionConfig& action, bool isCompleted,
                                           std::optional<platform::TimeSpan> timeToFinish, const std::string& copId) {
    BaseInvestigationStageViewModel::Fill(investigation, action, isCompleted, timeToFinish, copId);
    _investigationId = investigation.Id;
    SetProperty(_skipCost, action.SkipHardCost, "SkipCost");
    // True only for the newest recorded step of a case with a notification. With steps A, B, C it
    // is the row of C; A and B stay false.
    bool notified = false;
    if (_s.Feature.HasNotification(investigation.Id))
        if (const auto* state = _s.Feature.FindState(investigation.Id); state && !state->Steps.empty())
            notified = state->Steps.back().Id == action.Id;
    // An unfinished row always gets Dropdown set; a finished one gets it only when it is the newly
    // notified step.
    SetProperty(_dropdown, notified || !isCompleted, "Dropdown");
    SetProperty(_switchInfo, isCompleted, "SwitchInfo");
    SetProperty(_isSkipAvailable, action.SkipHardCost > 0, "IsSkipAvailable");
    // Must come after _skipCost is set above, since it compares the wallet with that field and not
    // with the action.
    RefreshSkipMoney();
    // A row without an officer id ends here, so the slot is left as it was. In a newly made row
    // that means hidden, because _isVisible starts false.
    if (copId.empty()) return;
    // An officer who has left the staff since keeps the slot empty; the row itself still shows.
    if (const model::CopData* cop = _s.Cops.GetOfficer(copId)) {
        _currentCop->UpdateModel(*cop);
        SetProperty(_isVisible, true, "IsVisible");
    } else {
        SetProperty(_isVisible, false, "IsVisible");
    }
}

void StepStageInvestigationViewModel::RefreshSkipMoney() {
    SetProperty(
        _hasMoneyForSkip,
        _s.Wallet.HasEnough(std::string(model::Constants::HardCurrencyId), framework::CurrencyAmount(_skipCost)),
        "HasMoneyForSkip");
}

void StepStageInvestigationViewModel::SelectCop() {
    // An empty std::function would throw bad_function_call when called, hence the test.
    if (_select) _select(*this);
}

// Sends the skip command with the cost shown on the row, then marks the row finished without
// looking at the result. The real state comes in through the window's next refill.
void StepStageInvestigationViewModel::SkipStage() {
    _s.Commands.Execute(model::SkipInvestigationStageCommand{_investigationId, _skipCost});
    SetTime(platform::TimeSpan::zero());
    // Kept true on purpose of the refresh: the window's Update passes over rows that are not in
    // progress. With the flag set it visits this row, finds that the feature reports no active
    // stage any more, and refills everything from the state.
    SetIsInProgress(true);
    SetCompleted(true);
}

// ---- choice button ----

void StepButtonChoiceViewModel::DescribeBindings(platform::BindingTypeBuilder<StepButtonChoiceViewModel>& b) {
    b.Property("LidName", &StepButtonChoiceViewModel::LidName)
        .Property("IsVisible", &StepButtonChoiceViewModel::IsVisible)
        .Method("MakeChoice", &StepButtonChoiceViewModel::MakeChoice);
}

// Stores both ids so that a later click can report them without holding on to the config objects.
void StepButtonChoiceViewModel::Fill(const model::InvestigationConfig& investigation,
                                     const model::InvestigationActionConfig& action) {
    _investigationId = investigation.Id;
    _actionId = action.Id;
    SetProperty(_lidName, action.LidName, "LidName");
    SetProperty(_isVisible, true, "IsVisible");
}

void StepButtonChoiceViewModel::MakeChoice() {
    if (_choice) _choice(_investigationId, _actionId);
}

// ---- officer picker ----

void InvestigationSelectOfficerViewModel::DescribeBindings(
    platform::BindingTypeBuilder<InvestigationSelectOfficerViewModel>& b) {
    using C = InvestigationSelectOfficerViewModel;
    b.Property("Staff", [](const C& c) { return c._staff.Handle(); })
        .Property("Officers", [](const C& c) { return c._officers.Handle(); })
        .Property("StageInfo", [](const C& c) { return Child(c._stageInfo); })
        .Property("IsVisible", &C::IsVisible)
        .Property("HasSelected", &C::HasSelected)
        .Method("SelectCop", &C::SelectCop)
        .Method("Close", &C::Close);
}

// Creates the header on first use, so a picker that was never opened has none and its StageInfo
// binding gives an empty handle.
BaseInvestigationStageViewModel& InvestigationSelectOfficerViewModel::StageInfo() {
    if (!_stageInfo) _stageInfo = std::make_shared<BaseInvestigationStageViewModel>(_s, Log());
    return *_stageInfo;
}

// Refills the header from the two stored ids, which therefore have to be set before the call. If
// either config is not found the header keeps what it showed before.
void InvestigationSelectOfficerViewModel::UpdateStageInfo() {
    const auto* investigation = _s.Config.Get<model::InvestigationConfig>(_investigationId);
    const auto* action = _s.Config.Get<model::InvestigationActionConfig>(_actionId);
    if (!investigation || !action) return;
    // Read before StageInfo() is called, because that call creates the object and the test would
    // then find it present. Views need the notification once, when the handle changes from empty
    // to real; later fills announce their own properties.
    const bool created = !_stageInfo;
    // Neither completed nor timed, so the header shows progress 0 and no time left, while
    // TotalTime still tells how long the stage would take.
    StageInfo().Fill(*investigation, *action, false, std::nullopt, std::string());
    if (created) OnPropertyChanged("StageInfo");
}

// Brings the cards in line with the current officers. A new card gets a click handler that leads
// to OnCardAsync, and the update step passes the officer's data to its card again, so changed data
// shows up too.
void InvestigationSelectOfficerViewModel::SyncStaff() {
    framework::UiExtensions::SyncViewCollection(
        _s.Cops.Cops(), _staff,
        [this] {
            return std::make_shared<model::PoliceOfficerViewModel>(
                [this](model::PoliceOfficerViewModel& card) { OnCardAsync(card); }, _s.Busy, _s.Experience, Log());
        },
        [](const auto& cop, const auto& card) { card->UpdateModel(*cop); }, true);
}

// Recomputed from the cards rather than tracked, because a sync can take away the very card that
// was selected.
void InvestigationSelectOfficerViewModel::UpdateHasSelected() {
    const bool any = std::any_of(_staff.begin(), _staff.end(),
                                 [](const auto& card) { return card->GameplayOfficerInfo().IsSelected(); });
    SetProperty(_hasSelected, any, "HasSelected");
}

// Opens the picker for one action. The ids go first since the header is filled from them, and the
// signal goes last, when the cards are ready and the picker is visible.
void InvestigationSelectOfficerViewModel::Show(const std::string& investigationId, const std::string& actionId) {
    _investigationId = investigationId;
    _actionId = actionId;
    UpdateStageInfo();
    SyncStaff();
    // The card list outlives a closing of the picker, so without this a choice made for an earlier
    // stage would still be selected here.
    for (const auto& card : _staff) card->GameplayOfficerInfo().SetIsSelected(false);
    UpdateHasSelected();
    SetProperty(_isVisible, true, "IsVisible");
    _s.Announce(model::GenericSignal::InvestigationPickerOpen());
}

void InvestigationSelectOfficerViewModel::OnCardAsync(model::PoliceOfficerViewModel& clicked) {
    // Compares by address, which leaves exactly the clicked card selected and clears the rest. A
    // click on the card already selected keeps it selected.
    for (const auto& card : _staff) card->GameplayOfficerInfo().SetIsSelected(card.get() == &clicked);
    UpdateHasSelected();
    UpdateStageInfo();
    _s.Announce(model::GenericSignal::InvestigationOfficerFilled());
}

// Selects by code what OnCardAsync selects by click. It needs cards in the list, and those are
// made by SyncStaff, so before the first Show it returns without effect.
void InvestigationSelectOfficerViewModel::SetSelected(const std::string& investigationId, const std::string& actionId,
                                                      std::int32_t copId) {
    // copId is a position in the list here, not an officer's id. With three cards, 0 to 2 are
    // accepted, while -1 and 3 change nothing.
    if (copId < 0 || static_cast<std::size_t>(copId) >= _staff.Count()) return;
    _staff.At(static_cast<std::size_t>(copId))->GameplayOfficerInfo().SetIsSelected(true);
    _investigationId = investigationId;
    _actionId = actionId;
    SetProperty(_hasSelected, true, "HasSelected");
    UpdateStageInfo();
    _s.Announce(model::GenericSignal::InvestigationOfficerFilled());
}

// Does nothing without a selection. The card is looked up again even when the flag is set, so an
// outdated flag cannot lead to reading past the end of the list.
void InvestigationSelectOfficerViewModel::SelectCop() {
    if (!_hasSelected) return;
    auto selected = std::find_if(_staff.begin(), _staff.end(),
                                 [](const auto& card) { return card->GameplayOfficerInfo().IsSelected(); });
    if (selected == _staff.end()) return;
    // A copy of the pointer, so the card stays alive whatever happens to the list.
    std::shared_ptr<model::PoliceOfficerViewModel> card = *selected;
    _officers.Add(card);
    // The lambda captures nothing and takes the route by value. Parameters are kept in the
    // coroutine's own frame, while captures live in the lambda object, which is gone once this
    // function returns.
    auto run = [](InvestigationSelectOfficerViewModel& self, std::string route) -> platform::Task<> {
        co_await self._s.Router.Run(framework::AppPath(route));
        // Runs only after the route has finished, so the picker stays up meanwhile. The flag makes
        // the window refill on its next Update, whether the stage started or was refused. If the
        // route throws, these lines are skipped and the picker stays open.
        self.SetProperty(self._isVisible, false, "IsVisible");
        self._justClosed = true;
        // A refused start (a busy officer, a full room) leaves no stage running and is no start.
        if (self._s.Feature.HasActiveStage(self._investigationId))
            self._s.Announce(model::GenericSignal::InvestigationStarted());
    };
    // Here copId is the officer's own id taken from the card, unlike the list position that
    // SetSelected accepts under the same name.
    platform::RunDetached(run(*this, "Investigation/Do?investigationId=" + _investigationId + "&actionId=" + _actionId +
                                         "&copId=" + card->Id()),
                          Log());
}

void InvestigationSelectOfficerViewModel::Update(float) {
    // Officers hired or fired while the picker is open appear or go on the next frame.
    if (_isVisible) {
        // The sync has to come first: if it removes the selected officer, the recount after it
        // turns HasSelected off.
        SyncStaff();
        UpdateHasSelected();
    }
}

// ---- reward popup ----

void InvestigationRewardPopUpViewModel::DescribeBindings(
    platform::BindingTypeBuilder<InvestigationRewardPopUpViewModel>& b) {
    using C = InvestigationRewardPopUpViewModel;
    b.Property("IconPath", &C::IconPath)
        .Property("IsVisible", &C::IsVisible)
        .Property("SoftReward", &C::SoftReward)
        .Property("HardReward", &C::HardReward)
        .Property("HasSoftReward", &C::HasSoftReward)
        .Property("HasHardReward", &C::HasHardReward)
        .Method("GetReward", &C::GetReward)
        .Method("Close", &C::Close);
}

// Copies the rewards out of the case's config and shows the popup; nothing is claimed until
// GetReward. An id without a config is an ArgumentError.
void InvestigationRewardPopUpViewModel::Show(const std::string& investigationId) {
    _investigationId = investigationId;
    const model::InvestigationConfig* config = _s.Feature.GetConfig(investigationId);
    if (!config) throw platform::ArgumentError("investigationId", "no case " + investigationId);
    SetProperty(_iconPath, config->IconPath, "IconPath");
    // HasSoftReward has no field of its own but is computed from this amount, so its name is
    // passed along to be announced with it. The hard reward below works the same way.
    SetProperty(_softReward, config->SoftCurrencyReward, "SoftReward", {"HasSoftReward"});
    SetProperty(_hardReward, config->HardCurrencyReward, "HardReward", {"HasHardReward"});
    SetProperty(_isVisible, true, "IsVisible");
}

// The popup hides once the claim route has come back, and the flag then lets the window refill,
// which is how a claimed case gets from the reward button to the result panel. An exception from
// the route leaves the popup open and the flag unset.
void InvestigationRewardPopUpViewModel::GetReward() {
    auto run = [](InvestigationRewardPopUpViewModel& self, std::string route) -> platform::Task<> {
        co_await self._s.Router.Run(framework::AppPath(route));
        self.SetProperty(self._isVisible, false, "IsVisible");
        self._justClosed = true;
    };
    platform::RunDetached(run(*this, "Investigation/Complete?investigationId=" + _investigationId), Log());
}

// ---- result panel ----

void InvestigationResultViewModel::DescribeBindings(platform::BindingTypeBuilder<InvestigationResultViewModel>& b) {
    using C = InvestigationResultViewModel;
    b.Property("IsVisible", &C::IsVisible)
        .Property("LidName", &C::LidName)
        .Property("Description", &C::Description)
        .Property("LidResult", &C::LidResult)
        .Property("DetainedIcon", &C::DetainedIcon)
        .Property("DetainedName", &C::DetainedName)
        .Property("GroupingName", &C::GroupingName)
        .Property("Reward", &C::Reward)
        .Property("SoftReward", &C::SoftReward)
        .Property("QuestsCompleted", &C::QuestsCompleted)
        .Property("TimeTaken", &C::TimeTaken)
        .Property("ExperienceGained", &C::ExperienceGained)
        .Property("SwitchInfo", &C::SwitchInfo)
        .Property("Dropdown", &C::Dropdown)
        .Property("Officers", [](const C& c) { return c._officers.Handle(); })
        .Method("DropdownButton", &C::DropdownButton)
        .Method("SwitchInfoButton", &C::SwitchInfoButton)
        .Method("CloseButton", &C::CloseButton);
}

// Builds the summary from the config's texts and from totals over the recorded steps, then shows
// the panel. Each call resets the two toggles to their starting state.
void InvestigationResultViewModel::Fill(const model::InvestigationConfig& investigation,
                                        const model::InvestigationState& state) {
    SetProperty(_dropdown, true, "Dropdown");
    SetProperty(_switchInfo, false, "SwitchInfo");
    SetProperty(_lidName, investigation.LidName, "LidName");
    SetProperty(_description, investigation.LidDesc, "Description");
    SetProperty(_lidResult, investigation.LidResult, "LidResult");
    SetProperty(_detainedIcon, investigation.CriminalIconPath, "DetainedIcon");
    SetProperty(_detainedName, investigation.LidCriminalName, "DetainedName");
    SetProperty(_groupingName, investigation.GroupingName, "GroupingName");
    SetProperty(_reward, std::to_string(investigation.SoftCurrencyReward), "Reward");
    SetProperty(_softReward, investigation.SoftCurrencyReward, "SoftReward");
    double seconds = 0;
    std::int32_t experience = 0;
    std::vector<std::string> officerIds;
    // One pass gathers the totals and the officers. Steps of 60 and 30.5 seconds with 10 and 15
    // experience give 90.5 seconds and 25 experience; if both name the same officer, the id is
    // kept once.
    for (const auto& step : state.Steps) {
        seconds += step.Time;
        // A step whose action is no longer configured adds no experience.
        if (const auto* action = _s.Config.Get<model::InvestigationActionConfig>(step.Id))
            experience += action->ExpReward;
        if (std::find(officerIds.begin(), officerIds.end(), step.CopId) == officerIds.end())
            officerIds.push_back(step.CopId);
    }
    // Counts every recorded step, including one whose action is not configured and which added no
    // experience above.
    SetProperty(_questsCompleted, static_cast<std::int32_t>(state.Steps.size()), "QuestsCompleted");
    SetProperty(_timeTaken, SecondsSpan(seconds), "TimeTaken");
    SetProperty(_experienceGained, experience, "ExperienceGained");
    std::vector<const model::CopData*> officers;
    // Walks the current staff and not the ids, so the cards follow the staff's order, and an
    // officer who is no longer on it gets no card.
    for (const auto& cop : _s.Cops.Cops())
        if (std::find(officerIds.begin(), officerIds.end(), cop->Id) != officerIds.end()) officers.push_back(cop.get());
    framework::UiExtensions::SyncViewCollection(
        officers, _officers,
        [this] {
            // Cards in the summary are only for looking at, so their click handler is empty.
            return std::make_shared<model::PoliceOfficerViewModel>([](model::PoliceOfficerViewModel&) {}, _s.Busy,
                                                                   _s.Experience, Log());
        },
        [](const model::CopData* cop, const auto& card) { card->UpdateModel(*cop); }, true);
    SetIsVisible(true);
}

// ---- window ----

void InvestigationStagesViewModel::DescribeBindings(platform::BindingTypeBuilder<InvestigationStagesViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    using C = InvestigationStagesViewModel;
    b.Property("InvestigationId", &C::InvestigationId)
        .Property("LidName", &C::LidName)
        .Property("Description", &C::Description)
        .Property("IconPath", &C::IconPath)
        .Property("RewardHardCurrency", &C::RewardHardCurrency)
        .Property("RewardSoftCurrency", &C::RewardSoftCurrency)
        .Property("HasHardReward", &C::HasHardReward)
        .Property("HasSoftReward", &C::HasSoftReward)
        .Property("IsVeryEasy", &C::IsVeryEasy)
        .Property("IsEasy", &C::IsEasy)
        .Property("IsMiddle", &C::IsMiddle)
        .Property("IsHard", &C::IsHard)
        .Property("IsVeryHard", &C::IsVeryHard)
        .Property("IsTaken", &C::IsTaken)
        .Property("HasAnyStage", &C::HasAnyStage)
        .Property("IsInProgress", &C::IsInProgress)
        .Property("IsButtonsVisible", &C::IsButtonsVisible)
        .Property("HasReward", &C::HasReward)
        .Property("IsComplete", &C::IsComplete)
        .Property("Stages", [](const C& c) { return c._stages.Handle(); })
        .Property("StepButton", [](const C& c) { return c._buttons.Handle(); })
        .Method("TakeCase", &C::TakeCase)
        .Method("TakeReward", &C::TakeReward);
}

// Looks up the panels by their node paths in the template. A missing node leaves its reference
// empty, which is no error at this point: it matters only when a panel is asked for, and a missing
// scroll area is simply not scrolled.
void InvestigationStagesViewModel::Awake() {
    platform::Node& node = GetNode();
    if (platform::Node* n = node.Find("Picker")) _picker = n->GetComponent<InvestigationSelectOfficerViewModel>();
    if (platform::Node* n = node.Find("RewardPopUp")) _reward = n->GetComponent<InvestigationRewardPopUpViewModel>();
    if (platform::Node* n = node.Find("Panel/Result")) _result = n->GetComponent<InvestigationResultViewModel>();
    if (platform::Node* n = node.Find("Panel/Stages")) _scroll = n->GetComponent<platform::ScrollRect>();
}

// Throws when the template lacks the panel. Code that can do without it, such as Update, tests
// _picker before calling; the other two accessors follow the same rule.
InvestigationSelectOfficerViewModel& InvestigationStagesViewModel::Picker() const {
    if (!_picker) throw std::logic_error("The case window has no officer picker");
    return *_picker.Get();
}

InvestigationRewardPopUpViewModel& InvestigationStagesViewModel::RewardPopUp() const {
    if (!_reward) throw std::logic_error("The case window has no reward popup");
    return *_reward.Get();
}

InvestigationResultViewModel& InvestigationStagesViewModel::Result() const {
    if (!_result) throw std::logic_error("The case window has no result panel");
    return *_result.Get();
}

// Can be called again for the same case, as TakeCase does to reload it. The config is checked
// before anything is stored, so an unknown id leaves the current case untouched.
void InvestigationStagesViewModel::Setup(const std::string& investigationId) {
    const model::InvestigationConfig* config = _s.Feature.GetConfig(investigationId);
    if (!config) throw platform::ArgumentError("investigationId", "no case " + investigationId);
    _config = config;
    if (_investigationId != investigationId) {
        _investigationId = investigationId;
        OnPropertyChanged("InvestigationId");
    }
    // The header goes first and needs only the config; the second call needs _investigationId and
    // _config to be set already.
    FillCommonBindings();
    FillStateBindings();
}

void InvestigationStagesViewModel::FillCommonBindings() {
    SetProperty(_lidName, _config->LidName, "LidName");
    SetProperty(_description, _config->LidDesc, "Description");
    SetProperty(_iconPath, _config->IconPath, "IconPath");
    SetProperty(_rewardHard, _config->HardCurrencyReward, "RewardHardCurrency", {"HasHardReward"});
    SetProperty(_rewardSoft, _config->SoftCurrencyReward, "RewardSoftCurrency", {"HasSoftReward"});
    _stars = _config->DifficultyRatingStar;
    // The five difficulty flags are all computed from _stars and have no fields for SetProperty to
    // compare, so they are announced by hand after it changes.
    for (const char* name : {"IsVeryEasy", "IsEasy", "IsMiddle", "IsHard", "IsVeryHard"}) OnPropertyChanged(name);
}

// The one place where the window takes over the case state. Setup calls it, and so does Update
// after a panel closed or a stage ran out. Without a state there is nothing to read and it ends at
// once.
void InvestigationStagesViewModel::FillStateBindings() {
    model::InvestigationState* state = _s.Feature.GetState(_investigationId);
    if (!state) return;
    SetProperty(_isTaken, state->isTaken, "IsTaken");
    // A reward waits only between success and the claim. Once isComplete is set this turns false,
    // so HasReward and IsComplete are not true together.
    SetProperty(_hasReward, state->IsSuccess() && !state->isComplete, "HasReward");
    SetProperty(_isComplete, state->isComplete, "IsComplete");
    FillStages(*state);
    FillActions(*state);
    UpdateHasAnyStage(*state);
    if (_result) {
        // The tested _result keeps a template without this panel from throwing. The visibility is
        // set in both cases, because the panel may still be up from a completed case shown
        // earlier.
        if (_isComplete) Result().Fill(*_config, *state);
        Result().SetIsVisible(_isComplete);
    }
    // Shown now: the badge over the stage's room goes out.
    state->needView.reset();
    ScrollToBottom();
}

void InvestigationStagesViewModel::UpdateHasAnyStage(const model::InvestigationState& state) {
    // The row count matters for a provisional row: right after a choice the state may have no
    // steps and no running stage, yet the window does show a row.
    SetProperty(_hasAnyStage, !state.Steps.empty() || state.IsInProgress() || _stages.Count() > 0, "HasAnyStage");
}

// Rows from a refill and rows from a choice are both made here, so selecting an officer leads to
// the same SelectCop in either case.
std::shared_ptr<StepStageInvestigationViewModel> InvestigationStagesViewModel::NewRow() {
    return std::make_shared<StepStageInvestigationViewModel>(
        _s, [this](StepStageInvestigationViewModel& row) { SelectCop(row); }, Log());
}

void InvestigationStagesViewModel::FillStages(const model::InvestigationState& state) {
    // Finished steps and the running stage come from different sources, so both are first brought
    // into this common shape. Two finished steps and a running one give three entries, the last
    // with a timer and the others without.
    struct Model {
        const model::InvestigationActionConfig* Config;
        bool IsCompleted;
        std::optional<platform::TimeSpan> Timer;
        std::string CopId;
    };
    std::vector<Model> models;
    // A step or stage whose action is no longer configured has nothing to show and gets no row.
    for (const auto& step : state.Steps)
        if (const auto* action = _s.Config.Get<model::InvestigationActionConfig>(step.Id))
            models.push_back({action, true, std::nullopt, step.CopId});
    // The running stage goes last, which puts it at the bottom of the list. A provisional row is
    // not part of this list, since it exists in no state.
    if (auto active = _s.Feature.HasActiveStage(_investigationId); active && active->Action)
        models.push_back({active->Action, false, active->TimeLeft, active->CopId});
    framework::UiExtensions::SyncViewCollection(
        models, _stages, [this] { return NewRow(); },
        [this](const Model& m, const auto& row) { row->Fill(*_config, *m.Config, m.IsCompleted, m.Timer, m.CopId); },
        true);
}

// Offers the actions the feature allows now. The buttons are filled even while a stage runs; they
// are only hidden by IsButtonsVisible, which is derived from the flag set on the first line.
void InvestigationStagesViewModel::FillActions(const model::InvestigationState& state) {
    SetProperty(_isInProgress, state.IsInProgress(), "IsInProgress");
    auto actions = _s.Feature.GetAvailableActions(_investigationId);
    framework::UiExtensions::SyncViewCollection(
        actions, _buttons,
        [this] {
            return std::make_shared<StepButtonChoiceViewModel>(
                [this](const std::string& investigation, const std::string& action) {
                    // The button hands back the two ids it stored in its last Fill, so a button
                    // reused for another action reports the new one.
                    OnActionClick(investigation, action);
                },
                Log());
        },
        [this](const model::InvestigationActionConfig* action, const auto& button) { button->Fill(*_config, *action); },
        true);
    SetProperty(_isButtonsVisible, !_isInProgress, "IsButtonsVisible");
}

void InvestigationStagesViewModel::ScrollToBottom() {
    // Position 0 is the lower end, where the newest row stands.
    if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(0);
}

// Setup waits for the route, so the refill reads the state the route left behind. The id is passed
// by value and belongs to the coroutine, so it does not follow later changes of _investigationId.
void InvestigationStagesViewModel::TakeCase() {
    auto run = [](InvestigationStagesViewModel& self, std::string id) -> platform::Task<> {
        co_await self._s.Router.Run(framework::AppPath("Investigation/Take?investigationId=" + id));
        self.Setup(id);
    };
    platform::RunDetached(run(*this, _investigationId), Log());
}

void InvestigationStagesViewModel::TakeReward() { RewardPopUp().Show(_investigationId); }

// Has two parts: first the row is added and the buttons hide, then the choice is reported to
// analytics. No stage starts here; that takes an officer and a confirmation in the picker.
void InvestigationStagesViewModel::OnActionClick(const std::string& investigationId, const std::string& actionId) {
    if (!_config) return;
    const auto* action = _s.Config.Get<model::InvestigationActionConfig>(actionId);
    if (!action) throw platform::ArgumentError("action", "no action " + actionId);
    auto row = NewRow();
    // No timer and no officer id, so the row is not in progress, its slot stays empty and Update
    // passes over it until a refill.
    row->Fill(*_config, *action, false, std::nullopt, std::string());
    _stages.Add(std::move(row));
    SetProperty(_isButtonsVisible, false, "IsButtonsVisible");
    _s.Announce(model::GenericSignal::InvestigationActionSelected());
    const model::InvestigationState* state = _s.Feature.FindState(_investigationId);
    if (state) UpdateHasAnyStage(*state);
    ScrollToBottom();

    const auto options = _s.Feature.GetAvailableActions(investigationId);
    auto chosen = std::find_if(options.begin(), options.end(), [&](const auto* o) { return o->Id == actionId; });
    const model::InvestigationConfig* investigation = _s.Feature.GetConfig(investigationId);
    // From here on only analytics is left, so returning early does not undo the row added above.
    if (chosen == options.end() || !investigation || !state) return;
    std::vector<std::string> ids;
    for (const auto* option : options) ids.push_back(option->Id);
    // The number of the stage being chosen, counted from 1: with two recorded steps it is 3.
    const auto stageOrder = static_cast<std::int32_t>(state->Steps.size()) + 1;
    model::AnalyticExtensions::TrackInvestigationQuestionAnalytic(_s.Analytics, model::ReportOf(*investigation),
                                                                  stageOrder, ids, actionId);
    if (state->IsInProgress()) return;
    // Free slots are the room's investigation slots less the busy ones, for example 3 - 1 = 2. The
    // number stays 0 for an action without a room or a room the station does not have.
    std::int32_t slots = 0;
    if (auto roomId = (*chosen)->Room())
        if (const model::RoomData* room = _s.Station.GetRoom(*roomId))
            slots = model::InvestigationsExtension::GetInvestigationSlotsCount(*room) - room->BusySlots;
    model::AnalyticExtensions::TrackInvestigationStageAnalytic(
        _s.Analytics, model::ReportOf(*investigation), model::ReportOf(**chosen), "watch", NoCop(), stageOrder, slots);
}

void InvestigationStagesViewModel::SelectCop(StepStageInvestigationViewModel& row) {
    // A finished stage has its officer already, so its row does not open the picker.
    if (row.Completed()) return;
    Picker().Show(_investigationId, row.ActionId());
}

void InvestigationStagesViewModel::SelectCop(const std::string& investigationId, const std::string& actionId) {
    Picker().Show(investigationId, actionId);
}

void InvestigationStagesViewModel::FillOfficer(const std::string& investigationId, const std::string& actionId,
                                               std::int32_t copId) {
    Picker().SetSelected(investigationId, actionId, copId);
}

// Confirms whatever is selected in the picker, the same as its own button. Without a selection
// nothing happens, so FillOfficer or a click has to come first.
void InvestigationStagesViewModel::InitiateInvestigation() { Picker().SelectCop(); }

// Each frame it updates the rows in progress and decides whether a full refill is due. Before
// Setup there is no case, hence the early return.
void InvestigationStagesViewModel::Update(float) {
    if (!_config) return;
    bool refresh = false;
    for (const auto& row : _stages) {
        if (!row->IsInProgress()) continue;
        // The skip button follows the wallet while the stage runs, not only the row's last fill.
        row->RefreshSkipMoney();
        if (auto active = _s.Feature.HasActiveStage(_investigationId)) {
            row->SetTime(active->TimeLeft);
            const double total = InSeconds(row->TotalTime());
            const double left = InSeconds(active->TimeLeft);
            // Same formula as in the row's Fill, taken from the row's stored total: 120 seconds in
            // total with 30 left give 0.75.
            row->SetProgress(total > 0 ? static_cast<float>(std::clamp((total - left) / total, 0.0, 1.0)) : 1.0f);
            refresh = refresh || active->TimeLeft <= platform::TimeSpan::zero();
        } else {
            // The row still says in progress but the feature has no active stage, so the row is
            // out of date, for instance after a skip.
            refresh = true;
        }
    }
    // Both flags are read before either is cleared, and they are cleared before the refill, so one
    // closing causes one refill. Each is guarded by its reference, because the accessors throw for
    // a missing panel.
    const bool pickerClosed = _picker && Picker().JustClosed();
    const bool rewardClosed = _reward && RewardPopUp().JustClosed();
    if (pickerClosed || refresh || rewardClosed) {
        if (_picker) Picker().ClearJustClosed();
        if (_reward) RewardPopUp().ClearJustClosed();
        FillStateBindings();
    }
}

}  // namespace precinct::investigations
