/*
 * Walks linked lists of enrolled objects, and lets the objects enrol, leave or be destroyed while
 * the walk runs. Enrolling creates an entry and stores its pointer in the object; removal and the
 * object's destructor both follow that pointer to Detach, which frees the entry. Update hands the
 * cached queues to Pass, whose place in the list is kept right by Detach. The runner services
 * drive Update through a signal subscription held between Begin and End.
 */
#include "framework/update/UpdateService.h"

#include <algorithm>
#include <stdexcept>

namespace precinct::framework {

// Reads the member directly, since overrides in derived classes no longer apply here. Detach is
// virtual, so the owning service can add its locking.
IUpdatable::~IUpdatable() {
    if (UpdateQueueEntry* entry = _updateQueueNode) {
        _updateQueueNode = nullptr;
        entry->_owner->Detach(*entry);
    }
}

UpdateService::~UpdateService() {
    for (auto& [number, queue] : _updatablesList) {
        for (UpdateQueueEntry* entry = queue.First; entry != nullptr;) {
            UpdateQueueEntry* next = entry->_next;
            // Without this, the object's own destructor would later reach through a freed entry.
            entry->_updatable->SetUpdateQueueNode(nullptr);
            delete entry;
            entry = next;
        }
    }
}

void UpdateService::AddToUpdateQueue(IUpdatable& up) {
    // An object has one handle for all services, so while it is enrolled in one, enrolling it in
    // another is ignored too.
    if (up.UpdateQueueNode() != nullptr) return;
    // The number is read only at enrolment; a later change does not move the object. std::map
    // keeps element addresses stable, so the Queue pointers held by entries and the cache survive
    // new queues.
    Queue& queue = _updatablesList[up.UpdateQueue()];
    auto* entry = new UpdateQueueEntry(up, *this, queue);
    entry->_previous = queue.Last;
    if (queue.Last != nullptr)
        queue.Last->_next = entry;
    else
        queue.First = entry;
    queue.Last = entry;
    ++queue.Length;
    // Only the first newcomer is marked. With A and B queued, if A enrols C and then D, the pass
    // runs B and stops at C, leaving both for the next tick.
    if (queue.Walking && queue.StopMarker == nullptr) queue.StopMarker = entry;
    up.SetUpdateQueueNode(entry);
}

void UpdateService::RemoveFromUpdateQueue(IUpdatable& up) {
    UpdateQueueEntry* entry = up.UpdateQueueNode();
    if (entry == nullptr || entry->_owner != this) return;
    up.SetUpdateQueueNode(nullptr);
    Detach(*entry);
}

void UpdateService::Detach(UpdateQueueEntry& entry) {
    Queue& queue = *entry._queue;
    // Moving both marks to the following entry keeps every entry that was present when the pass began.
    if (queue.Cursor == &entry) queue.Cursor = entry._next;
    // If C leaves, the mark moves to D. If nothing follows, it becomes null and the next newcomer
    // is marked instead.
    if (queue.StopMarker == &entry) queue.StopMarker = entry._next;
    if (entry._previous != nullptr)
        entry._previous->_next = entry._next;
    else
        queue.First = entry._next;
    if (entry._next != nullptr)
        entry._next->_previous = entry._previous;
    else
        queue.Last = entry._previous;
    --queue.Length;
    delete &entry;
}

void UpdateService::Update(float delta) {
    // A nested walk would overwrite the Cursor and StopMarker of the one in progress.
    if (_ticking) throw std::logic_error("an update service was ticked from inside its own tick");
    // Queues are never deleted, so a change in count is the only change there can be.
    if (_queuesCache.size() != _updatablesList.size()) {
        _queuesCache.clear();
        for (auto& [number, queue] : _updatablesList) _queuesCache.push_back(&queue);  // the map is ordered
    }
    _ticking = true;
    // A queue created during this tick is not in the cache yet: it is first walked on the next one.
    for (Queue* queue : _queuesCache) Pass(*queue, delta);
    _ticking = false;
}

void UpdateService::Pass(Queue& queue, float delta) {
    if (queue.First == nullptr) return;
    queue.StopMarker = nullptr;
    queue.Cursor = queue.First;
    queue.Walking = true;
    do {
        UpdateQueueEntry* entry = queue.Cursor;
        // Advanced before the call, because DoUpdate may remove or destroy its own object and so
        // free this entry, which is not touched afterwards.
        queue.Cursor = entry->_next;
        try {
            entry->_updatable->DoUpdate(delta);
        } catch (const std::exception& error) {
            _log.Exception(error);
        } catch (...) {
            _log.Exception(std::current_exception());
        }
    } while (queue.Cursor != nullptr && queue.Cursor != queue.StopMarker);
    queue.Walking = false;
    queue.Cursor = nullptr;
    queue.StopMarker = nullptr;
}

std::size_t UpdateService::QueueLength(int queue) const {
    const auto found = _updatablesList.find(queue);
    return found == _updatablesList.end() ? 0 : found->second.Length;
}

RunnerUpdateService::RunnerUpdateService(PersistentRunner& go, platform::Signal<>& event, float fixedDelta,
                                         platform::ILog& log)
    : UpdateService(log), _go(go), _event(event), _fixedDelta(fixedDelta) {}

// The subscription's callback captures this, so it is released before the base class frees the
// queues.
RunnerUpdateService::~RunnerUpdateService() { RunnerUpdateService::End(); }

void RunnerUpdateService::Begin() {
    UpdateService::Begin();
    if (_subscription.Active()) return;
    // The delta is chosen on each tick: -1 passes the runner's current frame time, while 0.01 is
    // passed as it is.
    _subscription = _event.Subscribe([this] { Update(_fixedDelta < 0.0f ? _go.DeltaTime() : _fixedDelta); });
}

void RunnerUpdateService::End() {
    _subscription.Release();
    UpdateService::End();
}

GeneralUpdateService::GeneralUpdateService(PersistentRunner& go, platform::ILog& log)
    : RunnerUpdateService(go, go.OnUpdate, -1.0f, log) {
    Begin();
}

LateUpdateService::LateUpdateService(PersistentRunner& go, platform::ILog& log)
    : RunnerUpdateService(go, go.OnLateUpdate, -1.0f, log) {
    Begin();
}

FastUpdateService::FastUpdateService(PersistentRunner& go, platform::ILog& log)
    : RunnerUpdateService(go, go.OnFastUpdate, FixedDelta, log) {
    // Begun only now that the lock exists: the fast thread may tick at once.
    Begin();
}

FastUpdateService::~FastUpdateService() {
    End();
    // End does not wait for a raise already under way on the fast thread. That raise must finish
    // while the mutex and the queues still exist.
    _go.WaitForFastCycle();
}

void FastUpdateService::AddToUpdateQueue(IUpdatable& up) {
    std::lock_guard lock(_tickMutex);
    UpdateService::AddToUpdateQueue(up);
}

void FastUpdateService::RemoveFromUpdateQueue(IUpdatable& up) {
    std::lock_guard lock(_tickMutex);
    UpdateService::RemoveFromUpdateQueue(up);
}

// The lock is held for the whole tick. Being recursive, it still lets a DoUpdate enrol or remove
// objects on the same thread.
void FastUpdateService::Update(float delta) {
    std::lock_guard lock(_tickMutex);
    UpdateService::Update(delta);
}

// RemoveFromUpdateQueue arrives with the lock already held, an object's destructor possibly
// without it; the recursive mutex serves both.
void FastUpdateService::Detach(UpdateQueueEntry& entry) {
    std::lock_guard lock(_tickMutex);
    UpdateService::Detach(entry);
}

}  // namespace precinct::framework
