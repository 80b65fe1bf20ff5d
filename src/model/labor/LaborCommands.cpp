/*
 * Carries out the exchange's refresh and the hiring of an applicant. Both handlers finish the
 * steps that can refuse the command before they change the exchange, the wallet or the officers,
 * and report a refusal by throwing. Hiring then pays, marks the applicant, adds the officer and
 * sends analytics, in that order.
 */
#include "model/labor/LaborCommands.h"

#include "model/ModelErrors.h"
#include "model/analytics/AnalyticExtensions.h"
#include "model/config/DesignValues.h"
#include "model/config/LaborConfigs.h"
#include "model/config/ModelExtension.h"

namespace precinct::model {

void GenerateApplicantsCommandHandler::Process(GenerateApplicantsCommand&, framework::CommandContext&) {
    // The choice depends on the current configuration, which is still unset before the first
    // refresh.
    const LaborExchangeConfig* next = NextLaborExchangeConfig(_resolver, _provider.Config());
    if (!next) throw MissingConfigError("There is no labour exchange configuration");
    _provider.AddApplicants(_generator.GenerateLaborExchange(*next), next);
}

void HireCopCommandHandler::Process(HireCopCommand& command, framework::CommandContext&) {
    const std::string& id = command.ApplicantId;
    ApplicantData* applicant = _provider.GetApplicant(id);
    if (!applicant) throw ModelError("Unable to hire applicant. There is no such applicant:" + id);
    if (applicant->IsHired) throw ModelError("Unable to hire applicant. The applicant is already hired:" + id);
    if (!applicant->Config) throw MissingConfigError("The applicant " + id + " has no configuration");
    const CurrencyCostConfig& price =
        ModelExtension::RequirePrice(applicant->Config->Price, "The applicant kind " + applicant->Config->Id);
    if (!ModelExtension::HasEnough(_wallet, price)) throw ModelError("Have no enough money");
    // A full roster is refused too: with a limit of 5, the fifth officer can be hired and a sixth
    // cannot.
    if (static_cast<std::int64_t>(_copsProvider.Cops().size()) >= _copsProvider.MaxOwnedCops())
        throw ModelError("Unable to hire applicant. There is no empty space for it");

    const std::int32_t maxExperience = DesignValues::MaxCopExperience(_configManager);
    // Built before payment because its new id must first be checked against the existing officers.
    auto officer = std::make_shared<CopData>(_idRandom, *applicant, maxExperience);
    if (_copsProvider.GetOfficer(officer->Id))
        throw ModelError("Unable to add new officer:" + officer->Id + ". Officer is already added");

    // From here on state changes, so any new check that can refuse the hire belongs above this
    // line.
    _wallet.RemoveCurrency(price.CurrencyId, CurrencyAmount(price.Amount));
    applicant->IsHired = true;
    _copsProvider.AddNewOfficer(officer);

    AnalyticExtensions::TrackCurrency(_analytics, price.CurrencyId, SpendCurrencyCategory::buy, officer->Id, "cop",
                                      price.Amount);
    // The pool covers the whole batch, including the applicant just hired, who is marked but not
    // removed.
    std::vector<std::int32_t> pool;
    for (const auto& offered : _provider.Applicants()) pool.push_back(offered->Experience);
    AnalyticExtensions::TrackPoliceHireAnalytic(_analytics, *officer, price.Amount, price.CurrencyId, pool);
}

}  // namespace precinct::model
