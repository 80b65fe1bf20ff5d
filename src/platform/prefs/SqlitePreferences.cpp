#include "platform/prefs/SqlitePreferences.h"

#include <stdexcept>
#include <system_error>

#include "platform/prefs/DirectoryLock.h"
#include "platform/prefs/SqliteDatabase.h"

namespace precinct::platform {

namespace {
constexpr std::string_view kTag = "[Preferences]: ";
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& dataDir, ILog& log) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) throw PreferencesError("cannot create the preferences directory " + dataDir.string() + ": " + ec.message());
    auto lock = std::make_unique<DirectoryLock>(dataDir, LockFileName);
    auto database = SqliteDatabase::Open(dataDir / DatabaseFileName);
    return std::unique_ptr<SqlitePreferences>(new SqlitePreferences(log, std::move(lock), std::move(database)));
}

SqlitePreferences::SqlitePreferences(ILog& log, std::unique_ptr<DirectoryLock> lock,
                                     std::unique_ptr<SqliteDatabase> database)
    : _log(log), _lock(std::move(lock)), _file(database->File()), _database(std::move(database)) {
    _database->ReadAll([this](std::string key, std::string value) {
        _values.emplace(std::move(key), std::make_shared<const std::string>(std::move(value)));
    });
    _log.Info(std::string(kTag) + "opened " + _file.string() + " (" + std::to_string(_values.size()) + " keys)");
    _writer = std::thread([this] { RunWriter(); });
}

SqlitePreferences::~SqlitePreferences() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _writer.join();
    LogWriterFailures();
}

bool SqlitePreferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string(defaultValue) : *it->second;
}

std::optional<std::string> SqlitePreferences::TryGetString(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return *it->second;
}

CommitId SqlitePreferences::Apply(PrefsBatch batch) {
    LogWriterFailures();
    QueuedBatch queued{0, batch.DeleteAllFirst, {}, {}};
    queued.Writes.reserve(batch.Writes.size());
    if (batch.DeleteAllFirst) {
        for (auto& entry : _values) queued.Displaced.push_back(std::move(entry.second));
        _values.clear();
    }
    for (auto& write : batch.Writes) {
        // The memory view and the writer share one copy of each value.
        Value value = write.Value ? std::make_shared<const std::string>(std::move(*write.Value)) : nullptr;
        if (auto it = _values.find(write.Key); it != _values.end()) {
            queued.Displaced.push_back(std::exchange(it->second, value));
            if (!value) _values.erase(it);
        } else if (value) {
            _values.emplace(write.Key, value);
        }
        queued.Writes.emplace_back(std::move(write.Key), std::move(value));
    }
    queued.Id = ++_lastIssued;
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(queued));
    }
    _wake.notify_one();
    return _lastIssued;
}

void SqlitePreferences::CheckId(CommitId id) const {
    if (id > _lastIssued)
        throw std::out_of_range("commit id " + std::to_string(id) + " was not issued by this preferences store");
}

CommitStatus SqlitePreferences::StatusOf(CommitId id) const {
    CheckId(id);
    std::lock_guard lock(_mutex);
    if (id > _completedThrough) return CommitStatus::Pending;
    auto it = _failed.upper_bound(id);
    if (it != _failed.begin() && id <= std::prev(it)->second.Last) return CommitStatus::Failed;
    return CommitStatus::Durable;
}

std::optional<std::string> SqlitePreferences::WaitDurable(CommitId id) {
    CheckId(id);
    WaitCompleted(id);
    LogWriterFailures();
    std::lock_guard lock(_mutex);
    auto it = _failed.upper_bound(id);
    if (it != _failed.begin() && id <= std::prev(it)->second.Last) return std::prev(it)->second.Error;
    return std::nullopt;
}

void SqlitePreferences::Flush() {
    WaitCompleted(_lastIssued);
    LogWriterFailures();
}

void SqlitePreferences::WaitCompleted(CommitId id) {
    std::unique_lock lock(_mutex);
    _completed.wait(lock, [&] { return _completedThrough >= id; });
}

void SqlitePreferences::LogWriterFailures() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(_mutex);
        lines.swap(_unloggedFailures);
    }
    for (const auto& line : lines) _log.Error(std::string(kTag) + line);
}

void SqlitePreferences::SetWriterQueryOnlyForTesting(bool on) {
    Flush();
    std::unique_lock lock(_mutex);
    _queryOnlyRequest = on;
    _wake.notify_one();
    _completed.wait(lock, [&] { return !_queryOnlyRequest; });
    if (auto error = std::exchange(_queryOnlyError, std::nullopt)) throw PreferencesError(*error);
}

void SqlitePreferences::RunWriter() {
    // Writes of failed commits, older than anything still queued.
    PrefsChangeSet carried;
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || _queryOnlyRequest || !_queue.empty(); });
        if (_queryOnlyRequest) {
            try {
                _database->SetQueryOnly(*_queryOnlyRequest);
            } catch (const std::exception& error) {
                _queryOnlyError = error.what();
            }
            _queryOnlyRequest.reset();
            _completed.notify_all();
            continue;
        }
        if (_queue.empty()) break;  // stopping, and everything handed over is done

        // Everything queued goes into one transaction: the disk moves from the state before the
        // first batch to the state after the last, so no batch is split and the order holds.
        std::deque<QueuedBatch> batches;
        batches.swap(_queue);
        lock.unlock();
        const CommitId first = batches.front().Id;
        const CommitId last = batches.back().Id;
        PrefsChangeSet changes = std::move(carried);
        carried = {};
        std::optional<std::string> error;
        try {
            for (auto& batch : batches) {
                if (batch.ClearFirst) changes.Clear();
                for (auto& [key, value] : batch.Writes) changes.Put(std::move(key), std::move(value));
            }
            batches.clear();
            error = _database->Commit(changes);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        if (error) carried = std::move(changes);
        changes = {};
        lock.lock();
        if (error) {
            _failed.emplace(first,
                            FailedRange{last, "could not store preferences in " + _file.string() + ": " + *error});
            _unloggedFailures.push_back(_failed.at(first).Error +
                                        "; the changes stay in memory and go with the next commit");
        }
        _completedThrough = last;
        _completed.notify_all();
    }
    lock.unlock();
    if (carried.Empty()) return;
    // A last try for the writes of a failed commit, before they are lost with the process.
    std::optional<std::string> error;
    try {
        error = _database->Commit(carried);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    if (!error) return;
    lock.lock();
    _unloggedFailures.push_back("could not store preferences in " + _file.string() + " on close: " + *error +
                                "; the last changes are lost");
}

}  // namespace precinct::platform
