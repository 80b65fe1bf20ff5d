// The player profile: registration and save dates, finished days, play time, the current patrol pool
// and the analytics payer fields; saved as the chunk "SHARED", play time counted every unpaused frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/save/SaveDataProvider.h"
#include "framework/update/GTime.h"
#include "framework/update/PersistentRunner.h"
#include "framework/update/UpdatableService.h"
#include "platform/di/Disposable.h"
#include "platform/scene/Signal.h"
#include "platform/time/Clock.h"

namespace precinct::model {

struct PlayerGlobalParameters {
    PlayerGlobalParameters();

    platform::UtcTime RegDate;       // 0001-01-01 until set
    platform::UtcTime LastSaveDate;  // set on every save
    std::int32_t FinishedDays = 0;   // the next day is FinishedDays + 1
    float TotalPaid = 0;             // read by analytics only; nothing sets it
    bool IsPayer = false;            // likewise
    bool wasShownGenderPopup = false;
    double Playtime = 0;  // seconds
    std::optional<std::string> PatrolPoolId;
    // The pool given to the latest patrol-day load; never saved.
    std::optional<std::string> OverridePool;
};

// The "SHARED" object, keys in field order; a missing key leaves the field at its default.
std::string WritePlayerGlobalParameters(const PlayerGlobalParameters& data);
PlayerGlobalParameters ReadPlayerGlobalParameters(const std::optional<std::string>& text);

class IPlayerGlobalParameters {
public:
    virtual ~IPlayerGlobalParameters() = default;
    // The profile, changed in place by its readers; null until created or loaded.
    virtual PlayerGlobalParameters* Data() const = 0;
};

class PlayerGlobalParametersProvider final : public framework::UpdatableService,
                                             public IPlayerGlobalParameters,
                                             public framework::ISaveDataProvider,
                                             public platform::IDisposable {
public:
    // Follows the runner's pause and resume and joins the update service's queue at once.
    PlayerGlobalParametersProvider(framework::IUpdateService& update, const framework::GTime& time,
                                   framework::PersistentRunner& runner);
    ~PlayerGlobalParametersProvider() override;

    PlayerGlobalParameters* Data() const override { return _data.get(); }
    // A new profile registered now.
    void Init();

    const std::string& Key() const override { return _key; }
    // Stamps LastSaveDate with now, then writes the profile; none before there is one.
    std::optional<std::string> GetData() const override;
    void SetData(const std::optional<std::string>& jsonData) override;

    // Adds the frame time to the play time while running, unpaused and with a profile.
    void DoUpdate(float delta) override;
    // Leaves the runner's events and the queue; later calls do nothing.
    void Dispose() override;

    bool IsPaused() const { return _paused; }

private:
    const framework::GTime& _time;
    framework::PersistentRunner& _runner;
    const std::string _key = "SHARED";
    std::unique_ptr<PlayerGlobalParameters> _data;
    bool _paused = false;
    bool _disposed = false;
    platform::Subscription _pausedWatch;
    platform::Subscription _resumedWatch;
};

}  // namespace precinct::model
