// What a long scripted run checks besides its own steps: that every frame it looks at shows only
// sprites that exist and texts that are not bare localisation keys, and that a save loaded into a
// fresh run is saved again chunk for chunk as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "model/station/PoliceStation.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderBackend.h"
#include "platform/time/Clock.h"

namespace precinct::startup {

// Records like the headless recorder; a frame asked for with InspectNextFrame is also searched for
// missing sprites and untranslated keys. Each problem is reported once. Every frame is also handed on
// to the backend given to ForwardTo (a window showing the run).
class CheckingRenderBackend final : public platform::IRenderBackend {
public:
    explicit CheckingRenderBackend(std::filesystem::path resources) : _resources(std::move(resources)) {}

    void Submit(const platform::DrawList& frame) override;
    void InspectNextFrame() { _inspect = true; }
    void ForwardTo(platform::IRenderBackend* next) { _next = next; }

    // "sprite <path>" or "text key <key>", in the order first seen.
    const std::vector<std::string>& Problems() const { return _problems; }
    int InspectedFrames() const { return _inspected; }

private:
    void Report(std::string problem);

    std::filesystem::path _resources;
    platform::IRenderBackend* _next = nullptr;
    bool _inspect = false;
    int _inspected = 0;
    std::set<std::string, std::less<>> _seenSprites;
    std::set<std::string, std::less<>> _reported;
    std::vector<std::string> _problems;
};

// A drawn text that is a localisation key left untranslated: one word of the form "Lid..." (the
// prefix every key named by content and templates carries).
bool LooksLikeKey(std::string_view text);

// Ten days of ordinary play, the tutorials first, buy every room and every item of the station.
constexpr int DaysToFurnishTheStation = 10;

// The rooms and items the configuration offers that the station does not own, in configuration
// order (all rooms first).
std::vector<std::string> Unbought(const framework::IConfigManager& config, const model::IPoliceStation& station);

struct ReloadSetup {
    std::filesystem::path ResourcesDir;
    std::uint64_t RandomSeed = 0;
    std::uint64_t IdSeed = 0;
    platform::UtcTime Now{};  // the fresh run's clock starts where the original run's stands
};

struct ReloadOutcome {
    bool Loaded = false;              // the fresh run reached the station
    std::vector<std::string> Differ;  // chunk keys saved differently, in key order
    std::vector<std::string> Errors;  // error lines of the fresh run
};

// Copies the stored save out of `source`, loads it in a fresh run to the station, lets that run
// write its final save and compares the two saves chunk by chunk. The profile's save time and play
// time are not compared: they are the clock of the save, not its state. Nor are the timers that the
// migration chain adds when it loads a save that was never migrated (they start during the load).
ReloadOutcome ReloadAndCompare(const platform::IPreferences& source, const ReloadSetup& setup);

}  // namespace precinct::startup
