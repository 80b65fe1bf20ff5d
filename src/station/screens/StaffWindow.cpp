/*
 * Runs the staff window with its two tabs, own officers and applicants for hire, and the popup for
 * one officer. Tabs and cards only raise signals or call back; the window subscribes in Awake,
 * switches the tabs, sends the hire and fire commands and refills the card lists from the model.
 * The lists follow change events, while timers and ad readiness are polled in Update. Awake must
 * run before Init, which selects the first tab, and the own-staff refresh must come before the
 * applicant refresh, because it computes the hiring limit that the applicant cards read.
 */
#include "station/screens/StaffWindow.h"

#include "framework/widgets/CurrencyAmount.h"
#include "model/busy/BusyCommands.h"
#include "model/config/Constants.h"
#include "model/config/DesignValues.h"
#include "model/config/LaborConfigs.h"
#include "model/labor/LaborCommands.h"
#include "model/widgets/ModelWidgetServices.h"
#include "platform/log/Errors.h"
#include "platform/scene/Node.h"
#include "platform/tasks/RunDetached.h"

namespace precinct::station {

namespace {

// Turns a child view model into a handle for binding. A null child gives an empty handle, which is
// what the popup's Portrait yields until Init creates it.
template <class T>
platform::ObjectHandle Child(const std::shared_ptr<T>& child) {
    return child ? platform::ObjectHandle::Of(child) : platform::ObjectHandle();
}

}  // namespace

// ---- applicant card ----

ApplicantViewModel::ApplicantViewModel(ClickAction click, const model::IExperienceFeature& experience,
                                       platform::ILog& log)
    : ViewModel(log),
      _click(std::move(click)),
      _experienceFeature(experience),
      _portrait(std::make_shared<model::PortraitViewModel>(log)) {}

void ApplicantViewModel::DescribeBindings(platform::BindingTypeBuilder<ApplicantViewModel>& b) {
    using C = ApplicantViewModel;
    b.Property("Id", &C::Id)
        .Property("Price", &C::Price)
        .Property("PriceText", &C::PriceText)
        .Property("PriceIconPath", &C::PriceIconPath)
        .Property("Skill", &C::Skill)
        .Property("Experience", &C::Experience)
        .Property("IsLowExp", &C::IsLowExp)
        .Property("IsMediumExp", &C::IsMediumExp)
        .Property("IsHighExp", &C::IsHighExp)
        .Property("NameLocalizationKey", &C::NameLocalizationKey)
        .Property("SurnameLocalizationKey", &C::SurnameLocalizationKey)
        .Property("BiographyKey", &C::BiographyKey)
        .Property("IsEnoughToBuy", &C::IsEnoughToBuy)
        .Property("IsInteractable", &C::IsInteractable)
        .Property("IsHired", &C::IsHired)
        .Property("IsVisible", &C::IsVisible)
        .Property("Portrait", [](const C& c) { return Child(c._portrait); })
        .Method("Click", &C::Click);
}

// An applicant without a price gives an empty handle, so a binding on Price has to accept one.
platform::ObjectHandle ApplicantViewModel::Price() const {
    return _price ? model::CostHandle(*_price) : platform::ObjectHandle();
}

// Cards are reused by position, so this can run repeatedly and with a different applicant than
// before; SetProperty stores the new value for the bound view.
void ApplicantViewModel::Init(const model::ApplicantData& applicant, const model::IWallet& wallet) {
    SetProperty(_isVisible, true, "IsVisible");
    _id = applicant.Id;
    SetProperty(_isHired, applicant.IsHired, "IsHired");
    // The three level flags are announced together with Experience, since their bindings would
    // otherwise not learn that the value behind them changed.
    SetProperty(_experience, applicant.Experience, "Experience", {"IsLowExp", "IsMediumExp", "IsHighExp"});
    SetProperty(_skill, applicant.Skill(), "Skill");
    SetProperty(_nameKey, applicant.FluffData.NameLocKey, "NameLocalizationKey");
    SetProperty(_surnameKey, applicant.FluffData.SurnameLocKey, "SurnameLocalizationKey");
    SetProperty(_biographyKey, applicant.FluffData.BiographyLocKey, "BiographyKey");
    // A missing config or price counts as not affordable, unlike in the room window where it is
    // free. Such a card stays non-interactable, because the window combines this flag with the
    // hiring limit.
    const model::CurrencyCostConfig* price = applicant.Config ? applicant.Config->Price : nullptr;
    SetProperty(_isEnoughToBuy,
                price != nullptr && wallet.HasEnough(price->CurrencyId, framework::CurrencyAmount(price->Amount)),
                "IsEnoughToBuy");
    // Compares config pointers, not amounts: the price handle is announced again only when the
    // card moves to another price config.
    if (price != _price) {
        _price = price;
        OnPropertyChanged("Price");
    }
    SetProperty(_priceText, price ? std::to_string(price->Amount) : std::string(), "PriceText");
    SetProperty(_priceIconPath, price && price->Currency ? price->Currency->IconPath : std::string(), "PriceIconPath");
    if (applicant.FluffData.SpritesPaths) UpdatePortrait(*applicant.FluffData.SpritesPaths);
}

// The action may be an empty function, and calling that would throw, so it is tested first.
void ApplicantViewModel::Click() {
    if (_click) _click(*this);
}

// ---- tabs ----

void PlayerStaffViewModel::DescribeBindings(platform::BindingTypeBuilder<PlayerStaffViewModel>& b) {
    b.Property("Staff", [](const PlayerStaffViewModel& t) { return t._staff.Handle(); })
        .Property("IsSelected", &PlayerStaffViewModel::IsSelected)
        .Method("OnPlayerStaffClicked", &PlayerStaffViewModel::OnPlayerStaffClicked);
}

// Only raises the signal. The window does the switching, because selecting one tab also means
// deselecting the other, which this tab does not know.
void PlayerStaffViewModel::OnPlayerStaffClicked() {
    Log().Info("Switching to players staff");
    OnPlayerStaffSwitching.Raise();
}

void LaborExchangeViewModel::DescribeBindings(platform::BindingTypeBuilder<LaborExchangeViewModel>& b) {
    using C = LaborExchangeViewModel;
    b.Property("Applicants", [](const C& t) { return t._applicants.Handle(); })
        .Property("IsLaborExchangeAvailable", &C::IsLaborExchangeAvailable)
        .Property("IsSelected", &C::IsSelected)
        .Property("LaborExchangeUpdateTime", &C::LaborExchangeUpdateTime)
        .Property("AdsUpdateTime", &C::AdsUpdateTime)
        .Property("IsAdsOnCooldown", &C::IsAdsOnCooldown)
        .Property("IsAdsAvailable", &C::IsAdsAvailable)
        .Property("IsRefreshAvailable", &C::IsRefreshAvailable)
        .Method("OnLaborExchangeClicked", &C::OnLaborExchangeClicked)
        .Method("OnLaborExchangeRefreshClicked", &C::OnLaborExchangeRefreshClicked);
}

// Without a "Content/List" node the scroll reference stays empty and ScrollToStart does nothing.
void LaborExchangeViewModel::Awake() {
    if (platform::Node* list = GetNode().Find("Content/List")) _scroll = list->GetComponent<platform::ScrollRect>();
}

// The order matters, as each flag reads the field set just before it. With 30 seconds left on the
// ads timer the cooldown is true and refresh is false even if an ad is available; at zero, refresh
// follows ad availability alone.
void LaborExchangeViewModel::UpdateTimers(const model::ILaborExchangeUpdateService& updates) {
    SetProperty(_updateTime, updates.GetLaborExchangeUpdateTimer(), "LaborExchangeUpdateTime");
    SetProperty(_adsTime, updates.GetAdsUpdateTimer(), "AdsUpdateTime");
    SetProperty(_isAdsOnCooldown, _adsTime > platform::TimeSpan::zero(), "IsAdsOnCooldown");
    SetProperty(_isRefreshAvailable, !_isAdsOnCooldown && _isAdsAvailable, "IsRefreshAvailable");
}

void LaborExchangeViewModel::ScrollToStart() {
    if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// ---- window ----

void StaffWindowViewModel::DescribeBindings(platform::BindingTypeBuilder<StaffWindowViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    using C = StaffWindowViewModel;
    b.Property("OfficersCount", &C::OfficersCount)
        .Property("MaxOfficersCount", &C::MaxOfficersCount)
        .Property("IsLimitReached", &C::IsLimitReached);
}

// Throws instead of returning null, so callers use the tab without a check.
PlayerStaffViewModel& StaffWindowViewModel::PlayerStaff() const {
    if (!_playerStaff) throw std::logic_error("The staff window has no own-staff tab");
    return *_playerStaff.Get();
}

LaborExchangeViewModel& StaffWindowViewModel::LaborExchange() const {
    if (!_laborExchange) throw std::logic_error("The staff window has no labour-exchange tab");
    return *_laborExchange.Get();
}

void StaffWindowViewModel::Awake() {
    platform::Node& node = GetNode();
    if (platform::Node* tab = node.Find("Panel/PlayerStaff")) _playerStaff = tab->GetComponent<PlayerStaffViewModel>();
    if (platform::Node* tab = node.Find("Panel/LaborExchange"))
        _laborExchange = tab->GetComponent<LaborExchangeViewModel>();
    // Both tabs are resolved before anything is subscribed, so a template lacking one fails here
    // and leaves no handler behind.
    auto& own = PlayerStaff();
    auto& exchange = LaborExchange();
    // The handlers capture this, so the subscriptions are kept in a member and dropped in Dispose.
    _subscriptions.push_back(
        _s.Cops.OnOfficerDataChanged().Subscribe([this](const std::string&) { RefreshPlayerStaff(); }));
    _subscriptions.push_back(_s.Exchange.OnLaborExchangeChanged().Subscribe([this] { RefreshLaborExchange(); }));
    _subscriptions.push_back(own.OnPlayerStaffSwitching.Subscribe([this] { SelectPlayerStaff(); }));
    _subscriptions.push_back(exchange.OnLaborExchangeSwitching.Subscribe([this] { SelectLaborExchange(); }));
    _subscriptions.push_back(exchange.OnLaborExchangeAdsRefresh.Subscribe([this] { AdsRefresh(); }));
    // A balance change only affects which applicants can be bought. With the tab hidden the
    // refresh is skipped, since selecting it refreshes anyway.
    _subscriptions.push_back(_s.Wallet.OnCurrencyChanged().Subscribe([this](const std::string&) {
        if (LaborExchange().IsSelected()) RefreshLaborExchange();
    }));
}

void StaffWindowViewModel::Dispose() {
    // Cleared before the base class is torn down, so a late model event cannot reach a
    // half-disposed window.
    _subscriptions.clear();
    UiWindowBase::Dispose();
}

void StaffWindowViewModel::Init() {
    // Also fills the officer counts and the limit flag, which the applicant cards need later.
    SelectPlayerStaff();
    LaborExchange().SetIsLaborExchangeAvailable(_s.Features.IsEnabled(model::Constants::LaborExchangeFeatureId));
    // Starting at 1 makes the first Update with a positive delta refresh at once: 1 + 0.02 = 1.02
    // passes the test and leaves 0.02.
    _refreshAccumulator = 1;
}

void StaffWindowViewModel::Update(float delta) {
    auto& exchange = LaborExchange();
    _refreshAccumulator += delta;
    if (_refreshAccumulator > 1) {
        // Subtracting instead of resetting keeps the remainder, so the pace does not drift. After
        // a long frame, say 3.5 accumulated, 2.5 remains and the following frames refresh until it
        // is used up.
        _refreshAccumulator -= 1;
        if (PlayerStaff().IsSelected()) RefreshPlayerStaff();
        if (exchange.IsSelected()) {
            exchange.UpdateTimers(_s.ExchangeUpdates);
            exchange.ChangeAdsAvailability(_s.Ads.IsReady());
        }
    }
    // Ad readiness is passed on every frame while the tab is selected, not just on the one-second
    // step.
    if (exchange.IsSelected()) exchange.ChangeAdsAvailability(_s.Ads.IsReady());
}

void StaffWindowViewModel::SelectPlayerStaff() {
    PlayerStaff().SetIsSelected(true);
    LaborExchange().SetIsSelected(false);
    RefreshPlayerStaff();
}

void StaffWindowViewModel::SelectLaborExchange() {
    PlayerStaff().SetIsSelected(false);
    LaborExchange().SetIsSelected(true);
    // The cards are refilled before scrolling, so the list is moved to its start with its new
    // content.
    RefreshLaborExchange();
    LaborExchange().ScrollToStart();
}

// Matches cards to officers by index: existing cards are updated, missing ones appended and
// surplus ones removed from the end. With 5 cards and 3 officers, the first three are rewritten
// and the last two go. A card is therefore not tied to one officer for life.
void StaffWindowViewModel::RefreshPlayerStaff() {
    auto& staff = PlayerStaff().Staff();
    const model::CopList& cops = _s.Cops.Cops();
    for (std::size_t i = 0; i < cops.size(); ++i) {
        if (i < staff.Count()) {
            staff[i]->UpdateModel(*cops[i]);
            continue;
        }
        auto card = std::make_shared<model::PoliceOfficerViewModel>(
            [this](model::PoliceOfficerViewModel& clicked) { OnOfficerClicked(clicked); }, _s.Busy, _s.Experience,
            Log());
        card->UpdateModel(*cops[i]);
        staff.Add(std::move(card));
    }
    while (staff.Count() > cops.size()) staff.RemoveAt(staff.Count() - 1);
    // Both counts are stored before the limit flag, which is computed from them: 6 officers with a
    // maximum of 5 count as reached.
    SetProperty(_officersCount, static_cast<std::int32_t>(cops.size()), "OfficersCount");
    SetProperty(_maxOfficersCount, _s.Cops.MaxOwnedCops(), "MaxOfficersCount");
    // At least, not only exactly: a station over a lowered limit cannot hire either.
    SetProperty(_isLimitReached, _officersCount >= _maxOfficersCount, "IsLimitReached");
}

void StaffWindowViewModel::RefreshLaborExchange() {
    auto& exchange = LaborExchange();
    auto& cards = exchange.Applicants();
    const model::ApplicantList& applicants = _s.Exchange.Applicants();
    for (std::size_t i = 0; i < applicants.size(); ++i) {
        // At most one card is missing at this point, because earlier passes filled the lower
        // indexes; after the append, index i is valid.
        if (i >= cards.Count())
            cards.Add(std::make_shared<ApplicantViewModel>([this](ApplicantViewModel& card) { Hire(card); },
                                                           _s.Experience, Log()));
        const auto& card = cards[i];
        card->Init(*applicants[i], _s.Wallet);
        // Must follow Init, which works out affordability for this applicant. The limit flag is
        // the one left by the last own-staff refresh.
        card->SetIsInteractable(!_isLimitReached && card->IsEnoughToBuy());
    }
    while (cards.Count() > applicants.size()) cards.RemoveAt(cards.Count() - 1);
    exchange.UpdateTimers(_s.ExchangeUpdates);
}

void StaffWindowViewModel::Hire(ApplicantViewModel& card) {
    // The id is copied because the command may trigger a refresh that rewrites or removes this
    // very card while it is still in use.
    const std::string id = card.Id();
    Log().Info("Hiring officer " + id);
    _s.Commands.Execute(model::HireCopCommand{id});
    RefreshLaborExchange();
}

void StaffWindowViewModel::AdsRefresh() {
    _s.Labor.Refresh(true);
    RefreshLaborExchange();
}

void StaffWindowViewModel::OnOfficerClicked(model::PoliceOfficerViewModel& clicked) {
    // The clicked card must still be in the list; otherwise the click is ignored, as it is when
    // the energy feature is off.
    const auto& staff = PlayerStaff().Staff();
    bool listed = false;
    for (const auto& card : staff)
        if (card->Id() == clicked.Id()) {
            listed = true;
            break;
        }
    if (!listed || !_s.Features.IsEnabled(model::Constants::EnergyFeatureId)) return;
    // The lambda captures nothing and takes everything as parameters: they are kept in the
    // coroutine across the await, while captures would be gone once this method returns.
    auto show = [](StaffWindowViewModel& self, std::string id, std::int32_t staffCount) -> platform::Task<> {
        auto popup = co_await self._s.Windows.ShowInstanceAsync<StaffPopupViewModel>();
        // The officer may have gone while the popup opened.
        if (const model::CopData* officer = self._s.Cops.GetOfficer(id))
            popup->Init(
                *officer, [&self](StaffPopupViewModel& p) { self.Fire(p); }, staffCount);
        else
            popup->Close();
    };
    // The staff count is taken at the click, and the popup uses it for its minimum-staff check.
    platform::RunDetached(show(*this, clicked.Id(), static_cast<std::int32_t>(staff.Count())), Log());
}

// Does not touch the cards itself; they follow through the officer-change subscription and the
// one-second refresh.
void StaffWindowViewModel::Fire(StaffPopupViewModel& popup) {
    Log().Info("Firing officer " + popup.Id());
    _s.Commands.Execute(model::FireCopCommand{popup.Id()});
}

// ---- popup ----

void StaffPopupViewModel::DescribeBindings(platform::BindingTypeBuilder<StaffPopupViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    using C = StaffPopupViewModel;
    b.Property("Id", &C::Id)
        .Property("IsVisible", &C::IsVisible)
        .Property("Experience", &C::Experience)
        .Property("Energy", &C::Energy)
        .Property("MaxEnergy", &C::MaxEnergy)
        .Property("NameLocalizationKey", &C::NameLocalizationKey)
        .Property("SurnameLocalizationKey", &C::SurnameLocalizationKey)
        .Property("Portrait", [](const C& c) { return Child(c._portrait); })
        .Property("OfficerIsRest", &C::OfficerIsRest)
        .Property("Time", &C::Time)
        .Property("CanSetRest", &C::CanSetRest)
        .Property("CanBeFired", &C::CanBeFired)
        .Method("SetOfficerRest", &C::SetOfficerRest)
        .Method("OnFireClicked", &C::OnFireClicked);
}

void StaffPopupViewModel::Init(const model::ICopViewData& police, FireAction fire, std::int32_t staffCount) {
    // Created on the first Init and reused later, so the binding is told about a new portrait
    // object only once.
    if (!_portrait) {
        _portrait = std::make_shared<model::PortraitViewModel>(Log());
        OnPropertyChanged("Portrait");
    }
    _id = police.Id;
    SetProperty(_isVisible, true, "IsVisible");
    SetProperty(_experience, police.Experience, "Experience");
    SetProperty(_nameKey, police.FluffSetData.NameLocKey, "NameLocalizationKey");
    SetProperty(_surnameKey, police.FluffSetData.SurnameLocKey, "SurnameLocalizationKey");
    if (police.FluffSetData.SpritesPaths) _portrait->Update(*police.FluffSetData.SpritesPaths);
    _staffCount = staffCount;
    // Both updates read _id, and the fire check also reads _staffCount, so these must be set
    // first.
    UpdateRestState();
    UpdateFireState();
    _fire = std::move(fire);
}

// Polled every frame, so the buttons follow energy, busy state and cases while the popup is open.
void StaffPopupViewModel::Update(float) {
    UpdateFireState();
    UpdateRestState();
}

void StaffPopupViewModel::UpdateRestState() {
    const model::CopData* officer = _s.Cops.GetOfficer(_id);
    // Without an officer or the energy feature only the rest button is switched off; the energy
    // values shown before stay as they are.
    if (!officer || !_s.Features.IsEnabled(model::Constants::EnergyFeatureId)) {
        SetProperty(_canSetRest, false, "CanSetRest");
        return;
    }
    SetProperty(_energy, officer->EnergyData.Energy, "Energy");
    SetProperty(_maxEnergy, officer->EnergyData.MaxEnergy, "MaxEnergy");
    const bool busy = _s.Busy.IsCopBusy(_id);
    SetProperty(_officerIsRest, busy, "OfficerIsRest");
    // Rest needs a free officer with energy missing: 40 of 100 allows it, 100 of 100 does not.
    SetProperty(_canSetRest, !busy && officer->EnergyData.Energy < officer->EnergyData.MaxEnergy, "CanSetRest");
    // The time is written only while the officer is busy; afterwards it keeps its last value.
    if (busy) SetProperty(_time, _s.Busy.GetBusyTimer(_id), "Time");
}

void StaffPopupViewModel::UpdateFireState() {
    // Firing never takes the station down to fewer than the minimum; an officer on a case stays.
    const bool allowed =
        _s.Cops.GetOfficer(_id) != nullptr && _s.Features.IsEnabled(model::Constants::LaborExchangeFeatureId) &&
        model::DesignValues::MinCopCount(_s.Config) < _staffCount && !_s.Investigations.IsOfficerOnCase(_id);
    // The comparison is strict: with a minimum of 3, a staff of 3 blocks firing and a staff of 4
    // allows it.
    SetProperty(_canBeFired, allowed, "CanBeFired");
}

void StaffPopupViewModel::SetOfficerRest() {
    if (!_s.Features.IsEnabled(model::Constants::EnergyFeatureId))
        throw platform::InvalidOperationError("Energy feature is not enabled! Make changes in configs.");
    // If the officer has gone since the popup opened, no command is sent and the popup just
    // closes.
    if (const model::CopData* officer = _s.Cops.GetOfficer(_id))
        _s.Commands.Execute(model::SetOfficerBusyCommand(*officer, officer->EnergyData.EnergyReplenishTime,
                                                         model::OfficerBusyType::Rest));
    Close();
}

void StaffPopupViewModel::OnFireClicked() {
    // Runs before Close, since the window's handler still reads the officer's id from this popup.
    if (_fire) _fire(*this);
    Close();
}

}  // namespace precinct::station
