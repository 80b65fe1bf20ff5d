// The preferences file itself: opening and checking it, reading every row, and writing a
// change set in one transaction. Internal to the preferences library; SqlitePreferences
// owns one and hands it to its writer thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace precinct::platform {

// The net effect of a run of batches: an optional clear, then the newest value of each key
// (null deletes it). Values are shared with the in-memory view, so nothing is copied.
struct PrefsChangeSet {
    using Value = std::shared_ptr<const std::string>;

    bool ClearFirst = false;
    std::map<std::string, Value, std::less<>> Writes;

    bool Empty() const { return !ClearFirst && Writes.empty(); }
    void Clear() {
        ClearFirst = true;
        Writes.clear();
    }
    void Put(std::string key, Value value) { Writes.insert_or_assign(std::move(key), std::move(value)); }
};

struct SqliteStatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter>;

class SqliteDatabase {
public:
    // Opens the file (creating an empty store when there is none) and checks its integrity and
    // layout. A file that fails a check is refused with a PreferencesError naming it and what is
    // wrong; it is left as it was, and side files this call created are removed again.
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::filesystem::path& File() const { return _file; }

    // Every stored row, in key order.
    void ReadAll(const std::function<void(std::string key, std::string value)>& row);

    // Writes the change set in one transaction. On failure the transaction is rolled back and
    // the error text is returned.
    std::optional<std::string> Commit(const PrefsChangeSet& changes);

    // Makes every later write fail (the connection refuses changes); for tests of failed commits.
    void SetQueryOnly(bool on);

private:
    SqliteDatabase(std::filesystem::path file, sqlite3* db);
    void CheckAndPrepare();
    void PrepareStatements();
    // Runs statements that return no rows; throws a PreferencesError on failure.
    void Execute(std::string_view sql);
    std::string ErrorText() const;

    std::filesystem::path _file;
    sqlite3* _db;
    SqliteStatement _upsert;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
    SqliteStatement _begin;
    SqliteStatement _commit;
};

}  // namespace precinct::platform
