// A scripted run on the shipped content from the seeded start instant, with the preferences and the
// log it played on kept for the test to look at.
#pragma once

#include <cstdint>
#include <memory>

#include "fixtures/TestEnvironment.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/time/Iso8601.h"
#include "startup/scenario/ReproducibleRun.h"
#include "startup/scenario/ScenarioRunner.h"

namespace precinct::startup::testing {

struct Played {
    ScenarioReport Report;
    platform::MemoryPreferences Preferences;
    platform::CaptureLog Log;
};

// Plays `options` on the preferences of `played` (a new player when they hold no save).
inline void PlayOn(Played& played, ScenarioOptions options, std::uint64_t seed) {
    options.Start = platform::ParseIso8601(SeededRunStart);
    GameOptions game;
    game.Log = &played.Log;
    game.Preferences = &played.Preferences;
    game.ResourcesDir = precinct::testing::BinaryDir() / "resources";
    game.RandomSeed = seed;
    game.IdSeed = seed;
    played.Report = RunScenario(options, std::move(game));
}

}  // namespace precinct::startup::testing
