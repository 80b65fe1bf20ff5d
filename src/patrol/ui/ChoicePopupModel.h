// The choice popup without its drawing: asks a call's questions in order, one answer (0-2) each, waits
// a moment of frame time after every answer (presses meanwhile are ignored), then hands the answers to
// the controller once. Calls whose questions come due while one is asked wait their turn. While it asks
// it holds the day paused for its own reason; it runs on frame time, which goes on while the day is
// paused.
#pragma once

#include <deque>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/update/UpdatableService.h"
#include "model/patrol/PatrolConfigs.h"
#include "patrol/IGameplayController.h"
#include "patrol/SimulationData.h"
#include "platform/di/Disposable.h"
#include "platform/scene/Signal.h"

namespace precinct::patrol {

class ChoicePopupModel final : public framework::UpdatableService, public platform::IDisposable {
public:
    ChoicePopupModel(framework::IUpdateService& update, SimulationData& data, GameplayControllerRef controller,
                     const framework::IConfigManager& config, platform::ILog& log)
        : UpdatableService(update), _data(data), _controller(std::move(controller)), _config(config), _log(log) {}

    // Seconds of frame time between an answer and the next question (or the resolution).
    float switchDelay = 1.0f;

    // Asks the call's questions now, or after those being asked.
    void Enqueue(const model::CallConfig& call);

    bool IsVisible() const { return _call != nullptr; }
    const model::CallConfig* Call() const { return _call; }
    // The question on screen; null while nothing is asked.
    const model::ChoiceCallConfig* Question() const { return _question; }
    int QuestionIndex() const { return static_cast<int>(_responses.size()); }
    const std::vector<int>& Responses() const { return _responses; }
    // Between an answer and what follows it.
    bool IsWaiting() const { return _waitLeft > 0; }
    std::size_t QueuedCalls() const { return _queue.size(); }

    // Answers the question on screen with answer 0, 1 or 2; false when the press is ignored (nothing
    // asked, or waiting after the previous answer). Another index is an argument-out-of-range error.
    bool Answer(int index);
    bool Answer1Button() { return Answer(0); }
    bool Answer2Button() { return Answer(1); }
    bool Answer3Button() { return Answer(2); }

    // Heard when a question is shown, an answer taken, or the popup opens or closes.
    platform::Signal<> Changed;

    void DoUpdate(float delta) override;
    void Dispose() override { End(); }

private:
    void Show(const model::CallConfig& call);
    void Advance();
    void ShowProblem(int index);

    SimulationData& _data;
    GameplayControllerRef _controller;
    const framework::IConfigManager& _config;
    platform::ILog& _log;
    std::deque<const model::CallConfig*> _queue;
    const model::CallConfig* _call = nullptr;
    const model::ChoiceCallConfig* _question = nullptr;
    std::vector<int> _responses;
    float _waitLeft = 0;
};

}  // namespace precinct::patrol
