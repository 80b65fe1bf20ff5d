// The frame-rate meter and the memory readout: a small window in the top-left corner, shown while the
// meter is active (FPSCheatController switches it).
//
// The rate is the whole part of 1 / the frame time, at least two digits, taken once per refresh period
// (so it is one frame's rate, not an average); a frame of no measurable time shows "--". The readout
// below it gives the mean frame time of the last 15 frames (of those there were) and the process's
// resident memory in megabytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace precinct::cheats {

// The resident memory of this process in bytes (from /proc/self/statm); none where it cannot be read.
std::optional<std::uint64_t> ResidentMemoryBytes();

// "07", "60", "--" for a frame time of 0.
std::string FramesPerSecondText(float frameSeconds);

class FpsMeter {
public:
    static constexpr std::size_t FrameSamples = 15;

    bool IsActive() const { return _active; }
    void SetActive(bool active) { _active = active; }

    // Every frame, whether active or not, so the readout has its samples when shown.
    void Update(float delta);
    // Draws the meter into the current ImGui frame when active.
    void Draw() const;

    const std::string& RateText() const { return _rateText; }
    // "Frame Time: 16.67 ms"
    std::string FrameTimeText() const;
    // "System Memory: 123 MB"
    std::string MemoryText() const;

    float RefreshSeconds = 1.0f;

private:
    bool _active = false;
    double _time = 0;
    double _nextRefresh = 0;
    std::string _rateText = "--";
    std::array<float, FrameSamples> _samples{};
    std::size_t _count = 0;
    std::size_t _next = 0;
};

}  // namespace precinct::cheats
