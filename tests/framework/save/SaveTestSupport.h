// Fakes for the save store's tests: providers with scripted data and migration steps.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/save/MigrationStrategy.h"
#include "framework/save/SaveDataProvider.h"

namespace precinct::framework::save_test {

class FakeProvider final : public ISaveDataProvider {
public:
    explicit FakeProvider(std::string key, std::optional<std::string> data = "{}")
        : Data(std::move(data)), _key(std::move(key)) {}
    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override {
        if (FailGet) throw std::runtime_error("cannot write " + _key);
        return Data;
    }
    void SetData(const std::optional<std::string>& jsonData) override {
        if (FailSet) throw std::runtime_error("cannot read " + _key);
        Loaded.push_back(jsonData);
        Data = jsonData;
    }

    std::optional<std::string> Data;
    std::vector<std::optional<std::string>> Loaded;
    bool FailGet = false;
    bool FailSet = false;

private:
    std::string _key;
};

// A step that adds a chunk when it is missing, as real steps only fill in what is missing.
class AddChunkStep final : public BaseMigrationStrategy {
public:
    AddChunkStep(int from, int to, std::string key, std::string data, platform::ILog& log)
        : BaseMigrationStrategy(from, to, log), _key(std::move(key)), _data(std::move(data)) {}
    int Runs = 0;

protected:
    bool MigrateChunks(SaveChunks& chunks) override {
        ++Runs;
        if (chunks.Contains(_key)) return false;
        chunks.Set(_key, _data);
        Log("added " + _key);
        return true;
    }

private:
    std::string _key;
    std::string _data;
};

// A step with a scripted result text or failure.
class ScriptedStep final : public IMigrationStrategy {
public:
    ScriptedStep(int from, int to, std::function<std::string(const std::string&)> migrate)
        : _from(from), _to(to), _migrate(std::move(migrate)) {}
    std::int32_t FromVersion() const override { return _from; }
    std::int32_t ToVersion() const override { return _to; }
    std::string Migrate(const std::string& dataChunk) override { return _migrate(dataChunk); }

private:
    int _from;
    int _to;
    std::function<std::string(const std::string&)> _migrate;
};

}  // namespace precinct::framework::save_test
