// The framework's installers: each binds one group of the framework's services into the application
// container. The composition root calls them in the order below, with the game model's installer and
// the subsystems' between them where their bindings belong:
//
//   InstallCoreServices        resources, configuration store, tagged logger, runner and update queues, IRandom
//   InstallLocalization        device language, localisation manager
//   InstallClockAndTimers      GTime, the timer service (the first save chunk)
//   InstallSignalBus           the signal bus
//   InstallAnalytics           analytics destinations and service, global parameters, tech data, device id
//   InstallRoutingAndSaveStore router, save repository, migration service, ads
//   InstallFrameworkSaveChunks sound options, A/B assignments
//   (the game model's chunks)
//   InstallDataSaver           extra chunks, the save store
//   InstallABTestCommands      the A/B roll's handler
//   (the other subsystems' handlers)
//   InstallCommandBus          the command bus over every handler bound before it is made
//   InstallSdkWrappers         crash reports, ad network, attribution, package hash
//   InstallSound               the sound service
//   InstallWindowManager       window manager, UI camera holder, two-finger zoom
//
// The order is observable: the container creates its at-start and disposable instances in registration
// order, and the save store writes and reads the chunks in it. Services made from what a later installer
// binds (the model's analytics sources, the migration strategies, the handlers) are resolved when first
// needed, after every installer has run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "framework/commands/CommandHandler.h"
#include "framework/config/EntityRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ResourceReader.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/sdk/HashProvider.h"
#include "framework/services/sdk/SdkServices.h"
#include "platform/audio/Audio.h"
#include "platform/di/Container.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace precinct::framework {

struct CoreServicesOptions {
    // The packed resources (BinConfigs/, Ui/, ...), read by the file reader.
    std::filesystem::path ResourcesDir;
    // Bound instead of the file reader when set.
    std::shared_ptr<IResourceReader> Resources;
    // Registers the game's configuration classes, after the framework's own.
    std::function<void(EntityRegistry&)> RegisterEntities;
    // false: no 10 ms fast thread (tests, benchmarks).
    bool FastThread = true;
    // The game's seeded IRandom.
    std::uint64_t RandomSeed = 0;
};

// assets: the factory of every template; it must outlive the container.
void InstallCoreServices(platform::Container& container, platform::ResourcesAssetsFactory& assets,
                         CoreServicesOptions options);

// onMade hears the manager as soon as it exists, before any window is made.
void InstallLocalization(platform::Container& container, std::function<void(ILocalizationManager&)> onMade = {});

// The clock samples before the timers in queue 0.
void InstallClockAndTimers(platform::Container& container, const platform::IUtcClock& clock);

// The game model declares its signals on the bus when the container starts.
void InstallSignalBus(platform::Container& container);

struct AnalyticsOptions {
    // Where the app-analytics destination writes its JSON lines; empty for no such destination.
    std::filesystem::path File;
    // Destinations after the shipped ones (a test's recorder).
    std::vector<std::shared_ptr<IAnalyticsSender>> ExtraSenders;
};

void InstallAnalytics(platform::Container& container, const platform::IUtcClock& utc,
                      const platform::ISteadyClock& steady, AnalyticsOptions options = {});

void InstallRoutingAndSaveStore(platform::Container& container);

// The framework's own chunks after the timers: the sound options and the A/B assignments.
void InstallFrameworkSaveChunks(platform::Container& container);

// extraChunks follow every chunk bound before; the save store then reads and writes them all.
void InstallDataSaver(platform::Container& container,
                      const std::vector<std::shared_ptr<ISaveDataProvider>>& extraChunks = {});

void InstallABTestCommands(platform::Container& container);

// A handler in replacements takes the place of the bound handler of the same command type.
void InstallCommandBus(platform::Container& container, std::vector<std::shared_ptr<ICommandHandler>> replacements = {});

// Replacements for the shipped SDK wrappers; every empty member keeps the shipped one.
struct SdkOverrides {
    std::shared_ptr<ICrashReportService> CrashReport;
    std::shared_ptr<IAdNetworkService> AdNetwork;
    std::shared_ptr<IAttributionService> Attribution;
    std::shared_ptr<IPlatformWrapper> HashWrapper;
};

void InstallSdkWrappers(platform::Container& container, const SdkOverrides& overrides = {});

// The clip lists under clipsDir on backend (which must outlive the container). A list that cannot be
// read leaves the game silent rather than stopping it.
void InstallSound(platform::Container& container, platform::IAudioBackend& backend, std::filesystem::path clipsDir);

// makeNode gives the window manager's node at first need; events and screen feed the two-finger zoom
// and must outlive the container.
void InstallWindowManager(platform::Container& container, std::function<platform::Node&()> makeNode,
                          platform::EventSystem& events, const platform::IScreen& screen);

}  // namespace precinct::framework
