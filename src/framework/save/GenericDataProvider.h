// A save chunk of plain records plus a model of live objects, each converted from and to one record.
// The model is what the game reads and edits; UpdateModel copies it into the records the store saves.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/save/DataProvider.h"
#include "framework/save/GenericSaveDataProvider.h"
#include "platform/di/Disposable.h"

namespace precinct::framework {

template <class TModel, class TData>
class GenericDataProvider : public GenericSaveDataProvider<TData>,
                            public IDataEditor<TModel>,
                            public platform::IDisposable {
public:
    explicit GenericDataProvider(std::string saveKey) : GenericSaveDataProvider<TData>(std::move(saveKey)) {
        _loadSubscription = this->ValuesChanged().Subscribe([this] { UpdateFromSource(); });
    }
    ~GenericDataProvider() override { Dispose(); }

    [[nodiscard]] platform::Subscription SubscribeChanged(std::function<void()> listener) override {
        return _changed.Subscribe(std::move(listener));
    }
    const std::vector<TModel>& Model() const override { return _model; }

    void AddModel(const std::vector<TModel>& entities) override {
        for (const auto& entity : entities) AddModel(entity);
    }
    void AddModel(TModel entity) override {
        _model.push_back(std::move(entity));
        OnChanged();
    }
    void RemoveModel(const std::vector<TModel>& entities) override {
        for (const auto& entity : entities) RemoveModel(entity);
    }
    // Removes the first equal object; the change is announced even when none was found.
    void RemoveModel(const TModel& entity) override {
        auto it = std::find(_model.begin(), _model.end(), entity);
        if (it != _model.end()) _model.erase(it);
        OnChanged();
    }
    void ClearAll() override {
        _model.clear();
        OnChanged();
    }
    void UpdateModel() override {
        std::vector<TData> records;
        records.reserve(_model.size());
        for (const auto& entity : _model) records.push_back(Convert(entity));
        this->Values() = std::move(records);
        OnChanged();
    }
    // Stops rebuilding the model when the records are loaded.
    void Dispose() override { _loadSubscription.Release(); }

protected:
    virtual void OnChanged() { _changed.Raise(); }
    virtual TData Convert(const TModel& entity) const = 0;
    // None when the record can no longer be turned into an object (say, it names configuration
    // that is gone); such a record is dropped from the records as well, so both lists stay in step.
    virtual std::optional<TModel> Convert(const TData& record) const = 0;

private:
    // Rebuilds the model from freshly loaded records. A failing conversion leaves the model as it was.
    void UpdateFromSource() {
        std::vector<TModel> model;
        std::vector<TData> kept;
        model.reserve(this->Values().size());
        for (const auto& record : this->Values()) {
            if (auto entity = Convert(record)) {
                model.push_back(std::move(*entity));
                kept.push_back(record);
            }
        }
        if (kept.size() != this->Values().size()) this->Values() = std::move(kept);
        _model = std::move(model);
        OnChanged();
    }

    std::vector<TModel> _model;
    platform::Signal<> _changed;
    platform::Subscription _loadSubscription;
};

}  // namespace precinct::framework
