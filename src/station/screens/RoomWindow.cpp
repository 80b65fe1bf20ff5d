/*
 * Keeps the room window's panel and item strip in line with the station, wallet and timers.
 * RoomWindowViewModel subscribes to station, wallet and button events in Awake; a room or currency
 * change runs RoomRefresh, then ItemRefresh for a built room, which refills the cards and, for the
 * selected one, the panel. A tapped card travels the other way, through the strip's select
 * callback to Select. Buy, build and upgrade clicks send commands, and the window catches up
 * through the events that follow. Cards are reused by position, so a change of room has to set the
 * selection again.
 */
#include "station/screens/RoomWindow.h"

#include <cmath>
#include <stdexcept>

#include "model/station/StationCommands.h"
#include "model/station/StationDataExtensions.h"
#include "model/widgets/ModelWidgetServices.h"
#include "platform/scene/Node.h"

namespace precinct::station {

namespace ext = model::StationDataExtensions;

// A null price means nothing to pay, so it counts as affordable.
bool CanAfford(const model::IWallet& wallet, const model::CurrencyCostConfig* price) {
    return !price || wallet.HasEnough(price->CurrencyId, framework::CurrencyAmount(price->Amount));
}

std::int32_t PercentOf(float share) {
    // Rounded (halves to even), not floored: 0.29f is 28.999998 in float and must still read 29.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(share) * 100.0));
}

// ---- card ----

void RoomItemViewModel::DescribeBindings(platform::BindingTypeBuilder<RoomItemViewModel>& b) {
    using C = RoomItemViewModel;
    b.Property("Id", &C::Id)
        .Property("IconPath", &C::IconPath)
        .Property("Level", &C::Level)
        .Property("IsSelected", &C::IsSelected)
        .Property("IsVisible", &C::IsVisible)
        .Property("IsUpgradeAvailable", &C::IsUpgradeAvailable)
        .Property("IsBuildAvailable", &C::IsBuildAvailable)
        .Property("IsMaxUpgrade", &C::IsMaxUpgrade)
        .Property("IsRandomBg", &C::IsRandomBg)
        .Method("OnClick", &C::OnClick);
}

// Refills a card for an item config, whether the card is new or reused. It leaves IsSelected as it
// was and ends hidden, so the caller has to show the card again.
void RoomItemViewModel::Init(const model::RoomItemConfig& config) {
    _id = config.Id;
    SetProperty(_iconPath, config.CardIconPath, "IconPath");
    const model::ItemData* owned = _station.GetItem(config.Id);
    // The cost of going up is stored on the current level, so the next level is tested just for
    // being there.
    const bool upgradable =
        owned && owned->LevelConfig && owned->NextLevelConfig && CanAfford(_wallet, owned->LevelConfig->Cost);
    SetProperty(_isUpgradeAvailable, upgradable, "IsUpgradeAvailable");
    if (owned) {
        SetProperty(_isBuildAvailable, false, "IsBuildAvailable");
        SetProperty(_isMaxUpgrade, owned->NextLevelConfig == nullptr, "IsMaxUpgrade");
        SetProperty(_level, owned->Level, "Level");
    } else {
        SetProperty(_isBuildAvailable, CanAfford(_wallet, config.Price), "IsBuildAvailable");
        SetProperty(_isMaxUpgrade, false, "IsMaxUpgrade");
        SetProperty(_level, 0, "Level");
    }
    SetIsVisible(false);
}

// Raises the id the card holds now, which after a reuse may differ from the one it was made with.
void RoomItemViewModel::OnClick() { CallOnClick.Raise(_id); }

// ---- investigation row ----

void InvestigationProgressViewModel::DescribeBindings(platform::BindingTypeBuilder<InvestigationProgressViewModel>& b) {
    using C = InvestigationProgressViewModel;
    b.Property("IsActive", &C::IsActive)
        .Property("IsInProgress", &C::IsInProgress)
        .Property("LidName", &C::LidName)
        .Property("Time", &C::Time)
        .Property("Progress", &C::Progress);
}

void InvestigationProgressViewModel::Fill(const std::string& lidName, bool isActive, bool isProgress,
                                          std::optional<platform::TimeSpan> time, float progress) {
    SetProperty(_isActive, isActive, "IsActive");
    SetProperty(_isInProgress, isProgress, "IsInProgress");
    SetProperty(_lidName, lidName, "LidName");
    SetProperty(_time, time.value_or(platform::TimeSpan::zero()), "Time");
    SetProperty(_progress, progress, "Progress");
}

// ---- panel ----

void RoomWindowCommonPartViewModel::DescribeBindings(platform::BindingTypeBuilder<RoomWindowCommonPartViewModel>& b) {
    using C = RoomWindowCommonPartViewModel;
    b.Property("LidRoomName", &C::LidRoomName)
        .Property("RoomIconPath", &C::RoomIconPath)
        .Property("LidName", &C::LidName)
        .Property("LidDesc", &C::LidDesc)
        .Property("Level", &C::Level)
        .Property("Slots", &C::Slots)
        .Property("BusySlots", &C::BusySlots)
        .Property("IsRoomExist", &C::IsRoomExist)
        .Property("IsItemExist", &C::IsItemExist)
        .Property("IsLastLevel", &C::IsLastLevel)
        .Property("IsEnoughCurrency", &C::IsEnoughCurrency)
        .Property("SoftBonus", &C::SoftBonus)
        .Property("SoftBonusDelta", &C::SoftBonusDelta)
        .Property("ActionFullTimer", &C::ActionFullTimer)
        .Property("IsDuringProcess", &C::IsDuringProcess)
        .Property("ProcessTimer", &C::ProcessTimer)
        .Property("InvestigationAccelerator", &C::InvestigationAccelerator)
        .Property("InvestigationBoostPercent", &C::InvestigationBoostPercent)
        .Property("HasInvestigationAccelerator", &C::HasInvestigationAccelerator)
        .Property("IsUsedInInvestigations", &C::IsUsedInInvestigations)
        .Property("InvestigationTabIsShow", &C::InvestigationTabIsShow)
        .Property("Stages", [](const C& panel) { return panel._stages.Handle(); })
        .Method("OnBuyClicked", &C::OnBuyClicked)
        .Method("OnBuildClicked", &C::OnBuildClicked)
        .Method("OnUpgradeClicked", &C::OnUpgradeClicked);
}

void RoomWindowCommonPartViewModel::Awake() {
    // A missing node or button gives null, which ShowPrice and SetIsEnoughCurrency accept by
    // leaving the button out.
    auto button = [this](const char* name) -> framework::UniversalButton* {
        platform::Node* node = GetNode().Find(name);
        return node ? node->GetComponent<framework::UniversalButton>() : nullptr;
    };
    // Each sits in the part of the panel that shows it.
    _build = button("NotBuilt/Build");
    _buy = button("Built/NotOwned/Buy");
    _upgrade = button("Built/Owned/Upgrade/Upgrade");
}

void RoomWindowCommonPartViewModel::InitCommonInfo(const model::INamedEntity& entity, std::int32_t level,
                                                   const model::RoomConfig& room) {
    SetProperty(_lidRoomName, room.LidName, "LidRoomName");
    SetProperty(_roomIconPath, room.SmallIconPath, "RoomIconPath");
    SetProperty(_lidName, entity.GetLidName(), "LidName");
    SetProperty(_lidDesc, entity.GetLidDesc(), "LidDesc");
    SetProperty(_level, level, "Level");
    // Set before FillStages, which asks for the cases of this room.
    _roomId = room.Id;
    SetProperty(_isUsedInInvestigations, room.UsedInInvestigations, "IsUsedInInvestigations");
    FillStages();
}

void RoomWindowCommonPartViewModel::FillStages() {
    // Skips the work while the tab is hidden; while it is shown, InitCommonInfo brings the rows up
    // to date whenever the panel is refilled.
    if (!_investigationTabIsShow) return;
    // Rows are built in order: running cases, default rows up to the maximum, then locked ones up
    // to four in total. With a maximum of 2 and one case running that is 1 + 1 + 2 = 4 rows; with
    // a maximum of 5 there are no locked rows. Without investigations the maximum is 0 and all
    // four are locked.
    std::vector<ActionModel> rows;
    const std::int32_t max = _investigations ? _investigations->MaxInvestigations() : 0;
    if (_investigations)
        for (const RoomCase& entry : _investigations->RoomCases(_roomId))
            if (entry.Running)
                rows.push_back(
                    {entry.LidName, true, true, entry.TimeLeft, ElapsedShare(entry.TimeLeft, entry.FullSeconds)});
    while (static_cast<std::int32_t>(rows.size()) < max) rows.push_back(ActionModel{});
    ActionModel locked;
    locked.IsActive = false;
    if (max <= 3)
        for (std::int32_t i = 0; i < 4 - max; ++i) rows.push_back(locked);
    // Row view models are refilled in place, added when the list is too short and removed from the
    // end when it is too long. One is added per step, so i never passes Count.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == _stages.Count()) _stages.Add(std::make_shared<InvestigationProgressViewModel>(Log()));
        const ActionModel& row = rows[i];
        _stages[i]->Fill(row.LidName, row.IsActive, row.IsInProgress, row.Timer, row.Progress);
    }
    while (_stages.Count() > rows.size()) _stages.RemoveAt(_stages.Count() - 1);
}

// Without a cost the button keeps the price it showed before.
void RoomWindowCommonPartViewModel::ShowPrice(framework::UniversalButton* button,
                                              const model::CurrencyCostConfig* cost) {
    if (button && cost) button->SetCost(model::CostHandle(*cost));
}

// next serves just as a mark that another level exists; the price put on the button is current.
void RoomWindowCommonPartViewModel::SetUpgradePrice(const model::CurrencyCostConfig* current,
                                                    const model::CurrencyCostConfig* next) {
    SetProperty(_isLastLevel, next == nullptr, "IsLastLevel");
    if (next) ShowPrice(_upgrade.Get(), current);
}

void RoomWindowCommonPartViewModel::SetIsEnoughCurrency(bool isEnough) {
    SetProperty(_isEnoughCurrency, isEnough, "IsEnoughCurrency");
    if (auto* upgrade = _upgrade.Get()) upgrade->SetIsButtonInteractive(isEnough);
}

void RoomWindowCommonPartViewModel::InitIncomeInfo(float softBonus, float softBonusDelta, float upgradeTimeSec) {
    SetProperty(_softBonus, softBonus, "SoftBonus");
    SetProperty(_softBonusDelta, softBonusDelta, "SoftBonusDelta");
    SetProperty(_actionFullTimer,
                std::chrono::duration_cast<platform::TimeSpan>(std::chrono::duration<double>(upgradeTimeSec)),
                "ActionFullTimer");
}

void RoomWindowCommonPartViewModel::InitInvestigationBonus(float accelerator) {
    // InvestigationBoostPercent is not set by name in this method, so it is listed here to be
    // reported along with the value it goes with.
    SetProperty(_investigationAccelerator, PercentOf(accelerator), "InvestigationAccelerator",
                {"InvestigationBoostPercent"});
    // Tested on the raw share, not the percent: 0.004 reads 0 percent but still counts as a bonus.
    SetProperty(_hasInvestigationAccelerator, accelerator > 0, "HasInvestigationAccelerator");
}

void RoomWindowCommonPartViewModel::InitTimerInfo(platform::TimeSpan remaining, bool isDuringProcess) {
    SetProperty(_processTimer, remaining, "ProcessTimer");
    SetProperty(_isDuringProcess, isDuringProcess, "IsDuringProcess");
}

void RoomWindowCommonPartViewModel::SetBuildPrice(const model::CurrencyCostConfig* cost) {
    ShowPrice(_build.Get(), cost);
}
void RoomWindowCommonPartViewModel::SetBuyPrice(const model::CurrencyCostConfig* cost) { ShowPrice(_buy.Get(), cost); }

// ---- strip ----

void RoomItemHolderViewModel::DescribeBindings(platform::BindingTypeBuilder<RoomItemHolderViewModel>& b) {
    b.Property("Items", [](const RoomItemHolderViewModel& h) { return h._items.Handle(); });
}

void RoomItemHolderViewModel::Init(const model::IPoliceStation& station, const model::IWallet& wallet,
                                   platform::IRandom& random, const framework::IConfigManager& config,
                                   RoomWindowCommonPartViewModel&,
                                   std::function<void(const model::RoomItemConfig&, const model::RoomConfig&)> select) {
    // Pointers are kept, so these services must outlive the strip, and Init must run before the
    // first UpdateItemData, which uses them unchecked.
    _station = &station;
    _wallet = &wallet;
    _random = &random;
    _config = &config;
    _select = std::move(select);
}

std::shared_ptr<RoomItemViewModel> RoomItemHolderViewModel::CreateItem(const model::RoomItemConfig& config) {
    auto card = std::make_shared<RoomItemViewModel>(*_station, *_wallet, Log());
    card->Init(config);
    _clicks.push_back(card->CallOnClick.Subscribe([this](const std::string& id) {
        // Looked up by the id raised at the click rather than by the config the card was made
        // with, because the card may show another item by then. An item without a room link is
        // ignored.
        const auto* item = _config->Get<model::RoomItemConfig>(id);
        if (item && item->Room && _select) _select(*item, *item->Room);
    }));
    card->SetIsSelected(false);
    card->SetIsVisible(true);
    return card;
}

// Matches cards to configs by position. With five cards and three configs, cards 0 to 2 are
// refilled and 3 and 4 hidden; with three cards and five configs, two are made. Hidden cards stay
// in the list for later reuse.
void RoomItemHolderViewModel::UpdateItemData(const std::vector<const model::RoomItemConfig*>& configs,
                                             const std::function<void(const model::RoomItemConfig&)>& fillSelected) {
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (i >= _items.Count()) {
            auto card = CreateItem(*configs[i]);
            // Drawn once when the card is made, so a refresh does not change its background.
            card->SetIsRandomBg(_random->Value() < 0.5f);
            _items.Add(std::move(card));
            continue;
        }
        const auto& card = _items[i];
        card->Init(*configs[i]);
        card->SetIsVisible(true);
        if (card->IsSelected()) fillSelected(*configs[i]);
    }
    for (std::size_t i = configs.size(); i < _items.Count(); ++i) _items[i]->SetIsVisible(false);
}

void RoomItemHolderViewModel::ChangeSelectedItem(const std::string& id) {
    for (std::size_t i = 0; i < _items.Count(); ++i) _items[i]->SetIsSelected(_items[i]->Id() == id);
}

std::optional<std::string> RoomItemHolderViewModel::GetSelectedItem() const {
    for (std::size_t i = 0; i < _items.Count(); ++i)
        if (_items[i]->IsSelected()) return _items[i]->Id();
    return std::nullopt;
}

// ---- window ----

void RoomWindowViewModel::DescribeBindings(platform::BindingTypeBuilder<RoomWindowViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Method("OnUpgradesTabClick", &RoomWindowViewModel::OnUpgradesTabClick)
        .Method("OnInvestigationTabClick", &RoomWindowViewModel::OnInvestigationTabClick);
}

RoomWindowCommonPartViewModel& RoomWindowViewModel::Panel() const {
    if (!_panel) throw std::logic_error("The room window has no panel");
    return *_panel.Get();
}
RoomItemHolderViewModel& RoomWindowViewModel::Strip() const {
    if (!_strip) throw std::logic_error("The room window has no item strip");
    return *_strip.Get();
}
// Awake checks the panel and strip by using them, whereas a missing in-development panel first
// shows up when content is set.
RoomInDevelopmentViewModel& RoomWindowViewModel::InDevelopment() const {
    if (!_inDevelopment) throw std::logic_error("The room window has no in-development panel");
    return *_inDevelopment.Get();
}

void RoomWindowViewModel::Awake() {
    platform::Node& node = GetNode();
    // The second argument is a typed null whose sole use is to let the compiler deduce T.
    auto find = [&node]<class T>(const char* path, T*) -> T* {
        platform::Node* child = node.Find(path);
        return child ? child->GetComponent<T>() : nullptr;
    };
    _panel = find("Panel", static_cast<RoomWindowCommonPartViewModel*>(nullptr));
    _strip = find("Panel/Strip", static_cast<RoomItemHolderViewModel*>(nullptr));
    _inDevelopment = find("InDevelopment", static_cast<RoomInDevelopmentViewModel*>(nullptr));
    Panel().SetInvestigations(_s.Investigations);
    // Announce sits in this callback, not in Select, so a tapped card sends the signal and a
    // SwitchToItem call does not.
    Strip().Init(_s.Station, _s.Wallet, _s.Random, _s.Config, Panel(),
                 [this](const model::RoomItemConfig& item, const model::RoomConfig& room) {
                     Select(item, room);
                     Announce(model::GenericSignal::RoomItemSelected());
                 });
    _subscriptions.push_back(_s.Station.OnRoomChanged().Subscribe([this] { RoomRefresh(); }));
    _subscriptions.push_back(_s.Station.OnItemChanged().Subscribe([this] { ItemRefresh(); }));
    // The currency id is ignored: a change in any of them checks again what can be afforded.
    _subscriptions.push_back(_s.Wallet.OnCurrencyChanged().Subscribe([this](const std::string&) { RoomRefresh(); }));
    _subscriptions.push_back(Panel().OnBuyClickedEvent.Subscribe([this] { OnBuyClickedHandler(); }));
    _subscriptions.push_back(Panel().OnBuildClickedEvent.Subscribe([this] { OnBuildClickedHandler(); }));
    _subscriptions.push_back(Panel().OnUpgradeClickedEvent.Subscribe([this] { OnUpgradeClickedHandler(); }));
}

void RoomWindowViewModel::Dispose() {
    // The callbacks capture this, so they are dropped before the base class takes the window down.
    _subscriptions.clear();
    UiWindowBase::Dispose();
}

void RoomWindowViewModel::Update(float) {
    // A running room upgrade counts down on screen rather than only at the next refresh.
    if (_roomId && _s.Timers.HasTimer(*_roomId)) Panel().InitTimerInfo(_s.Timers.GetTimer(*_roomId), true);
}

std::vector<const model::RoomItemConfig*> RoomWindowViewModel::RoomItems() const {
    std::vector<const model::RoomItemConfig*> result;
    if (!_roomId) return result;
    for (const model::RoomItemConfig* item : _s.Config.Get<model::RoomItemConfig>())
        if (item->RoomId == *_roomId) result.push_back(item);
    return result;
}

void RoomWindowViewModel::SetContent(const std::string& roomId) {
    if (_roomId == roomId) return;
    _roomId = roomId;
    RoomRefresh();
    // Needed after the refresh: the cards were refilled by position, so card 2 of the last room
    // could still be marked. For a site this also fills in the room's name and icon, which
    // RoomRefresh does not.
    SwitchToItem(0);
    InDevelopment().SetIsLocked(false);
}

void RoomWindowViewModel::SetInDevelopmentContent() {
    // Forgetting the id stops refreshes and the countdown, and lets a later SetContent for the
    // same room run in full.
    _roomId.reset();
    Panel().SetIsRoomExist(false);
    InDevelopment().SetIsLocked(true);
}

void RoomWindowViewModel::RoomRefresh() {
    if (!_roomId || _roomId->empty()) return;
    const model::RoomData* room = _s.Station.GetRoom(*_roomId);
    // Must come before ItemRefresh, which returns at once while the panel says the room does not
    // exist.
    Panel().SetIsRoomExist(room != nullptr);
    if (room) {
        ItemRefresh();
    } else if (const auto* config = _s.Config.GetAll().FindAs<model::RoomConfig>(*_roomId)) {
        Panel().SetBuildPrice(config->Price);
        // A site has nothing to furnish yet: no cards left over from the room shown before.
        Strip().UpdateItemData({}, [](const model::RoomItemConfig&) {});
    }
}

void RoomWindowViewModel::ItemRefresh() {
    if (!Panel().IsRoomExist() || !_roomId) return;
    if (_s.Timers.HasTimer(*_roomId)) {
        Panel().InitTimerInfo(_s.Timers.GetTimer(*_roomId), true);
    } else {
        Panel().InitTimerInfo(platform::TimeSpan::min(), false);
        // The room's own upgrade price goes in first; if a shown card is selected, FillPanel below
        // replaces it with the item's.
        if (const model::RoomData* room = _s.Station.GetRoom(*_roomId))
            Panel().SetUpgradePrice(room->LevelConfig ? room->LevelConfig->Cost : nullptr,
                                    room->NextLevelConfig ? room->NextLevelConfig->Cost : nullptr);
    }
    Strip().UpdateItemData(RoomItems(), [this](const model::RoomItemConfig& item) { FillPanel(item, true); });
}

void RoomWindowViewModel::FillPanel(const model::RoomItemConfig& item, bool withIncome) {
    const model::ItemData* owned = _s.Station.GetItem(item.Id);
    // The direct link is preferred, with the id as fallback; if neither gives a room, the panel
    // stays as it was.
    const auto* room = item.Room ? item.Room : _s.Config.GetAll().FindAs<model::RoomConfig>(item.RoomId);
    if (!room) return;
    Panel().InitCommonInfo(item, owned ? owned->Level : 0, *room);
    Panel().SetIsItemExist(owned != nullptr);
    const auto* current = owned && owned->LevelConfig ? owned->LevelConfig->Cost : nullptr;
    const auto* next = owned && owned->NextLevelConfig ? owned->NextLevelConfig->Cost : nullptr;
    // SetUpgradePrice takes a null next as the last level, so when a next level exists without a
    // cost of its own, current is passed in its place. With current at 50 and an uncosted next
    // level, the button shows 50 and IsLastLevel is false.
    Panel().SetUpgradePrice(current, owned && owned->NextLevelConfig ? (next ? next : current) : nullptr);
    // An item not owned yields false, which also disables the upgrade button.
    Panel().SetIsEnoughCurrency(owned != nullptr && CanAfford(_s.Wallet, current));
    // Income and bonus come from the owned level, so without one the former values stay.
    if (withIncome && owned) {
        Panel().InitIncomeInfo(ext::GetBonusMultiplier(*owned), ext::GetBonusDeltaMultiplier(*owned),
                               ext::RequireLevel(*owned).UpgradeTimeSec);
        Panel().InitInvestigationBonus(ext::GetInvestigationBonus(*owned));
    }
}

void RoomWindowViewModel::Select(const model::RoomItemConfig& item, const model::RoomConfig&) {
    Log().Warning("Switch to " + item.Id);
    const bool owned = _s.Station.GetItem(item.Id) != nullptr;
    FillPanel(item, owned);
    if (!owned) Panel().SetBuyPrice(item.Price);
    // Once the card is marked, later runs of ItemRefresh refill the panel for it.
    Strip().ChangeSelectedItem(item.Id);
}

void RoomWindowViewModel::SwitchToItem(std::int32_t index) {
    // Checked before the cast below: -1 as std::size_t would be huge and be taken for an index
    // that is merely too large.
    if (index < 0) throw std::out_of_range("itemIndex " + std::to_string(index) + " is negative");
    const auto items = RoomItems();
    if (static_cast<std::size_t>(index) >= items.size()) {
        Log().Warning("There is no item in room to show!");
        return;
    }
    const auto* room = _roomId ? _s.Config.GetAll().FindAs<model::RoomConfig>(*_roomId) : nullptr;
    if (room) Select(*items[static_cast<std::size_t>(index)], *room);
}

void RoomWindowViewModel::OnBuyClickedHandler() {
    if (auto selected = Strip().GetSelectedItem()) _s.Commands.Execute(model::BuyRoomItemCommand{*selected});
}

void RoomWindowViewModel::OnBuildClickedHandler() {
    if (_roomId) _s.Commands.Execute(model::BuyRoomCommand{*_roomId});
}

void RoomWindowViewModel::OnUpgradeClickedHandler() {
    auto selected = Strip().GetSelectedItem();
    if (!selected) return;
    // The type of the config found under the id picks the command. The item command runs inside
    // the condition, so the signal is sent only after it succeeded; the room branch sends none.
    const framework::EntityWithId* entity = _s.Config.GetAll().Find(*selected);
    if (dynamic_cast<const model::RoomConfig*>(entity))
        _s.Commands.Execute(model::UpgradeRoomCommand(*selected));
    else if (dynamic_cast<const model::RoomItemConfig*>(entity) &&
             _s.Commands.Execute(model::UpgradeRoomItemCommand{*selected}).Ok())
        Announce(model::GenericSignal::RoomItemUpgraded());
}

void RoomWindowViewModel::Close() {
    // Sent before the base class closes the window.
    Announce(model::GenericSignal::RoomWindowClosed());
    UiWindowBase::Close();
}

void RoomWindowViewModel::Announce(const model::GenericSignal& signal) {
    if (_s.Signals) _s.Signals->Fire(signal);
}

void RoomWindowViewModel::OnUpgradesTabClick() { Panel().SetInvestigationTabIsShow(false); }
void RoomWindowViewModel::OnInvestigationTabClick() {
    // The flag goes first, because FillStages returns at once while it is false.
    Panel().SetInvestigationTabIsShow(true);
    Panel().FillStages();
}

}  // namespace precinct::station
