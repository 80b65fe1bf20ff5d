// The case window: one investigation case with its header, a row per stage, the choice buttons, the
// take and reward buttons, and three panels of its template: the officer picker, the reward popup and
// the result of a claimed case.
//
// Everything it knows of a case it reads through IInvestigationFeature; every change goes through a
// route or the command bus. It writes the case state only to clear the case's needView when it shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/ui/UiWindowBase.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/Resolvers.h"
#include "model/investigations/InvestigationFeature.h"
#include "model/officers/CopsProvider.h"
#include "model/signals/GenericSignal.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"
#include "model/widgets/OfficerCard.h"
#include "platform/binding/BindingSetup.h"
#include "platform/binding/ObservableList.h"
#include "platform/di/SignalBus.h"
#include "platform/time/Clock.h"
#include "platform/ui/Widgets.h"

namespace precinct::investigations {

// Seconds as a time span, rounded to its ticks, and back.
platform::TimeSpan SecondsSpan(double seconds);
// Gives a double so that shares of a stage can be divided without integer truncation.
double InSeconds(platform::TimeSpan span);

// What the case window, its rows and its panels read.
struct CaseServices {
    // The members are references, so each must be bound when the struct is made and none can be
    // null. The view models hold the struct as const, but that does not reach through a reference:
    // they can still run routes, execute commands and get a writable case state.
    framework::IAppRouter& Router;
    model::IInvestigationFeature& Feature;
    const framework::IConfigManager& Config;
    const model::ICopsProvider& Cops;
    const model::IOfficerBusyService& Busy;
    const model::IExperienceFeature& Experience;
    framework::ICommandsProcessor& Commands;
    framework::IAnalyticsService& Analytics;
    const model::IPoliceStation& Station;
    const model::IWallet& Wallet;
    // The one optional member. Left null, the choices work as usual and Announce does nothing.
    platform::SignalBus* Signals = nullptr;  // where a player's choices are announced (the tutorial)

    void Announce(const model::GenericSignal& signal) const {
        if (Signals) Signals->Fire(signal);
    }
};

// A stage as a row shows it: name, room, times and progress. The picker's header is a bare one.
class BaseInvestigationStageViewModel : public framework::ViewModel {
public:
    // Keeps a reference to the services and no copy, so the struct has to outlive every view model
    // built on it.
    BaseInvestigationStageViewModel(const CaseServices& s, platform::ILog& log) : ViewModel(log), _s(s) {}
    static void DescribeBindings(platform::BindingTypeBuilder<BaseInvestigationStageViewModel>& b);

    const std::string& ActionId() const { return _actionId; }
    const std::string& LidName() const { return _lidName; }
    const std::string& Description() const { return _description; }
    bool IsInProgress() const { return _isInProgress; }
    bool Completed() const { return _completed; }
    const std::string& LidDepartment() const { return _lidDepartment; }
    const std::string& DepartmentIcon() const { return _departmentIcon; }
    platform::TimeSpan Time() const { return _time; }
    platform::TimeSpan TotalTime() const { return _totalTime; }
    float Progress() const { return _progress; }
    std::int32_t RewardExp() const { return _rewardExp; }

    // These four setters change a single property between fills: Update uses the first two for the
    // running clock, and SkipStage uses the others to mark a row finished early.
    void SetTime(platform::TimeSpan v) { SetProperty(_time, v, "Time"); }
    void SetProgress(float v) { SetProperty(_progress, v, "Progress"); }
    void SetIsInProgress(bool v) { SetProperty(_isInProgress, v, "IsInProgress"); }
    void SetCompleted(bool v) { SetProperty(_completed, v, "Completed"); }

    // Virtual so that a stage row can add its own part; the override calls this one first. It can
    // be repeated on the same object, and each call replaces the earlier values.
    virtual void Fill(const model::InvestigationConfig& investigation, const model::InvestigationActionConfig& action,
                      bool isCompleted, std::optional<platform::TimeSpan> timeToFinish, const std::string& copId);

protected:
    // Only declared here. The body is in the source file, so only code in that file can
    // instantiate it, and a new row type described elsewhere would not link.
    template <class T>
    static void DescribeBase(platform::BindingTypeBuilder<T>& b);
    const CaseServices& _s;

private:
    // Written by Fill, which sets _actionId without a notification, unlike the texts beside it.
    std::string _actionId, _lidName, _description, _lidDepartment, _departmentIcon;
    bool _isInProgress = false, _completed = false;
    // _time is what is left, not what has passed: it counts down to zero while _totalTime stays
    // fixed between fills.
    platform::TimeSpan _time{}, _totalTime{};
    float _progress = 0;
    std::int32_t _rewardExp = 0;
};

// One stage row of the case window, with its officer slot and skip button.
class StepStageInvestigationViewModel final : public BaseInvestigationStageViewModel {
public:
    using SelectAction = std::function<void(StepStageInvestigationViewModel&)>;
    // Creates the officer card at once and wires its click to this row's SelectCop. That handler
    // holds a plain pointer to the row, so the card must not be used after the row is gone.
    StepStageInvestigationViewModel(const CaseServices& s, SelectAction select, platform::ILog& log);
    static void DescribeBindings(platform::BindingTypeBuilder<StepStageInvestigationViewModel>& b);

    bool Dropdown() const { return _dropdown; }
    bool SwitchInfo() const { return _switchInfo; }
    bool IsVisible() const { return _isVisible; }
    bool IsSkipAvailable() const { return _isSkipAvailable; }
    bool HasMoneyForSkip() const { return _hasMoneyForSkip; }
    std::int32_t SkipCost() const { return _skipCost; }
    // Not null from construction on, but it shows an officer's data only after a Fill that found
    // one; IsVisible tells whether it did.
    model::PoliceOfficerViewModel& CurrentCop() { return *_currentCop; }

    void Fill(const model::InvestigationConfig& investigation, const model::InvestigationActionConfig& action,
              bool isCompleted, std::optional<platform::TimeSpan> timeToFinish, const std::string& copId) override;
    // Passes this row to the callback given at construction. The row does not check whether it is
    // finished; the window does.
    void SelectCop();
    // HasMoneyForSkip from the wallet as it is now.
    void RefreshSkipMoney();
    // Finishes the stage at once for SkipCost; the row shows it finished whatever the outcome.
    void SkipStage();
    // The player's toggle lasts until the next Fill, which sets the flag anew.
    void DropdownButton() { SetProperty(_dropdown, !_dropdown, "Dropdown"); }
    void SwitchInfoButton() { SetProperty(_switchInfo, !_switchInfo, "SwitchInfo"); }

private:
    SelectAction _select;
    std::shared_ptr<model::PoliceOfficerViewModel> _currentCop;
    // Remembered from the last Fill, because the skip command needs the case id and the base keeps
    // only the action's.
    std::string _investigationId;
    bool _dropdown = false, _switchInfo = false, _isVisible = false, _isSkipAvailable = false, _hasMoneyForSkip = false;
    // Serves both as the price shown and as the amount compared with the wallet and sent with the
    // command, so the three agree.
    std::int32_t _skipCost = 0;
};

// One choice button: an action the case offers now.
class StepButtonChoiceViewModel final : public framework::ViewModel {
public:
    using ChoiceAction = std::function<void(const std::string& investigationId, const std::string& actionId)>;
    // Takes the callback by value and moves it into the field. An empty one is allowed and makes
    // the button do nothing.
    StepButtonChoiceViewModel(ChoiceAction choice, platform::ILog& log) : ViewModel(log), _choice(std::move(choice)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<StepButtonChoiceViewModel>& b);

    const std::string& LidName() const { return _lidName; }
    bool IsVisible() const { return _isVisible; }
    const std::string& ActionId() const { return _actionId; }

    void Fill(const model::InvestigationConfig& investigation, const model::InvestigationActionConfig& action);
    void MakeChoice();

private:
    ChoiceAction _choice;
    // The case and action ids are sent back through the callback on a click; they are empty until
    // the first Fill.
    std::string _lidName, _investigationId, _actionId;
    bool _isVisible = false;
};

// The officer picker: every officer as a card, one selectable; confirming starts the stage.
class InvestigationSelectOfficerViewModel final : public framework::SceneViewModel {
public:
    using Cards = platform::ObservableList<std::shared_ptr<model::PoliceOfficerViewModel>>;
    explicit InvestigationSelectOfficerViewModel(const CaseServices& services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<InvestigationSelectOfficerViewModel>& b);

    const Cards& Staff() const { return _staff; }
    // Receives a card when a selection is confirmed, and shares that card object with Staff.
    const Cards& Officers() const { return _officers; }
    BaseInvestigationStageViewModel& StageInfo();
    bool IsVisible() const { return _isVisible; }
    bool HasSelected() const { return _hasSelected; }
    // Set after a confirmed route has finished, and not by Close. The window polls it and has to
    // clear it, or it would refill on every frame.
    bool JustClosed() const { return _justClosed; }
    void ClearJustClosed() { _justClosed = false; }
    const std::string& InvestigationId() const { return _investigationId; }
    const std::string& ActionId() const { return _actionId; }

    void Show(const std::string& investigationId, const std::string& actionId);
    // Runs straight through without waiting for anything, despite its name. The card passed in
    // must be one of Staff, because it is matched by address.
    void OnCardAsync(model::PoliceOfficerViewModel& card);
    // The card at position copId is selected too; a position outside the list changes nothing.
    void SetSelected(const std::string& investigationId, const std::string& actionId, std::int32_t copId);
    // Confirms: runs "Investigation/Do" for the first selected card, then hides the picker.
    void SelectCop();
    // Only hides the picker: the stored ids and the selection stay until the next Show, and the
    // window does not refill.
    void Close() { SetProperty(_isVisible, false, "IsVisible"); }

protected:
    // Keeps the cards in step with the staff, but only while the picker is visible.
    void Update(float) override;

private:
    void UpdateStageInfo();
    void SyncStaff();
    void UpdateHasSelected();

    const CaseServices& _s;
    Cards _staff, _officers;
    std::shared_ptr<BaseInvestigationStageViewModel> _stageInfo;
    // _hasSelected mirrors the cards' own selected marks and has to be recomputed when these or
    // the list change.
    bool _isVisible = false, _hasSelected = false, _justClosed = false;
    // The stage being staffed. The header and the start route both read these fields, so they are
    // set before either is used.
    std::string _investigationId, _actionId;
};

// The claim popup of a case that ended in success.
class InvestigationRewardPopUpViewModel final : public framework::SceneViewModel {
public:
    explicit InvestigationRewardPopUpViewModel(const CaseServices& services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<InvestigationRewardPopUpViewModel>& b);

    const std::string& IconPath() const { return _iconPath; }
    bool IsVisible() const { return _isVisible; }
    std::int32_t SoftReward() const { return _softReward; }
    std::int32_t HardReward() const { return _hardReward; }
    // Computed from the amount and not stored, so whoever changes the amount has to announce this
    // name as well. A reward of 0 or less counts as none.
    bool HasSoftReward() const { return _softReward > 0; }
    bool HasHardReward() const { return _hardReward > 0; }
    const std::string& InvestigationId() const { return _investigationId; }
    // Set once the claim route has returned. Closing the popup without claiming leaves it unset,
    // so the case stays as it was and can be claimed later.
    bool JustClosed() const { return _justClosed; }
    void ClearJustClosed() { _justClosed = false; }

    void Show(const std::string& investigationId);
    // Runs "Investigation/Complete" for the case, then hides the popup.
    void GetReward();
    void Close() { SetProperty(_isVisible, false, "IsVisible"); }

private:
    const CaseServices& _s;
    std::string _iconPath, _investigationId;
    bool _isVisible = false, _justClosed = false;
    std::int32_t _softReward = 0, _hardReward = 0;
};

// The summary of a claimed case.
class InvestigationResultViewModel final : public framework::SceneViewModel {
public:
    using Cards = platform::ObservableList<std::shared_ptr<model::PoliceOfficerViewModel>>;
    explicit InvestigationResultViewModel(const CaseServices& services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<InvestigationResultViewModel>& b);

    bool IsVisible() const { return _isVisible; }
    // The window uses this to hide the panel for a case that is not completed; Fill uses it to
    // show it.
    void SetIsVisible(bool v) { SetProperty(_isVisible, v, "IsVisible"); }
    const std::string& LidName() const { return _lidName; }
    const std::string& Description() const { return _description; }
    const std::string& LidResult() const { return _lidResult; }
    const std::string& DetainedIcon() const { return _detainedIcon; }
    const std::string& DetainedName() const { return _detainedName; }
    const std::string& GroupingName() const { return _groupingName; }
    // The soft currency reward as text, the same number that SoftReward gives as an integer.
    const std::string& Reward() const { return _reward; }
    std::int32_t SoftReward() const { return _softReward; }
    std::int32_t QuestsCompleted() const { return _questsCompleted; }
    platform::TimeSpan TimeTaken() const { return _timeTaken; }
    std::int32_t ExperienceGained() const { return _experienceGained; }
    bool SwitchInfo() const { return _switchInfo; }
    bool Dropdown() const { return _dropdown; }
    const Cards& Officers() const { return _officers; }

    // Expects the state that belongs to the given case, as all totals come from its steps. It also
    // makes the panel visible.
    void Fill(const model::InvestigationConfig& investigation, const model::InvestigationState& state);
    void DropdownButton() { SetProperty(_dropdown, !_dropdown, "Dropdown"); }
    void SwitchInfoButton() { SetProperty(_switchInfo, !_switchInfo, "SwitchInfo"); }
    // Hides the panel for now. The next state fill of a completed case shows it again.
    void CloseButton() { SetIsVisible(false); }

private:
    const CaseServices& _s;
    bool _isVisible = false, _switchInfo = false, _dropdown = false;
    std::string _lidName, _description, _lidResult, _detainedIcon, _detainedName, _groupingName, _reward;
    std::int32_t _softReward = 0, _questsCompleted = 0, _experienceGained = 0;
    platform::TimeSpan _timeTaken{};
    Cards _officers;
};

// Ties the case's parts together: it owns the rows and buttons and drives the three panels, which
// are components found in the template. Setup must run before the window has anything to show;
// until then Update and OnActionClick return at once. After that every refill goes through
// FillStateBindings.
class InvestigationStagesViewModel final : public framework::UiWindowBase {
public:
    using Rows = platform::ObservableList<std::shared_ptr<StepStageInvestigationViewModel>>;
    using Buttons = platform::ObservableList<std::shared_ptr<StepButtonChoiceViewModel>>;
    explicit InvestigationStagesViewModel(const CaseServices& services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<InvestigationStagesViewModel>& b);

    const CaseServices& Services() const { return _s; }
    const std::string& InvestigationId() const { return _investigationId; }
    const std::string& LidName() const { return _lidName; }
    const std::string& Description() const { return _description; }
    const std::string& IconPath() const { return _iconPath; }
    std::int32_t RewardHardCurrency() const { return _rewardHard; }
    std::int32_t RewardSoftCurrency() const { return _rewardSoft; }
    bool HasHardReward() const { return _rewardHard > 0; }
    bool HasSoftReward() const { return _rewardSoft > 0; }
    // The bands cover every star count without overlap: below 2, exactly 2, 3 and 4, and above 4,
    // so 1 gives very easy and 5 very hard. Until a case is set there is no config and all five
    // are true.
    bool IsVeryEasy() const { return !_config || _stars < 2; }
    bool IsEasy() const { return !_config || _stars == 2; }
    bool IsMiddle() const { return !_config || _stars == 3; }
    bool IsHard() const { return !_config || _stars == 4; }
    bool IsVeryHard() const { return !_config || _stars > 4; }
    bool IsTaken() const { return _isTaken; }
    bool HasAnyStage() const { return _hasAnyStage; }
    bool IsInProgress() const { return _isInProgress; }
    bool IsButtonsVisible() const { return _isButtonsVisible; }
    bool HasReward() const { return _hasReward; }
    bool IsComplete() const { return _isComplete; }
    const Rows& Stages() const { return _stages; }
    const Buttons& StepButton() const { return _buttons; }

    // Each of the three throws a logic_error if the template has no such panel or Awake has not
    // run yet.
    InvestigationSelectOfficerViewModel& Picker() const;
    InvestigationRewardPopUpViewModel& RewardPopUp() const;
    InvestigationResultViewModel& Result() const;

    // Makes the case current and fills everything from the model; an unknown case is an ArgumentError.
    void Setup(const std::string& investigationId);
    // Takes the case through a route and returns before it is finished; the refill follows later.
    void TakeCase();
    // Opens the reward popup for the current case and claims nothing itself.
    void TakeReward();
    // A choice: a row for the action at the bottom, without officer; the buttons hide.
    void OnActionClick(const std::string& investigationId, const std::string& actionId);
    // Opens the picker for the row's action, while the version below takes the ids directly and
    // needs no row.
    void SelectCop(StepStageInvestigationViewModel& row);
    void SelectCop(const std::string& investigationId, const std::string& actionId);
    // With the ids version of SelectCop before it and InitiateInvestigation after it, this staffs
    // a stage without clicks. The order matters: opening the picker creates the cards, and also
    // clears any selection.
    void FillOfficer(const std::string& investigationId, const std::string& actionId, std::int32_t copId);
    void InitiateInvestigation();

protected:
    void Awake() override;
    void Update(float delta) override;

private:
    void FillCommonBindings();
    // Expects _config to be set, since the rows and buttons are filled from it. It overwrites the
    // provisional state a choice left behind, such as hidden buttons.
    void FillStateBindings();
    void FillStages(const model::InvestigationState& state);
    void FillActions(const model::InvestigationState& state);
    // Reads the number of rows, so it has to be called after the rows have been changed.
    void UpdateHasAnyStage(const model::InvestigationState& state);
    std::shared_ptr<StepStageInvestigationViewModel> NewRow();
    void ScrollToBottom();

    const CaseServices& _s;
    // Points into the configuration and is not owned. Null means that no case has been set up.
    const model::InvestigationConfig* _config = nullptr;
    std::string _investigationId, _lidName, _description, _iconPath;
    std::int32_t _rewardHard = 0, _rewardSoft = 0, _stars = 0;
    bool _isTaken = false, _hasAnyStage = false, _isInProgress = false, _isButtonsVisible = false, _hasReward = false,
         _isComplete = false;
    // Shared pointers, owned together with whoever else holds a row. The rows call back into this
    // window through a plain pointer and must not be used after it.
    Rows _stages;
    Buttons _buttons;
    // Empty until Awake has found the component, and for good if the template lacks it, so test
    // before using the throwing accessors.
    platform::ComponentRef<InvestigationSelectOfficerViewModel> _picker;
    platform::ComponentRef<InvestigationRewardPopUpViewModel> _reward;
    platform::ComponentRef<InvestigationResultViewModel> _result;
    platform::ComponentRef<platform::ScrollRect> _scroll;
};

}  // namespace precinct::investigations
