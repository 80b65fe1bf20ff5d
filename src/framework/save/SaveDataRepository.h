// The three preference values of the save, staged in memory and written together.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace precinct::framework {

struct BackupData {
    std::int64_t ProfileVersion = 0;
    std::string Data;
    bool operator==(const BackupData&) const = default;
};

class ISaveDataRepository {
public:
    virtual ~ISaveDataRepository() = default;
    // The current chunk map text (staged or fetched); empty until fetched or staged.
    virtual const std::string& Data() const = 0;
    virtual std::int64_t ProfileVersion() const = 0;
    virtual bool IsDataFetched() const = 0;
    // True when the preferences hold a save at all.
    virtual bool HasSavedData() const = 0;
    // Reads all three values; a version that is not a whole number is a SaveFormatError.
    virtual void FetchData() = 0;
    // Forgets everything fetched or staged, as before the first fetch.
    virtual void Reset() = 0;
    virtual void StageProfile(std::string profileData) = 0;
    virtual void UpdateProfileVersion(std::int64_t version) = 0;
    // Records the current data under the current version, replacing that version's backup in place.
    virtual void CreateBackup() = 0;
    // Writes every staged value in one preferences batch; 0 when nothing was staged.
    virtual platform::CommitId CommitData() = 0;
};

class LocalSaveDataRepository final : public ISaveDataRepository {
public:
    LocalSaveDataRepository(platform::IPreferences& preferences, platform::ILog& log);

    const std::string& Data() const override { return _data; }
    std::int64_t ProfileVersion() const override { return _profileVersion; }
    bool IsDataFetched() const override { return _isDataFetched; }
    bool HasSavedData() const override;
    void FetchData() override;
    void Reset() override;
    void StageProfile(std::string profileData) override;
    void UpdateProfileVersion(std::int64_t version) override;
    void CreateBackup() override;
    platform::CommitId CommitData() override;

    const std::vector<BackupData>& Backups() const { return _backups; }
    bool IsRepositoryDirty() const { return _dataDirty || _versionDirty || _backupsDirty; }

private:
    void ReadBackups(const std::string& text);
    void WarnIfLastCommitFailed();

    platform::IPreferences& _preferences;
    platform::ILog& _log;
    std::string _data;
    std::int64_t _profileVersion = 0;
    bool _isDataFetched = false;
    std::vector<BackupData> _backups;  // insertion order, one per version
    bool _dataDirty = false;
    bool _versionDirty = false;
    bool _backupsDirty = false;
    platform::CommitId _lastCommit = 0;
    platform::CommitId _reportedFailure = 0;
};

// The backup list as stored: a JSON array of {"ProfileVersion", "Data"} objects in list order.
std::string WriteBackups(const std::vector<BackupData>& backups);

}  // namespace precinct::framework
