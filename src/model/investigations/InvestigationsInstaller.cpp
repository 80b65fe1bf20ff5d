/*
 * Registers factories with the container, each of which pulls its dependencies from the container
 * when it runs. The model is at the bottom, the investigation feature is built on it, and the
 * timer hooks and the command handlers reach the cases through the feature's interface. Handlers
 * are bound under their own type and as ICommandHandler, so that they can be found as a group.
 */
#include "model/investigations/InvestigationsInstaller.h"

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/update/TimerService.h"
#include "model/investigations/InvestigationCommands.h"
#include "model/investigations/InvestigationTimerHooks.h"

namespace precinct::model {

namespace {

using platform::Container;
using platform::Get;

// The notification service the container hands out: the given one, or the logged stand-in it owns.
class NotificationsSlot final : public platform::ILocalNotifications {
public:
    NotificationsSlot(platform::ILocalNotifications* given, platform::ILog& log) : _given(given), _none(log) {}
    // Both branches are references to the interface, so the notification goes to one of the two
    // existing objects and nothing is copied.
    void Schedule(const platform::LocalNotification& notification) override {
        (_given ? *_given : static_cast<platform::ILocalNotifications&>(_none)).Schedule(notification);
    }

private:
    platform::ILocalNotifications* _given;
    platform::NoNotificationService _none;
};

// Callers name THandler themselves, which lets a plain lambda convert to the std::function
// parameter.
template <class THandler>
void BindHandler(Container& container, std::function<std::shared_ptr<THandler>(Container&)> make) {
    // The word "template" is required because the type that Bind returns depends on THandler;
    // without it the "<" after As would be read as a comparison.
    container.Bind<THandler>().template As<framework::ICommandHandler>().FromFactory(std::move(make));
}

}  // namespace

void InstallInvestigations(Container& container, const InvestigationsInstallOptions& options) {
    // The pointer is copied into the factory. Capturing options by reference would dangle, since
    // the default argument is a temporary that dies when the install call's full expression ends.
    container.Bind<NotificationsSlot>().As<platform::ILocalNotifications>().FromFactory(
        [given = options.Notifications](Container& c) { return std::make_shared<NotificationsSlot>(given, c.Log()); });
    // Two kinds of user need this object: the feature below asks for the concrete class, while
    // saving and loading go through ISaveDataProvider.
    container.Bind<InvestigationsModel>().As<framework::ISaveDataProvider>().FromFactory([](Container& c) {
        return std::make_shared<InvestigationsModel>(Get<framework::IConfigManager>(c),
                                                     Get<framework::ITimerService>(c), Get<IRoomsProvider>(c), c.Log());
    });
    container.Bind<InvestigationFeature>().As<IInvestigationFeature>().FromFactory([](Container& c) {
        return std::make_shared<InvestigationFeature>(Get<framework::IConfigManager>(c), Get<IFeatureConfigResolver>(c),
                                                      Get<InvestigationsModel>(c), Get<IRoomsProvider>(c),
                                                      Get<framework::ITimerService>(c));
    });
    container.Bind<InvestigationTimerHooks>().As<IInvestigationHooks>().FromFactory([](Container& c) {
        return std::make_shared<InvestigationTimerHooks>(Get<IInvestigationFeature>(c),
                                                         Get<framework::IConfigManager>(c));
    });

    BindHandler<TakeInvestigationCommand::Handler>(container, [](Container& c) {
        return std::make_shared<TakeInvestigationCommand::Handler>(Get<IInvestigationFeature>(c),
                                                                   Get<framework::IAnalyticsService>(c));
    });
    // The brace list is positional, so its order must follow the members of Services. Localization
    // is requested with TryResolve as an optional service; the others are requested with Get.
    BindHandler<StartInvestigationActionCommand::Handler>(container, [](Container& c) {
        return std::make_shared<StartInvestigationActionCommand::Handler>(
            StartInvestigationActionCommand::Handler::Services{
                Get<IInvestigationFeature>(c), Get<IRoomsProvider>(c), Get<ICopsProvider>(c),
                Get<IOfficerBusyService>(c), Get<framework::ITimerService>(c),
                c.TryResolve<framework::ILocalizationManager>(), Get<platform::ILocalNotifications>(c),
                Get<framework::IAnalyticsService>(c)});
    });
    BindHandler<FinishInvestigationActionCommand::Handler>(container, [](Container& c) {
        return std::make_shared<FinishInvestigationActionCommand::Handler>(
            Get<IInvestigationFeature>(c), Get<IRoomsProvider>(c), Get<ICopsProvider>(c),
            Get<framework::IAnalyticsService>(c), c.Log());
    });
    // Skipping takes the wallet and the timer service on top of the feature, rooms and officers
    // that finishing also uses. This list is positional too.
    BindHandler<SkipInvestigationStageCommand::Handler>(container, [](Container& c) {
        return std::make_shared<SkipInvestigationStageCommand::Handler>(
            SkipInvestigationStageCommand::Handler::Services{Get<IInvestigationFeature>(c), Get<IRoomsProvider>(c),
                                                             Get<ICopsProvider>(c), Get<IOfficerBusyService>(c),
                                                             Get<framework::ITimerService>(c), Get<IWallet>(c),
                                                             Get<framework::IAnalyticsService>(c)});
    });
    BindHandler<GrantInvestigationRewardCommand::Handler>(container, [](Container& c) {
        return std::make_shared<GrantInvestigationRewardCommand::Handler>(
            Get<IInvestigationFeature>(c), Get<IWallet>(c), Get<framework::IAnalyticsService>(c));
    });
}

}  // namespace precinct::model
