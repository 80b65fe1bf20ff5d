// The commands of the labour exchange: a refresh, its two timers and hiring an applicant.
#pragma once

#include <string>

#include "framework/commands/CommandHandler.h"
#include "framework/config/ConfigManager.h"
#include "framework/save/JsonRecord.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "model/labor/ApplicantGenerator.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/labor/LaborExchangeUpdateService.h"
#include "model/officers/CopsProvider.h"
#include "model/wallet/IWallet.h"
#include "platform/random/Random.h"

namespace precinct::model {

// Moves the exchange on to its next configuration with a new batch.
struct GenerateApplicantsCommand {};
struct StartNewLaborExchangeTimerCommand {};
struct StartNewAdsLaborExchangeTimerCommand {};

struct HireCopCommand {
    std::string ApplicantId;
};
PRECINCT_JSON_RECORD(HireCopCommand, ApplicantId)

class GenerateApplicantsCommandHandler final : public framework::CommandHandler<GenerateApplicantsCommand> {
public:
    GenerateApplicantsCommandHandler(ILaborExchangeProvider& provider, const ILaborExchangeResolver& resolver,
                                     IApplicantGenerator& generator)
        : _provider(provider), _resolver(resolver), _generator(generator) {}
    // The batch is made for the next configuration before anything changes; without any configuration
    // the command is refused.
    void Process(GenerateApplicantsCommand& command, framework::CommandContext& context) override;

private:
    ILaborExchangeProvider& _provider;
    const ILaborExchangeResolver& _resolver;
    IApplicantGenerator& _generator;
};

class StartNewLaborExchangeTimerCommandHandler final
    : public framework::CommandHandler<StartNewLaborExchangeTimerCommand> {
public:
    explicit StartNewLaborExchangeTimerCommandHandler(ILaborExchangeUpdateService& updateService)
        : _updateService(updateService) {}
    void Process(StartNewLaborExchangeTimerCommand&, framework::CommandContext&) override {
        _updateService.StartNewLaborExchangeTimer();
    }

private:
    ILaborExchangeUpdateService& _updateService;
};

class StartNewAdsLaborExchangeTimerCommandHandler final
    : public framework::CommandHandler<StartNewAdsLaborExchangeTimerCommand> {
public:
    explicit StartNewAdsLaborExchangeTimerCommandHandler(ILaborExchangeUpdateService& updateService)
        : _updateService(updateService) {}
    void Process(StartNewAdsLaborExchangeTimerCommand&, framework::CommandContext&) override {
        _updateService.StartNewAdsTimer();
    }

private:
    ILaborExchangeUpdateService& _updateService;
};

// Pays the applicant kind's price and turns the applicant into a new officer.
class HireCopCommandHandler final : public framework::CommandHandler<HireCopCommand> {
public:
    // idRandom makes the new officer's id.
    HireCopCommandHandler(IWallet& wallet, ILaborExchangeProvider& laborExchangeProvider, ICopsProvider& copsProvider,
                          const framework::IConfigManager& configManager, framework::IAnalyticsService& analytics,
                          platform::IRandom& idRandom)
        : _wallet(wallet),
          _provider(laborExchangeProvider),
          _copsProvider(copsProvider),
          _configManager(configManager),
          _analytics(analytics),
          _idRandom(idRandom) {}
    void Process(HireCopCommand& command, framework::CommandContext& context) override;

private:
    IWallet& _wallet;
    ILaborExchangeProvider& _provider;
    ICopsProvider& _copsProvider;
    const framework::IConfigManager& _configManager;
    framework::IAnalyticsService& _analytics;
    platform::IRandom& _idRandom;
};

}  // namespace precinct::model
