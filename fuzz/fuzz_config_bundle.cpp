// Fuzzes the configuration bundle reader and the design-value reads of whatever it accepted.
#include <cstdint>
#include <string_view>

#include "framework/abtests/ABTestConfigs.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/MetaConfig.h"

namespace {

using namespace precinct;
using namespace precinct::framework;

// The values read are dropped; what counts is how each read ends. The array reads may throw
// DesignValueError, while the three scalar reads stand outside a try, so an exception from one
// leaves the fuzz target and ends the run.
void ReadDesignValues(const ConfigManager& config) {
    for (const MetaConfig* design : config.Get<MetaConfig>()) {
        design->GetInt(0);
        design->GetFloat(0);
        design->GetBool(false);
        try {
            design->GetFloatArray();
        } catch (const DesignValueError&) {
        }
        // A try of its own, so that a value rejected as a float array is still read as an int
        // array.
        try {
            design->GetIntArray();
        } catch (const DesignValueError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EntityRegistry registry;
    RegisterConfigEntities(registry);
    RegisterABTestEntities(registry);
    platform::NullLog log;
    ConfigManager config(registry, log);
    try {
        config.Load(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const ConfigLoadError&) {
        // The manager was created just above and holds nothing yet, so unchanged means empty here.
        if (!config.GetAll().Empty()) __builtin_trap();  // a failed load changes nothing
        return 0;
    }
    // A lookup by EntityWithId must return as many entries as the whole store holds; a differing
    // count stops the run.
    if (config.Get<EntityWithId>().size() != config.GetAll().Size()) __builtin_trap();
    for (const auto* test : config.Get<ABTestConfig>()) test->Validate(config.GetAll());
    ReadDesignValues(config);
    return 0;
}
