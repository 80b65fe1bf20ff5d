// The route controller "Labor": whether the labour exchange is on, and its refresh.
#pragma once

#include "framework/commands/CommandsProcessor.h"
#include "framework/routing/BaseController.h"
#include "model/config/Resolvers.h"
#include "platform/log/Log.h"

namespace precinct::model {

class ILaborFeature {
public:
    virtual ~ILaborFeature() = default;
    // The flag "LaborExchange".
    virtual bool IsEnabled() const = 0;
    // A new batch, then the daily timer anew, then (for an advertisement refresh) the cool-down. A
    // command that fails is logged by the command bus and the next one still runs.
    virtual void Refresh(bool isAds) = 0;
};

class LaborController final : public framework::RouteController<LaborController>, public ILaborFeature {
public:
    LaborController(const IFeatureConfigResolver& features, framework::ICommandsProcessor& commands,
                    platform::ILog& log)
        : _features(features), _commands(commands), _log(log) {}

    // "Labor/Refresh?isAds=true".
    static framework::ActionTable Actions() { return {Action("Refresh", &LaborController::Refresh, {"isAds"})}; }

    bool IsEnabled() const override;
    void Refresh(bool isAds) override;

private:
    const IFeatureConfigResolver& _features;
    framework::ICommandsProcessor& _commands;
    platform::ILog& _log;
};

}  // namespace precinct::model
