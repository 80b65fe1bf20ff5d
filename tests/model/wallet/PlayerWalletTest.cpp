// The wallet's operations, its events and the exact "WALLET" chunk.
#include <gtest/gtest.h>

#include "framework/save/Errors.h"
#include "model/ModelErrors.h"
#include "model/config/CurrencyConfigs.h"
#include "model/config/ModelExtension.h"
#include "model/wallet/PlayerWallet.h"

namespace precinct::model {
namespace {

// Drives a wallet that logs to a capture log and compares three results of each operation: the
// balance, the change events raised and the exact text of the serialized chunk. The fixture
// subscribes its listener before the test body runs, so loads and credits made as preparation are
// recorded too. Tests that count events therefore clear the recorded lists between preparation and
// the step they measure.
class PlayerWalletTest : public ::testing::Test {
protected:
    PlayerWalletTest() {
        // The balance is read back inside the handler, so seenBalances shows that the new amount
        // is already stored when the event is raised.
        watch = wallet.OnCurrencyChanged().Subscribe([this](const std::string& id) {
            raised.push_back(id);
            seenBalances.push_back(wallet.GetCurrencyAmount(id));
        });
    }

    platform::CaptureLog log;
    PlayerWallet wallet{log};
    std::vector<std::string> raised;
    std::vector<CurrencyAmount> seenBalances;
    // Declared last so that it is destroyed first, while the wallet and the two lists its handler
    // uses still exist.
    platform::Subscription watch;
};

enum class Op { Set, Add, Remove };

TEST_F(PlayerWalletTest, OperationsChangeRaiseWarnOrRefuse) {
    struct Case {
        Op Operation;
        int Amount;
        int Expected;         // balance of "Soft" afterwards (7 before)
        const char* Refusal;  // ArgumentError message, or null
        const char* Warning;  // or null
    };
    // Zero is ignored with a warning and a negative amount throws, for all three operations.
    // Removing 8 from 7 is refused as well, while removing exactly 7 is allowed and leaves 0.
    const Case cases[] = {
        {Op::Set, 0, 7, nullptr, "You trying to set 0"},
        {Op::Set, -1, 7, "You trying to set negative amount", nullptr},
        {Op::Set, 3, 3, nullptr, nullptr},
        {Op::Add, 0, 7, nullptr, "You trying to add 0"},
        {Op::Add, -5, 7, "You trying to add negative amount", nullptr},
        {Op::Add, 100, 107, nullptr, nullptr},
        {Op::Remove, 0, 7, nullptr, "You trying to remove 0 or less"},
        {Op::Remove, -5, 7, "You trying to remove negative amount", nullptr},
        {Op::Remove, 8, 7, "You have no enough currency", nullptr},
        {Op::Remove, 7, 0, nullptr, nullptr},
        {Op::Remove, 2, 5, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Loading puts the balance back to 7 for each case but raises an event itself, so the list
        // is cleared after it. The log is cleared too, or a warning from an earlier case could
        // satisfy the check below.
        wallet.SetData(R"({"Soft":7})");
        raised.clear();
        log.Clear();
        auto run = [&] {
            switch (c.Operation) {
                case Op::Set:
                    wallet.SetCurrency("Soft", c.Amount);
                    break;
                case Op::Add:
                    wallet.AddCurrency("Soft", c.Amount);
                    break;
                case Op::Remove:
                    wallet.RemoveCurrency("Soft", c.Amount);
                    break;
            }
        };
        const std::string label = std::to_string(static_cast<int>(c.Operation)) + " " + std::to_string(c.Amount);
        if (c.Refusal) {
            try {
                run();
                ADD_FAILURE() << label << " was not refused";
            } catch (const ArgumentError& error) {
                EXPECT_STREQ(error.what(), c.Refusal) << label;
            }
        } else {
            run();
        }
        EXPECT_EQ(wallet.GetCurrencyAmount("Soft"), c.Expected) << label;
        // A case with neither message must raise exactly one event: adding 100 to 7 gives 107 and
        // one "Soft", while setting 0 leaves 7 and raises nothing.
        const bool changed = !c.Refusal && !c.Warning;
        EXPECT_EQ(raised, changed ? std::vector<std::string>{"Soft"} : std::vector<std::string>{}) << label;
        if (c.Warning) {
            EXPECT_TRUE(log.Contains(c.Warning)) << label;
        }
        // Checks the stored form as well as the getter. A balance spent down to 0 keeps its entry,
        // so removing 7 from 7 leaves {"Soft":0} and not {}.
        EXPECT_EQ(*wallet.GetData(), R"({"Soft":)" + std::to_string(c.Expected) + "}") << label;
    }
}

TEST_F(PlayerWalletTest, AnIdWithoutEntryReadsZeroAndIsCreatedByItsFirstCredit) {
    EXPECT_EQ(wallet.GetCurrencyAmount("Hard"), 0);
    EXPECT_TRUE(wallet.HasEnough("Hard", 0));
    EXPECT_TRUE(wallet.HasEnough("Hard", -3));
    EXPECT_FALSE(wallet.HasEnough("Hard", 1));
    // A zero credit must not create an entry, so the chunk stays empty until the credit of 100
    // below.
    wallet.AddCurrency("Hard", 0);
    EXPECT_EQ(*wallet.GetData(), "{}");
    wallet.AddCurrency("Hard", 100);
    EXPECT_EQ(raised, std::vector<std::string>{"Hard"});
    EXPECT_EQ(seenBalances, std::vector<CurrencyAmount>{100});
    EXPECT_EQ(*wallet.GetData(), R"({"Hard":100})");
}

TEST_F(PlayerWalletTest, BalancesBeyondSixtyFourBitsRoundTripExactly) {
    const CurrencyAmount big("1234567890123456789012345678901234567890");  // 40 digits
    wallet.AddCurrency("SoftCurrency", big);
    wallet.AddCurrency("SoftCurrency", big);
    wallet.SetCurrency("HardCurrency", CurrencyAmount("18446744073709551616"));  // 2^64
    // Takes 2^64 to 18446744073709551615, the largest unsigned 64-bit value. A balance kept as a
    // double could not hold that difference of one.
    wallet.RemoveCurrency("HardCurrency", 1);
    const std::string chunk = *wallet.GetData();
    // Large numbers are written as plain digits, without quotes or exponent. Entries keep the
    // order in which they were first credited, which here is not alphabetical.
    EXPECT_EQ(chunk,
              R"({"SoftCurrency":2469135780246913578024691357802469135780,"HardCurrency":18446744073709551615})");

    PlayerWallet reloaded(log);
    reloaded.SetData(chunk);
    EXPECT_EQ(reloaded.GetCurrencyAmount("SoftCurrency"), big * 2);
    EXPECT_EQ(*reloaded.GetData(), chunk);
    // Probes the exact limit: a balance equal to the amount is enough, and one unit more is not.
    EXPECT_TRUE(reloaded.HasEnough("SoftCurrency", big * 2));
    EXPECT_FALSE(reloaded.HasEnough("SoftCurrency", big * 2 + 1));
}

TEST_F(PlayerWalletTest, LoadingReplacesTheMapThenRaisesOncePerCurrencyInOrder) {
    wallet.AddCurrency("PoolNumber", 3);
    raised.clear();
    seenBalances.clear();
    // The text mixes spaces, line breaks and an escaped letter to show that loading accepts them.
    // A negative stored balance loads too, although the operations refuse negative amounts.
    // PoolNumber is not in the text and must disappear.
    wallet.SetData(" {\n \"SoftCurrency\" : 1500 , \"HardCurrency\":20, \"Debt\": -4, \"Esc\\u00e9\": 0 }\t");
    EXPECT_EQ(raised, (std::vector<std::string>{"SoftCurrency", "HardCurrency", "Debt", "Esc\xC3\xA9"}));
    EXPECT_EQ(seenBalances, (std::vector<CurrencyAmount>{1500, 20, -4, 0}));
    EXPECT_EQ(wallet.GetCurrencyAmount("PoolNumber"), 0);
    // Saving normalises the text: the white space is gone and the escaped letter comes back as its
    // two UTF-8 bytes.
    EXPECT_EQ(*wallet.GetData(), "{\"SoftCurrency\":1500,\"HardCurrency\":20,\"Debt\":-4,\"Esc\xC3\xA9\":0}");
}

TEST_F(PlayerWalletTest, TextThatIsNotAnObjectOfWholeNumbersIsRefusedAndChangesNothing) {
    wallet.SetData(R"({"Soft":7})");
    raised.clear();
    // Even 1e3, which is a whole number, is refused because only plain digits count. A repeated id
    // is refused too, instead of letting the later value win.
    const char* bad[] = {"",
                         "[]",
                         "{",
                         R"({"Soft":1.5})",
                         R"({"Soft":1e3})",
                         R"({"Soft":"7"})",
                         R"({"Soft":null})",
                         R"({"Soft":01})",
                         R"({"Soft":1,"Soft":2})",
                         R"({"Soft":1} x)",
                         R"({"Soft":1,})",
                         R"({Soft:1})",
                         R"({"Soft":-})",
                         R"({"\x":1})",
                         R"({"Soft":{}})"};
    for (const char* text : bad) {
        EXPECT_THROW(wallet.SetData(std::string(text)), framework::SaveFormatError) << text;
        // Some texts, such as the one with a trailing comma, fail only after a valid entry has
        // been read, so nothing may be stored before the whole text is accepted.
        EXPECT_EQ(*wallet.GetData(), R"({"Soft":7})") << text;
    }
    EXPECT_THROW(wallet.SetData(std::string("{\"Soft\":") + std::string(MaxBalanceDigits + 1, '9') + "}"),
                 framework::SaveFormatError);
    EXPECT_THROW(wallet.SetData(std::nullopt), framework::ArgumentNullError);
    EXPECT_TRUE(raised.empty());
}

TEST_F(PlayerWalletTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    // Subscribed between the fixture's listener and the counting one, so the count of 1 shows that
    // delivery continues past the exception.
    auto failing =
        wallet.OnCurrencyChanged().Subscribe([](const std::string&) { throw std::runtime_error("view broke"); });
    int after = 0;
    auto counting = wallet.OnCurrencyChanged().Subscribe([&](const std::string&) { ++after; });
    wallet.AddCurrency("Soft", 5);
    EXPECT_EQ(wallet.GetCurrencyAmount("Soft"), 5);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("view broke"));
}

TEST_F(PlayerWalletTest, PricesAreCheckedAgainstTheWallet) {
    wallet.AddCurrency("Soft", 10);
    CurrencyCostConfig price;
    price.Id = "price";
    price.CurrencyId = "Soft";
    price.Amount = 10;
    EXPECT_TRUE(ModelExtension::HasEnough(wallet, ModelExtension::RequirePrice(&price, "Room r")));
    price.Amount = 11;
    EXPECT_FALSE(ModelExtension::HasEnough(wallet, price));
    // A negative price is treated like a missing one. A null pointer gives the same error type,
    // with a message that starts with the owner's name passed in.
    price.Amount = -1;
    EXPECT_THROW(ModelExtension::RequirePrice(&price, "Room r"), MissingConfigError);
    try {
        ModelExtension::RequirePrice(nullptr, "Room r");
        ADD_FAILURE();
    } catch (const MissingConfigError& error) {
        EXPECT_STREQ(error.what(), "Room r has no price");
    }
}

}  // namespace
}  // namespace precinct::model
