/*
 * Plays the time between patrol days at the station the way a person would, through routes and
 * window view models, while the model services are read to decide what to do and to check that it
 * took. Visit drives it: a Round of building, cases, staff and furnishing, then waits for running
 * timers, each followed by another Round. Most steps act on a window, run a frame or two so the
 * game can react, and look at the result. Successful steps go through Did, which also books the
 * wallet's change since the last one, so _booked has to be set before the first action.
 */
#include "startup/scenario/StationPlayer.h"

#include <algorithm>
#include <optional>

#include "framework/config/ConfigManager.h"
#include "framework/ui/UiWindowBase.h"
#include "investigations/screens/CaseList.h"
#include "investigations/screens/CaseWindow.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/Constants.h"
#include "model/config/LaborConfigs.h"
#include "model/config/StationConfigs.h"
#include "model/investigations/InvestigationFeature.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/officers/CopsProvider.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"
#include "station/screens/RoomWindow.h"
#include "station/screens/StaffWindow.h"
#include "station/screens/StationHudViewModel.h"

namespace precinct::startup {
namespace {

// The one window CloseWindows leaves open, and the one CanPatrol needs to see on screen.
constexpr const char* Hud = "StationHudViewModel";
// A visit waits at most this often for a timer, and never longer than MaxBreak at a time.
constexpr int MaxBreaksPerVisit = 3;
// Caps the timer part of a break in the repeated waits: Break adds its extra second on top, and
// the last wait for rests in Visit is not cut to it. With one timer of 150 minutes and nothing new
// started, the three breaks take 60, 60 and about 30 minutes.
constexpr platform::TimeSpan MaxBreak = std::chrono::hours(1);
// Enough officers for a busy day with one or two on cases; more would eat the money for the rooms.
constexpr std::int32_t WantedOfficers = 6;

// The items the room's configuration offers, in configuration order: the cards of its window.
std::vector<const model::RoomItemConfig*> ItemsOf(const framework::IConfigManager& config, const std::string& roomId) {
    std::vector<const model::RoomItemConfig*> items;
    for (const auto* item : config.Get<model::RoomItemConfig>())
        if (item->RoomId == roomId) items.push_back(item);
    return items;
}

// The action's results end the case badly: the player reads that in its description and avoids it.
bool EndsInFailure(const model::InvestigationActionConfig& action) {
    // One failing result among several is enough to count the whole action as failing; an action
    // with no results does not count.
    return std::any_of(action.Results.begin(), action.Results.end(),
                       [](const std::string& result) { return result.find("failed") != std::string::npos; });
}

}  // namespace

// Picks the first offered action whose room is free, leaving out failing ones unless nothing else
// is offered. A good action with a full room does not make a failing one acceptable: with a
// failing A and a good B whose room is full, the result is empty and the case waits for a later
// round.
std::string ChooseAction(const std::vector<const model::InvestigationActionConfig*>& offered,
                         const std::function<bool(const std::string& roomId)>& roomFree) {
    // Null entries count as failing here so that they cannot hide that every real choice fails.
    // For an empty list this is true, but the loop below then has nothing to pick and the result
    // is empty.
    const bool allFail = std::all_of(offered.begin(), offered.end(),
                                     [](const auto* action) { return !action || EndsInFailure(*action); });
    for (const auto* action : offered) {
        if (!action || (EndsInFailure(*action) && !allFail)) continue;
        // Only the first department is asked for a free place; an action without departments needs
        // no room.
        if (!action->Departments.empty() && !roomFree(action->Departments.front())) continue;
        return action->Id;
    }
    // Empty means that no stage can be started now, which StartStage takes as a reason to leave
    // the case alone.
    return {};
}

bool StationPlayer::Shown(const std::string& window) {
    const platform::Node* node = _c.Windows.Find(window);
    return node && node->ActiveSelf();
}

// A window that is missing or already hidden is no problem, so callers may close without checking
// first. The window gets two frames to go away before it is reported as stuck.
void StationPlayer::CloseWindow(const std::string& window) {
    platform::Node* node = _c.Windows.Find(window);
    if (!node || !node->ActiveSelf()) return;
    if (auto* base = node->GetComponent<framework::UiWindowBase>()) base->Close();
    _c.Frames(2);
    if (node->ActiveSelf()) Problem("the window " + window + " could not be closed");
}

// Closes whatever is open except the HUD and returns the names that stayed open. The names are
// gathered first because closing runs frames, in which the list of children may change.
std::vector<std::string> StationPlayer::CloseWindows() {
    std::vector<std::string> open;
    for (platform::Node* child : _c.Windows.Children())
        if (child->ActiveSelf() && child->Name() != Hud) open.push_back(child->Name());
    std::vector<std::string> stayed;
    for (const auto& name : open) {
        CloseWindow(name);
        if (Shown(name)) stayed.push_back(name);
    }
    return stayed;
}

std::int64_t StationPlayer::Soft() {
    return _c.Services.Resolve<model::IWallet>()
        ->GetCurrencyAmount(std::string(model::Constants::SoftCurrencyId))
        .convert_to<std::int64_t>();
}

// Logs an action and books the money moved since the previous one under the action's first word,
// so that word is part of the contract: a new wording lands in Other. Costs are stored as positive
// sums: if "buy desk to 1" takes the wallet from 500 to 420, moved is -80 and Items grows by 80.
// Call it after the action's effect on the wallet, or the change is booked under the next action.
// Before the first visit there is no money entry, and only the text is logged.
void StationPlayer::Did(std::string action) {
    const std::int64_t now = Soft();
    const std::int64_t moved = now - _booked;
    _booked = now;
    if (!_figures.Money.empty()) {
        auto& money = _figures.Money.back();
        const std::string verb = action.substr(0, action.find(' '));
        if (verb == "claim")
            money.Cases += moved;
        else if (verb == "build")
            money.Rooms -= moved;
        else if (verb == "buy")
            money.Items -= moved;
        else if (verb == "upgrade")
            money.Upgrades -= moved;
        else if (verb == "hire")
            money.Hiring -= moved;
        else
            money.Other += moved;
    }
    _figures.Actions.push_back(std::move(action));
}

// Does one round at once, then up to MaxBreaksPerVisit times waits for the nearest timer and does
// another, because a finished stage or rest opens new work. It stops early when no timer is
// running.
void StationPlayer::Visit() {
    _booked = Soft();
    _figures.Money.push_back({.Start = _booked});
    Round();
    for (int pause = 0; pause < MaxBreaksPerVisit; ++pause) {
        const platform::TimeSpan next = NextTimer();
        if (next <= platform::TimeSpan::zero()) break;
        Break(std::min(next, MaxBreak));
        Round();
    }
    // The day needs its officers: the player waits for the rests still running, then looks round once more.
    if (const platform::TimeSpan rest = LongestRest(); rest > platform::TimeSpan::zero()) {
        Break(rest);
        Round();
    }
    auto& money = _figures.Money.back();
    money.End = Soft();
    money.Other += money.End - _booked;
}

// The HUD's state is updated before its flags are read, so the answer reflects the work just done
// and not an earlier frame.
bool StationPlayer::CanPatrol() {
    if (!Shown(Hud)) return false;
    auto hud = _c.Services.Resolve<station::StationHudViewModel>();
    hud->UpdateInteractive();
    return hud->IsPatrolButtonVisible() && hud->IsPatrolButtonInteractive();
}

// Logged before the click, so the entry stands ahead of whatever the click sets off.
void StationPlayer::StartPatrol() {
    Did("patrol");
    _c.Services.Resolve<station::StationHudViewModel>()->OnPatrolClicked();
}

// The order sets the priorities. Rooms get the money first; cases pick their officers before
// WorkStaff sends tired ones to rest; hiring comes before furnishing; and new items are bought in
// the first furnishing pass, before upgrades in the second. An officer hired here can join a case
// only in the next round.
void StationPlayer::Round() {
    BuildRooms();
    WorkCases();
    WorkStaff();
    FurnishRooms(false);
    FurnishRooms(true);
    CloseWindows();
}

// Goes through the rooms in configuration order and builds each one the wallet allows at that
// moment. A room that is too dear is passed over, so a cheaper one further on can still be built.
void StationPlayer::BuildRooms() {
    const auto& config = *_c.Services.Resolve<framework::IConfigManager>();
    auto& station = *_c.Services.Resolve<model::IPoliceStation>();
    const auto& wallet = *_c.Services.Resolve<model::IWallet>();
    for (const auto* room : config.Get<model::RoomConfig>()) {
        if (station.GetRoom(room->Id) || !room->Price || !station::CanAfford(wallet, room->Price)) continue;
        _c.Route("StationScene/ShowRoomAsync?roomId=" + room->Id);
        _c.Frames(2);
        if (!Shown("RoomWindowViewModel")) {
            Problem("the room window did not open for " + room->Id);
            return;
        }
        _c.Services.Resolve<station::RoomWindowViewModel>()->Panel().OnBuildClicked();
        _c.Frames(1);
        // The station itself is asked, not the window, so a click without effect is reported and
        // not logged as a build.
        if (station.GetRoom(room->Id))
            Did("build " + room->Id);
        else
            Problem("building " + room->Id + " did not take");
        _c.Route("StationScene/CloseWindow");
        _c.Frames(2);
    }
}

// One pass over the built rooms that buys missing items, or with upgrade set raises owned ones, by
// at most one level per item. With the next room at 500 and the cheapest missing item at 80, a
// purchase of 100 needs 600 in the wallet, while an upgrade of 100 needs 680.
void StationPlayer::FurnishRooms(bool upgrade) {
    const auto& config = *_c.Services.Resolve<framework::IConfigManager>();
    auto& station = *_c.Services.Resolve<model::IPoliceStation>();
    const auto& wallet = *_c.Services.Resolve<model::IWallet>();
    // Money for the next room to build is kept back: the player saves up for every room.
    framework::CurrencyAmount reserve = 0;
    for (const auto* room : config.Get<model::RoomConfig>())
        if (!station.GetRoom(room->Id) && room->Price) {
            reserve = room->Price->Amount;
            break;
        }
    // An upgrade also leaves the money for the cheapest item still to buy: new items first.
    if (upgrade) {
        // Only items that can be bought now count: not owned, in a built room and priced in soft
        // currency. If there are none, the reserve stays at the room's price.
        std::optional<framework::CurrencyAmount> cheapest;
        for (const auto* item : config.Get<model::RoomItemConfig>()) {
            const auto* price = item->Price;
            if (station.GetItem(item->Id) || !station.GetRoom(item->RoomId) || !price ||
                price->CurrencyId != model::Constants::SoftCurrencyId)
                continue;
            if (!cheapest || price->Amount < *cheapest) cheapest = price->Amount;
        }
        if (cheapest) reserve += *cheapest;
    }
    // True if the reserve is still there after paying. It guards soft currency only; for another
    // currency it is enough that the balance does not go below zero. No price at all counts as
    // affordable.
    const auto spare = [&](const model::CurrencyCostConfig* price) {
        if (!price) return true;
        return wallet.GetCurrencyAmount(price->CurrencyId) - price->Amount >=
               (price->CurrencyId == model::Constants::SoftCurrencyId ? reserve : framework::CurrencyAmount(0));
    };
    // The ids are copied because the loop below runs frames and changes the station, so it should
    // not walk the station's own list meanwhile.
    std::vector<std::string> rooms;
    for (const auto& room : station.Rooms()) rooms.push_back(room->Id);
    for (const auto& roomId : rooms) {
        // Card i in the window is taken to belong to items[i]. Everything below relies on the two
        // orders agreeing: the price check, the SelectItem index and the check of the result.
        const auto items = ItemsOf(config, roomId);
        bool opened = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The window opens with the first item, so a room without configured items is never
            // opened and needs no closing.
            if (!opened) {
                _c.Route("StationScene/ShowRoomAsync?roomId=" + roomId);
                _c.Frames(2);
                opened = true;
            }
            auto window = _c.Services.Resolve<station::RoomWindowViewModel>();
            auto& cards = window->Strip().Items();
            if (i >= cards.Count()) break;
            const auto& card = cards[i];
            if (!(upgrade ? card->IsUpgradeAvailable() : card->IsBuildAvailable())) continue;
            const model::ItemData* item = station.GetItem(items[i]->Id);
            if (!spare(upgrade ? (item && item->LevelConfig ? item->LevelConfig->Cost : nullptr) : items[i]->Price))
                continue;
            // Read before the click, because the result counts only if the station then has the
            // item at exactly one level more.
            const std::int32_t level = card->Level();
            _c.Route("StationScene/SelectItem?itemIndex=" + std::to_string(i));
            _c.Frames(1);
            if (upgrade)
                _c.Route("StationScene/UpgradeItem");
            else
                window->Panel().OnBuyClicked();
            _c.Frames(1);
            const model::ItemData* owned = station.GetItem(items[i]->Id);
            const std::int32_t now = owned ? owned->Level : 0;
            if (now == level + 1)
                Did((upgrade ? "upgrade " : "buy ") + items[i]->Id + " to " + std::to_string(now));
            else
                Problem((upgrade ? "upgrading " : "buying ") + items[i]->Id + " did not take");
        }
        if (opened) {
            _c.Route("StationScene/CloseWindow");
            _c.Frames(2);
        }
    }
}

void StationPlayer::WorkStaff() {
    auto hud = _c.Services.Resolve<station::StationHudViewModel>();
    hud->OnStaffClicked();
    _c.Frames(2);
    if (!Shown("StaffWindowViewModel")) {
        Problem("the staff window did not open");
        return;
    }
    auto staff = _c.Services.Resolve<station::StaffWindowViewModel>();
    const auto& exchange = *_c.Services.Resolve<model::ILaborExchangeProvider>();

    // Hiring: the most experienced applicant the wallet allows, while the station has room; a batch
    // with nobody left to hire for soft currency is refreshed by the advert when it is off its cool-down.
    staff->LaborExchange().OnLaborExchangeClicked();
    _c.Frames(2);
    // At most one refresh per call, which keeps the loop from drawing batch after batch.
    bool refreshed = false;
    while (!staff->IsLimitReached() && staff->OfficersCount() < WantedOfficers) {
        auto& cards = staff->LaborExchange().Applicants();
        std::shared_ptr<station::ApplicantViewModel> best;
        bool anyLeft = false;
        for (const auto& card : cards) {
            if (card->IsHired()) continue;
            // One priced in hard currency is passed over: the player keeps that for the cases' skips.
            const model::ApplicantData* applicant = exchange.GetApplicant(card->Id());
            const bool soft = applicant && applicant->Config && applicant->Config->Price &&
                              applicant->Config->Price->CurrencyId == model::Constants::SoftCurrencyId;
            if (!soft) continue;
            anyLeft = true;
            if (card->IsInteractable() && (!best || card->Experience() > best->Experience())) best = card;
        }
        if (best) {
            const std::string id = best->Id();
            best->Click();
            _c.Frames(1);
            ++_figures.Hired;
            Did("hire " + id);
            continue;
        }
        // A soft-currency applicant who is merely too dear also ends the hiring: the advert is
        // used only when no such applicant is left in the batch.
        if (anyLeft || refreshed || !staff->LaborExchange().IsRefreshAvailable()) break;
        staff->LaborExchange().OnLaborExchangeRefreshClicked();
        _c.Frames(2);
        refreshed = true;
        Did("refresh the labour exchange");
    }

    // Resting: every officer at half energy or less who is free; and once someone rests (the stay then
    // lasts until the rest ends), every free officer short of full energy too.
    staff->PlayerStaff().OnPlayerStaffClicked();
    _c.Frames(2);
    // With a maximum of 100 and free officers at 40, 80 and 100, the first one sets resting (40 *
    // 2 <= 100), so the one at 80 rests too and the one at 100 does not. Without the first, nobody
    // rests, as 80 * 2 is above 100.
    std::vector<std::string> tired;
    bool resting = false;
    for (const auto& card : staff->PlayerStaff().Staff())
        resting = resting || card->IsOnRest() ||
                  (!card->GameplayOfficerInfo().IsBusy() && card->Energy() * 2 <= card->MaxEnergy());
    for (const auto& card : staff->PlayerStaff().Staff())
        if (!card->IsOnRest() && !card->GameplayOfficerInfo().IsBusy() &&
            (resting ? card->Energy() < card->MaxEnergy() : card->Energy() * 2 <= card->MaxEnergy()))
            tired.push_back(card->Id());
    // Officers are kept by id and looked up again each time, because the click and its frames may
    // change the list of cards. For the same reason the inner loop ends right after handling a
    // match.
    for (const auto& id : tired) {
        for (const auto& card : staff->PlayerStaff().Staff()) {
            if (card->Id() != id) continue;
            card->Click();
            _c.Frames(2);
            auto popup = _c.Services.Resolve<station::StaffPopupViewModel>();
            // The popup must show this very officer and allow the rest; otherwise it is closed and
            // nothing is counted.
            if (popup->Id() == id && popup->CanSetRest()) {
                popup->SetOfficerRest();
                ++_figures.Rests;
                Did("rest " + id);
            } else {
                popup->Close();
            }
            _c.Frames(1);
            break;
        }
    }
    CloseWindow("StaffWindowViewModel");
}

// Collects the ids from the case list and closes it before opening any case, so that no card is
// used after its window is gone.
void StationPlayer::WorkCases() {
    auto& feature = *_c.Services.Resolve<model::IInvestigationFeature>();
    if (!feature.IsEnabled()) return;
    _c.Route("Investigation/List");
    _c.Frames(2);
    if (!Shown("InvestigationViewModel")) {
        Problem("the case list did not open");
        return;
    }
    std::vector<std::string> cases;
    for (const auto& card : _c.Services.Resolve<investigations::InvestigationViewModel>()->ActiveInvestigationsCards())
        cases.push_back(card->InvestigationId());
    CloseWindow("InvestigationViewModel");
    for (const auto& id : cases) WorkCase(id);
}

// Moves one case on by a single visit: claims its reward, or takes it if needed and starts a
// stage. The result tells only whether the window opened; a claim or stage that failed is reported
// as a problem and still returns true.
bool StationPlayer::WorkCase(const std::string& caseId) {
    auto& feature = *_c.Services.Resolve<model::IInvestigationFeature>();
    _c.Route("Investigation/Info?investigationId=" + caseId);
    _c.Frames(2);
    if (!Shown("InvestigationStagesViewModel")) {
        Problem("the case window did not open for " + caseId);
        return false;
    }
    auto window = _c.Services.Resolve<investigations::InvestigationStagesViewModel>();
    if (window->HasReward()) {
        window->TakeReward();
        _c.Frames(1);
        window->RewardPopUp().GetReward();
        _c.Frames(2);
        // The claim counts only when the feature marks the case complete, whatever the reward
        // popup showed.
        const auto* state = feature.FindState(caseId);
        if (state && state->isComplete) {
            _figures.CasesFinished.push_back(caseId);
            Did("claim " + caseId);
        } else {
            Problem("claiming " + caseId + " did not take");
        }
    } else {
        if (!window->IsTaken()) {
            window->TakeCase();
            _c.Frames(2);
            Did("take " + caseId);
        }
        // Asked again after TakeCase, so a case taken just now can start its first stage in the
        // same visit. A case with a stage running is left alone.
        if (window->IsTaken() && !window->IsInProgress() && window->IsButtonsVisible()) StartStage(caseId);
    }
    CloseWindow("InvestigationStagesViewModel");
    return true;
}

// Expects the case's window to be open, as WorkCase leaves it. It chooses an action, then an
// officer, and leaves without a problem if either is lacking, since a later round may have a free
// room or officer.
void StationPlayer::StartStage(const std::string& caseId) {
    const auto& config = *_c.Services.Resolve<framework::IConfigManager>();
    auto& station = *_c.Services.Resolve<model::IPoliceStation>();
    auto& feature = *_c.Services.Resolve<model::IInvestigationFeature>();
    auto window = _c.Services.Resolve<investigations::InvestigationStagesViewModel>();

    std::vector<const model::InvestigationActionConfig*> offered;
    for (const auto& choice : window->StepButton())
        offered.push_back(config.Get<model::InvestigationActionConfig>(choice->ActionId()));
    const std::string chosen = ChooseAction(offered, [&](const std::string& roomId) {
        const model::RoomData* room = station.GetRoom(roomId);
        // A room that is not built counts as full. With two investigation slots, one busy slot
        // still leaves room and two do not.
        return room && room->BusySlots < model::InvestigationsExtension::GetInvestigationSlotsCount(*room);
    });
    if (chosen.empty()) return;

    const std::string query = "investigationId=" + caseId + "&action=" + chosen;
    _c.Route("Investigation/SelectAction?" + query);
    _c.Frames(1);
    _c.Route("Investigation/SelectCop?" + query);
    _c.Frames(2);
    auto& picker = window->Picker();
    // The free officer with the least energy: the others are worth more on patrol.
    int pick = -1;
    for (std::size_t i = 0; i < picker.Staff().Count(); ++i) {
        const auto& card = picker.Staff()[i];
        if (card->IsOnRest() || card->GameplayOfficerInfo().IsBusy()) continue;
        // The comparison is strict, so among officers with equal energy the first in the list is
        // taken.
        if (pick < 0 || card->Energy() < picker.Staff()[static_cast<std::size_t>(pick)]->Energy())
            pick = static_cast<int>(i);
    }
    // The picker is already open at this point and has to be closed before leaving.
    if (pick < 0) {
        picker.Close();
        _c.Frames(1);
        return;
    }
    const std::string officer = picker.Staff()[static_cast<std::size_t>(pick)]->Id();
    // copId carries the position in the picker's list, not the officer's id, so the list must not
    // be sorted or filtered between the choice and this route.
    _c.Route("Investigation/FillOfficer?investigationId=" + caseId + "&actionId=" + chosen +
             "&copId=" + std::to_string(pick));
    _c.Frames(1);
    picker.SelectCop();
    _c.Frames(2);
    if (feature.HasActiveStage(caseId)) {
        ++_figures.Stages;
        Did("stage " + caseId + " " + chosen + " " + officer);
    } else {
        Problem("the stage " + chosen + " of " + caseId + " did not start");
    }
}

void StationPlayer::Break(platform::TimeSpan span) {
    // Past the timer's end by a second, so it has finished when the game is taken up again.
    const platform::TimeSpan wait = span + std::chrono::seconds(1);
    _c.Wait(wait);
    ++_figures.Waits;
    _figures.WaitedSeconds += std::chrono::duration<double>(wait).count();
}

// Looks at rests alone, so Visit's last wait does not stretch to the end of a long case stage.
// Zero means nobody is resting.
platform::TimeSpan StationPlayer::LongestRest() {
    const auto& cops = *_c.Services.Resolve<model::ICopsProvider>();
    const auto& busy = *_c.Services.Resolve<model::IOfficerBusyService>();
    platform::TimeSpan longest = platform::TimeSpan::zero();
    for (const auto& cop : cops.Cops())
        longest = std::max(longest, busy.GetBusyTimer(cop->Id, model::OfficerBusyType::Rest));
    return longest;
}

// The shortest time left among the officers' busy timers and the active stages, with zero meaning
// that nothing is running. Finished timers must be left out, or they would look like that zero: 0,
// 40 and 25 minutes give 25.
platform::TimeSpan StationPlayer::NextTimer() {
    const auto& cops = *_c.Services.Resolve<model::ICopsProvider>();
    const auto& busy = *_c.Services.Resolve<model::IOfficerBusyService>();
    auto& feature = *_c.Services.Resolve<model::IInvestigationFeature>();
    platform::TimeSpan next = platform::TimeSpan::zero();
    const auto consider = [&next](platform::TimeSpan left) {
        if (left > platform::TimeSpan::zero() && (next == platform::TimeSpan::zero() || left < next)) next = left;
    };
    for (const auto& cop : cops.Cops()) consider(busy.GetBusyTimer(cop->Id));
    for (const auto& id : feature.GetActiveInvestigations())
        if (const auto stage = feature.HasActiveStage(id)) consider(stage->TimeLeft);
    return next;
}

}  // namespace precinct::startup
