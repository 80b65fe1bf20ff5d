/*
 * Adds a fixed amount to a currency or empties it for the cheat menu; each operation changes the
 * wallet, logs, then saves.
 */
#include "model/EconomicsCheats.h"

#include <string>

#include "model/config/Constants.h"

namespace precinct::model {

namespace {
const std::string Soft(Constants::SoftCurrencyId);
const std::string Hard(Constants::HardCurrencyId);
}  // namespace

framework::CheatClass<EconomicsCheats> EconomicsCheats::DescribeCheats() {
    using C = EconomicsCheats;
    const framework::CheatGroupMarker wallet{"Wallet", "Wallet"};
    return {.Name = "Economics",
            .Methods = {{&C::AddSoft, "add_soft", "Add 100.000 SOFT", {.Group = wallet}},
                        {&C::ResetSoft, "reset_soft", "Reset SOFT", {.Group = wallet}},
                        {&C::AddHard, "add_hard", "Add 10.000 HARD", {.Group = wallet}},
                        {&C::ResetHard, "reset_hard", "Reset HARD", {.Group = wallet}}}};
}

// The amount is repeated in the menu label and the log line, so the three have to change together.
void EconomicsCheats::AddSoft() {
    _wallet.AddCurrency(Soft, 100000);
    _log.Info("[CHEATS]: Added 100.000 SOFT.");
    Save();
}

void EconomicsCheats::ResetSoft() {
    // Removing exactly the present balance brings it to zero: 250 held, 250 removed.
    _wallet.RemoveCurrency(Soft, _wallet.GetCurrencyAmount(Soft));
    _log.Info("[CHEATS]: Reset SOFT.");
    Save();
}

void EconomicsCheats::AddHard() {
    _wallet.AddCurrency(Hard, 10000);
    _log.Info("[CHEATS]: Added 10.000 HARD.");
    Save();
}

void EconomicsCheats::ResetHard() {
    _wallet.RemoveCurrency(Hard, _wallet.GetCurrencyAmount(Hard));
    _log.Info("[CHEATS]: Reset HARD.");
    Save();
}

void EconomicsCheats::Save() {
    // A failed save does not undo the wallet change; the success line is already logged by then,
    // so the log shows both.
    const auto saved = _saver.Save();
    if (!saved.Ok()) _log.Error("[CHEATS] The wallet was changed but not saved: " + saved.Error);
}

}  // namespace precinct::model
