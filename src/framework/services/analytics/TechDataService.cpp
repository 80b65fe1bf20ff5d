/*
 * Reports the host's hardware once and scene performance at intervals. The constructor joins the
 * update queue and sends the hardware event; from then on DoUpdate counts frames and adds up time,
 * and calls SendSceneStatistics for each full SendPeriod. EnterScene supplies the scene name and
 * entry time for those reports. Until a scene with a name is entered, periods pass without an
 * event, though the frame count still restarts.
 */
#include "framework/services/analytics/TechDataService.h"

#include <unistd.h>

#include <bit>
#include <charconv>
#include <fstream>
#include <thread>

namespace precinct::framework {

namespace {

// The first "cpu MHz" line of /proc/cpuinfo; 0 when there is none.
std::int32_t CpuFrequencyMhz() {
    // If the file cannot be opened, the loop body does not run and the result is 0.
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can only match at the start of the line.
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) return 0;
        auto begin = line.find_first_not_of(" \t", colon + 1);
        if (begin == std::string::npos) return 0;
        double mhz = 0;
        const auto [end, error] = std::from_chars(line.data() + begin, line.data() + line.size(), mhz);
        // The rest of the line must be a number and nothing else; its fraction is dropped, so
        // 2400.123 gives 2400.
        return error == std::errc{} && end == line.data() + line.size() ? static_cast<std::int32_t>(mhz) : 0;
    }
    return 0;
}

std::int32_t SystemMemoryMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot give, so such a host reports 0.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied in 64 bits: 4194304 pages of 4096 bytes are 17179869184 bytes, which gives 16384.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

// Only the processor and memory fields are filled in; the graphics fields keep their initial
// values.
DeviceInfo QueryHostDeviceInfo() {
    DeviceInfo info;
    info.CpuFrequencyMhz = CpuFrequencyMhz();
    // The standard library returns 0 when the number of cores cannot be determined.
    info.CpuCores = static_cast<std::int32_t>(std::thread::hardware_concurrency());
    info.LittleEndian = std::endian::native == std::endian::little;
    info.SystemMemoryMb = SystemMemoryMb();
    return info;
}

TechDataService::TechDataService(IAnalyticsService& analytics, IUpdateService& updates,
                                 const platform::ISteadyClock& clock, const DeviceInfo& device)
    : _analytics(analytics), _updates(updates), _clock(clock) {
    _updates.AddToUpdateQueue(*this);
    // AnalyticsService holds this event back if the pipeline has not started yet, so the service
    // can be built early in start-up.
    _analytics.SendEvent("tech_data",
                         AnalyticsParameters{{"shader_level", device.ShaderLevel},
                                             {"cpu_freq", device.CpuFrequencyMhz},
                                             {"cpu_cores", device.CpuCores},
                                             {"npot_support", device.NpotSupport},
                                             {"little_endian", device.LittleEndian},
                                             {"max_texture", device.MaxTextureSize},
                                             {"max_cube", device.MaxCubemapSize},
                                             {"ram", device.SystemMemoryMb},
                                             {"gpu_mem", device.GraphicsMemoryMb}},
                         false);
}

TechDataService::~TechDataService() {
    try {
        _updates.RemoveFromUpdateQueue(*this);
    } catch (...) {
        // Leaving a queue cannot fail in a way that matters once this object is gone.
    }
}

// Sets the name and the time together, because SendSceneStatistics reads _enteredAt whenever a
// scene name is present. The running period is not restarted, so its frames count towards the new
// scene's first report.
void TechDataService::EnterScene(std::string scene) {
    _scene = std::move(scene);
    _enteredAt = _clock.Now();
}

void TechDataService::DoUpdate(float delta) {
    _accumulated += delta;
    _frames += 1;
    // Subtracting keeps the remainder for the next period. A single delta of 2.5 periods from a
    // standing start reports twice, the second time with 0 frames, and leaves half a period.
    while (_accumulated >= SendPeriod) {
        SendSceneStatistics();
        _frames = 0;
        _accumulated -= SendPeriod;
    }
}

void TechDataService::SendSceneStatistics() {
    if (!_scene || _scene->empty()) return;
    // Seconds and ticks are both taken from this one span, so the two values in an event agree.
    const auto span = std::chrono::duration_cast<platform::TimeSpan>(_clock.Now() - *_enteredAt);
    _analytics.SendEvent("scene_performance",
                         AnalyticsParameters{{"screen", *_scene},
                                             {"frame_rate", _frames / static_cast<std::int32_t>(SendPeriod)},
                                             {"time_from_location_enter", std::chrono::duration<double>(span).count()},
                                             {"ticks_from_location_enter", static_cast<std::int64_t>(span.count())}},
                         false);
}

}  // namespace precinct::framework
