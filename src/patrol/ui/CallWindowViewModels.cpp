/*
 * Mirrors the call window's model into bound properties and turns presses back into calls on that
 * model. A press travels from a card or button through the holder or panel signal to the window,
 * then to the model, whose Changed signal brings Refresh back to redraw everything. Cards are
 * pooled and matched to the model's rows by position, so both lists must keep the same order.
 * Awake has to find the parts and create the first cards before a refresh can draw; until then
 * Refresh returns without effect.
 */
#include "patrol/ui/CallWindowViewModels.h"

#include <algorithm>
#include <chrono>

#include "model/config/DesignValues.h"
#include "model/signals/GenericSignal.h"

namespace precinct::patrol {

void CallInfoCommonPartViewModel::DescribeBindings(platform::BindingTypeBuilder<CallInfoCommonPartViewModel>& b) {
    using C = CallInfoCommonPartViewModel;
    // These names are repeated in the SetProperty calls of Show, so a rename has to be made in
    // both places.
    b.Property("IsCallFinished", &C::IsCallFinished)
        .Property("LidName", &C::LidName)
        .Property("LidDesc", &C::LidDesc)
        .Property("LidDistrict", &C::LidDistrict)
        .Property("IconPath", &C::IconPath)
        .Property("LidDifficulty", &C::LidDifficulty)
        .Property("IsVeryEasy", &C::IsVeryEasy)
        .Property("IsEasy", &C::IsEasy)
        .Property("IsMiddle", &C::IsMiddle)
        .Property("IsHard", &C::IsHard)
        .Property("IsVeryHard", &C::IsVeryHard)
        .Property("LidResultDesc", &C::LidResultDesc)
        .Property("IsSuccess", &C::IsSuccess)
        .Property("IsFailed", &C::IsFailed)
        .Property("IsIgnored", &C::IsIgnored)
        .Property("IsFake", &C::IsFake)
        .Property("TotalSoftReward", &C::TotalSoftReward)
        .Property("SelectedCount", &C::SelectedCount)
        .Property("IsSendButtonActive", &C::IsSendButtonActive)
        .Property("LidSuccessChance", &C::LidSuccessChance)
        .Property("IsLow", &C::IsLow)
        .Property("IsMedium", &C::IsMedium)
        .Property("IsHigh", &C::IsHigh)
        .Method("SendToCall", &C::SendToCall)
        .Method("CloseReport", &C::CloseReport);
}

void CallInfoCommonPartViewModel::Show(const CallWindowModel& window) {
    // Without a call the descriptive texts keep their former values, while the state below is
    // still copied.
    if (const model::CallResult* result = window.Result()) {
        const model::CallConfig& call = result->Config();
        SetProperty(_lidName, call.LidName, "LidName");
        SetProperty(_lidDesc, call.LidDesc, "LidDesc");
        SetProperty(_lidDistrict, call.LidPlace, "LidDistrict");
        SetProperty(_iconPath, call.IconPath, "IconPath");
        SetProperty(_lidDifficulty, "Lid" + call.Difficulty, "LidDifficulty");
        // The raw difficulty has no property of its own; the five flags are computed from it, so
        // all five are announced. For "hard", IsHard is true, the other four are false and the
        // label key is "Lidhard".
        SetProperty(_difficulty, call.Difficulty, "IsVeryEasy", {"IsEasy", "IsMiddle", "IsHard", "IsVeryHard"});
    }
    SetProperty(_isCallFinished, window.IsCallFinished, "IsCallFinished");
    SetProperty(_isSuccess, window.IsSuccess, "IsSuccess");
    SetProperty(_isFailed, window.IsFailed, "IsFailed");
    SetProperty(_isIgnored, window.IsIgnored, "IsIgnored");
    SetProperty(_isFake, window.IsFake, "IsFake");
    SetProperty(_lidResultDesc, window.LidResultDesc, "LidResultDesc");
    SetProperty(_totalSoftReward, static_cast<std::int32_t>(window.TotalSoftReward), "TotalSoftReward");
    // The button state is computed from this count and has to be announced with it.
    SetProperty(_selectedCount, static_cast<std::int32_t>(window.SelectedCount()), "SelectedCount",
                {"IsSendButtonActive"});
    SetProperty(_lidSuccessChance, window.LidSuccessChance, "LidSuccessChance", {"IsLow", "IsMedium", "IsHigh"});
}

void CallInfoCommonPartViewModel::SendToCall() {
    // The panel's own IsSendButtonActive looks at the count alone, unlike the model's, so the
    // finished state is tested separately.
    if (_isCallFinished || !IsSendButtonActive()) return;
    OnSendToCallClicked.Raise();
}

void CallInfoOfficerHolderViewModel::DescribeBindings(platform::BindingTypeBuilder<CallInfoOfficerHolderViewModel>& b) {
    b.Property("Officers", [](const CallInfoOfficerHolderViewModel& h) { return h._officers.Handle(); });
}

// Keeps addresses only, so both services must outlive the holder and the cards it creates.
void CallInfoOfficerHolderViewModel::Init(const model::IOfficerBusyService& busy,
                                          const model::IExperienceFeature& experience) {
    _busy = &busy;
    _experience = &experience;
}

model::PoliceOfficerViewModel& CallInfoOfficerHolderViewModel::CreateOfficer() {
    if (!_busy || !_experience) throw std::logic_error("The officer holder makes cards only after Init");
    // The click callback captures this holder, so a card must not be clicked after the holder is
    // gone. The list shares ownership of the card, which keeps the returned reference valid while
    // the card stays listed.
    auto card = std::make_shared<Card>([this](Card& clicked) { OnOfficerClick(clicked); }, *_busy, *_experience, Log());
    _officers.Add(card);
    return *card;
}

void GameplayCallFullInfoViewModel::DescribeBindings(platform::BindingTypeBuilder<GameplayCallFullInfoViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Property("Probability", &GameplayCallFullInfoViewModel::Probability);
}

// Throws when the part was not found, whereas Refresh tests the reference itself and returns
// quietly.
CallInfoCommonPartViewModel& GameplayCallFullInfoViewModel::CommonPart() const {
    if (!_common) throw std::logic_error("The call window has no common part");
    return *_common.Get();
}

CallInfoOfficerHolderViewModel& GameplayCallFullInfoViewModel::OfficerHolder() const {
    if (!_holder) throw std::logic_error("The call window has no officer holder");
    return *_holder.Get();
}

std::int32_t GameplayCallFullInfoViewModel::OfficersToStartTutorial() const {
    return model::DesignValues::NoNeedOfficersToStartTutorial(_s.Config);
}

void GameplayCallFullInfoViewModel::Awake() {
    platform::Node& node = GetNode();
    // If several parts are found, the last one is kept; the same goes for the holder.
    for (auto* part : node.GetComponentsInChildren<CallInfoCommonPartViewModel>(true)) _common = part;
    for (auto* holder : node.GetComponentsInChildren<CallInfoOfficerHolderViewModel>(true)) _holder = holder;
    // Must precede the loop below, because CreateOfficer throws before Init.
    OfficerHolder().Init(_s.Busy, _s.Experience);
    for (int i = 0; i < prewarmSize; ++i) OfficerHolder().CreateOfficer();
    _subscriptions.push_back(OfficerHolder().OnOfficerClicked.Subscribe(
        [this](model::PoliceOfficerViewModel& card) { OnOfficerClickHandler(card); }));
    _subscriptions.push_back(CommonPart().OnSendToCallClicked.Subscribe([this] { OnSendToCallClickHandler(); }));
    _subscriptions.push_back(CommonPart().OnCloseReportClicked.Subscribe([this] { OnCloseReportClickHandler(); }));
}

void GameplayCallFullInfoViewModel::Attach(std::shared_ptr<CallWindowModel> window) {
    // The old watch is dropped before the model is replaced, so a former day's changes no longer
    // redraw this window. Attaching draws nothing by itself; the next Changed does.
    _modelWatch = {};
    _model = std::move(window);
    if (_model) _modelWatch = _model->Changed.Subscribe([this] { Refresh(); });
}

void GameplayCallFullInfoViewModel::FillCard(model::PoliceOfficerViewModel& card, const OfficerCard& row) const {
    const auto& parameters = _model->Data().Parameters();
    const int index = parameters.GetCopIndex(row.Id);
    // An id missing from the roster leaves the card's earlier officer in place and updates just
    // the figures below.
    if (index >= 0) card.UpdateModel(parameters.GetCop(index));
    card.SetEnergy(row.Energy);
    card.SetMaxEnergy(row.MaxEnergy);
    card.SetExperience(row.Experience);
    // A maximum of zero gives an empty bar instead of a division by zero. Energy 30 of 40 gives
    // 0.75, and values beyond the maximum stop at 1.
    card.SetEnergyProgress(
        row.MaxEnergy > 0 ? std::clamp(static_cast<float>(row.Energy) / static_cast<float>(row.MaxEnergy), 0.0f, 1.0f)
                          : 0.0f);
    card.SetExperienceDelta(row.ExperienceDelta);
    // Ten points of experience make one point of skill, rounded toward zero: 57 gives 5, and a
    // gain of 7 shows no skill gain.
    card.SetSkill(row.Experience / 10);
    card.SetSkillDelta(row.ExperienceDelta / 10);
    card.SetIsOnRest(row.IsOnRest);
    card.SetIsVisible(row.IsVisible);
    auto& info = card.GameplayOfficerInfo();
    info.SetIsSelected(row.IsSelected);
    info.SetIsBusy(row.IsBusy);
    info.SetIsAvailable(row.IsAvailable);
    info.SetLidBusyReason(row.LidBusyReason);
    info.SetIsTimerVisible(row.IsTimerVisible);
    info.SetBusyTime(std::chrono::duration_cast<platform::TimeSpan>(std::chrono::duration<float>(row.BusyTime)));
}

void GameplayCallFullInfoViewModel::Refresh() {
    if (!_model || !_holder || !_common) return;
    const auto& rows = _model->Officers();
    auto& cards = OfficerHolder().Officers();
    while (cards.Count() < rows.size()) OfficerHolder().CreateOfficer();
    // The pool grows but does not shrink here: with 3 rows and 5 cards, the last two are hidden
    // and kept for a longer list.
    for (std::size_t i = 0; i < cards.Count(); ++i) {
        if (i < rows.size())
            FillCard(*cards[i], rows[i]);
        else
            cards[i]->SetIsVisible(false);
    }
    CommonPart().Show(*_model);
    SetProperty(_probability, _model->Probability, "Probability");
    // Each opening counts its own over-selection.
    if (_model->IsVisible() && !_wasVisible) _unnecessarilySelectedOfficers = 0;
    // Updated after the comparison above, which needs the previous visibility to recognise an
    // opening.
    _wasVisible = _model->IsVisible();
    // The active test keeps further changes of a hidden model from closing the window again.
    if (!_model->IsVisible() && GetNode().ActiveSelf()) HandleClose();
}

void GameplayCallFullInfoViewModel::OnOfficerClickHandler(model::PoliceOfficerViewModel& card) {
    if (!_model || _model->IsCallFinished || !card.IsVisible() || !card.GameplayOfficerInfo().IsAvailable()) return;
    const auto& cards = OfficerHolder().Officers();
    int position = -1;
    for (std::size_t i = 0; i < cards.Count(); ++i)
        if (cards[i].get() == &card) position = static_cast<int>(i);
    // Spare cards beyond the model's rows have no officer behind them, and ClickOfficer would
    // throw for their position.
    if (position < 0 || position >= static_cast<int>(_model->Officers().size())) return;
    // Picking more officers while the chance is already high is what the tutorial teaches against.
    if (CommonPart().IsHigh()) {
        if (!card.GameplayOfficerInfo().IsSelected())
            ++_unnecessarilySelectedOfficers;
        else
            _unnecessarilySelectedOfficers = std::max(0, _unnecessarilySelectedOfficers - 1);
        if (_unnecessarilySelectedOfficers >= OfficersToStartTutorial())
            _s.Signals.Fire(model::GenericSignal::OfficerOverestimationGeneric());
    }
    // ClickOfficer has already refreshed the window when it returns, so the row shows the new
    // selection. Unpicking fires no signal.
    if (_model->ClickOfficer(position) && _model->Officers()[static_cast<std::size_t>(position)].IsSelected)
        _s.Signals.Fire(model::GenericSignal::OfficerSelected());
}

void GameplayCallFullInfoViewModel::OnSendToCallClickHandler() {
    // A successful Send closes the model, and through Refresh this window, before CallSent is
    // fired.
    if (_model && _model->Send().Ok()) _s.Signals.Fire(model::GenericSignal::CallSent());
}

void GameplayCallFullInfoViewModel::OnCloseReportClickHandler() { Close(); }

// While the model is visible the close goes through it, so that the day resumes; Refresh then
// calls HandleClose. With no model or a hidden one, the window closes directly.
void GameplayCallFullInfoViewModel::Close() {
    if (_model && _model->IsVisible()) {
        _model->Close();  // its change closes this window
        return;
    }
    HandleClose();
}

void GameplayCallFullInfoViewModel::Dispose() {
    // Subscriptions go first, so no signal can reach the window while the rest is released.
    _subscriptions.clear();
    _modelWatch = {};
    _model.reset();
    UiWindowBase::Dispose();
}

// Compares every frame and switches a child only when its state differs. The component's own node
// is left alone, and without a common part above it the children are hidden.
void CallReportOnly::LateUpdate(float) {
    const auto* common = GetNode().GetComponentInParent<CallInfoCommonPartViewModel>();
    const bool report = common && common->IsCallFinished();
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i)
        if (platform::Node& child = GetNode().Child(i); child.ActiveSelf() != report) child.SetActive(report);
}

}  // namespace precinct::patrol
