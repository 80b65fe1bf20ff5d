// Objects ticked by an update service, queue by queue in ascending number.
#pragma once

namespace precinct::framework {

// An entry of an update queue; owned by the update service that made it (framework/update/UpdateService.h).
class UpdateQueueEntry;

class IUpdatable {
public:
    IUpdatable() = default;
    // A copy starts outside every queue: two objects never share one entry.
    IUpdatable(const IUpdatable&) {}
    IUpdatable& operator=(const IUpdatable&) { return *this; }
    // An object destroyed while enrolled leaves its queue, so it is never ticked after it is gone.
    // (This relies on the default handle storage below; an override that keeps the handle elsewhere must
    // leave its queue itself before it goes.)
    virtual ~IUpdatable();

    // One tick; delta in seconds.
    virtual void DoUpdate(float delta) = 0;
    virtual int UpdateQueue() const = 0;
    // The handle of this object's entry in its queue; null while it is in no queue.
    // The update service writes it; the object only stores it.
    virtual UpdateQueueEntry* UpdateQueueNode() const { return _updateQueueNode; }
    virtual void SetUpdateQueueNode(UpdateQueueEntry* node) { _updateQueueNode = node; }

private:
    UpdateQueueEntry* _updateQueueNode = nullptr;
};

class IUpdateService {
public:
    virtual ~IUpdateService() = default;
    // A second enrolment of an enrolled object is ignored.
    virtual void AddToUpdateQueue(IUpdatable& up) = 0;
    // Removing an object that is not enrolled here is ignored.
    virtual void RemoveFromUpdateQueue(IUpdatable& up) = 0;
    virtual void Update(float delta) = 0;
};

}  // namespace precinct::framework
