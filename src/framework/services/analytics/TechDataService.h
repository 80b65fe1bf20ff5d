// The technical analytics: the device's capabilities once ("tech_data") and, every 3 seconds of
// frames, the frame rate of the scene entered last ("scene_performance").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/services/analytics/AnalyticsService.h"
#include "framework/update/Updatable.h"
#include "platform/time/Clock.h"

namespace precinct::framework {

// What "tech_data" reports. The graphics fields are the renderer's to fill in.
struct DeviceInfo {
    std::int32_t ShaderLevel = 0;
    std::int32_t CpuFrequencyMhz = 0;
    std::int32_t CpuCores = 0;
    std::string NpotSupport = "Full";
    bool LittleEndian = true;
    std::int32_t MaxTextureSize = 0;
    std::int32_t MaxCubemapSize = 0;
    std::int32_t SystemMemoryMb = 0;
    std::int32_t GraphicsMemoryMb = 0;
};

// The processor and memory of this machine (from the standard library and /proc); the graphics
// fields keep their defaults.
DeviceInfo QueryHostDeviceInfo();

class ITechService {
public:
    virtual ~ITechService() = default;
    virtual void EnterScene(std::string scene) = 0;
};

// Joins queue 0 of the given update service for its lifetime and sends "tech_data" at once.
class TechDataService final : public ITechService, public IUpdatable {
public:
    static constexpr float SendPeriod = 3.0f;

    TechDataService(IAnalyticsService& analytics, IUpdateService& updates, const platform::ISteadyClock& clock,
                    const DeviceInfo& device);
    ~TechDataService() override;
    TechDataService(const TechDataService&) = delete;
    TechDataService& operator=(const TechDataService&) = delete;

    void EnterScene(std::string scene) override;

    void DoUpdate(float delta) override;
    int UpdateQueue() const override { return 0; }
    UpdateQueueEntry* UpdateQueueNode() const override { return _node; }
    void SetUpdateQueueNode(UpdateQueueEntry* node) override { _node = node; }

private:
    void SendSceneStatistics();

    IAnalyticsService& _analytics;
    IUpdateService& _updates;
    const platform::ISteadyClock& _clock;
    UpdateQueueEntry* _node = nullptr;
    float _accumulated = 0;
    std::int32_t _frames = 0;
    std::optional<std::string> _scene;
    std::optional<platform::SteadyTime> _enteredAt;
};

}  // namespace precinct::framework
