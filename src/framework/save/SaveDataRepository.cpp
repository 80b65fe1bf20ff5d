/*
 * Keeps the profile text, its version and its backups in memory between the preferences and the
 * code that loads, migrates and saves. Fetching fills all three, staging calls change them and
 * mark them dirty, and a commit sends the dirty ones to the preferences as one batch. Because that
 * batch is written later, a failed write is noticed when the next commit starts.
 */
#include "framework/save/SaveDataRepository.h"

#include <algorithm>
#include <limits>

#include "framework/config/NumberStyles.h"
#include "framework/save/Errors.h"
#include "framework/save/JsonText.h"
#include "framework/save/SaveLayout.h"
#include "platform/json/Json.h"

namespace precinct::framework {

using platform::CommitId;
using platform::CommitStatus;

LocalSaveDataRepository::LocalSaveDataRepository(platform::IPreferences& preferences, platform::ILog& log)
    : _preferences(preferences), _log(log) {}

bool LocalSaveDataRepository::HasSavedData() const { return _preferences.HasKey(SaveKeys::LocalSaveDataKey); }

void LocalSaveDataRepository::FetchData() {
    // A missing version counts as 0. The number is parsed into a local first, so a malformed one
    // throws before any member has changed.
    std::int64_t version = 0;
    if (auto text = _preferences.TryGetString(SaveKeys::ProfileVersionDataKey)) {
        auto parsed = ParseInt64IntegerStyle(*text);
        if (!parsed) throw SaveFormatError("Data Format Of Profile Version Is Incorrect");
        version = *parsed;
    }
    _profileVersion = version;
    _data = _preferences.GetString(SaveKeys::LocalSaveDataKey);
    _backups.clear();
    if (auto text = _preferences.TryGetString(SaveKeys::BackupDataKey)) ReadBackups(*text);
    _dataDirty = _versionDirty = _backupsDirty = false;
    _isDataFetched = true;
}

// Staged changes are dropped without being written. The last commit id is kept, so a failure of
// that commit can still be reported.
void LocalSaveDataRepository::Reset() {
    _data.clear();
    _profileVersion = 0;
    _backups.clear();
    _dataDirty = _versionDirty = _backupsDirty = false;
    _isDataFetched = false;
}

// A damaged backup list must not cost the player the save it protects: unreadable records are
// skipped with a warning, and the list is written afresh at the next migration.
void LocalSaveDataRepository::ReadBackups(const std::string& text) {
    // With exceptions off, broken JSON yields a discarded value, which is not an array and so ends
    // in the same warning as any other wrong shape.
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        _log.Warning("[DataSaver]: backup data is not a JSON array and is ignored");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& record = list[i];
        // The order matters: the members may be read only once the record is known to be an object
        // that has them. The parser stores non-negative integers as unsigned, and
        // 9223372036854775808 would not fit the signed version, so anything above the signed
        // maximum is refused.
        const bool valid = record.is_object() && record.contains("ProfileVersion") && record.contains("Data") &&
                           record["ProfileVersion"].is_number_integer() && record["Data"].is_string() &&
                           !(record["ProfileVersion"].is_number_unsigned() &&
                             record["ProfileVersion"].get<std::uint64_t>() >
                                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
        if (!valid) {
            _log.Warning("[DataSaver]: backup record " + std::to_string(i) + " is unreadable and is ignored");
            continue;
        }
        BackupData backup{record["ProfileVersion"].get<std::int64_t>(), record["Data"].get<std::string>()};
        // One backup per version, the last record winning in the place of the first: versions 1,
        // 2, 1 leave two entries, with the third record's data at the front.
        auto same = std::find_if(_backups.begin(), _backups.end(),
                                 [&](const BackupData& b) { return b.ProfileVersion == backup.ProfileVersion; });
        if (same != _backups.end())
            *same = std::move(backup);
        else
            _backups.push_back(std::move(backup));
    }
}

void LocalSaveDataRepository::StageProfile(std::string profileData) {
    _data = std::move(profileData);
    _dataDirty = true;
}

void LocalSaveDataRepository::UpdateProfileVersion(std::int64_t version) {
    _profileVersion = version;
    _versionDirty = true;
}

// Copies the staged version and profile, not the stored ones, so a migration has to update both
// before calling this. A backup already held for the same version is replaced, which keeps a
// repeated migration from growing the list.
void LocalSaveDataRepository::CreateBackup() {
    BackupData backup{_profileVersion, _data};
    auto same = std::find_if(_backups.begin(), _backups.end(),
                             [&](const BackupData& b) { return b.ProfileVersion == _profileVersion; });
    if (same != _backups.end())
        *same = std::move(backup);
    else
        _backups.push_back(std::move(backup));
    _backupsDirty = true;
}

std::string WriteBackups(const std::vector<BackupData>& backups) {
    std::string out = "[";
    for (const auto& backup : backups) {
        // A length above 1 means that a record already follows the opening bracket.
        if (out.size() > 1) out.push_back(',');
        out += "{\"ProfileVersion\":" + std::to_string(backup.ProfileVersion) + ",\"Data\":";
        if (!AppendJsonString(out, backup.Data)) throw SaveFormatError("Backup data is not valid UTF-8");
        out.push_back('}');
    }
    out.push_back(']');
    return out;
}

CommitId LocalSaveDataRepository::CommitData() {
    WarnIfLastCommitFailed();
    // Returns 0 when nothing is staged, as after a load that needed no migration; the same 0 marks
    // "no commit yet" in the failure check.
    if (!IsRepositoryDirty()) return 0;
    // The save, its version and its backups change together or not at all.
    platform::PrefsBatch batch;
    if (_dataDirty) batch.Set(std::string(SaveKeys::LocalSaveDataKey), _data);
    if (_versionDirty) batch.Set(std::string(SaveKeys::ProfileVersionDataKey), std::to_string(_profileVersion));
    // Writing the backups can throw on invalid UTF-8. The batch has not been applied by then and
    // the dirty flags are still set, so the staged state is kept.
    if (_backupsDirty) batch.Set(std::string(SaveKeys::BackupDataKey), WriteBackups(_backups));
    _lastCommit = _preferences.Apply(std::move(batch));
    _dataDirty = _versionDirty = _backupsDirty = false;
    return _lastCommit;
}

// The writer commits in the background; a failure it met shows up here, at the next save.
void LocalSaveDataRepository::WarnIfLastCommitFailed() {
    // Remembering the reported id limits the warning to one per failed commit, even when several
    // calls pass before the next batch is applied.
    if (_lastCommit == 0 || _lastCommit == _reportedFailure) return;
    if (_preferences.StatusOf(_lastCommit) != CommitStatus::Failed) return;
    _reportedFailure = _lastCommit;
    const auto error = _preferences.WaitDurable(_lastCommit);
    _log.Warning("[DataSaver]: the previous save did not reach the disk: " + error.value_or("unknown error"));
}

}  // namespace precinct::framework
