// The SQLite preferences store: what survives a reopen, failed commits, refused files and the
// directory lock. The crash test lives in SqlitePreferencesCrashTest.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "ForkedChild.h"
#include "fixtures/TestEnvironment.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

namespace precinct::platform {
namespace {

using ::testing::AllOf;
using testing::ForkedChild;
using ::testing::HasSubstr;
using ::testing::StrEq;
using testing::TempDir;
using ::testing::ThrowsMessage;

// A directory yields a fixed text, so the before-and-after comparison of refused files also works
// for the case that puts a directory in the file's place.
std::string ReadFile(const std::filesystem::path& path) {
    if (std::filesystem::is_directory(path)) return "(a directory)";
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when this
// returns.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds a fixture database with plain SQLite, bypassing the store.
void MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before the buffer is freed, and the assertion comes after the close, because a
    // failing ASSERT returns at once and would leave the database open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class SqlitePreferencesTest : public ::testing::Test {
protected:
    // Nothing in the fixture creates this subdirectory, so the first OpenStore has to.
    std::filesystem::path Dir() const { return _temp.Path() / "data"; }
    std::filesystem::path File() const { return Dir() / SqlitePreferences::DatabaseFileName; }
    std::unique_ptr<SqlitePreferences> OpenStore() { return SqlitePreferences::Open(Dir(), _log); }

    TempDir _temp;
    // A fixture member outlives the stores local to a test body, which may still log while they
    // close.
    CaptureLog _log;
};

// Every kind of write, replayed on the in-memory store as the model; the disk must end up
// holding exactly what memory held, without any explicit flush before closing.
TEST_F(SqlitePreferencesTest, ReopenedStoreHoldsWhatMemoryHeld) {
    // The explicit length keeps the NUL and the b after it; without it the string would end at
    // "a".
    const std::string withNul("a\0b", 3);
    const std::string large(200 * 1024, 'x');
    // Covers every key that a round stores, including a non-ASCII one and the empty key, so
    // leftovers show up as well as losses.
    const std::vector<std::string> keys{"a", "b", "c", "local_player_save", "Участок", ""};
    // Each round is one session of the store: the steps run against an open store, which is then
    // closed and reopened. Later rounds start from what earlier ones left on disk.
    const std::vector<std::function<void(IPreferences&)>> rounds[] = {
        {
            [](IPreferences& p) { p.SetString("a", "1"); },
            [&](IPreferences& p) { p.SetString("b", withNul); },
            [](IPreferences& p) { p.SetString("Участок", "№1 \"quoted\""); },
            [](IPreferences& p) { p.SetString("", "empty key"); },
            [](IPreferences& p) { p.DeleteKey("missing"); },
            [&](IPreferences& p) { p.Apply(PrefsBatch{}.Set("local_player_save", large).Set("c", "").Delete("a")); },
        },
        {
            [](IPreferences& p) { p.Apply(PrefsBatch{}.Set("a", "first").Set("a", "second")); },
            [](IPreferences& p) { p.DeleteKey("b"); },
            [](IPreferences& p) {
                PrefsBatch batch;
                // The clear comes before the batch's own writes, so "c" survives it while
                // everything stored earlier goes.
                batch.DeleteAllFirst = true;
                p.Apply(std::move(batch.Set("c", "after clear")));
            },
            [](IPreferences& p) { p.SetString("b", "back"); },
        },
        {
            [](IPreferences& p) { p.DeleteAll(); },
            [](IPreferences& p) {
                // Many quick writes to one key, of which only the last value, 99, may remain.
                for (int i = 0; i < 100; ++i) p.SetString("a", std::to_string(i));
            },
            [](IPreferences& p) { p.Apply(PrefsBatch{}.Set("b", "x").Delete("b").Set("c", "y")); },
        },
    };
    // Lives across all rounds while the store is reopened, so each comparison covers the whole
    // history and not just the latest round.
    MemoryPreferences model;
    auto expectSame = [&](const IPreferences& store, const char* when) {
        for (const auto& key : keys) EXPECT_EQ(store.TryGetString(key), model.TryGetString(key)) << key << when;
    };
    for (const auto& round : rounds) {
        {
            // The inner block closes this store before the next open, which the directory lock
            // would otherwise refuse.
            auto store = OpenStore();
            for (const auto& step : round) {
                step(model);
                step(*store);
            }
            expectSame(*store, " in memory");
        }
        // The temporary store lasts until the end of this statement and then frees the directory
        // for the next round.
        expectSame(*OpenStore(), " after reopening");
    }
    // Checked against a literal, so an error shared by the model and the store cannot hide.
    EXPECT_EQ(OpenStore()->GetString("a"), "99");
    EXPECT_TRUE(_log.Contains("[Preferences]: opened " + File().string()));
}

TEST_F(SqlitePreferencesTest, EveryIdBecomesDurableInOrder) {
    auto store = OpenStore();
    std::vector<CommitId> ids;
    for (int i = 0; i < 50; ++i) ids.push_back(store->SetString("k", std::to_string(i)));
    // Waits for the last id only. The loop below then expects every earlier id to be durable too,
    // so waiting on one id covers all those before it.
    EXPECT_EQ(store->WaitDurable(ids.back()), std::nullopt);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(store->StatusOf(ids[i]), CommitStatus::Durable);
        if (i) {
            EXPECT_GT(ids[i], ids[i - 1]);
        }
    }
}

TEST_F(SqlitePreferencesTest, CommitIdsFollowTheRulesOfTheMemoryStore) {
    MemoryPreferences memory;
    auto sqlite = OpenStore();
    // Both stores pass through the same checks by way of the interface; the casts give the list a
    // single element type.
    for (IPreferences* store : {static_cast<IPreferences*>(&memory), static_cast<IPreferences*>(sqlite.get())}) {
        EXPECT_EQ(store->StatusOf(0), CommitStatus::Durable);  // "no write yet"
        EXPECT_EQ(store->WaitDurable(0), std::nullopt);
        // Id 1 has not been handed out yet, so asking for it is an error and not a pending state.
        // The same call is valid after the first write.
        EXPECT_THROW(store->StatusOf(1), std::out_of_range);
        const CommitId first = store->SetString("k", "v");
        EXPECT_EQ(first, 1u);
        EXPECT_EQ(store->WaitDurable(first), std::nullopt);
        // Waiting on an id that no write has returned must throw, since it could otherwise block
        // forever.
        EXPECT_THROW(store->WaitDurable(first + 1), std::out_of_range);
    }
}

TEST_F(SqlitePreferencesTest, FailedCommitIsReportedAndTheNextCommitStoresTheNewestState) {
    {
        auto store = OpenStore();
        store->Apply(PrefsBatch{}.Set("kept", "old").Set("version", "0"));
        // Makes the writer's commits fail from here on. The write above is not waited for, so the
        // test counts on it being committed before the switch takes hold.
        store->SetWriterQueryOnlyForTesting(true);

        // Holds two writes and a delete. The later commit touches only "version", so finding
        // "save" and missing "kept" after the reopen proves that the failed changes were carried
        // along.
        const CommitId failed = store->Apply(PrefsBatch{}.Set("save", "A").Set("version", "1").Delete("kept"));
        const auto error = store->WaitDurable(failed);
        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, HasSubstr(File().string()));
        EXPECT_THAT(*error, HasSubstr("readonly"));
        EXPECT_EQ(store->StatusOf(failed), CommitStatus::Failed);
        // The first line is the one logged on opening, so the failure adds exactly one.
        ASSERT_EQ(_log.Lines().size(), 2u);
        EXPECT_EQ(_log.Lines()[1].Level, LogLevel::Error);
        EXPECT_EQ(_log.Lines()[1].Text,
                  "[Preferences]: " + *error + "; the changes stay in memory and go with the next commit");
        EXPECT_EQ(store->GetString("save"), "A");  // memory keeps the newest state

        store->SetWriterQueryOnlyForTesting(false);
        const CommitId next = store->SetString("version", "2");
        EXPECT_EQ(store->WaitDurable(next), std::nullopt);
        // The status belongs to that commit and stays Failed, even though its changes have reached
        // the disk with the next one.
        EXPECT_EQ(store->StatusOf(failed), CommitStatus::Failed);
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->TryGetString("save"), "A");
    EXPECT_EQ(reopened->TryGetString("version"), "2");
    EXPECT_EQ(reopened->TryGetString("kept"), std::nullopt);
}

TEST_F(SqlitePreferencesTest, FailedBatchReachesTheDiskNotAtAll) {
    {
        auto store = OpenStore();
        store->SetString("before", "1");
        store->SetWriterQueryOnlyForTesting(true);
        // Clearing and writing in one batch exposes a half-applied commit: either "before" would
        // be gone or some of the new keys would be present.
        PrefsBatch clearAndWrite;
        clearAndWrite.DeleteAllFirst = true;
        clearAndWrite.Set("save", "S").Set("version", "7").Set("backup", "B");
        EXPECT_TRUE(store->WaitDurable(store->Apply(std::move(clearAndWrite))).has_value());
    }  // the close retries the failed writes once, and fails again
    EXPECT_TRUE(_log.Contains("on close: attempt to write a readonly database; the last changes are lost"));
    auto reopened = OpenStore();
    // The old value is still there, so the clear was undone together with the writes.
    EXPECT_EQ(reopened->TryGetString("before"), "1");
    for (const char* key : {"save", "version", "backup"}) EXPECT_FALSE(reopened->HasKey(key)) << key;
}

TEST_F(SqlitePreferencesTest, DamagedOrForeignFileIsRefusedAndLeftAsItWas) {
    // The exact table the store accepts. Cases that build on it differ in one other respect, so
    // the expected message can only come from that.
    const std::string tableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;";
    struct Case {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
        // The part of the message particular to this case; the common beginning with the file's
        // path is checked separately.
        const char* Fault;
    };
    const Case cases[] = {
        {"garbage bytes", [](const auto& file) { WriteFile(file, std::string(3000, '\x5a') + "not a database"); },
         "file is not a database"},
        {"truncated database",
         [&](const auto& file) {
             {
                 // The inner block closes the store, so the writes are complete and the lock is
                 // gone before the file is halved. Ten values of 4000 bytes make it large enough
                 // that the cut takes away data.
                 auto store = OpenStore();
                 for (int i = 0; i < 10; ++i) store->SetString("k" + std::to_string(i), std::string(4000, 'v'));
             }
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         },
         "malformed"},
        {"foreign table", [](const auto& file) { MakeDatabase(file, "CREATE TABLE notes(x);"); },
         "not a precinct preferences store (expected only the table prefs, found table notes)"},
        {"extra index",
         [&](const auto& file) { MakeDatabase(file, tableSql + "CREATE INDEX byValue ON prefs(value);"); },
         "found index byValue, table prefs"},
        {"other columns",
         [](const auto& file) {
             // Differs from the accepted table in the type of value and in its missing NOT NULL.
             MakeDatabase(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB) WITHOUT ROWID;");
         },
         "the table prefs is not (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID"},
        {"directory in its place", [](const auto& file) { std::filesystem::create_directory(file); },
         "it is not a regular file"},
        {"newer schema", [&](const auto& file) { MakeDatabase(file, tableSql + "PRAGMA user_version = 2;"); },
         "schema version 2, this build reads version 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each case from an empty directory, so no file from the previous one can affect
        // the outcome.
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directories(Dir());
        c.Make(File());
        const std::string before = ReadFile(File());
        EXPECT_THAT([&] { OpenStore(); },
                    ThrowsMessage<PreferencesError>(AllOf(
                        HasSubstr("preferences file " + File().string() + " cannot be used: "), HasSubstr(c.Fault))));
        // A refused file may be the user's only copy, so opening must not alter a byte of it or
        // leave SQLite's side files next to it.
        EXPECT_EQ(ReadFile(File()), before);
        for (const char* side : {"-wal", "-shm"}) EXPECT_FALSE(std::filesystem::exists(File().string() + side)) << side;
    }
    // Removes the database of the last case, so the open below can create a new one.
    std::filesystem::remove_all(File());
    EXPECT_NO_THROW(OpenStore());  // a refused open leaves no lock behind
}

TEST_F(SqlitePreferencesTest, DirectoryThatCannotBeMadeIsReported) {
    // A regular file stands where a parent directory is needed, so creating "data" under it fails
    // whatever the permissions.
    WriteFile(_temp.Path() / "file", "x");
    EXPECT_THAT([&] { SqlitePreferences::Open(_temp.Path() / "file" / "data", _log); },
                ThrowsMessage<PreferencesError>(
                    HasSubstr("cannot create the preferences directory " + (_temp.Path() / "file/data").string())));
}

TEST_F(SqlitePreferencesTest, SecondOpenerInThisProcessIsRefused) {
    auto first = OpenStore();
    // The lock has to hold within one process as well; one that only kept processes apart would
    // let this second open through.
    EXPECT_THAT([&] { OpenStore(); },
                ThrowsMessage<PreferencesError>(StrEq("another precinct is using " + Dir().string())));
    first.reset();
    EXPECT_NO_THROW(OpenStore());
}

TEST_F(SqlitePreferencesTest, OtherProcessHoldsTheDirectoryUntilItDies) {
    // The child is forked while the parent has no store open, as the child must be the one to get
    // the lock.
    ForkedChild holder([&](int report) {
        NullLog log;
        auto store = SqlitePreferences::Open(Dir(), log);
        // Sent only after the open succeeded, so once the parent has read it the directory is
        // certainly taken. The child then sleeps with the store open until it is killed.
        ForkedChild::Report(report, 1);
        ::pause();
        return 0;
    });
    ASSERT_EQ(holder.Read(10000), 1u);
    EXPECT_THAT([&] { OpenStore(); },
                ThrowsMessage<PreferencesError>(StrEq("another precinct is using " + Dir().string())));
    const int status = holder.Kill();
    // Confirms death by signal. No destructor ran in the child, so the lock must have been
    // released by the system, and no stale lock may block the next open.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_NO_THROW(OpenStore());
}

}  // namespace
}  // namespace precinct::platform
