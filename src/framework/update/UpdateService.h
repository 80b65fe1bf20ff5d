// Numbered update queues walked in ascending number on every tick, and the services that tick them
// from the persistent runner's events.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

#include "framework/update/PersistentRunner.h"
#include "framework/update/Service.h"
#include "framework/update/Updatable.h"
#include "platform/log/Log.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

// Enrolment and removal take constant time (each object holds its own entry). A tick allocates
// nothing while the set of queues is unchanged.
class UpdateService : public Service, public IUpdateService {
public:
    explicit UpdateService(platform::ILog& log) : _log(log) {}
    // Objects still enrolled are let go: their handles are cleared.
    ~UpdateService() override;

    void AddToUpdateQueue(IUpdatable& up) override;
    void RemoveFromUpdateQueue(IUpdatable& up) override;
    // Walks every queue that existed when the tick began, in ascending number. Within a queue entries run
    // in enrolment order; one that enrols in the queue being walked waits for the next tick; one that
    // leaves is not called afterwards. A failing DoUpdate is logged and the walk goes on.
    void Update(float delta) override;

    std::size_t QueueLength(int queue) const;

protected:
    // Unlinks an entry, keeping a running walk of its queue in place, and frees it.
    virtual void Detach(UpdateQueueEntry& entry);

private:
    friend class IUpdatable;
    friend class UpdateQueueEntry;

    // One queue: a doubly linked list of entries, with its own walk state so that an enrolment in
    // another queue can never disturb this queue's pass.
    struct Queue {
        UpdateQueueEntry* First = nullptr;
        UpdateQueueEntry* Last = nullptr;
        UpdateQueueEntry* Cursor = nullptr;      // the entry the pass calls next
        UpdateQueueEntry* StopMarker = nullptr;  // the first entry enrolled during the pass
        bool Walking = false;
        std::size_t Length = 0;
    };

    void Pass(Queue& queue, float delta);

    platform::ILog& _log;
    std::map<int, Queue> _updatablesList;
    std::vector<Queue*> _queuesCache;  // by ascending number
    bool _ticking = false;
};

// One object's place in a queue; made and freed by its update service.
class UpdateQueueEntry {
public:
    IUpdatable& Updatable() const { return *_updatable; }

private:
    friend class UpdateService;
    friend class IUpdatable;
    UpdateQueueEntry(IUpdatable& updatable, UpdateService& owner, UpdateService::Queue& queue)
        : _updatable(&updatable), _owner(&owner), _queue(&queue) {}

    IUpdatable* _updatable;
    UpdateService* _owner;
    UpdateService::Queue* _queue;
    UpdateQueueEntry* _previous = nullptr;
    UpdateQueueEntry* _next = nullptr;
};

// An update service ticked by one of the runner's events.
class RunnerUpdateService : public UpdateService {
public:
    ~RunnerUpdateService() override;
    // Joins the runner's event (once, however often it is called).
    void Begin() override;
    // Leaves the runner's event; the queues and their entries remain.
    void End() override;

protected:
    // A negative fixed delta passes the runner's frame time.
    RunnerUpdateService(PersistentRunner& go, platform::Signal<>& event, float fixedDelta, platform::ILog& log);
    PersistentRunner& _go;

private:
    platform::Signal<>& _event;
    float _fixedDelta;
    platform::Subscription _subscription;
};

// Ticked every frame with the frame time: all periodic game work lives here.
class GeneralUpdateService final : public RunnerUpdateService {
public:
    GeneralUpdateService(PersistentRunner& go, platform::ILog& log);
};

// Ticked every late frame with the frame time.
class LateUpdateService final : public RunnerUpdateService {
public:
    LateUpdateService(PersistentRunner& go, platform::ILog& log);
};

// Ticked on the fast event with 0.01 s. The event comes from the runner's fast thread and from the
// frame, so every operation here is serialised by one lock.
class FastUpdateService final : public RunnerUpdateService {
public:
    static constexpr float FixedDelta = 0.01f;

    FastUpdateService(PersistentRunner& go, platform::ILog& log);
    // Leaves the fast event and waits until the fast thread is no longer inside this service's tick.
    ~FastUpdateService() override;

    void AddToUpdateQueue(IUpdatable& up) override;
    void RemoveFromUpdateQueue(IUpdatable& up) override;
    void Update(float delta) override;

protected:
    void Detach(UpdateQueueEntry& entry) override;

private:
    std::recursive_mutex _tickMutex;
};

// Never begun and never ticked; kept for services that ask for it.
class SimulationUpdateService final : public UpdateService {
public:
    explicit SimulationUpdateService(platform::ILog& log) : UpdateService(log) {}
};

}  // namespace precinct::framework
