// The staff window: the player's officers as officer cards, and the labour exchange with its applicants,
// hiring and the advert refresh; and the officer popup that sends an officer to rest or fires them.
//
// Five view models: the window, its two tabs (PlayerStaffViewModel, LaborExchangeViewModel), an
// applicant card (ApplicantViewModel) and the popup (StaffPopupViewModel, a window of its own). The
// window follows the officer, exchange and wallet events also while hidden, and refreshes the selected
// tab once a second while shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/services/ads/AdsService.h"
#include "framework/ui/UiManager.h"
#include "framework/ui/UiWindowBase.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/CurrencyConfigs.h"
#include "model/config/Resolvers.h"
#include "model/labor/LaborController.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/labor/LaborExchangeUpdateService.h"
#include "model/officers/CopsProvider.h"
#include "model/wallet/IWallet.h"
#include "model/widgets/OfficerCard.h"
#include "platform/binding/BindingSetup.h"
#include "platform/binding/ObservableList.h"
#include "platform/ui/Widgets.h"
#include "station/screens/StationInvestigations.h"

namespace precinct::station {

// One applicant of the labour exchange; its click hires.
class ApplicantViewModel final : public framework::ViewModel {
public:
    using ClickAction = std::function<void(ApplicantViewModel&)>;
    ApplicantViewModel(ClickAction click, const model::IExperienceFeature& experience, platform::ILog& log);
    static void DescribeBindings(platform::BindingTypeBuilder<ApplicantViewModel>& b);

    const std::string& Id() const { return _id; }
    // The price record (none when the applicant's kind has none), its amount as text and the icon of its
    // currency.
    platform::ObjectHandle Price() const;
    const std::string& PriceText() const { return _priceText; }
    const std::string& PriceIconPath() const { return _priceIconPath; }
    std::int32_t Skill() const { return _skill; }
    std::int32_t Experience() const { return _experience; }
    bool IsLowExp() const { return model::ExperienceBands::IsLow(_experience, _experienceFeature); }
    bool IsMediumExp() const { return model::ExperienceBands::IsMedium(_experience, _experienceFeature); }
    bool IsHighExp() const { return model::ExperienceBands::IsHigh(_experience, _experienceFeature); }
    const std::string& NameLocalizationKey() const { return _nameKey; }
    const std::string& SurnameLocalizationKey() const { return _surnameKey; }
    const std::string& BiographyKey() const { return _biographyKey; }
    bool IsEnoughToBuy() const { return _isEnoughToBuy; }
    bool IsInteractable() const { return _isInteractable; }
    bool IsHired() const { return _isHired; }
    bool IsVisible() const { return _isVisible; }
    model::PortraitViewModel& Portrait() { return *_portrait; }

    // Fills the card; an applicant whose kind has no price cannot be bought.
    void Init(const model::ApplicantData& applicant, const model::IWallet& wallet);
    void UpdatePortrait(const model::FluffSetSpritesPaths& paths) { _portrait->Update(paths); }
    void SetIsInteractable(bool v) { SetProperty(_isInteractable, v, "IsInteractable"); }
    void Click();

private:
    ClickAction _click;
    const model::IExperienceFeature& _experienceFeature;
    std::string _id;
    const model::CurrencyCostConfig* _price = nullptr;
    std::string _priceText, _priceIconPath;
    std::int32_t _skill = 0, _experience = 0;
    std::string _nameKey, _surnameKey, _biographyKey;
    bool _isEnoughToBuy = false, _isInteractable = false, _isHired = false, _isVisible = false;
    std::shared_ptr<model::PortraitViewModel> _portrait;
};

// The own-staff tab.
class PlayerStaffViewModel final : public framework::SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<PlayerStaffViewModel>& b);

    platform::ObservableList<std::shared_ptr<model::PoliceOfficerViewModel>>& Staff() { return _staff; }
    const platform::ObservableList<std::shared_ptr<model::PoliceOfficerViewModel>>& Staff() const { return _staff; }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool v) { SetProperty(_isSelected, v, "IsSelected"); }

    // The tab button.
    void OnPlayerStaffClicked();
    platform::Signal<> OnPlayerStaffSwitching;

private:
    platform::ObservableList<std::shared_ptr<model::PoliceOfficerViewModel>> _staff;
    bool _isSelected = false;
};

// The labour-exchange tab.
class LaborExchangeViewModel final : public framework::SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<LaborExchangeViewModel>& b);

    platform::ObservableList<std::shared_ptr<ApplicantViewModel>>& Applicants() { return _applicants; }
    const platform::ObservableList<std::shared_ptr<ApplicantViewModel>>& Applicants() const { return _applicants; }
    bool IsLaborExchangeAvailable() const { return _isAvailable; }
    void SetIsLaborExchangeAvailable(bool v) { SetProperty(_isAvailable, v, "IsLaborExchangeAvailable"); }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool v) { SetProperty(_isSelected, v, "IsSelected"); }
    platform::TimeSpan LaborExchangeUpdateTime() const { return _updateTime; }
    platform::TimeSpan AdsUpdateTime() const { return _adsTime; }
    bool IsAdsOnCooldown() const { return _isAdsOnCooldown; }
    bool IsAdsAvailable() const { return _isAdsAvailable; }
    bool IsRefreshAvailable() const { return _isRefreshAvailable; }

    void UpdateTimers(const model::ILaborExchangeUpdateService& updates);
    void ChangeAdsAvailability(bool available) { SetProperty(_isAdsAvailable, available, "IsAdsAvailable"); }
    // Shows the first applicant (the top of the list).
    void ScrollToStart();

    void OnLaborExchangeClicked() { OnLaborExchangeSwitching.Raise(); }
    void OnLaborExchangeRefreshClicked() { OnLaborExchangeAdsRefresh.Raise(); }
    platform::Signal<> OnLaborExchangeSwitching, OnLaborExchangeAdsRefresh;

protected:
    void Awake() override;

private:
    platform::ObservableList<std::shared_ptr<ApplicantViewModel>> _applicants;
    bool _isAvailable = false, _isSelected = false;
    platform::TimeSpan _updateTime{}, _adsTime{};
    bool _isAdsOnCooldown = false, _isAdsAvailable = false, _isRefreshAvailable = false;
    platform::ComponentRef<platform::ScrollRect> _scroll;
};

class StaffPopupViewModel;

class StaffWindowViewModel final : public framework::UiWindowBase {
public:
    struct Services {
        model::ICopsProvider& Cops;
        model::ILaborExchangeProvider& Exchange;
        const model::ILaborExchangeUpdateService& ExchangeUpdates;
        model::ILaborFeature& Labor;
        const model::IOfficerBusyService& Busy;
        framework::IUiManager& Windows;
        framework::ICommandsProcessor& Commands;
        const model::IFeatureConfigResolver& Features;
        const framework::IAdsService& Ads;
        model::IWallet& Wallet;
        const model::IExperienceFeature& Experience;
    };
    explicit StaffWindowViewModel(Services services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<StaffWindowViewModel>& b);

    std::int32_t OfficersCount() const { return _officersCount; }
    std::int32_t MaxOfficersCount() const { return _maxOfficersCount; }
    // The station holds as many officers as it may, or more (a lowered limit).
    bool IsLimitReached() const { return _isLimitReached; }

    // Each opening: the own-staff tab, the exchange's flag, and a refresh on the next frame.
    void Init();
    void Dispose() override;

    PlayerStaffViewModel& PlayerStaff() const;
    LaborExchangeViewModel& LaborExchange() const;

protected:
    void Awake() override;
    void Update(float delta) override;

private:
    void SelectPlayerStaff();
    void SelectLaborExchange();
    void RefreshPlayerStaff();
    void RefreshLaborExchange();
    void Hire(ApplicantViewModel& card);
    void AdsRefresh();
    void OnOfficerClicked(model::PoliceOfficerViewModel& card);
    void Fire(StaffPopupViewModel& popup);

    Services _s;
    std::int32_t _officersCount = 0, _maxOfficersCount = 0;
    bool _isLimitReached = false;
    float _refreshAccumulator = 0;
    platform::ComponentRef<PlayerStaffViewModel> _playerStaff;
    platform::ComponentRef<LaborExchangeViewModel> _laborExchange;
    std::vector<platform::Subscription> _subscriptions;
};

// The officer popup: the officer's rest state, sending them to rest and firing them.
class StaffPopupViewModel final : public framework::UiWindowBase {
public:
    using FireAction = std::function<void(StaffPopupViewModel&)>;
    struct Services {
        const model::IFeatureConfigResolver& Features;
        framework::ICommandsProcessor& Commands;
        const model::IOfficerBusyService& Busy;
        const framework::IConfigManager& Config;
        const model::ICopsProvider& Cops;
        const IStationInvestigations& Investigations;
    };
    explicit StaffPopupViewModel(Services services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<StaffPopupViewModel>& b);

    const std::string& Id() const { return _id; }
    bool IsVisible() const { return _isVisible; }
    std::int32_t Experience() const { return _experience; }
    std::int32_t Energy() const { return _energy; }
    std::int32_t MaxEnergy() const { return _maxEnergy; }
    const std::string& NameLocalizationKey() const { return _nameKey; }
    const std::string& SurnameLocalizationKey() const { return _surnameKey; }
    model::PortraitViewModel& Portrait() { return *_portrait; }
    bool OfficerIsRest() const { return _officerIsRest; }
    platform::TimeSpan Time() const { return _time; }
    bool CanSetRest() const { return _canSetRest; }
    bool CanBeFired() const { return _canBeFired; }

    // The officer is looked up by id on every refresh: one fired or gone meanwhile offers nothing.
    void Init(const model::ICopViewData& police, FireAction fire, std::int32_t staffCount);
    // InvalidOperationError with the "Energy" feature off; otherwise sends the officer to rest and closes.
    void SetOfficerRest();
    void OnFireClicked();

protected:
    void Update(float) override;

private:
    void UpdateRestState();
    void UpdateFireState();

    Services _s;
    std::string _id;
    bool _isVisible = false;
    std::int32_t _experience = 0, _energy = 0, _maxEnergy = 0;
    std::string _nameKey, _surnameKey;
    std::shared_ptr<model::PortraitViewModel> _portrait = nullptr;
    bool _officerIsRest = false;
    platform::TimeSpan _time{};
    bool _canSetRest = false, _canBeFired = false;
    std::int32_t _staffCount = 0;
    FireAction _fire;
};

}  // namespace precinct::station
