// Small fakes for the service tests: an update service that ticks what joined it, a data saver
// that counts saves, and (from the shared fixtures) the analytics sender that records what it received.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/game/AnalyticsRecorder.h"
#include "framework/save/DataSaver.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/update/Updatable.h"

namespace precinct::framework::testing {

class FakeUpdateService final : public IUpdateService {
public:
    void AddToUpdateQueue(IUpdatable& up) override { _entries.push_back(&up); }
    void RemoveFromUpdateQueue(IUpdatable& up) override { std::erase(_entries, &up); }
    void Update(float delta) override {
        for (auto* up : std::vector<IUpdatable*>(_entries)) up->DoUpdate(delta);
    }
    bool Contains(const IUpdatable& up) const {
        return std::find(_entries.begin(), _entries.end(), &up) != _entries.end();
    }

private:
    std::vector<IUpdatable*> _entries;
};

class FakeDataSaver final : public IDataSaver {
public:
    void Load() override {}
    SaveResult Save() override {
        ++Saves;
        if (OnSave) OnSave();
        return {};
    }
    int Saves = 0;
    std::function<void()> OnSave;
};

using precinct::testing::ReceivedEvent;
using precinct::testing::RecordingSender;

}  // namespace precinct::framework::testing
