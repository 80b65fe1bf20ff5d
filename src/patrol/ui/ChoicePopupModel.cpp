/*
 * Takes calls one at a time through their questions. Enqueue shows a call or queues it, Answer
 * records an index and starts the delay, and DoUpdate calls Advance when the delay runs out. The
 * count of recorded responses serves as the index of the next question, so no separate counter is
 * kept.
 */
#include "patrol/ui/ChoicePopupModel.h"

#include "ecs/EcsErrors.h"

namespace precinct::patrol {

void ChoicePopupModel::Enqueue(const model::CallConfig& call) {
    if (_call) {
        // The queue keeps a bare pointer, so the config must outlive its wait here.
        _queue.push_back(&call);
        return;
    }
    Show(call);
}

void ChoicePopupModel::Show(const model::CallConfig& call) {
    _call = &call;
    _responses.clear();
    _waitLeft = 0;
    _data.Pause(PauseReason::ChoicePopup);
    Begin();
    Advance();
}

void ChoicePopupModel::ShowProblem(int index) {
    const std::string& id = _call->ChoiceList[static_cast<std::size_t>(index)];
    _question = _config.Get<model::ChoiceCallConfig>(id);
    if (!_question) throw ecs::MissingValueError("Call " + _call->Id + " asks the unknown question " + id);
    Changed.Raise();
}

bool ChoicePopupModel::Answer(int index) {
    if (index < 0 || index > 2) throw ecs::ArgumentOutOfRangeError("index", "is " + std::to_string(index));
    if (!_call || !_question || IsWaiting()) return false;
    _responses.push_back(index);
    _waitLeft = switchDelay;
    // With switchDelay at 0 no wait begins and DoUpdate would never advance, so the step is taken
    // here.
    if (!IsWaiting()) Advance();
    Changed.Raise();
    return true;
}

void ChoicePopupModel::DoUpdate(float delta) {
    if (!IsWaiting()) return;
    _waitLeft -= delta;
    if (!IsWaiting()) Advance();
}

void ChoicePopupModel::Advance() {
    _waitLeft = 0;
    if (QuestionIndex() < static_cast<int>(_call->ChoiceList.size())) {
        ShowProblem(QuestionIndex());
        return;
    }
    // The reference keeps the config reachable after _call is cleared. A controller error is
    // logged, not passed on, so the queue still moves and the pause is still released.
    const model::CallConfig& call = *_call;
    const std::vector<int> responses = _responses;
    _call = nullptr;
    _question = nullptr;
    try {
        _controller().ResolveCallProblems(call, responses);
    } catch (const std::exception& error) {
        _log.Exception(error);
    }
    if (!_queue.empty()) {
        const model::CallConfig* next = _queue.front();
        _queue.pop_front();
        Show(*next);
        return;
    }
    _data.Resume(PauseReason::ChoicePopup);
    End();
    Changed.Raise();
}

}  // namespace precinct::patrol
