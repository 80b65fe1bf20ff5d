#include "platform/prefs/SqliteDatabase.h"

#include <sqlite3.h>

#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/prefs/Preferences.h"

namespace precinct::platform {

namespace {

constexpr std::string_view kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr int kSchemaVersion = 1;

// An SQLite call failed while the file was being checked; turned into a PreferencesError.
struct SqliteFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file is readable but is not a store of ours.
struct WrongLayout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Rows = std::vector<std::vector<std::string>>;

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

SqliteStatement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw SqliteFailure(sqlite3_errmsg(db));
    }
    return SqliteStatement(raw);
}

Rows Query(sqlite3* db, std::string_view sql) {
    auto statement = Prepare(db, sql);
    Rows rows;
    for (;;) {
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) return rows;
        if (rc != SQLITE_ROW) throw SqliteFailure(sqlite3_errmsg(db));
        auto& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement.get()); ++c) row.push_back(ColumnText(statement.get(), c));
    }
}

std::string QueryOne(sqlite3* db, std::string_view sql) {
    auto rows = Query(db, sql);
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

// Steps a statement that returns no rows, then resets it for the next use.
std::optional<std::string> Run(sqlite3* db, sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::optional<std::string> error;
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the bytes outlive the step; SQLite copies nothing.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

void CheckLayout(sqlite3* db) {
    const Rows objects = Query(db, "SELECT type, name FROM sqlite_schema ORDER BY name");
    if (objects.size() != 1 || objects[0] != std::vector<std::string>{"table", "prefs"}) {
        std::string found;
        for (const auto& object : objects) found += (found.empty() ? "" : ", ") + object[0] + " " + object[1];
        throw WrongLayout("expected only the table prefs, found " + found);
    }
    const Rows table = Query(db, "SELECT ncol, wr FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'");
    const Rows columns = Query(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid");
    const Rows expected{{"key", "TEXT", "1", "1"}, {"value", "TEXT", "1", "0"}};
    if (table != Rows{{"2", "1"}} || columns != expected)
        throw WrongLayout("the table prefs is not (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    const std::string version = QueryOne(db, "PRAGMA user_version");
    if (version != std::to_string(kSchemaVersion))
        throw WrongLayout("schema version " + version + ", this build reads version " + std::to_string(kSchemaVersion));
}

}  // namespace

void SqliteStatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteDatabase::SqliteDatabase(std::filesystem::path file, sqlite3* db) : _file(std::move(file)), _db(db) {}

SqliteDatabase::~SqliteDatabase() {
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    _begin.reset();
    _commit.reset();
    sqlite3_close_v2(_db);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw PreferencesError("preferences file " + name + " cannot be used: it is not a regular file");

    // SQLite makes these next to the file as soon as it reads it; a refused file keeps none of ours.
    std::vector<std::filesystem::path> createdSideFiles;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = name + suffix;
        if (!std::filesystem::exists(side, ec)) createdSideFiles.push_back(std::move(side));
    }

    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(file, raw));
    try {
        if (rc != SQLITE_OK)
            throw PreferencesError("preferences file " + name + " cannot be opened: " + database->ErrorText());
        database->CheckAndPrepare();
    } catch (...) {
        database.reset();
        for (const auto& side : createdSideFiles) std::filesystem::remove(side, ec);
        throw;
    }
    return database;
}

void SqliteDatabase::CheckAndPrepare() {
    const std::string name = _file.string();
    if (sqlite3_db_readonly(_db, "main") == 1)
        throw PreferencesError("preferences file " + name + " cannot be used: it is read-only");
    try {
        // Nothing below writes until the file has passed every check.
        const Rows check = Query(_db, "PRAGMA quick_check");
        if (check != Rows{{"ok"}}) {
            std::string problems;
            for (std::size_t i = 0; i < check.size() && i < 3; ++i)
                problems += (i ? "; " : "") + (check[i].empty() ? std::string() : check[i][0]);
            throw SqliteFailure("integrity check failed: " + problems);
        }
        const bool empty =
            Query(_db, "SELECT 1 FROM sqlite_schema LIMIT 1").empty() && QueryOne(_db, "PRAGMA user_version") == "0";
        if (!empty) CheckLayout(_db);
        const std::string mode = QueryOne(_db, "PRAGMA journal_mode = WAL");
        if (mode != "wal") throw SqliteFailure("write-ahead logging is unavailable (journal mode " + mode + ")");
        if (empty) Execute(kCreateSchema);
        Execute("PRAGMA synchronous = FULL");
    } catch (const WrongLayout& error) {
        throw PreferencesError("preferences file " + name +
                               " cannot be used: it is not a precinct preferences store (" + error.what() +
                               "); it was left as it is");
    } catch (const SqliteFailure& error) {
        throw PreferencesError("preferences file " + name + " cannot be used: " + error.what() +
                               "; it was left as it is");
    }
    PrepareStatements();
}

void SqliteDatabase::PrepareStatements() {
    try {
        _upsert = Prepare(_db,
                          "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        _delete = Prepare(_db, "DELETE FROM prefs WHERE key = ?1");
        _deleteAll = Prepare(_db, "DELETE FROM prefs");
        _begin = Prepare(_db, "BEGIN IMMEDIATE");
        _commit = Prepare(_db, "COMMIT");
    } catch (const SqliteFailure& error) {
        throw PreferencesError("preferences file " + _file.string() + " cannot be used: " + error.what());
    }
}

void SqliteDatabase::Execute(std::string_view sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : ErrorText();
        sqlite3_free(message);
        throw SqliteFailure(text);
    }
}

std::string SqliteDatabase::ErrorText() const { return _db ? sqlite3_errmsg(_db) : "out of memory"; }

void SqliteDatabase::ReadAll(const std::function<void(std::string key, std::string value)>& row) {
    try {
        auto statement = Prepare(_db, "SELECT key, value FROM prefs ORDER BY key");
        int rc;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
            row(ColumnText(statement.get(), 0), ColumnText(statement.get(), 1));
        if (rc != SQLITE_DONE) throw SqliteFailure(sqlite3_errmsg(_db));
    } catch (const SqliteFailure& error) {
        throw PreferencesError("preferences file " + _file.string() + " cannot be read: " + error.what());
    }
}

std::optional<std::string> SqliteDatabase::Commit(const PrefsChangeSet& changes) {
    auto error = Run(_db, _begin.get());
    if (!error && changes.ClearFirst) error = Run(_db, _deleteAll.get());
    for (auto it = changes.Writes.begin(); !error && it != changes.Writes.end(); ++it) {
        const auto& [key, value] = *it;
        if (value) {
            if (!BindText(_upsert.get(), 1, key) || !BindText(_upsert.get(), 2, *value)) error = ErrorText();
            if (!error) error = Run(_db, _upsert.get());
        } else if (!changes.ClearFirst) {
            if (!BindText(_delete.get(), 1, key)) error = ErrorText();
            if (!error) error = Run(_db, _delete.get());
        }
    }
    if (!error) error = Run(_db, _commit.get());
    if (error && !sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

void SqliteDatabase::SetQueryOnly(bool on) {
    try {
        Execute(on ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
    } catch (const SqliteFailure& error) {
        throw PreferencesError(error.what());
    }
}

}  // namespace precinct::platform
