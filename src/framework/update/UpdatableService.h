// The base of services that sit in an update queue while they run.
#pragma once

#include "framework/update/Service.h"
#include "framework/update/Updatable.h"

namespace precinct::framework {

// In its update service's queue from Begin to End (Dispose ends it). Construction does not enrol.
// A subclass whose DoUpdate must do nothing while stopped tests IsRunning itself.
class UpdatableService : public Service, public IUpdatable {
public:
    explicit UpdatableService(IUpdateService& update) : _update(update) {}

    // Sets the running flag, then enrols (a second Begin enrols once).
    void Begin() override {
        Service::Begin();
        _update.AddToUpdateQueue(*this);
    }
    // Leaves the queue, then clears the running flag.
    void End() override {
        _update.RemoveFromUpdateQueue(*this);
        Service::End();
    }

    int UpdateQueue() const override { return 0; }
    // Final: the base's handle storage is what takes a destroyed service out of its queue.
    UpdateQueueEntry* UpdateQueueNode() const final { return IUpdatable::UpdateQueueNode(); }
    void SetUpdateQueueNode(UpdateQueueEntry* node) final { IUpdatable::SetUpdateQueueNode(node); }

protected:
    IUpdateService& _update;
};

}  // namespace precinct::framework
