/*
 * Tests a key-value store kept in an SQLite file, mostly by closing it, reopening it and looking
 * at the files around it. A good file must give back what was written; a damaged save is moved
 * aside and replaced; a file that was never a save is refused and left untouched, with the run
 * going on in memory. Other tests hold a lock on the file, kill a writing process or fill the
 * table by plain SQL. Scopes matter here: a store's destructor closes it and folds its journal
 * into the file, so blocks end before the file is read.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/store/StoreSupport.h"
#include "tests/support/SaveFileHolder.h"

using namespace std::string_literals;
using storetest::ReadFile;
using storetest::TempDir;
using storetest::WriteFile;

namespace {

// Runs SQL on a file with a connection of its own.
void Sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT macros return from the function they stand in, so this helper has to be void; a
    // failure here ends the helper but not the test calling it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store that worked, then had some of its pages overwritten.
std::string CorruptedStore(const std::filesystem::path& file) {
    {
        eng::KeyValueStore store;
        EXPECT_TRUE(store.Open(file));
        // 400 values of 200 characters make some 80000 bytes of text, enough to fill the pages
        // overwritten below.
        for (int i = 0; i < 400; ++i) store.SetString("Key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    std::string bytes = ReadFile(file);
    // The first 4096 bytes stay whole, and with them the SQLite header, so the file still passes
    // for a database. The 20480 bytes after them are garbled.
    for (std::size_t i = 4096; i < bytes.size() && i < 4096 * 6; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
    return bytes;
}

// A closed store with one key, as its bytes, journal folded in.
std::string SmallStore(const std::filesystem::path& file) {
    {
        eng::KeyValueStore store;
        EXPECT_TRUE(store.Open(file));
        store.SetInt("Level", 12);
    }
    return ReadFile(file);
}

}  // namespace

TEST(KeyValueStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    const auto file = dir / "save.db";
    // The values include both ends of int, and a zero and a -1 that must not be taken for a
    // missing key.
    const std::pair<const char*, int> ints[] = {{"Level", 17}, {"Gold", 0}, {"Low", INT_MIN}, {"High", INT_MAX}, {"GDPRStatus", -1}};
    // The value with a zero byte needs the s suffix: it makes a string of three characters, where
    // a plain literal would be cut off after the a.
    const std::pair<const char*, std::string> strings[] = {
        {"Empty", ""}, {"DailyGiftTakeDate", "2024,3,9"}, {"Unicode", "金币 ✓"}, {"Nul", "a\0b"s}};
    {
        eng::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        for (auto [k, v] : ints) store.SetInt(k, v);
        for (auto& [k, v] : strings) store.SetString(k, v);
        store.SetInt("Gold", 250);  // overwrites
    }
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.Path(), file);
    // Every key was written once except Gold, whose later 250 must win over its 0. The fallback 99
    // is none of the stored values, so a lost key would show.
    for (auto [k, v] : ints) EXPECT_EQ(store.GetInt(k, 99), std::string(k) == "Gold" ? 250 : v) << k;
    for (auto& [k, v] : strings) EXPECT_EQ(store.GetString(k, "none"), v) << k;
    EXPECT_EQ(store.GetInt("Missing", 5), 5);
    EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");
}

// Writing what the file holds already writes nothing (the game rewrites its equipment at
// every launch); a change is written, and so is any value inside a durable commit.
TEST(KeyValueStore, AValueTheFileHoldsIsNotWrittenAgain) {
    TempDir dir;
    const auto file = dir / "save.db";
    auto logged = [&] {
        std::error_code ec;
        // The write-ahead log grows with each commit, so its size tells whether anything was
        // written. A missing log sets the error code and counts as 0.
        const auto size = std::filesystem::file_size(file.string() + "-wal", ec);
        return ec ? 0 : size;
    };
    {
        eng::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Level", 3);
        store.SetString("WeaponData", "{}");
    }
    // Closing the last connection removed the log, so this run starts counting from nothing.
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("Level", 3);
    store.SetString("WeaponData", "{}");
    // Deleting a key that does not exist counts as no change either.
    store.Delete("Missing");
    EXPECT_EQ(logged(), 0u);
    {
        // Durable mode lasts as long as this guard object, hence the block around it.
        auto durable = store.DurableCommits();
        store.SetInt("Level", 3);
    }
    const auto afterDurable = logged();
    EXPECT_GT(afterDurable, 0u);
    store.SetString("Level", "3");  // the same digits, another kind
    EXPECT_GT(logged(), afterDurable);
    EXPECT_EQ(store.GetString("Level", ""), "3");
}

TEST(KeyValueStore, AKeyOfTheOtherKindReadsAsTheFallback) {
    // This store is never opened; it works in memory alone.
    eng::KeyValueStore store;
    store.SetString("Level", "7");
    store.SetInt("NewWeaponTag", 3);
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(store.GetInt("Level", 1), 1);  // logged once, still the fallback
    EXPECT_EQ(store.GetString("NewWeaponTag", "x"), "x");
    // The failed reads above made this copy. The test wrote no such key itself.
    EXPECT_EQ(store.GetString("Level.damaged"), "7");  // kept before anything rebuilds it
    store.SetInt("Level", 8);  // a write replaces the kind too
    EXPECT_EQ(store.GetInt("Level", 1), 8);
    EXPECT_EQ(store.GetString("Level", "gone"), "gone");
}

TEST(KeyValueStore, HasDeleteAndDeleteAll) {
    TempDir dir;
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(dir / "save.db"));
    store.SetInt("A", 1);
    store.SetString("B", "b");
    EXPECT_TRUE(store.Has("A"));
    EXPECT_TRUE(store.Has("B"));
    EXPECT_FALSE(store.Has("C"));
    store.Delete("A");
    EXPECT_FALSE(store.Has("A"));
    EXPECT_EQ(store.GetInt("A", -4), -4);
    store.SetInt("C", 3);
    // DeleteAll has to remove both kinds: B holds a string and C an int.
    store.DeleteAll();
    EXPECT_FALSE(store.Has("B"));
    EXPECT_FALSE(store.Has("C"));
}

TEST(KeyValueStore, AKilledWriterLosesNoWriteThatReturned) {
    TempDir dir;
    const auto file = dir / "save.db";
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        eng::KeyValueStore store;
        // The child leaves by _exit so that it runs neither the test framework's exit code nor the
        // parent's destructors, which would delete the shared folder.
        if (!store.Open(file)) _exit(2);
        for (int i = 0;; ++i) {
            store.SetInt("Key" + std::to_string(i), i * 7);
            store.SetString("Text" + std::to_string(i), std::to_string(i));
            // The number goes out only after both writes have returned, so any number the parent
            // reads stands for an int and a text that must be in the file.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // The parent must close its copy of the writing end; otherwise read would wait forever once
    // the child is dead, instead of reporting the end of the pipe.
    close(pipeFds[1]);
    std::vector<int> reported;
    int i;
    while (reported.size() < 400 && read(pipeFds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    // SIGKILL cannot be caught, so the child gets no chance to close its store. The system stays
    // up, so this covers a lost process, not a power cut.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(pipeFds[0], &i, sizeof i) == sizeof i) reported.push_back(i);  // sent before it died
    close(pipeFds[0]);
    // An exit code of 2 means the store did not open, 3 that the pipe broke.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    ASSERT_GE(reported.size(), 400u);

    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    for (int k : reported) {
        ASSERT_EQ(store.GetInt("Key" + std::to_string(k), -1), k * 7) << "write " << k;
        ASSERT_EQ(store.GetString("Text" + std::to_string(k)), std::to_string(k)) << "write " << k;
    }
    // A killed writer leaves its journal behind, and that must not be mistaken for damage.
    EXPECT_TRUE(dir.Matching("save.db.damaged").empty());
}

TEST(KeyValueStore, ADamagedSaveIsSetAsideAndAFreshStoreWorks) {
    TempDir dir;
    const auto file = dir / "save.db";
    struct Case {
        const char* what;
        std::function<std::string()> make;  // returns the damaged file's bytes
    };
    const Case cases[] = {
        {"overwritten pages", [&] { std::string b = CorruptedStore(file); std::filesystem::remove(file.string() + "-wal"); WriteFile(file, b); return b; }},
        {"a database header over junk", [&] { std::string b = "SQLite format 3"s + '\0' + std::string(5000, 'x'); WriteFile(file, b); return b; }},
        // Opens and reads, but refuses every write: nothing of the run would be kept.
        {"a file format it cannot write", [&] { std::string b = SmallStore(file); b[18] = 42; WriteFile(file, b); return b; }},
    };
    for (const Case& c : cases) {
        // The bytes are taken before Open, since Open moves the file away.
        std::string damaged = c.make();
        eng::KeyValueStore store;
        EXPECT_TRUE(store.Open(file)) << c.what;
        EXPECT_FALSE(store.Refused()) << c.what;
        auto aside = dir.Matching("save.db.damaged-");
        ASSERT_FALSE(aside.empty()) << c.what;
        // Compared inside EXPECT_TRUE, so that a failure does not print thousands of raw bytes.
        EXPECT_TRUE(ReadFile(aside[0]) == damaged) << c.what << ": the file set aside is not the damaged one";
        // In the last case the damaged file did hold a Level of 12, so this shows that the store
        // is a new one.
        EXPECT_FALSE(store.Has("Level")) << c.what;
        store.SetInt("Level", 3);
        store.Close();
        ASSERT_TRUE(store.Open(file)) << c.what;
        EXPECT_EQ(store.GetInt("Level", 1), 3) << c.what;
        EXPECT_EQ(dir.Matching("save.db.damaged-"), aside) << c.what;  // the fresh one is kept
        store.Close();
        // Everything goes, the copies set aside included, so that the next case finds only its own
        // file.
        for (auto& f : dir.Matching("save.db")) std::filesystem::remove(f);
    }
}

TEST(KeyValueStore, AFileThatIsNoSaveIsRefusedAndLeftAsItIs) {
    TempDir dir;
    const auto file = dir / "notes.txt";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // None of these is a damaged save: they lack the SQLite header, or are sound databases with
    // tables other than the store's. The three bytes "SQL" are the start of the header, yet too
    // little to count as one.
    const Case cases[] = {
        {"text", [&] { WriteFile(file, "Level=12\nGold=300\n"); }},
        {"a few bytes", [&] { WriteFile(file, "SQL"); }},
        {"random bytes", [&] { std::string b(10000, '\0'); for (std::size_t i = 0; i < b.size(); ++i) b[i] = char(i * 131 % 251); WriteFile(file, b); }},
        {"another program's database", [&] { Sql(file, "CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('x')"); }},
        {"a kv table of another shape", [&] { Sql(file, "CREATE TABLE kv (key TEXT, value TEXT)"); }},
    };
    for (const Case& c : cases) {
        c.make();
        const std::string before = ReadFile(file);
        eng::KeyValueStore store;
        EXPECT_FALSE(store.Open(file)) << c.what;
        EXPECT_TRUE(store.Refused()) << c.what;
        EXPECT_FALSE(store.IsOnDisk()) << c.what;
        store.SetInt("Gold", 5);  // the run goes on in memory
        EXPECT_EQ(store.GetInt("Gold"), 5) << c.what;
        store.Close();
        EXPECT_TRUE(ReadFile(file) == before) << c.what << ": the file was changed";
        // The lone match also shows that no journal and no copy was made beside the file.
        EXPECT_EQ(dir.Matching("notes.txt"), std::vector<std::filesystem::path>{file}) << c.what;
        std::filesystem::remove(file);
    }
}

TEST(KeyValueStore, SetAsideFilesAreNeverOverwrittenAndTakeTheirJournalAlong) {
    TempDir dir;
    const auto file = dir / "save.db";
    // The 16 bytes every SQLite file starts with. They make the junk count as a damaged save;
    // without them the file would be refused and stay where it is.
    const std::string header = "SQLite format 3"s + '\0';
    for (const char* junk : {"first junk", "second junk"}) {
        WriteFile(file, header + junk);
        // The journal has to move with its database: left behind, it would lie beside the fresh
        // file under the name SQLite looks for.
        WriteFile(file.string() + "-wal", std::string(junk) + " journal");
        eng::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Gold", 1);
    }
    std::vector<std::string> contents;
    for (auto& f : dir.Matching("save.db.damaged-"))
        if (!f.string().ends_with("-shm")) contents.push_back(ReadFile(f));
    // Sorting makes the result independent of the names chosen for the copies; the capital S of
    // the header puts the two databases before the two journals.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{header + "first junk", header + "second junk", "first junk journal",
                                                  "second junk journal"}));
}

TEST(KeyValueStore, RowsOfAnotherWriterAreReadByTheirValuesAndNeverLost) {
    TempDir dir;
    const auto file = dir / "save.db";
    // Our columns without our constraints: a kind may be missing, a value of the other type.
    Sql(file,
        "CREATE TABLE kv (key TEXT PRIMARY KEY, kind TEXT, int_value INTEGER, text_value TEXT);"
        "INSERT INTO kv VALUES ('Level', NULL, 7, NULL), ('Gold', NULL, NULL, NULL), ('Tag', NULL, NULL, '0,1'),"
        "('MaxScore', 'int', NULL, 'high'), ('Name', 'string', 5, NULL), ('Big', 'int', 9999999999, NULL),"
        "('Low', 'int', -9999999999, NULL)");
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    // Without a kind, the column that holds a value decides: Level reads as an int and Tag as a
    // string, while Gold has neither and gives the fallback.
    EXPECT_EQ(store.GetInt("Level", 1), 7);
    EXPECT_EQ(store.GetString("Tag"), "0,1");
    EXPECT_EQ(store.GetInt("Gold", 3), 3);
    EXPECT_EQ(store.GetInt("MaxScore", 0), 0);
    EXPECT_EQ(store.GetString("Name", "none"), "none");
    // Numbers beyond int are clamped to its nearest end: 9999999999 reads as 2147483647 and
    // -9999999999 as -2147483648.
    EXPECT_EQ(store.GetInt("Big"), INT_MAX);
    EXPECT_EQ(store.GetInt("Low"), INT_MIN);
    // These overwrite two of the misread rows, so their old contents can survive only in the
    // copies checked below.
    store.SetInt("MaxScore", 10);
    store.SetInt("Big", 1);
    store.Close();
    // What could not be read was copied aside before anything was written over it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Reads the first column of the first row as text. SQLite turns integers into digits, so one
    // helper serves both columns; no row or a NULL gives "(none)".
    auto text = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK);
        std::string out = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "(none)";
        sqlite3_finalize(s);
        return out;
    };
    EXPECT_EQ(text("SELECT text_value FROM kv WHERE key = 'MaxScore.damaged'"), "high");
    // The copy holds the number as it stood in the file, not the clamped one that GetInt returned.
    EXPECT_EQ(text("SELECT int_value FROM kv WHERE key = 'Big.damaged'"), "9999999999");
    EXPECT_EQ(text("SELECT int_value FROM kv WHERE key = 'Name.damaged'"), "5");
    // Gold has no value to compare, so only the presence of its copy is checked.
    EXPECT_EQ(text("SELECT count(*) FROM kv WHERE key = 'Gold.damaged'"), "1");
    EXPECT_EQ(text("SELECT int_value FROM kv WHERE key = 'Level.damaged'"), "7");  // no kind is damage too
    sqlite3_close(db);
}

TEST(KeyValueStore, KeptCopiesNeverOverwriteAnEarlierOne) {
    eng::KeyValueStore store;
    store.SetString("WeaponData", "first");
    EXPECT_EQ(store.KeepDamaged("WeaponData"), "WeaponData.damaged");
    EXPECT_EQ(store.KeepDamaged("WeaponData"), "WeaponData.damaged");  // the same value: one copy
    store.SetString("WeaponData", "second");
    // The plain name is taken by a different value, so the new copy gets a number, starting at 2.
    EXPECT_EQ(store.KeepDamaged("WeaponData"), "WeaponData.damaged.2");
    EXPECT_EQ(store.GetString("WeaponData.damaged"), "first");
    EXPECT_EQ(store.GetString("WeaponData.damaged.2"), "second");
    EXPECT_EQ(store.KeepDamaged("Missing"), "");
}

TEST(KeyValueStore, WritesALockRefusesAreKeptReadBackAndRetried) {
    TempDir dir;
    const auto file = dir / "save.db";
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("Gold", 10);
    // The store is opened before the lock is taken, so it is the writes that fail here, not the
    // opening.
    SaveFileHolder holder(file);
    ASSERT_TRUE(holder.Holding());
    store.SetInt("Gold", 25);
    store.SetString("WeaponData", "owned");
    store.Delete("Level");
    EXPECT_TRUE(store.HasPendingWrites());
    // Reads must see the waiting values first: the file still says 10.
    EXPECT_EQ(store.GetInt("Gold"), 25);
    EXPECT_EQ(store.GetString("WeaponData"), "owned");
    EXPECT_FALSE(store.Has("Level"));
    // A failed retry must keep the writes, since the one after the release has to succeed with
    // them.
    EXPECT_FALSE(store.RetryPendingWrites());
    holder.Release();
    EXPECT_TRUE(store.RetryPendingWrites());
    EXPECT_FALSE(store.HasPendingWrites());

    // The first store could answer from memory, so only a second one proves that the values
    // reached the file.
    eng::KeyValueStore other;  // another run sees them on disk
    ASSERT_TRUE(other.Open(file));
    EXPECT_EQ(other.GetInt("Gold"), 25);
    EXPECT_EQ(other.GetString("WeaponData"), "owned");
}

TEST(KeyValueStore, PendingWritesGetInWhenTheStoreCloses) {
    TempDir dir;
    const auto file = dir / "save.db";
    {
        eng::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        SaveFileHolder holder(file);
        ASSERT_TRUE(holder.Holding());
        store.SetInt("Level", 9);
        EXPECT_TRUE(store.HasPendingWrites());
        // The lock is gone before the block ends, and nobody calls for a retry: closing the store
        // has to make the last attempt by itself.
        holder.Release();
    }
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Level"), 9);
}

TEST(KeyValueStore, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    TempDir dir;
    // An empty file has no header either, yet it is accepted and not refused like other files
    // without one, because SQLite treats zero bytes as a new database.
    WriteFile(dir / "save.db", "");
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(dir / "save.db"));
    store.SetInt("Level", 2);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_TRUE(dir.Matching("save.db.damaged").empty());
}

TEST(KeyValueStore, AFileLockedByAnotherProgramIsLeftAlone) {
    TempDir dir;
    const auto file = dir / "save.db";
    {
        eng::KeyValueStore first;
        ASSERT_TRUE(first.Open(file));
        first.SetInt("Gold", 40);
    }
    // Exclusive locking mode shuts out readers as well. With a write-ahead log, a plain write lock
    // would still let the store open and read.
    SaveFileHolder holder(file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
    ASSERT_TRUE(holder.Holding());
    eng::KeyValueStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(store.IsOnDisk());
    store.SetInt("Gold", 1);  // kept in memory
    EXPECT_EQ(store.GetInt("Gold"), 1);
    holder.Release();
    EXPECT_TRUE(dir.Matching("save.db.damaged").empty());
    // The same store object opens the file later and reads 40: the 1 set while it was locked
    // belonged to memory and does not overwrite the save.
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Gold"), 40);
}

TEST(KeyValueStore, OpenMakesMissingFoldersAndRefusesAFolder) {
    TempDir dir;
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(dir / "deep/er/save.db"));
    store.SetInt("Level", 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "deep/er/save.db"));
    // The folder holds the save just written, so setting it aside like a damaged file would carry
    // that save off with it.
    EXPECT_FALSE(store.Open(dir / "deep"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "deep/er"));  // nothing moved
    EXPECT_TRUE(dir.Matching("deep.damaged").empty());
}

TEST(KeyValueStore, DefaultPathFollowsTheEnvironment) {
    const char* names[] = {"BRIGHTKEEP_SAVE", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    // Unset and empty are different states, so an optional keeps them apart for the restore at the
    // end; the environment is shared with every other test in the process.
    for (const char* n : names) saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
    // The first variable wins and is used as it is; the data folder comes next, then the home
    // folder. An empty value counts as unset, and a relative data folder is passed over, so both
    // fall through to the home folder.
    struct { const char* save; const char* xdg; const char* home; const char* expected; } cases[] = {
        {"/tmp/own.db", "/data", "/home/p", "/tmp/own.db"},
        {nullptr, "/data", "/home/p", "/data/brightkeep/save.db"},
        {"", "", "/home/p", "/home/p/.local/share/brightkeep/save.db"},
        {nullptr, "relative/dir", "/home/p", "/home/p/.local/share/brightkeep/save.db"},
    };
    for (auto c : cases) {
        const char* values[] = {c.save, c.xdg, c.home};
        // A null pointer removes the variable, while an empty string sets it to nothing.
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(eng::KeyValueStore::DefaultPath(), std::filesystem::path(c.expected)) << c.expected;
        // A path given outright is returned whatever the environment says; an empty one falls back
        // to the default.
        EXPECT_EQ(eng::KeyValueStore::ResolvePath("/opt/run/save.db"), "/opt/run/save.db");
        EXPECT_EQ(eng::KeyValueStore::ResolvePath(""), eng::KeyValueStore::DefaultPath());
    }
    for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}
