// The room window: build a room, buy its items and upgrade them. A strip of cards (one per item the
// room's configuration offers) and a panel for the selected card with three price buttons; it follows
// the station's and the wallet's change events, also while hidden.
//
// Five view models: the window, the panel (RoomWindowCommonPartViewModel), the strip
// (RoomItemHolderViewModel), a card (RoomItemViewModel) and the in-development panel; the panel's
// investigation tab lists the room's running case stages as rows (InvestigationProgressViewModel).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/bindings/TimeSpanFormat.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/ui/UiWindowBase.h"
#include "framework/update/TimerService.h"
#include "framework/widgets/UniversalButton.h"
#include "model/config/StationConfigs.h"
#include "model/signals/GenericSignal.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"
#include "platform/binding/BindingSetup.h"
#include "platform/binding/ObservableList.h"
#include "platform/di/SignalBus.h"
#include "platform/random/Random.h"
#include "platform/time/Clock.h"
#include "station/screens/StationInvestigations.h"

namespace precinct::station {

// The wallet holds the price (a missing price is free).
bool CanAfford(const model::IWallet& wallet, const model::CurrencyCostConfig* price);
// A share as whole percent, rounded to nearest with halves to even (0.29 -> 29: floating-point noise
// does not drop a point).
std::int32_t PercentOf(float share);

class RoomItemViewModel final : public framework::ViewModel {
public:
    RoomItemViewModel(const model::IPoliceStation& station, const model::IWallet& wallet, platform::ILog& log)
        : ViewModel(log), _station(station), _wallet(wallet) {}
    static void DescribeBindings(platform::BindingTypeBuilder<RoomItemViewModel>& b);

    const std::string& Id() const { return _id; }
    const std::string& IconPath() const { return _iconPath; }
    std::int32_t Level() const { return _level; }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool v) { SetProperty(_isSelected, v, "IsSelected"); }
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool v) { SetProperty(_isVisible, v, "IsVisible"); }
    bool IsUpgradeAvailable() const { return _isUpgradeAvailable; }
    bool IsBuildAvailable() const { return _isBuildAvailable; }
    bool IsMaxUpgrade() const { return _isMaxUpgrade; }
    bool IsRandomBg() const { return _isRandomBg; }
    void SetIsRandomBg(bool v) { SetProperty(_isRandomBg, v, "IsRandomBg"); }

    void Init(const model::RoomItemConfig& config);
    // Bound to the card's button: raises CallOnClick with the card's id.
    void OnClick();
    platform::Signal<const std::string&> CallOnClick;

private:
    const model::IPoliceStation& _station;
    const model::IWallet& _wallet;
    std::string _id;
    std::string _iconPath;
    std::int32_t _level = 0;
    bool _isSelected = false;
    bool _isVisible = false;
    bool _isUpgradeAvailable = false;
    bool _isBuildAvailable = false;
    bool _isMaxUpgrade = false;
    bool _isRandomBg = false;
};

// One row of the investigation tab: a running stage, a free place or a locked one.
class InvestigationProgressViewModel final : public framework::ViewModel {
public:
    using ViewModel::ViewModel;
    static void DescribeBindings(platform::BindingTypeBuilder<InvestigationProgressViewModel>& b);

    bool IsActive() const { return _isActive; }
    bool IsInProgress() const { return _isInProgress; }
    const std::string& LidName() const { return _lidName; }
    platform::TimeSpan Time() const { return _time; }
    float Progress() const { return _progress; }

    // In this order; a missing time is zero.
    void Fill(const std::string& lidName, bool isActive, bool isProgress, std::optional<platform::TimeSpan> time,
              float progress);

private:
    bool _isActive = false, _isInProgress = false;
    std::string _lidName;
    platform::TimeSpan _time{};
    float _progress = 0;
};

class RoomWindowCommonPartViewModel final : public framework::SceneViewModel {
public:
    // A row before display.
    struct ActionModel {
        std::string LidName;
        bool IsActive = true;
        bool IsInProgress = false;
        std::optional<platform::TimeSpan> Timer;
        float Progress = 0;
    };

    static void DescribeBindings(platform::BindingTypeBuilder<RoomWindowCommonPartViewModel>& b);

    const std::string& LidRoomName() const { return _lidRoomName; }
    const std::string& RoomIconPath() const { return _roomIconPath; }
    const std::string& LidName() const { return _lidName; }
    const std::string& LidDesc() const { return _lidDesc; }
    std::int32_t Level() const { return _level; }
    std::int32_t Slots() const { return _slots; }
    std::int32_t BusySlots() const { return _busySlots; }
    bool IsRoomExist() const { return _isRoomExist; }
    bool IsItemExist() const { return _isItemExist; }
    bool IsLastLevel() const { return _isLastLevel; }
    bool IsEnoughCurrency() const { return _isEnoughCurrency; }
    // Whole percent.
    std::int32_t SoftBonus() const { return PercentOf(_softBonus); }
    std::int32_t SoftBonusDelta() const { return PercentOf(_softBonusDelta); }
    platform::TimeSpan ActionFullTimer() const { return _actionFullTimer; }
    bool IsDuringProcess() const { return _isDuringProcess; }
    platform::TimeSpan ProcessTimer() const { return _processTimer; }
    std::int32_t InvestigationAccelerator() const { return _investigationAccelerator; }
    std::string InvestigationBoostPercent() const { return "-" + std::to_string(_investigationAccelerator) + "%"; }
    bool HasInvestigationAccelerator() const { return _hasInvestigationAccelerator; }
    bool IsUsedInInvestigations() const { return _isUsedInInvestigations; }
    bool InvestigationTabIsShow() const { return _investigationTabIsShow; }
    void SetInvestigationTabIsShow(bool v) { SetProperty(_investigationTabIsShow, v, "InvestigationTabIsShow"); }
    // The investigation rows; refilled every frame while the tab shows.
    platform::ObservableList<std::shared_ptr<InvestigationProgressViewModel>>& Stages() { return _stages; }
    // Set by the window when it wakes.
    void SetInvestigations(const IStationInvestigations& investigations) { _investigations = &investigations; }
    // The three price buttons of the template, or null before it woke.
    framework::UniversalButton* BuildButton() const { return _build.Get(); }
    framework::UniversalButton* BuyButton() const { return _buy.Get(); }
    framework::UniversalButton* UpgradeButton() const { return _upgrade.Get(); }

    void InitCommonInfo(const model::INamedEntity& entity, std::int32_t level, const model::RoomConfig& room);
    void SetUpgradePrice(const model::CurrencyCostConfig* current, const model::CurrencyCostConfig* next);
    void SetIsEnoughCurrency(bool isEnough);
    void InitIncomeInfo(float softBonus, float softBonusDelta, float upgradeTimeSec);
    void InitInvestigationBonus(float accelerator);
    void InitTimerInfo(platform::TimeSpan remaining, bool isDuringProcess);
    void SetIsRoomExist(bool v) { SetProperty(_isRoomExist, v, "IsRoomExist"); }
    void SetIsItemExist(bool v) { SetProperty(_isItemExist, v, "IsItemExist"); }
    void SetBuildPrice(const model::CurrencyCostConfig* cost);
    void SetBuyPrice(const model::CurrencyCostConfig* cost);
    // With the tab shown: a row per stage running in the room (active cases in order), free rows up to
    // the number of cases that may run, and locked rows up to four.
    void FillStages();

    void OnBuyClicked() { OnBuyClickedEvent.Raise(); }
    void OnBuildClicked() { OnBuildClickedEvent.Raise(); }
    void OnUpgradeClicked() { OnUpgradeClickedEvent.Raise(); }
    platform::Signal<> OnBuyClickedEvent, OnBuildClickedEvent, OnUpgradeClickedEvent;

protected:
    void Awake() override;
    void Update(float) override { FillStages(); }

private:
    static void ShowPrice(framework::UniversalButton* button, const model::CurrencyCostConfig* cost);

    std::string _lidRoomName, _roomIconPath, _lidName, _lidDesc, _roomId;
    std::int32_t _level = 0, _slots = 0, _busySlots = 0;
    bool _isRoomExist = false, _isItemExist = false, _isLastLevel = false, _isEnoughCurrency = false;
    float _softBonus = 0, _softBonusDelta = 0;
    platform::TimeSpan _actionFullTimer{};
    bool _isDuringProcess = false;
    platform::TimeSpan _processTimer{};
    std::int32_t _investigationAccelerator = 0;
    bool _hasInvestigationAccelerator = false, _isUsedInInvestigations = false, _investigationTabIsShow = false;
    platform::ComponentRef<framework::UniversalButton> _build, _buy, _upgrade;
    const IStationInvestigations* _investigations = nullptr;
    platform::ObservableList<std::shared_ptr<InvestigationProgressViewModel>> _stages;
};

class RoomItemHolderViewModel final : public framework::SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<RoomItemHolderViewModel>& b);

    // Set by the window when it wakes.
    void Init(const model::IPoliceStation& station, const model::IWallet& wallet, platform::IRandom& random,
              const framework::IConfigManager& config, RoomWindowCommonPartViewModel& panel,
              std::function<void(const model::RoomItemConfig&, const model::RoomConfig&)> select);
    platform::ObservableList<std::shared_ptr<RoomItemViewModel>>& Items() { return _items; }

    // Refills the cards from the configs in order, appending missing ones and hiding the rest; the
    // selected card refreshes the panel through fillSelected.
    void UpdateItemData(const std::vector<const model::RoomItemConfig*>& configs,
                        const std::function<void(const model::RoomItemConfig&)>& fillSelected);
    void ChangeSelectedItem(const std::string& id);
    std::optional<std::string> GetSelectedItem() const;

private:
    std::shared_ptr<RoomItemViewModel> CreateItem(const model::RoomItemConfig& config);

    const model::IPoliceStation* _station = nullptr;
    const model::IWallet* _wallet = nullptr;
    platform::IRandom* _random = nullptr;
    const framework::IConfigManager* _config = nullptr;
    std::function<void(const model::RoomItemConfig&, const model::RoomConfig&)> _select;
    platform::ObservableList<std::shared_ptr<RoomItemViewModel>> _items;
    std::vector<platform::Subscription> _clicks;
};

class RoomInDevelopmentViewModel final : public framework::SceneViewModel {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<RoomInDevelopmentViewModel>& b) {
        b.Property("IsLocked", &RoomInDevelopmentViewModel::IsLocked);
    }
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool v) { SetProperty(_isLocked, v, "IsLocked"); }

private:
    bool _isLocked = false;
};

class RoomWindowViewModel final : public framework::UiWindowBase {
public:
    struct Services {
        const framework::IConfigManager& Config;
        const framework::ITimerService& Timers;
        framework::ICommandsProcessor& Commands;
        model::IPoliceStation& Station;
        model::IWallet& Wallet;
        platform::IRandom& Random;
        const IStationInvestigations& Investigations;
        platform::SignalBus* Signals = nullptr;  // where a player's choices are announced (the tutorial)
    };
    explicit RoomWindowViewModel(Services services) : _s(services) {}
    static void DescribeBindings(platform::BindingTypeBuilder<RoomWindowViewModel>& b);

    const std::optional<std::string>& RoomId() const { return _roomId; }
    void SetContent(const std::string& roomId);
    void SetInDevelopmentContent();
    // A negative index is an out-of-range error; one past the room's items only warns.
    void SwitchToItem(std::int32_t index);
    void OnBuyClickedHandler();
    void OnBuildClickedHandler();
    void OnUpgradeClickedHandler();
    void UpgradeItem() { OnUpgradeClickedHandler(); }
    void OnUpgradesTabClick();
    void OnInvestigationTabClick();
    void Dispose() override;
    void Close() override;

    RoomWindowCommonPartViewModel& Panel() const;
    RoomItemHolderViewModel& Strip() const;
    RoomInDevelopmentViewModel& InDevelopment() const;

protected:
    void Awake() override;
    void Update(float delta) override;

private:
    void RoomRefresh();
    void ItemRefresh();
    std::vector<const model::RoomItemConfig*> RoomItems() const;
    // Panel fill steps 1-4 for an item, and step 5 when it is owned.
    void FillPanel(const model::RoomItemConfig& item, bool withIncome);
    void Select(const model::RoomItemConfig& item, const model::RoomConfig& room);
    void Announce(const model::GenericSignal& signal);

    Services _s;
    std::optional<std::string> _roomId;
    platform::ComponentRef<RoomWindowCommonPartViewModel> _panel;
    platform::ComponentRef<RoomItemHolderViewModel> _strip;
    platform::ComponentRef<RoomInDevelopmentViewModel> _inDevelopment;
    std::vector<platform::Subscription> _subscriptions;
};

}  // namespace precinct::station
