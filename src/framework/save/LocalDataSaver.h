// The save store: every provider's chunk in one chunk map, loaded once at start-up (migrating an
// older profile first) and written whole after every change.
//
// The store is unarmed until a load has succeeded or found no save: after a failed or partial
// load nothing it is asked to save may overwrite the player's stored save.
#pragma once

#include <memory>
#include <vector>

#include "framework/save/DataSaver.h"
#include "framework/save/MigrationService.h"
#include "framework/save/SaveChunkMap.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/save/SaveDataRepository.h"
#include "platform/di/Disposable.h"
#include "platform/log/Log.h"

namespace precinct::framework {

class LocalDataSaver final : public IDataSaver, public platform::IDisposable {
public:
    // Providers in the container's order, which is the order of the chunks in the map. Two providers
    // with one key are a DuplicateProviderKeyError.
    LocalDataSaver(std::vector<std::shared_ptr<ISaveDataProvider>> providers, ISaveDataRepository& saveDataRepository,
                   IMigrationService& migrationService, platform::ILog& log);

    void Load() override;
    SaveResult Save() override;
    // The last save of the run, when the container goes away; later calls do nothing.
    void Dispose() override;

    bool IsArmed() const { return _armed; }
    // Nothing is written from now on until a later load arms the store again: for a run whose
    // data turned out not to be the player's (a refused new player).
    void Disarm() { _armed = false; }

private:
    ISaveDataProvider* ProviderFor(std::string_view key) const;

    std::vector<std::shared_ptr<ISaveDataProvider>> _providers;
    ISaveDataRepository& _repository;
    IMigrationService& _migrationService;
    platform::ILog& _log;
    bool _armed = false;
    bool _disposed = false;
    // Chunks of the loaded save that no provider reads, written back as they were.
    SaveChunks _unclaimed;
};

}  // namespace precinct::framework
