// The menu's own cheat classes and the subsystems' ones: what each changes, logs and saves.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "cheats/classes/AdsServiceCheats.h"
#include "cheats/classes/FPSCheatController.h"
#include "cheats/classes/LocalizationCheats.h"
#include "cheats/classes/UpdateOfficersExperienceCheat.h"
#include "cheats/overlays/FpsMeter.h"
#include "fixtures/game/CountingSaver.h"
#include "model/EconomicsCheats.h"
#include "model/config/Resolvers.h"
#include "model/officers/CopsProvider.h"
#include "model/wallet/PlayerWallet.h"
#include "patrol/GameplaySimulationCheats.h"
#include "platform/log/Errors.h"

namespace precinct::cheats {
namespace {

using precinct::testing::CountingSaver;

// Allows ten owned cops, well above the single officer that a case adds.
class RoomyDesign final : public model::IDesignDataResolver {
public:
    std::int32_t GetMaxOwnedCopsValue() const override { return 10; }
};

// A leading sign makes the typed number a change to the current value; without one it replaces the
// value. Either way the result is kept between 0 and the officer's maximum.
TEST(UpdateOfficersExperienceCheat, TypedNumbersSetOrChangeWithinTheOfficersBounds) {
    struct Case {
        std::string Text;
        std::int32_t Experience;  // from 35 of at most 60
        std::int32_t Energy;      // from 4 of at most 8
    };
    // "+10" takes experience from 35 to 45, while energy would reach 14 and stops at 8. A bare
    // "10" sets experience to 10, and "-40" would take both below zero, so both end at 0.
    const std::vector<Case> cases{
        {"+10", 45, 8}, {"10", 10, 8}, {"-40", 0, 0}, {"+99", 60, 8}, {"-1", 34, 3}, {"0", 0, 0},
    };
    // Each case starts from a fresh officer and saver, so neither values nor save counts carry
    // over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        RoomyDesign design;
        platform::CaptureLog log;
        model::CopsProvider cops(design, log);
        auto officer = std::make_shared<model::CopData>();
        officer->Id = "cop";
        officer->Experience = 35;
        officer->MaxExperience = 60;
        officer->EnergyData = {4, 8, 60};
        cops.AddNewOfficer(officer);
        CountingSaver saver;
        UpdateOfficersExperienceCheat cheat(cops, saver, log);

        cheat.OnSetOfficersExperienceInputFieldChange(c.Text);
        cheat.OnSetOfficersEnergyInputFieldChange(c.Text);
        EXPECT_EQ(officer->Experience, c.Experience);
        EXPECT_EQ(officer->EnergyData.Energy, c.Energy);
        // One save for each of the two fields, also when a value was cut to its bound.
        EXPECT_EQ(saver.Saves, 2);
    }
    RoomyDesign design;
    platform::CaptureLog log;
    model::CopsProvider cops(design, log);
    CountingSaver saver;
    UpdateOfficersExperienceCheat cheat(cops, saver, log);
    // Refused in turn: a word, an empty text, a sign without digits, a trailing space, and a
    // number too large for 32 bits. Each adds one log line and saves nothing.
    for (const char* text : {"ten", "", "+", "5 ", "99999999999"}) cheat.OnSetOfficersExperienceInputFieldChange(text);
    EXPECT_EQ(log.Texts().size(), 5u);
    EXPECT_TRUE(log.Contains("[CHEATS] You should enter only number!"));
    EXPECT_EQ(saver.Saves, 0);
}

TEST(EconomicsCheats, EachEntryChangesTheWalletLogsAndSaves) {
    platform::CaptureLog log;
    model::PlayerWallet wallet(log);
    CountingSaver saver;
    model::EconomicsCheats cheats(wallet, saver, log);
    cheats.AddSoft();
    cheats.AddHard();
    EXPECT_EQ(wallet.GetCurrencyAmount("SoftCurrency"), 100000);
    EXPECT_EQ(wallet.GetCurrencyAmount("HardCurrency"), 10000);
    cheats.ResetSoft();
    cheats.ResetHard();
    cheats.ResetHard();  // already 0: the wallet warns, the save is still written
    EXPECT_EQ(wallet.GetCurrencyAmount("SoftCurrency"), 0);
    EXPECT_EQ(wallet.GetCurrencyAmount("HardCurrency"), 0);
    // Two additions and three resets.
    EXPECT_EQ(saver.Saves, 5);
    for (const char* line : {"[CHEATS]: Added 100.000 SOFT.", "[CHEATS]: Added 10.000 HARD.", "[CHEATS]: Reset SOFT.",
                             "[CHEATS]: Reset HARD."})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST(GameplaySimulationCheats, TheSliderMapsOntoTheSpeedAndRefreshesAfterTheChange) {
    patrol::SimulationSpeed speed;
    patrol::GameplaySimulationCheats cheats(speed);
    // Below the slowest speed, so a callback that never ran would be noticed.
    float seen = -1;
    framework::CheatRefresh refresh([&] { seen = speed.Value(); });
    cheats.UpdateCurrentSimulationSpeed(refresh, true);

    cheats.SetCurrentSimulationSpeed(0.5f);
    EXPECT_FLOAT_EQ(speed.Value(), 25.1f);
    EXPECT_FLOAT_EQ(seen, 25.1f);  // the callback saw the new speed
    EXPECT_NEAR(cheats.GetCurrentSimulationSpeed_Range(), 0.5f, 1e-6f);
    // Positions outside 0 to 1 are held at the nearer end: -3 acts as 0 and 7 as 1.
    for (const auto& [position, expected] :
         std::vector<std::pair<float, float>>{{-3, 0.2f}, {0, 0.2f}, {1, 50}, {7, 50}}) {
        cheats.SetCurrentSimulationSpeed(position);
        EXPECT_FLOAT_EQ(speed.Value(), expected) << position;
    }
    cheats.ResetSimulationSpeed();
    // The reset goes to normal speed 1, not to the slider's lower end of 0.2.
    EXPECT_FLOAT_EQ(speed.Value(), 1);
    EXPECT_FLOAT_EQ(seen, 1);  // the slider follows the reset
}

TEST(FpsMeter, ShowsWholeRatesOncePerPeriodAndNoInfinity) {
    // The rate is one over the frame's seconds: 0.02 gives 50, and 0.5 gives 2, padded to two
    // digits. Zero and negative times have no rate and show dashes, while a billionth of a second
    // runs into the upper limit of the text.
    for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{
             {0.02f, "50"}, {0.5f, "02"}, {0.0f, "--"}, {-1.0f, "--"}, {1e-9f, "99999+"}})
        EXPECT_EQ(FramesPerSecondText(seconds), text) << seconds;

    FpsMeter meter;
    meter.Update(0.5f);
    EXPECT_EQ(meter.RateText(), "02");
    // Alone this frame would read 10, so the unchanged text shows that the rate is held back. The
    // frame time does take it in: (0.5 + 0.1) / 2 is 0.3 seconds.
    meter.Update(0.1f);  // within the second: unchanged
    EXPECT_EQ(meter.RateText(), "02");
    EXPECT_EQ(meter.FrameTimeText(), "Frame Time: 300.00 ms");  // the mean of the frames there were
}

// The kernel's VmRSS figure, in kilobytes, serves as the reference. The two readings are taken one
// after the other and memory may change in between, so they may differ by 4096 kB, which is 4 MB.
TEST(FpsMeter, TheMemoryReadoutIsTheResidentSetOfTheProcess) {
    std::ifstream status("/proc/self/status");
    std::string line;
    long long residentKb = -1;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) residentKb = std::stoll(line.substr(6));
    const auto bytes = ResidentMemoryBytes();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_NEAR(static_cast<double>(*bytes) / 1024.0, static_cast<double>(residentKb), 4096.0);
}

// The first toggle switches the meter on and the second off again. Each runs the registered
// callback once, and comparing the whole log also fixes the order and rules out further lines.
TEST(FPSCheatController, TheToggleFlipsTheMeterAndLogsEachState) {
    FpsMeter meter;
    platform::CaptureLog log;
    FPSCheatController controller(meter, log);
    int refreshed = 0;
    controller.ConsoleListen(framework::CheatRefresh([&] { ++refreshed; }), true);
    controller.OnToggleChange();
    EXPECT_TRUE(meter.IsActive());
    controller.OnToggleChange();
    EXPECT_FALSE(meter.IsActive());
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[CHEATS]: FPS visibility switched to True",
                                                     "[CHEATS]: FPS visibility switched to False"}));
}

// A localization manager that ships two languages. SetLocale takes whatever name it is given, so a
// refusal seen in the test comes from the cheats and not from here. Listeners are not kept, so a
// locale change notifies nobody.
class TwoLanguages final : public framework::ILocalizationManager {
public:
    ListenerId AddOnLocaleChanged(std::function<void()>) override { return 1; }
    void RemoveOnLocaleChanged(ListenerId) override {}
    const std::string& Locale() const override { return current; }
    void SetLocale(std::string_view locale) override { current = std::string(locale); }
    const framework::LocaleKeySet& Keys() const override { return keys; }
    std::shared_ptr<const framework::ILocale> Converter() const override { return nullptr; }
    std::vector<std::string> Locales() const override { return {"English", "Russian"}; }
    std::string current = "English";
    framework::LocaleKeySet keys;
};

TEST(LocalizationCheats, OnlyShippedLanguagesCanBeChosen) {
    TwoLanguages localization;
    LocalizationCheats cheats(localization);
    cheats.SetRussian();
    EXPECT_EQ(localization.current, "Russian");
    EXPECT_TRUE(cheats.EnglishShipped());
    EXPECT_FALSE(cheats.GermanShipped());
    EXPECT_FALSE(cheats.JapaneseShipped());
    // The error comes before the locale is touched, which is why Russian is still current
    // afterwards.
    EXPECT_THROW(cheats.SetGerman(), platform::ArgumentError);
    EXPECT_EQ(localization.current, "Russian");
}

TEST(AdsServiceCheats, AdvertsPlayOnlyWhileConnected) {
    platform::CaptureLog log;
    framework::DummyAdsService ads(log);
    AdsServiceCheats cheats(ads, log);
    cheats.ShutDownConnection();
    // While disconnected the request ends in an exception, and the log line for a played advert
    // must be absent, so the refusal comes before any playing is reported.
    EXPECT_THROW(cheats.ShowRewarded(), framework::AdsNotReadyError);
    EXPECT_FALSE(log.Contains("[ADS]: Played rewarded Ads"));
    cheats.Connect();
    cheats.ShowRewarded();
    cheats.ShowInterstitial();
    for (const char* line : {"[ADS]: Connection closed", "[ADS]: Connection restored", "[ADS]: Played rewarded Ads",
                             "[ADS]: Played interstitial Ads"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

}  // namespace
}  // namespace precinct::cheats
