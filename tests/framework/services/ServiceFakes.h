// Small fakes for the service tests: an update service that ticks what joined it, a data saver
// that counts saves, and an analytics sender that records what it received.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

struct ReceivedEvent {
    std::string Name;
    AnalyticsParameters Parameters;
    bool Flush = false;
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& entry : Parameters) keys.push_back(entry.first);
        return keys;
    }
};

class RecordingSender final : public IAnalyticsSender {
public:
    void ReportEvent(const std::string& message, const AnalyticsParameters& parameters, bool forceSend) override {
        if (Throws) throw std::runtime_error("sender is down");
        Events.push_back({message, parameters, forceSend});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : Events) names.push_back(e.Name);
        return names;
    }
    std::vector<ReceivedEvent> Events;
    bool Throws = false;
};

}  // namespace precinct::framework::testing
