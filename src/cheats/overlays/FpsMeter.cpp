/*
 * Keeps the recent frame times and draws them, with the frame rate and memory use, in a small
 * ImGui window. Update has to run every frame to fill the samples; Draw only reads them and does
 * nothing while inactive.
 */
#include "cheats/overlays/FpsMeter.h"

#include <fmt/format.h>
#include <imgui.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

namespace precinct::cheats {

std::optional<std::uint64_t> ResidentMemoryBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    // The second number is the resident size in pages: 25600 pages of 4096 bytes make 100 MB.
    if (!(statm >> size >> resident)) return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return std::nullopt;
    return resident * static_cast<std::uint64_t>(page);
}

std::string FramesPerSecondText(float frameSeconds) {
    // Written as a negation so that NaN is caught too.
    if (!(frameSeconds > 0) || !std::isfinite(frameSeconds)) return "--";
    const double rate = std::floor(1.0 / static_cast<double>(frameSeconds));
    // Tested before the cast, as a double too large for an int cannot be converted. A frame of
    // 0.15 s gives 6.67, shown as "06".
    if (rate > 99999) return "99999+";
    return fmt::format("{:02}", static_cast<int>(rate));
}

void FpsMeter::Update(float delta) {
    _time += std::max(0.0f, delta);
    // A ring: once 15 samples are in, each new one overwrites the oldest.
    _samples[_next] = delta;
    _next = (_next + 1) % FrameSamples;
    if (_count < FrameSamples) ++_count;
    // The first refresh time is 0, so the very first frame already sets the text.
    if (_time >= _nextRefresh) {
        _rateText = FramesPerSecondText(delta);
        _nextRefresh = _time + RefreshSeconds;
    }
}

std::string FpsMeter::FrameTimeText() const {
    double sum = 0;
    for (std::size_t i = 0; i < _count; ++i) sum += _samples[i];
    const double mean = _count > 0 ? sum / static_cast<double>(_count) : 0.0;
    return fmt::format("Frame Time: {:.2f} ms", mean * 1000.0);
}

std::string FpsMeter::MemoryText() const {
    const auto bytes = ResidentMemoryBytes();
    return bytes ? fmt::format("System Memory: {} MB", *bytes / 1048576) : "System Memory: unknown";
}

void FpsMeter::Draw() const {
    if (!_active) return;
    ImGui::SetNextWindowPos({8, 8});
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("FPS", nullptr, flags)) {
        ImGui::Text("%s", _rateText.c_str());
        ImGui::TextUnformatted(FrameTimeText().c_str());
        ImGui::TextUnformatted(MemoryText().c_str());
    }
    // ImGui needs End even when Begin returns false.
    ImGui::End();
}

}  // namespace precinct::cheats
