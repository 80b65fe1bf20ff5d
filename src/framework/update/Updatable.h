// Objects ticked by an update service, queue by queue in ascending number.
#pragma once

namespace precinct::framework {

// An entry of an update queue; owned by the update service that made it.
class UpdateQueueEntry;

class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    // One tick; delta in seconds.
    virtual void DoUpdate(float delta) = 0;
    virtual int UpdateQueue() const = 0;
    // The handle of this object's entry in its queue; null while it is in no queue.
    // The update service writes it; the object only stores it.
    virtual UpdateQueueEntry* UpdateQueueNode() const = 0;
    virtual void SetUpdateQueueNode(UpdateQueueEntry* node) = 0;
};

class IUpdateService {
public:
    virtual ~IUpdateService() = default;
    virtual void AddToUpdateQueue(IUpdatable& up) = 0;
    virtual void RemoveFromUpdateQueue(IUpdatable& up) = 0;
    virtual void Update(float delta) = 0;
};

}  // namespace precinct::framework
