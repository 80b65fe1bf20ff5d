/*
 * Moves the save between the providers and the repository. Loading fetches the stored map,
 * migrates it, hands each chunk to the provider with its key and commits what migration staged;
 * saving gathers the providers' chunks, adds the unclaimed ones and commits the whole map. The
 * armed flag links the two: a save is refused until a load has finished or found nothing stored.
 */
#include "framework/save/LocalDataSaver.h"

#include <set>

#include "framework/save/Errors.h"

namespace precinct::framework {

LocalDataSaver::LocalDataSaver(std::vector<std::shared_ptr<ISaveDataProvider>> providers,
                               ISaveDataRepository& saveDataRepository, IMigrationService& migrationService,
                               platform::ILog& log)
    : _providers(std::move(providers)),
      _repository(saveDataRepository),
      _migrationService(migrationService),
      _log(log) {
    std::set<std::string, std::less<>> keys;
    for (const auto& provider : _providers) {
        if (!provider) throw ArgumentNullError("providers");
        _log.Info("[DataSaver]: register provider " + provider->Key());
        if (!keys.insert(provider->Key()).second)
            throw DuplicateProviderKeyError("Two save-data providers use the key " + provider->Key());
    }
}

ISaveDataProvider* LocalDataSaver::ProviderFor(std::string_view key) const {
    for (const auto& provider : _providers)
        if (provider->Key() == key) return provider.get();
    return nullptr;
}

void LocalDataSaver::Load() {
    // Disarming comes first, so an exception anywhere below leaves the store refusing to save. The
    // reset likewise drops results staged by an earlier load that did not get as far as its
    // commit.
    _armed = false;
    _unclaimed = {};
    _repository.Reset();
    if (!_repository.HasSavedData()) {
        _log.Info("[DataSaver]: save data not exist");
        // Armed before the throw: with no stored save there is nothing to overwrite, and the new
        // player's first save must go through.
        _armed = true;
        throw SaveNotExistException();
    }
    _log.Info("[DataSaver]: loading data");
    _repository.FetchData();
    // A stored map that cannot be read fails here, before any step runs or anything is written.
    ReadSaveChunkMap(_repository.Data());
    _migrationService.TryMigrateToFinalVersion(_repository);
    // Read again because the migration may have staged a different text.
    SaveChunks chunks = ReadSaveChunkMap(_repository.Data());
    SaveChunks unclaimed;
    for (auto& chunk : chunks.Items()) {
        _log.Info("[DataSaver]: Start to deserialize " + chunk.Key);
        if (ISaveDataProvider* provider = ProviderFor(chunk.Key)) {
            provider->SetData(chunk.Data);
            _log.Info("[DataSaver]: load " + chunk.Key + "->" + chunk.Data.value_or(""));
        } else {
            _log.Warning("[DataSaver]: load " + chunk.Key + ", but provider not found");
            unclaimed.Add(chunk.Key, chunk.Data);
        }
    }
    // Migration results reach the disk only once every provider has accepted them.
    _repository.CommitData();
    // Kept only after the commit, so a failed load leaves no unclaimed chunks behind.
    _unclaimed = std::move(unclaimed);
    _armed = true;
}

SaveResult LocalDataSaver::Save() {
    if (!_armed) {
        _log.Warning("[DataSaver]: not saving: the save has not been loaded");
        return {SaveOutcome::NotArmed, "the save has not been loaded, so it is not written", 0};
    }
    try {
        _log.Info("[DataSaver]: start saving");
        SaveChunks chunks;
        for (const auto& provider : _providers) {
            const std::string& key = provider->Key();
            std::optional<std::string> data = provider->GetData();
            _log.Info("[DataSaver]: save " + key + "->" + data.value_or(""));
            // Add refuses a key that is already present; ignoring that would silently drop the
            // second provider's data.
            if (!chunks.Add(key, std::move(data)))
                throw DuplicateProviderKeyError("Two save-data providers use the key " + key);
        }
        // Unclaimed chunks go behind the providers' own: a stored map A, X, B with providers for A
        // and B is written as A, B, X. A key that a provider has just written wins over the loaded
        // copy.
        for (const auto& chunk : _unclaimed.Items())
            if (!chunks.Contains(chunk.Key)) chunks.Add(chunk.Key, chunk.Data);
        _repository.StageProfile(WriteSaveChunkMap(chunks));
        const platform::CommitId commit = _repository.CommitData();
        _log.Info("[DataSaver]: all data saved");
        return {SaveOutcome::Written, {}, commit};
    } catch (const std::exception& error) {
        // Standard exceptions become a Failed result here, so callers have to look at the outcome
        // rather than catch.
        return {SaveOutcome::Failed, platform::DescribeException(error), 0};
    }
}

void LocalDataSaver::Dispose() {
    if (_disposed) return;
    // Set before saving, so a repeated call cannot write a second time.
    _disposed = true;
    Save();
}

}  // namespace precinct::framework
