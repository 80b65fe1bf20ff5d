// Pieces the storage benchmarks share: a scratch directory and plain SQLite as the floor that
// the preferences store is measured against.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace precinct::bench {

// Gives a storage measurement its surroundings: a fresh directory that lives as long as one
// object, and a SQLite connection that writes key/value rows to a file. When the database lies
// inside the directory, declare the directory first, so that the connection closes before its
// files are removed. The connection prepares its statement once, and each commit reuses it for all
// rows of one transaction. SQLite errors during setup and commits surface as std::runtime_error.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "precinct-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the path may be
        // taken only after the call.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The floor: one connection on this thread, a prepared upsert, one transaction per commit, on a
// file laid out as the preferences are (WAL, synchronous=FULL).
class PlainSqlite {
public:
    explicit PlainSqlite(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) throw std::runtime_error("open failed");
        Exec("PRAGMA journal_mode = WAL");
        // In WAL mode, FULL syncs the log at every commit, so each Commit pays for a durable
        // write.
        Exec("PRAGMA synchronous = FULL");
        // There is no IF NOT EXISTS: a file that already has this table makes the constructor
        // throw.
        Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
        if (sqlite3_prepare_v2(_db,
                               "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               -1, &_upsert, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db));
    }
    ~PlainSqlite() {
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has unfinalized statements.
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;

    using Row = std::pair<std::string_view, const std::string*>;
    // The value pointers must not be null. When a key occurs twice, the later row wins through the
    // upsert.
    void Commit(const std::vector<Row>& rows) {
        Exec("BEGIN IMMEDIATE");
        for (const auto& [key, value] : rows) {
            // SQLITE_STATIC makes SQLite read the caller's bytes without copying, so they must
            // outlive the step. The explicit sizes let keys be views without a terminating zero.
            sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_text64(_upsert, 2, value->data(), value->size(), SQLITE_STATIC, SQLITE_UTF8);
            if (sqlite3_step(_upsert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
            // A stepped statement must be reset before the next row can be bound to it.
            sqlite3_reset(_upsert);
        }
        Exec("COMMIT");
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db));
    }
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace precinct::bench
