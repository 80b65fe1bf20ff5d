// The staff window's rules over small stand-ins of the model: when the station is full, which applicants
// can be hired, when the applicant cards follow the wallet, and what the officer popup offers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "model/config/FeatureConfigs.h"
#include "model/config/LaborConfigs.h"
#include "model/officers/CopsProvider.h"
#include "model/wallet/PlayerWallet.h"
#include "platform/log/Errors.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneWorld.h"
#include "station/screens/StaffWindow.h"

namespace precinct::station {
namespace {

using platform::TimeSpan;

// The limit is a plain member read afresh on each call, so a test can move it in the middle of a
// run without rebuilding the fixture. AddOfficers relies on this to get past the limit for a
// moment.
class Design final : public model::IDesignDataResolver {
public:
    std::int32_t GetMaxOwnedCopsValue() const override { return max; }
    std::int32_t max = 8;
};

// Hands out its own list and signal by reference, so tests edit the applicants directly. Editing
// the list tells nobody: a test that changes it under an initialised window has to raise the
// signal itself.
class Exchange final : public model::ILaborExchangeProvider {
public:
    platform::Signal<>& OnLaborExchangeChanged() override { return changed; }
    const model::ApplicantList& Applicants() const override { return applicants; }
    model::ApplicantData* GetApplicant(std::string_view) const override { return nullptr; }
    const model::LaborExchangeConfig* Config() const override { return nullptr; }
    void AddApplicants(model::ApplicantList, const model::LaborExchangeConfig*) override {}
    void UpdateLaborExchangeVersion() override {}
    platform::Signal<> changed;
    model::ApplicantList applicants;
};

// Timers that do not move by themselves. The exchange timer stays at three hours, so it cannot run
// out during a test, and the advert cooldown stays at what the test last wrote to ads, however
// many frames pass.
class Updates final : public model::ILaborExchangeUpdateService {
public:
    TimeSpan GetLaborExchangeUpdateTimer() const override { return std::chrono::hours(3); }
    TimeSpan GetAdsUpdateTimer() const override { return ads; }
    void StartNewLaborExchangeTimer() override {}
    void StartNewAdsTimer() override {}
    float GetUpdateTimeValue() const override { return 0; }
    TimeSpan ads{};
};

class Labor final : public model::ILaborFeature {
public:
    bool IsEnabled() const override { return true; }
    void Refresh(bool) override {}
};

// An officer counts as busy while an entry for the id exists, even one with zero time left. The
// busy type is ignored: the overloads that take one pass on to those that do not.
class Busy final : public model::IOfficerBusyService {
public:
    bool IsCopBusy(const std::string& id, model::OfficerBusyType) const override { return IsCopBusy(id); }
    bool IsCopBusy(const std::string& id) const override { return left.contains(id); }
    void StartCopBusy(const std::string&, model::OfficerBusyType, TimeSpan) override {}
    void ResetCopBusy(const std::string&) override {}
    void EndCopBusy(const std::string&) override {}
    void RemoveCopBusy(const std::string&) override {}
    TimeSpan GetBusyTimer(const std::string& id, model::OfficerBusyType) const override { return GetBusyTimer(id); }
    TimeSpan GetBusyTimer(const std::string& id) const override {
        auto it = left.find(id);
        return it == left.end() ? TimeSpan::zero() : it->second;
    }
    std::map<std::string, TimeSpan> left;
};

class NoWindows final : public framework::IUiManager {
protected:
    // Throws from the call itself and not through the returned task, because the body is no
    // coroutine. A test that makes the window open another one through this manager therefore
    // breaks at that call.
    platform::Task<std::shared_ptr<framework::IUiWindow>> ShowWindowAsync(const framework::UiWindowKey&) override {
        throw std::logic_error("no window is shown here");
    }
};

class Commands final : public framework::ICommandsProcessor {
public:
    // Nothing is run, so the model stays as it was after a command is sent. Name and JSON are
    // joined into one string, which lets a test search a single entry for both.
    framework::CommandOutcome ExecutePending(std::unique_ptr<framework::IPendingCommand> command) override {
        sent.push_back(command->Name() + command->Json());
        return {};
    }
    std::vector<std::string> sent;
};

class Features final : public model::IFeatureConfigResolver {
public:
    const model::FeatureConfig* GetFeatureConfigById(std::string_view) const override { return nullptr; }
    bool IsEnabled(std::string_view id) const override { return on.contains(std::string(id)); }
    // Both flags the staff screens are tested with start switched on. Tests replace the whole set,
    // so a flag left out of the new set is off.
    std::set<std::string, std::less<>> on{"Energy", "LaborExchange"};
};

class Experience final : public model::IExperienceFeature {
public:
    bool IsEnabled() const override { return true; }
    std::int32_t LowExpThreshold() const override { return 10; }
    std::int32_t MediumExpThreshold() const override { return 20; }
};

class Case final : public IStationInvestigations {
public:
    bool HasStageIn(std::string_view) const override { return false; }
    bool IsAnyInvestigationComplete() const override { return false; }
    // Holds for one officer at a time; asking about a different id gives false.
    bool IsOfficerOnCase(std::string_view id) const override { return onCase == id; }
    std::string onCase;
};

class StaffWindowTest : public ::testing::Test {
protected:
    // Puts the window and the popup into two scenes of one world, so the same update drives both.
    // The two tab nodes have their components before the window component is added to the root
    // above them.
    StaffWindowTest() {
        framework::RegisterConfigEntities(registry);
        hire.CurrencyId = "SoftCurrency";
        hire.Amount = 200;
        // The applicant config keeps a pointer to the price and no copy, so hire has to live as
        // long as rookie. Each applicant made by AddApplicant therefore costs 200 of the soft
        // currency.
        rookie.Price = &hire;
        platform::Node& root = world.CreateScene("Station").CreateRoot("StaffWindowViewModel");
        platform::Node& panel = root.CreateChild("Panel");
        panel.CreateChild("PlayerStaff").AddComponent<PlayerStaffViewModel>();
        panel.CreateChild("LaborExchange").AddComponent<LaborExchangeViewModel>();
        window = &root.AddComponent<StaffWindowViewModel>(StaffWindowViewModel::Services{
            cops, exchange, updates, labor, busy, windows, commands, features, ads, wallet, experience});
        popup = &world.CreateScene("Popup")
                     .CreateRoot("StaffPopupViewModel")
                     .AddComponent<StaffPopupViewModel>(
                         StaffPopupViewModel::Services{features, commands, busy, config, cops, investigations});
    }

    void AddOfficers(int count) {
        const std::int32_t max = design.max;
        // The limit is lifted while officers are added and put back at the end, so a test can
        // build a station over its limit, such as 9 officers where 8 are allowed.
        design.max = 1000;
        for (int i = 0; i < count; ++i) {
            auto officer = std::make_shared<model::CopData>();
            // Ids follow the current count: cop0, cop1 and so on. They stay unique as long as
            // officers are removed from the back, or all of them before new ones are added.
            officer->Id = "cop" + std::to_string(cops.Cops().size());
            // Six of six energy, which is full, and 1800 as the rest time. The rest test looks for
            // that same 1800 in the command that is sent.
            officer->EnergyData = {6, 6, 1800};
            cops.AddNewOfficer(officer);
        }
        design.max = max;
    }
    // Appends to the list without raising the exchange's signal. Call it before the window's Init,
    // as the tests here do, or raise the signal afterwards.
    void AddApplicant() {
        auto applicant = std::make_shared<model::ApplicantData>();
        applicant->Id = "applicant" + std::to_string(exchange.applicants.size());
        applicant->Config = &rookie;
        exchange.applicants.push_back(applicant);
    }
    void Frame() { world.Update(0.1f); }
    bool Interactable(std::size_t card) const { return window->LaborExchange().Applicants()[card]->IsInteractable(); }

    // Members are built in the order declared, and several take an earlier one in their
    // constructor: the log comes before the world, the config manager, the officers, the ads and
    // the wallet, the registry before the config manager, and the limit before the officers. Keep
    // that order when adding a member.
    platform::CaptureLog log;
    platform::SceneWorld world{log};
    framework::EntityRegistry registry;
    framework::ConfigManager config{registry, log};
    Design design;
    model::CopsProvider cops{design, log};
    Exchange exchange;
    Updates updates;
    Labor labor;
    Busy busy;
    NoWindows windows;
    Commands commands;
    Features features;
    framework::DummyAdsService ads{log};
    model::PlayerWallet wallet{log};
    Experience experience;
    Case investigations;
    model::CurrencyCostConfig hire;
    model::ApplicantConfig rookie;
    // Set by the constructor once the scenes exist. These are plain pointers to components that
    // belong to scene nodes, so the tests must not delete them.
    StaffWindowViewModel* window = nullptr;
    StaffPopupViewModel* popup = nullptr;
};

// Full means as many officers as the station may hold or more: a station over a lowered limit cannot
// hire either.
TEST_F(StaffWindowTest, AStationAtOrOverItsLimitIsFullAndOffersNoApplicantWhateverTheWalletHolds) {
    // The row with no officers and a limit of zero shows that full is a plain comparison of count
    // and limit, without an exception for an empty station. With 7 of 8 there is still one place,
    // with 8 of 8 there is none.
    struct Row {
        int officers, max;
        bool full;
    } rows[] = {{3, 8, false}, {7, 8, false}, {8, 8, true}, {9, 8, true}, {0, 0, true}};
    // Enough for fifty applicants at 200 each, so a card that cannot be used in the rows below is
    // held back by the limit and not by the price.
    wallet.AddCurrency("SoftCurrency", framework::CurrencyAmount(10000));
    AddApplicant();
    for (const auto& row : rows) {
        while (!cops.Cops().empty()) cops.RemoveOfficer(cops.Cops().back()->Id);
        AddOfficers(row.officers);
        design.max = row.max;
        // The same window is initialised again for each row and has to take the new staff and
        // limit each time. The card count checked below would be too high if cards of an earlier
        // row stayed.
        window->Init();
        Frame();
        EXPECT_EQ(window->IsLimitReached(), row.full) << row.officers << " of " << row.max;
        EXPECT_EQ(window->PlayerStaff().Staff().Count(), static_cast<std::size_t>(row.officers));
        // The applicant cards are brought up to date when their tab is opened, so it has to be
        // selected before a card is asked.
        window->LaborExchange().OnLaborExchangeClicked();
        EXPECT_EQ(Interactable(0), !row.full) << row.officers << " of " << row.max;
    }
}

// No frame runs in this test, so each change it sees comes from a click, a wallet change or the
// exchange's signal, not from a regular refresh.
TEST_F(StaffWindowTest, TheApplicantsFollowTheWalletOnlyWhileTheirTabIsSelected) {
    AddOfficers(3);
    AddApplicant();
    AddApplicant();
    window->Init();
    window->LaborExchange().OnLaborExchangeClicked();
    EXPECT_FALSE(Interactable(0));
    window->PlayerStaff().OnPlayerStaffClicked();
    // 500 would pay for either card at 200, yet both keep their old state because the staff tab is
    // in front. Opening the applicants' tab again is what makes them read the wallet.
    wallet.AddCurrency("SoftCurrency", framework::CurrencyAmount(500));
    EXPECT_FALSE(Interactable(0));
    EXPECT_FALSE(window->LaborExchange().Applicants()[1]->IsEnoughToBuy());
    window->LaborExchange().OnLaborExchangeClicked();
    EXPECT_TRUE(Interactable(0));
    EXPECT_TRUE(Interactable(1));
    // Leaves 100, which is below the price of 200. The tab is selected this time, so the card
    // turns off at once, without another click.
    wallet.RemoveCurrency("SoftCurrency", framework::CurrencyAmount(400));
    EXPECT_FALSE(Interactable(1));
    // Fewer applicants after a refresh: the surplus cards go.
    exchange.applicants.pop_back();
    exchange.changed.Raise();
    EXPECT_EQ(window->LaborExchange().Applicants().Count(), 1u);
}

// Availability needs both conditions. The first row has ready ads but 30 seconds of cooldown left,
// the third has no cooldown but no ads, and because it follows the available row it also shows
// that the button is withdrawn again.
TEST_F(StaffWindowTest, TheRefreshButtonWaitsForTheAdvertCooldownAndReadyAds) {
    AddOfficers(3);
    window->Init();
    window->LaborExchange().OnLaborExchangeClicked();
    auto& tab = window->LaborExchange();
    struct Row {
        TimeSpan cooldown;
        bool ready, available;
    } rows[] = {
        {std::chrono::seconds(30), true, false}, {TimeSpan::zero(), true, true}, {TimeSpan::zero(), false, false}};
    for (const auto& row : rows) {
        updates.ads = row.cooldown;
        ads.SetIsReady(row.ready);
        // At 0.1 second a frame this is 2.2 seconds of world time for each row. The tab is asked
        // only afterwards, since new readiness does not show in the first refresh.
        for (int i = 0; i < 22; ++i) Frame();  // two refreshes: the second sees the first's readiness
        EXPECT_EQ(tab.IsAdsOnCooldown(), row.cooldown > TimeSpan::zero());
        EXPECT_EQ(tab.IsRefreshAvailable(), row.available);
    }
}

// Rest needs the energy feature, energy below six and an officer who is not already resting.
// Firing needs the exchange feature, more than six staff and an officer who is not on a case. The
// two answers are independent: an officer on a case may still be sent to rest.
TEST_F(StaffWindowTest, ThePopupOffersRestBelowFullEnergyAndFiringAboveTheMinimumStaff) {
    struct Row {
        const char* what;
        std::int32_t energy;
        bool resting;
        std::set<std::string, std::less<>> flags;
        std::int32_t staff;
        bool onCase;
        bool canRest, canFire;
    } rows[] = {
        {"full energy", 6, false, {"Energy", "LaborExchange"}, 7, false, false, true},
        {"one point short", 5, false, {"Energy", "LaborExchange"}, 7, false, true, true},
        {"resting", 2, true, {"Energy", "LaborExchange"}, 7, false, false, true},
        {"no energy feature", 2, false, {"LaborExchange"}, 7, false, false, true},
        {"the minimum staff", 5, false, {"Energy", "LaborExchange"}, 6, false, true, false},
        {"no labour exchange", 5, false, {"Energy"}, 9, false, true, false},
        {"on a case", 5, false, {"Energy", "LaborExchange"}, 9, true, true, false},
    };
    // One real officer is enough, because the popup is told the staff count as an argument of Init
    // and the rows can set it freely.
    AddOfficers(1);
    const model::CopData& officer = *cops.Cops()[0];
    for (const auto& row : rows) {
        cops.SetOfficerEnergy(officer.Id, row.energy);
        busy.left.clear();
        // Energy is 2 in this row, so the missing offer of rest comes from the busy entry alone.
        // Its twelve minutes are also what the popup has to show as time.
        if (row.resting) busy.left[officer.Id] = std::chrono::minutes(12);
        features.on = row.flags;
        investigations.onCase = row.onCase ? officer.Id : "";
        popup->Init(officer, {}, row.staff);
        EXPECT_EQ(popup->CanSetRest(), row.canRest) << row.what;
        EXPECT_EQ(popup->CanBeFired(), row.canFire) << row.what;
        if (row.resting) {
            EXPECT_TRUE(popup->OfficerIsRest());
            EXPECT_EQ(popup->Time(), std::chrono::minutes(12));
        }
    }
    // The officer goes while the popup is up: the next frame offers nothing.
    features.on = {"Energy", "LaborExchange"};
    busy.left.clear();
    // The last row left the officer's energy at 5, which is below full, so rest no longer being
    // offered after the frame is due to the removal.
    popup->Init(officer, {}, 9);
    cops.RemoveOfficer("cop0");
    world.Update(0.1f);
    EXPECT_FALSE(popup->CanSetRest());
    EXPECT_FALSE(popup->CanBeFired());
}

// Energy is 1 throughout, so only the feature flag separates the two attempts. The refused one
// throws and sends nothing; the accepted one sends a single command and closes the popup once.
TEST_F(StaffWindowTest, RestIsSentForTheOfficersRestTimeOnlyWithTheEnergyFeature) {
    AddOfficers(1);
    cops.SetOfficerEnergy("cop0", 1);
    features.on = {"LaborExchange"};
    popup->Init(*cops.Cops()[0], {}, 7);
    EXPECT_THROW(popup->SetOfficerRest(), platform::InvalidOperationError);
    EXPECT_TRUE(commands.sent.empty());
    features.on = {"Energy", "LaborExchange"};
    int closes = 0;
    auto watch = popup->AddOnClose([&](framework::UiWindowBase&) { ++closes; });
    popup->SetOfficerRest();
    ASSERT_EQ(commands.sent.size(), 1u);
    // The recorded entry is the command's name followed by its JSON, so the same string is
    // searched for the command and for the rest time given in AddOfficers.
    EXPECT_NE(commands.sent[0].find("SetOfficerBusyCommand"), std::string::npos);
    EXPECT_NE(commands.sent[0].find("1800"), std::string::npos) << commands.sent[0];
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace precinct::station
