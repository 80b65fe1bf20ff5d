/*
 * Connects the case list, case and gang screens to the application in two steps.
 * InstallInvestigations tells the container how to build the shared service bundles, the windows
 * and the route controller. RegisterInvestigationTypes tells the binding types and the component
 * registry which view models exist and how to make those that scenes carry. The steps meet in the
 * bundles: a scene view model's factory fetches its bundle from the current container when it
 * runs, so that container must have been through InstallInvestigations by then.
 */
#include "investigations/InvestigationsInstaller.h"

#include "framework/routing/AppRouter.h"
#include "framework/ui/WindowRegistration.h"
#include "investigations/InvestigationController.h"
#include "investigations/screens/CaseList.h"
#include "investigations/screens/CaseWindow.h"
#include "investigations/screens/GangWindow.h"
#include "model/widgets/OfficerCard.h"
#include "platform/scene/ComponentTypeBuilder.h"

namespace precinct::investigations {

using platform::Container;
using platform::Get;

void InstallInvestigations(Container& c, platform::IAssetsFactory& assets) {
    // The braces fill CaseServices by position, so the Get calls must keep the order of its
    // fields. The signal bus goes through TryResolve and is handed over as a plain pointer, so the
    // bundle does not keep it alive.
    c.Bind<CaseServices>().FromFactory([](Container& cc) {
        return std::shared_ptr<CaseServices>(new CaseServices{
            Get<framework::IAppRouter>(cc), Get<model::IInvestigationFeature>(cc), Get<framework::IConfigManager>(cc),
            Get<model::ICopsProvider>(cc), Get<model::IOfficerBusyService>(cc), Get<model::IExperienceFeature>(cc),
            Get<framework::ICommandsProcessor>(cc), Get<framework::IAnalyticsService>(cc),
            Get<model::IPoliceStation>(cc), Get<model::IWallet>(cc), cc.TryResolve<platform::SignalBus>().get()});
    });
    // ListServices holds references, so its services are fixed when the bundle is built and must
    // outlive it.
    c.Bind<ListServices>().FromFactory([](Container& cc) {
        return std::shared_ptr<ListServices>(
            new ListServices{Get<framework::IAppRouter>(cc), Get<model::IInvestigationFeature>(cc),
                             Get<framework::IConfigManager>(cc), Get<framework::IAnalyticsService>(cc)});
    });
    c.Bind<GangServices>().FromFactory([](Container& cc) {
        return std::shared_ptr<GangServices>(new GangServices{
            Get<framework::IConfigManager>(cc), Get<framework::IAppRouter>(cc), Get<framework::GTime>(cc),
            Get<model::IInvestigationFeature>(cc), Get<framework::IAnalyticsService>(cc)});
    });
    // These three types also get a factory in RegisterInvestigationTypes.
    framework::RegisterWindows<InvestigationStagesViewModel, InvestigationViewModel, GangViewModel>(c, assets);
    c.Bind<InvestigationController>().FromFactory([](Container& cc) {
        return framework::InjectControllerServices(
            cc, std::make_shared<InvestigationController>(Get<framework::IUiManager>(cc),
                                                          Get<framework::ICommandsProcessor>(cc),
                                                          Get<model::IInvestigationFeature>(cc)));
    });
}

// The lambdas hold their own copies of current, so they stay usable after this function returns.
// They ask for the container at each call instead of capturing it, so a view model made in a later
// run gets that run's services.
void RegisterInvestigationTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                                std::function<Container&()> current) {
    using framework::RegisterSceneViewModel;
    using platform::RegisterViewModel;
    // These six are registered without a factory. Cards, departments and stars, for example, are
    // made in code while the case list fills itself.
    RegisterViewModel<BaseInvestigationStageViewModel>(types, registry, "BaseInvestigationStageViewModel");
    RegisterViewModel<StepStageInvestigationViewModel>(types, registry, "StepStageInvestigationViewModel");
    RegisterViewModel<StepButtonChoiceViewModel>(types, registry, "StepButtonChoiceViewModel");
    RegisterViewModel<CardInvestigationViewModel>(types, registry, "CardInvestigationViewModel");
    RegisterViewModel<DepartmentViewModel>(types, registry, "DepartmentViewModel");
    RegisterViewModel<DifficultyRatingStarViewModel>(types, registry, "DifficultyRatingStarViewModel");
    // The explicit reference return type matters here and in the two lambdas below. A plain auto
    // return would copy the bundle, and a view model that keeps a reference to it, as the case
    // list ones do, would point at a destroyed temporary.
    auto caseServices = [current]() -> const CaseServices& { return Get<CaseServices>(current()); };
    auto listServices = [current]() -> const ListServices& { return Get<ListServices>(current()); };
    auto gangServices = [current]() -> const GangServices& { return Get<GangServices>(current()); };
    RegisterSceneViewModel<InvestigationStagesViewModel>(
        types, registry, [caseServices] { return std::make_unique<InvestigationStagesViewModel>(caseServices()); });
    RegisterSceneViewModel<InvestigationSelectOfficerViewModel>(types, registry, [caseServices] {
        return std::make_unique<InvestigationSelectOfficerViewModel>(caseServices());
    });
    RegisterSceneViewModel<InvestigationRewardPopUpViewModel>(types, registry, [caseServices] {
        return std::make_unique<InvestigationRewardPopUpViewModel>(caseServices());
    });
    RegisterSceneViewModel<InvestigationResultViewModel>(
        types, registry, [caseServices] { return std::make_unique<InvestigationResultViewModel>(caseServices()); });
    RegisterSceneViewModel<InvestigationViewModel>(
        types, registry, [listServices] { return std::make_unique<InvestigationViewModel>(listServices()); });
    RegisterSceneViewModel<InvestigationArchiveViewModel>(
        types, registry, [listServices] { return std::make_unique<InvestigationArchiveViewModel>(listServices()); });
    RegisterSceneViewModel<InvestigationEntryPoint>(
        types, registry, [listServices] { return std::make_unique<InvestigationEntryPoint>(listServices()); });
    RegisterSceneViewModel<GangViewModel>(types, registry,
                                          [gangServices] { return std::make_unique<GangViewModel>(gangServices()); });
    // The two properties are chained onto the registration, each with its setter first and its
    // getter second.
    RegisterSceneViewModel<SimplifiedGangInvestigationViewModel>(
        types, registry,
        [gangServices] { return std::make_unique<SimplifiedGangInvestigationViewModel>(gangServices()); })
        .Property("isLeader", &SimplifiedGangInvestigationViewModel::SetIsLeader,
                  &SimplifiedGangInvestigationViewModel::IsLeader)
        .Property("isAccomplices", &SimplifiedGangInvestigationViewModel::SetIsAccomplices,
                  &SimplifiedGangInvestigationViewModel::IsAccomplices);
}

}  // namespace precinct::investigations
