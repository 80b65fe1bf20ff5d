// The device preferences on disk: an SQLite file in the data directory, read whole at open
// and kept in memory. Writes change memory at once on the calling (main) thread and are
// committed in order by one writer thread that owns the connection, each batch in one
// transaction; the main thread waits on the disk only in Flush, WaitDurable and the destructor.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace precinct::platform {

class DirectoryLock;
class SqliteDatabase;

// Every call comes from one thread, the main thread; the log must outlive the store.
class SqlitePreferences final : public IPreferences {
public:
    static constexpr const char* DatabaseFileName = "preferences.sqlite";
    static constexpr const char* LockFileName = "precinct.lock";

    // Creates dataDir when needed, locks it for this process, opens and checks the file and
    // reads every row. Fails with a PreferencesError: "another precinct is using <dir>" when the
    // directory is locked; a message naming the file and the fault when the file is unreadable,
    // damaged or not ours (the file is then left as it was; nothing starts afresh over it).
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& dataDir, ILog& log);

    // Commits everything handed over, then releases the connection and the lock.
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::optional<std::string> TryGetString(std::string_view key) const override;

    // Batches queued while the writer is busy may share one transaction; a transaction never
    // holds part of a batch, and batches reach the disk in the order they were applied. When a
    // commit fails, its writes go with the next commit, so a later success stores the newest
    // state; the failed ids stay Failed. Failures are logged when the caller next applies,
    // waits or flushes (the log is the main thread's).
    CommitId Apply(PrefsBatch batch) override;

    CommitStatus StatusOf(CommitId id) const override;
    std::optional<std::string> WaitDurable(CommitId id) override;
    void Flush() override;

    const std::filesystem::path& DatabaseFile() const { return _file; }

    // Commits everything so far, then makes the writer's connection refuse (on) or accept
    // (off) changes, so that tests see real commit failures.
    void SetWriterQueryOnlyForTesting(bool on);

private:
    using Value = std::shared_ptr<const std::string>;
    struct QueuedBatch {
        CommitId Id;
        bool ClearFirst;
        std::vector<std::pair<std::string, Value>> Writes;
        // Values this batch displaced from memory: the writer frees them, so that the main thread
        // never pays for freeing large buffers.
        std::vector<Value> Displaced;
    };
    struct FailedRange {
        CommitId Last;
        std::string Error;
    };

    SqlitePreferences(ILog& log, std::unique_ptr<DirectoryLock> lock, std::unique_ptr<SqliteDatabase> database);
    void RunWriter();
    void CheckId(CommitId id) const;
    // Blocks until every id up to and including id is committed or failed.
    void WaitCompleted(CommitId id);
    // Writes the writer's failure lines to the log, on the calling (main) thread.
    void LogWriterFailures();

    ILog& _log;
    std::unique_ptr<DirectoryLock> _lock;
    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;  // main thread only
    CommitId _lastIssued = 0;                           // main thread only

    // Shared with the writer, under _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;       // the writer has work
    std::condition_variable _completed;  // _completedThrough moved or a request was served
    std::deque<QueuedBatch> _queue;
    bool _stopping = false;
    std::optional<bool> _queryOnlyRequest;
    std::optional<std::string> _queryOnlyError;
    CommitId _completedThrough = 0;
    std::map<CommitId, FailedRange> _failed;  // by first id of each failed transaction
    std::vector<std::string> _unloggedFailures;

    std::unique_ptr<SqliteDatabase> _database;  // the writer's once it runs
    std::thread _writer;
};

}  // namespace precinct::platform
