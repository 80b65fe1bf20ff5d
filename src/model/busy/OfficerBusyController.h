// Sends exhausted officers to rest when the station scene starts.
#pragma once

#include "framework/commands/CommandsProcessor.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/Resolvers.h"
#include "model/officers/CopsProvider.h"

namespace precinct::model {

class OfficerBusyController {
public:
    OfficerBusyController(const ICopsProvider& copsProvider, framework::ICommandsProcessor& commands,
                          const IFeatureConfigResolver& features, const IOfficerBusyService& busyService)
        : _copsProvider(copsProvider), _commands(commands), _features(features), _busyService(busyService) {}

    // The first call, with the flag "Energy" on, sends every officer without energy and without a
    // running rest to rest for its replenish time; later calls do nothing. A refused rest is only logged
    // by the command bus.
    void Start();

private:
    const ICopsProvider& _copsProvider;
    framework::ICommandsProcessor& _commands;
    const IFeatureConfigResolver& _features;
    const IOfficerBusyService& _busyService;
    bool _started = false;
};

}  // namespace precinct::model
