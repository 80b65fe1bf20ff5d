// The call window without its drawing: filled for one call by the controller, it lists the day's
// officers with their busy state for an open call (or the officers sent, for a report), toggles picks
// by position, shows the pick's chance band and sends it. While visible it holds the day paused for
// its own reason.
#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "model/busy/OfficerBusy.h"
#include "model/config/Resolvers.h"
#include "model/patrol/CallResultEvaluator.h"
#include "patrol/IGameplayController.h"
#include "patrol/SimulationData.h"
#include "platform/scene/Signal.h"

namespace precinct::patrol {

struct OfficerCard {
    std::string Id;
    std::int32_t Experience = 0;
    std::int32_t ExperienceDelta = 0;  // the pool's experience for a completed call's report
    std::int32_t Energy = 0;
    std::int32_t MaxEnergy = 0;
    bool IsSelected = false;
    bool IsVisible = true;
    bool IsBusy = false;
    bool IsAvailable = true;
    bool IsOnRest = false;
    bool IsTimerVisible = false;
    std::string LidBusyReason;
    float BusyTime = 0;  // seconds
};

class CallWindowModel {
public:
    CallWindowModel(SimulationData& data, GameplayControllerRef controller, const model::CallResultEvaluator& evaluator,
                    const model::IOfficerBusyService& busy, const model::IFeatureConfigResolver& features,
                    const framework::IConfigManager& config)
        : _data(data),
          _controller(std::move(controller)),
          _evaluator(evaluator),
          _busy(busy),
          _features(features),
          _config(config) {}

    void SetContent(model::CallResult& result);
    bool IsVisible() const { return _visible; }
    // Showing pauses the day for CallWindow, hiding resumes that reason.
    void SetVisible(bool visible);
    void Close() { SetVisible(false); }

    const model::CallResult* Result() const { return _result; }
    SimulationData& Data() const { return _data; }
    // Heard after every fill, pick, send and change of visibility.
    platform::Signal<> Changed;
    int CallIndex() const { return _callIndex; }
    const std::vector<OfficerCard>& Officers() const { return _officers; }

    // Report mode, for a call whose outcome is decided (or that expired).
    bool IsCallFinished = false;
    bool IsSuccess = false;
    bool IsFailed = false;
    bool IsIgnored = false;
    bool IsFake = false;
    std::string LidResultDesc;
    std::int64_t TotalSoftReward = 0;

    // The open call's pick.
    float Probability = 0;  // percent
    std::string LidSuccessChance;
    int SelectedCount() const;
    bool IsSendButtonActive() const { return !IsCallFinished && SelectedCount() > 0; }

    // Toggles the card at that position; false (nothing changes) on a report, a hidden or busy card.
    // A position outside the list is an argument-out-of-range error.
    bool ClickOfficer(int index);
    // Sends the visible, available, selected officers; closes on success, stays open with the
    // refusal otherwise. Nothing is sent from a report or a hidden window.
    DispatchResult Send();
    const DispatchResult& LastSendResult() const { return _lastSend; }

private:
    void FillOpenCall();
    void FillReport();
    void UpdateChance();
    OfficerCard MakeCard(const model::PatrolCopData& cop) const;

    SimulationData& _data;
    GameplayControllerRef _controller;
    const model::CallResultEvaluator& _evaluator;
    const model::IOfficerBusyService& _busy;
    const model::IFeatureConfigResolver& _features;
    const framework::IConfigManager& _config;
    model::CallResult* _result = nullptr;
    int _callIndex = -1;
    bool _visible = false;
    std::vector<OfficerCard> _officers;
    DispatchResult _lastSend;
};

}  // namespace precinct::patrol
