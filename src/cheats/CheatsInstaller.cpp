/*
 * Tells the container how to build the cheat menu, its service and meter, the command handler and
 * five cheat classes. Each factory lambda asks the container for what its object needs when it is
 * called, so those bindings must exist by then. The handler joins the start-up chain to the menu
 * by calling Initialize.
 */
#include "cheats/CheatsInstaller.h"

#include "cheats/CheatMenu.h"
#include "cheats/classes/AdsServiceCheats.h"
#include "cheats/classes/CheatSettings.h"
#include "cheats/classes/FPSCheatController.h"
#include "cheats/classes/LocalizationCheats.h"
#include "cheats/classes/UpdateOfficersExperienceCheat.h"
#include "framework/cheats/CheatClassEntry.h"
#include "framework/commands/CommandHandler.h"
#include "model/flow/InitializeCheatsCommand.h"

namespace precinct::cheats {

namespace {

class InitializeCheatsCommandHandler final : public framework::CommandHandler<model::InitializeCheatsCommand> {
public:
    explicit InitializeCheatsCommandHandler(CheatMenu& menu) : _menu(menu) {}
    void Process(model::InitializeCheatsCommand&, framework::CommandContext&) override { _menu.Initialize(); }

private:
    // Held by reference, so the menu has to outlive the handler.
    CheatMenu& _menu;
};

}  // namespace

void InstallCheats(platform::Container& c) {
    using platform::Container;
    using platform::Get;
    // Bound under its interface, because the menu and CheatSettings both ask for ICheatService and
    // not for the class.
    c.Bind<CheatService>().As<ICheatService>().FromFactory(
        [](Container& r) { return std::make_shared<CheatService>(r, Get<platform::IPreferences>(r), r.Log()); });
    c.Bind<FpsMeter>();
    c.Bind<CheatMenu>().FromFactory(
        [](Container& r) { return std::make_shared<CheatMenu>(Get<ICheatService>(r), Get<FpsMeter>(r), r.Log()); });
    // Registered as an ICommandHandler, since the handler class itself is private to this source
    // file.
    c.Bind<InitializeCheatsCommandHandler>().As<framework::ICommandHandler>().FromFactory(
        [](Container& r) { return std::make_shared<InitializeCheatsCommandHandler>(Get<CheatMenu>(r)); });

    framework::AddCheatClass<LocalizationCheats>(
        c, [](Container& r) { return std::make_shared<LocalizationCheats>(Get<framework::ILocalizationManager>(r)); });
    framework::AddCheatClass<AdsServiceCheats>(c, [](Container& r) {
        return std::make_shared<AdsServiceCheats>(Get<framework::DummyAdsService>(r), r.Log());
    });
    framework::AddCheatClass<UpdateOfficersExperienceCheat>(c, [](Container& r) {
        return std::make_shared<UpdateOfficersExperienceCheat>(Get<model::ICopsProvider>(r),
                                                               Get<framework::IDataSaver>(r), r.Log());
    });
    // The controller has to switch the same meter that the menu draws, so both get it from the
    // container instead of making their own.
    framework::AddCheatClass<FPSCheatController>(
        c, [](Container& r) { return std::make_shared<FPSCheatController>(Get<FpsMeter>(r), r.Log()); });
    framework::AddCheatClass<CheatSettings>(
        c, [](Container& r) { return std::make_shared<CheatSettings>(Get<ICheatService>(r)); });
}

}  // namespace precinct::cheats
