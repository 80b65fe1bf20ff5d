// A sound service on the fake audio backend, with a clock that the update ticks move as well.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "framework/services/ServiceFakes.h"
#include "framework/services/sound/AudioComponents.h"
#include "framework/services/sound/SoundService.h"
#include "platform/audio/FakeAudio.h"
#include "platform/random/Random.h"

namespace precinct::framework::testing {

// The service is built from references to the members above it, so they must stay declared before
// it; they are then also destroyed after it. The backend depends on the clock in the same way.
struct SoundFixture : ::testing::Test {
    platform::FakeSteadyClock clock;
    platform::FakeAudioBackend backend{clock};
    SoundOptionsProvider options;
    FakeDataSaver saver;
    FakeUpdateService updates;
    platform::CaptureLog log;
    // The fixed seed makes random choices repeat from run to run.
    platform::SeededRandom random{1};
    SoundService service{backend, Clips(), options, saver, updates, log};

    // Static because it runs while the service member is being initialised. The first list holds
    // the sounds and the second the music, with lengths in seconds.
    static AudioClips Clips() {
        using B = platform::FakeAudioBackend;
        return {{{"click", B::MakeClip("click", 0.2)}, {"hum", B::MakeClip("hum", 2.0)}},
                {{"base", B::MakeClip("base", 30)},
                 {"window", B::MakeClip("window", 30)},
                 {"rain", B::MakeClip("rain", 30)}}};
    }
    AudioComponentContext Context(std::string name = "object") { return {service, random, log, std::move(name)}; }
    // One frame of the given length.
    void Tick(float seconds) {
        // The clock moves before the update, so the service's tick sees the backend at the new
        // time.
        clock.Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
        updates.Update(seconds);
    }
    void TickFor(float seconds, float frame = 0.1f) {
        // Rounding keeps an inexact float quotient from dropping a frame: 1.0 / 0.1 must give 10
        // ticks.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) Tick(frame);
    }
    static platform::FakeAudioSource& Fake(platform::IAudioSource& source) {
        // The cast is unchecked, so the source must come from the fake backend.
        return static_cast<platform::FakeAudioSource&>(source);
    }
};

}  // namespace precinct::framework::testing
