// Committing one save-sized batch (the save and the backup of the given size, and the version)
// through SqlitePreferences: the main thread's cost of Apply, and the time until the batch is
// durable, against plain SQLite upserting the same bytes in one transaction (WAL,
// synchronous=FULL) as the floor. Each iteration runs both, so disk drift hits both alike.
// The store lives under $TMPDIR: point it at the file system whose figures matter.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

using precinct::platform::NullLog;
using precinct::platform::PrefsBatch;
using precinct::platform::SqlitePreferences;
using Clock = std::chrono::steady_clock;

const char* const kKeys[] = {"local_player_save", "local_player_profile_version", "local_player_backup"};

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "precinct-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The floor: one connection on this thread, a prepared upsert, one transaction per batch.
class PlainSqlite {
public:
    explicit PlainSqlite(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) throw std::runtime_error("open failed");
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = FULL");
        Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
        sqlite3_prepare_v2(_db,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &_upsert, nullptr);
    }
    ~PlainSqlite() {
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }
    void Commit(const std::string* const (&values)[3]) {
        Exec("BEGIN IMMEDIATE");
        for (int i = 0; i < 3; ++i) {
            sqlite3_bind_text64(_upsert, 1, kKeys[i], std::char_traits<char>::length(kKeys[i]), SQLITE_STATIC,
                                SQLITE_UTF8);
            sqlite3_bind_text64(_upsert, 2, values[i]->data(), values[i]->size(), SQLITE_STATIC, SQLITE_UTF8);
            if (sqlite3_step(_upsert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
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

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_CommitSaveBatch(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    ScratchDir dir;
    NullLog log;
    auto prefs = SqlitePreferences::Open(dir.Path() / "store", log);
    PlainSqlite floor(dir.Path() / "floor.sqlite");
    // Two versions of each value, so every commit really changes the stored bytes.
    const std::string saves[2] = {std::string(size, 'a'), std::string(size, 'b')};
    const std::string backups[2] = {std::string(size, 'c'), std::string(size, 'd')};
    double apply = 0, applyMax = 0, durable = 0, plain = 0;
    std::int64_t generation = 0;
    for (auto _ : state) {
        const int v = static_cast<int>(generation % 2);
        const std::string version = std::to_string(++generation);
        PrefsBatch batch = PrefsBatch{}.Set(kKeys[0], saves[v]).Set(kKeys[1], version).Set(kKeys[2], backups[v]);

        const std::string* const values[3] = {&saves[v], &version, &backups[v]};
        auto runFloor = [&] {
            const auto floorStart = Clock::now();
            floor.Commit(values);
            plain += Seconds(Clock::now() - floorStart);
        };
        // The two take turns going first: a commit can find the file system's journal warm.
        if (v) runFloor();
        const auto start = Clock::now();
        const auto id = prefs->Apply(std::move(batch));
        const auto applied = Clock::now();
        if (prefs->WaitDurable(id)) state.SkipWithError("commit failed");
        const auto done = Clock::now();
        if (!v) runFloor();

        state.SetIterationTime(Seconds(done - start));
        apply += Seconds(applied - start);
        applyMax = std::max(applyMax, Seconds(applied - start));
        durable += Seconds(done - start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["apply_us"] = apply / n * 1e6;
    state.counters["apply_max_us"] = applyMax * 1e6;
    state.counters["durable_us"] = durable / n * 1e6;
    state.counters["floor_us"] = plain / n * 1e6;
    state.counters["durable/floor"] = durable / plain;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(2 * size));
}
BENCHMARK(BM_CommitSaveBatch)
    ->Arg(10 << 10)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
