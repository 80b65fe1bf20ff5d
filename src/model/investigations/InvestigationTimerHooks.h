// What the finished-timer dispatch and the new player ask of the investigations, answered by the
// investigation service: a stage timer finishes its stage through the command bus when the case still
// waits for exactly that timer, and a new player gets every case's starting state.
#pragma once

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "model/investigations/InvestigationFeature.h"
#include "model/timers/InvestigationHooks.h"

namespace precinct::model {

class InvestigationTimerHooks final : public IInvestigationHooks {
public:
    InvestigationTimerHooks(IInvestigationFeature& feature, const framework::IConfigManager& configManager)
        : _feature(feature), _configManager(configManager) {}

    // Never creates a state: a timer of a case without one (or without configuration) waits for nothing.
    bool IsWaitingForTimer(const std::string& investigationId, const std::string& timerId) const override;
    void FinishInvestigationAction(const InvestigationTimerParts& parts,
                                   framework::ICommandsProcessor& commands) override;
    // Every configured case in Order.
    void CreateStartingStates() override;

private:
    IInvestigationFeature& _feature;
    const framework::IConfigManager& _configManager;
};

}  // namespace precinct::model
