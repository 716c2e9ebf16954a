/*
 * Runs the settings store against real SQLite files: one store writes, then a second store or a
 * plain connection reads what reached the disk. Two things are kept apart throughout: the value
 * held for the run, which reads see at once, and the file, whose success a write returns. Files
 * are also damaged, locked, cut short or left by a killed process, and the checks then cover the
 * status of the open, the values that survive and how many log lines were written.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/SmallDisk.h"
#include "platform/storage/TempFolder.h"

namespace {
// Reads in binary, so that NULs and line ends come through unchanged. A file that can't be opened
// gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the file or replaces all of it. The stream is a temporary, closed at the end of the
// statement, so the bytes are in place for whoever opens the file next.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, plain connection to the file, as the sqlite3 client would open it.
class RawDb {
public:
    // sqlite3_open creates a database where none exists, which the corrupt-file cases rely on to
    // build theirs.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    // Runs the statements in `sql` in turn, stopping at the first that fails, and returns the
    // SQLite result code.
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    // Every row of `sql`, its columns joined by '|', NULL as "NULL".
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* s = nullptr;
        // A query that doesn't compile comes back as a single row with the error text, so a failed
        // comparison shows the reason.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return {"error: " + Error()};
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // SQLite turns numbers into text here and gives a null pointer for NULL. The text
                // belongs to the statement and is good only until the next step, so it is copied
                // into the row at once.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                row += (c ? "|" : "") + std::string(text ? text : "NULL");
            }
            rows.push_back(row);
        }
        // sqlite3_close refuses to close a connection that still has unfinished statements, so
        // each one is released here.
        sqlite3_finalize(s);
        return rows;
    }
    std::string Error() const { return sqlite3_errmsg(db); }

private:
    sqlite3* db = nullptr;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::StartCapture();
        // Just the name is set; no file exists until a test opens a store there or writes one by
        // hand.
        path = folder.File(SettingsStore::kFileName);
    }
    void TearDown() override {
        Log::StopCapture();
        Log::SetEcho(true);
    }

    TempFolder folder;
    std::string path;
};

TEST_F(SettingsStoreTest, TypedValuesSurviveAReopen) {
    {
        // This store has its own block so that it is destroyed before the next one opens the file;
        // what the second store reads can then come from the file alone.
        SettingsStore store;
        ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.SetInt("GameDifficulty", 3));
        EXPECT_TRUE(store.SetInt("Lowest", INT_MIN));
        EXPECT_TRUE(store.SetInt("Highest", INT_MAX));
        // A float widens to SQLite's 8-byte real without loss, so the value read back is compared
        // with == and no tolerance.
        EXPECT_TRUE(store.SetFloat("MusicVolume", 0.1f));
        EXPECT_TRUE(store.SetFloat("HighScore", -12345.678f));
        EXPECT_TRUE(store.SetString("PlayerName", "Zoë \"Ace\" O'Brien"));
        EXPECT_TRUE(store.SetString("Empty", ""));
        // The length is given because building from the literal alone would stop at the NUL and
        // store just "a".
        EXPECT_TRUE(store.SetString("WithNul", std::string("a\0b", 3)));
        // An empty name is a key like any other, and must come back after the reopen.
        EXPECT_TRUE(store.SetInt("", 7));
    }
    SettingsStore store;
    ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    EXPECT_EQ(store.GetInt("GameDifficulty", -1), 3);
    EXPECT_EQ(store.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(store.GetInt("Highest"), INT_MAX);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.1f);
    EXPECT_EQ(store.GetFloat("HighScore"), -12345.678f);
    EXPECT_EQ(store.GetString("PlayerName"), "Zoë \"Ace\" O'Brien");
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "default"), "");
    EXPECT_EQ(store.GetString("WithNul"), std::string("a\0b", 3));
    EXPECT_EQ(store.GetInt("", 0), 7);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SettingsStoreTest, RealsThatAreNotFiniteAreRefusedAndReadAsAbsent) {
    {
        SettingsStore store;
        ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
        EXPECT_TRUE(store.SetFloat("HighScore", 120));
        for (const float bad :
             {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
              -std::numeric_limits<float>::infinity()}) {
            // A refused write returns false and changes nothing, unlike a write the disk turns
            // down, whose value still holds for the run.
            EXPECT_FALSE(store.SetFloat("HighScore", bad));
            EXPECT_EQ(store.GetFloat("HighScore"), 120) << "the value before stays";
        }
        EXPECT_TRUE(Log::Contains("refused to store \"HighScore\""));
    }
    // What a hand edit or another program can leave under a real key.
    {
        // Four of these six rows can't be read as a float: NULL, which is also what SQLite stores
        // for a NaN, the text 'loud', and 1e300 and -1e39, which are finite doubles but beyond the
        // float range of about 3.4e38. The other two are good, including the 90 stored as an
        // integer.
        RawDb raw(path);
        ASSERT_EQ(raw.Exec("INSERT OR REPLACE INTO settings VALUES"
                           "('HighScore', 'real', NULL), ('MusicVolume', 'real', 'loud'),"
                           "('0HighestCrit', 'real', 1e300), ('SFXVolume', 'real', -1e39),"
                           "('WeatherVolume', 'real', 0.5), ('3HitAccuracy', 'real', 90)"),
                  SQLITE_OK)
            << raw.Error();
    }
    // Drops the lines of the refused writes above, so the count below covers this open alone.
    Log::StartCapture();
    SettingsStore store;
    ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    for (const char* key : {"HighScore", "MusicVolume", "0HighestCrit", "SFXVolume"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetFloat(key, 0.25f), 0.25f) << key;
    }
    EXPECT_EQ(store.GetFloat("WeatherVolume"), 0.5f);
    EXPECT_EQ(store.GetFloat("3HitAccuracy"), 90);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::Contains("4 real(s) not a finite number, read as absent")) << Log::Captured()[0];
    // The next write of a finite value takes the key back.
    EXPECT_TRUE(store.SetFloat("HighScore", 10));
    // Opened while `store` is still alive: a second store has no share in the first one's memory,
    // so the 10 must have reached the file.
    SettingsStore reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.GetFloat("HighScore"), 10);
}

TEST_F(SettingsStoreTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
    SettingsStore store;
    ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    store.SetInt("AnInt", 5);
    store.SetFloat("AReal", 2.5f);
    store.SetString("AString", "5");

    // No read converts: "AString" holds "5", yet GetInt gives -1 and GetFloat -1.5. HasKey is
    // still true for it, so a default from a read doesn't mean that the key is absent.
    struct Case {
        const char* key;
        bool present;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults are -1, -1.5 and "default": only the stored type reads its value.
    const Case cases[] = {
        {"Missing", false, -1, -1.5f, "default"}, {"AnInt", true, 5, -1.5f, "default"},
        {"AReal", true, -1, 2.5f, "default"},     {"AString", true, -1, -1.5f, "5"},
        {"anint", false, -1, -1.5f, "default"},  // keys are case-sensitive
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "after a reopen");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(store.HasKey(c.key), c.present);
            EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.asFloat);
            EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
        }
        // Opening a store that is already open loads it again from the file. After the first pass
        // this sets up the second; after the second it only leaves the store open for the checks
        // below.
        ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    }
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(store.GetString("Missing"), "");
}

TEST_F(SettingsStoreTest, AWriteOfAnotherTypeReplacesTheType) {
    {
        SettingsStore store;
        store.Open(path);
        store.SetInt("Key", 1);
        store.SetString("Key", "now a string");
    }
    SettingsStore store;
    store.Open(path);
    // A key has one row, so the string took the place of the int; the old 1 must not be found
    // again under its former type.
    EXPECT_EQ(store.GetInt("Key", -1), -1);
    EXPECT_EQ(store.GetString("Key"), "now a string");
}

TEST_F(SettingsStoreTest, DeletesReachTheFile) {
    {
        SettingsStore store;
        store.Open(path);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetString("C", "three");
        EXPECT_TRUE(store.DeleteKey("B"));
        EXPECT_FALSE(store.HasKey("B"));
        // Deleting a key that isn't there counts as success, as the file ends up as asked.
        EXPECT_TRUE(store.DeleteKey("NeverThere"));
    }
    {
        SettingsStore store;
        store.Open(path);
        EXPECT_EQ(store.GetInt("A"), 1);
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_EQ(store.GetString("C"), "three");
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("A"));
        // The store stays open and usable after DeleteAll, and this key must be the only one the
        // third open finds.
        EXPECT_TRUE(store.SetInt("AfterDeleteAll", 9));
    }
    SettingsStore store;
    store.Open(path);
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_EQ(store.GetInt("AfterDeleteAll"), 9);
}

TEST_F(SettingsStoreTest, AKilledWriterLosesNothingItWrote) {
    constexpr int kKeys = 200;
    // The fork comes before any store is opened, as an SQLite connection must not be carried from
    // one process into another.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store;
        if (store.Open(path) != SettingsStore::OpenStatus::Opened) _exit(3);
        for (int i = 0; i < kKeys; ++i) store.SetInt("Key" + std::to_string(i), i * 10);
        store.SetString("PlayerName", "Ace");
        store.SetFloat("HighScore", 1234.5f);
        store.DeleteKey("Key0");
        // No close, no exit handlers: the process just stops.
        kill(getpid(), SIGKILL);
        // Runs only if the signal didn't end the process. Codes 3 and 4 tell a failed open from a
        // failed kill in the message below.
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // The writes are still in the journal, never checkpointed: the reopen must replay them.
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));

    SettingsStore store;
    ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    EXPECT_FALSE(store.HasKey("Key0"));
    // Starts at 1 because Key0 was deleted last. That deletion has to survive the kill just as the
    // writes do.
    for (int i = 1; i < kKeys; ++i) EXPECT_EQ(store.GetInt("Key" + std::to_string(i), -1), i * 10) << i;
    EXPECT_EQ(store.GetString("PlayerName"), "Ace");
    EXPECT_EQ(store.GetFloat("HighScore"), 1234.5f);
}

TEST_F(SettingsStoreTest, TheFileIsAPlainTableForTheSqliteClient) {
    SettingsStore store;
    ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    store.SetInt("GameDifficulty", 2);
    store.SetFloat("MusicVolume", 0.5f);
    store.SetString("PlayerName", "Ace");

    // Opened beside the live store: what this connection sees is committed to the database, not
    // merely held by `store`.
    RawDb raw(path);
    EXPECT_EQ(raw.Rows("SELECT name FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"settings"});
    // Each row is name, declared type, not-null flag and place in the primary key. "notnull" is
    // quoted because it is also an SQL keyword. `value` has no declared type, so SQLite keeps
    // integers, reals and text as they were given, which the typeof check below shows.
    EXPECT_EQ(raw.Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings')"),
              (std::vector<std::string>{"key|TEXT|0|1", "type|TEXT|1|0", "value||0|0"}));
    EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value), value FROM settings ORDER BY key"),
              (std::vector<std::string>{"GameDifficulty|int|integer|2", "MusicVolume|real|real|0.5",
                                        "PlayerName|string|text|Ace"}));
    // Write-ahead mode is recorded in the file itself, so a connection that never asked for it
    // reports it too.
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});

    // Rows written from outside are read on the next open; rows we can't read are skipped.
    ASSERT_EQ(raw.Exec("INSERT INTO settings VALUES('Outside', 'int', 7), ('Bad', 'bool', 1),"
                       " ('Wide', 'int', 5000000000), ('Volume', 'real', 1)"),
              SQLITE_OK)
        << raw.Error();
    // Two of the four added rows are skipped: 'Bad' has a type the store doesn't read, and 'Wide'
    // holds 5000000000, past INT_MAX. 'Volume' holds the integer 1 under a real type and reads as
    // 1.0.
    SettingsStore reopened;
    ASSERT_EQ(reopened.Open(path), SettingsStore::OpenStatus::Opened);
    EXPECT_EQ(reopened.GetInt("Outside"), 7);
    EXPECT_EQ(reopened.GetFloat("Volume"), 1.0f);
    EXPECT_FALSE(reopened.HasKey("Bad"));
    EXPECT_FALSE(reopened.HasKey("Wide"));
    EXPECT_EQ(reopened.GetString("PlayerName"), "Ace");
    EXPECT_TRUE(Log::Contains("skipped 2 unreadable row(s)"));
}

TEST_F(SettingsStoreTest, ACorruptFileIsKeptAsideAndAFreshStoreTakesItsPlace) {
    struct Case {
        const char* name;
        // Leaves an unusable file at the path it is given. Any connection it opens must be gone
        // when it returns, because the file's bytes are read straight afterwards.
        std::function<void(const std::string&)> corrupt;
        bool earlierKeptFile;  // a settings.sqlite.corrupt-1 is already there
    };
    const Case cases[] = {
        {"not a database", [](const std::string& p) { WriteBytes(p, "this is not SQLite, just text\n"); },
         false},
        {"a database of another shape",
         [](const std::string& p) {
             // A valid database with a table of the right name but other columns, so finding a
             // table called settings is not proof enough.
             RawDb raw(p);
             raw.Exec("CREATE TABLE settings(name TEXT, number INTEGER)");
             raw.Exec("INSERT INTO settings VALUES('x', 1)");
         },
         false},
        {"a database where the name is taken by an index",
         [](const std::string& p) {
             // SQLite keeps tables and indexes in one set of names, so a settings table can't be
             // created beside this index.
             RawDb raw(p);
             raw.Exec("CREATE TABLE other(x); CREATE INDEX settings ON other(x)");
         },
         false},
        {"a cut-off database",
         [](const std::string& p) {
             {
                 // The inner block ends the store before the file is measured: recent writes sit
                 // in the journal until the last connection closes. The 500 strings of 100 bytes
                 // come to 50000 bytes, so cutting the file in half takes away whole pages that
                 // its header still counts.
                 SettingsStore s;
                 s.Open(p);
                 for (int i = 0; i < 500; ++i) s.SetString("Key" + std::to_string(i), std::string(100, 'x'));
             }
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         },
         false},
        {"garbage again, beside an earlier kept file",
         [](const std::string& p) { WriteBytes(p, std::string(4096, '\x7f')); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        const std::string file = caseFolder.File(SettingsStore::kFileName);
        c.corrupt(file);
        // Taken before the open, which moves this file to the kept name and puts a new one in its
        // place.
        const std::string original = ReadBytes(file);
        const std::string earlier = "an earlier corrupt file";
        if (c.earlierKeptFile) WriteBytes(file + ".corrupt-1", earlier);
        // The first free number is used. With corrupt-1 present the file goes to corrupt-2, and
        // the earlier one must stay untouched.
        const std::string kept = file + (c.earlierKeptFile ? ".corrupt-2" : ".corrupt-1");
        Log::StartCapture();

        SettingsStore store;
        ASSERT_EQ(store.Open(file), SettingsStore::OpenStatus::Recreated);
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_TRUE(Log::Contains("is not a settings database")) << Log::Captured()[0];
        EXPECT_TRUE(Log::Contains(kept)) << Log::Captured()[0];
        // Compared as a flag: a failure would print kilobytes of bytes.
        EXPECT_TRUE(ReadBytes(kept) == original) << "the kept file is not the file that was found";
        if (c.earlierKeptFile) {
            EXPECT_EQ(ReadBytes(file + ".corrupt-1"), earlier);
        }

        EXPECT_TRUE(store.IsPersistent());
        // Key1 was written in the cut-off case; the replacement store starts without it.
        EXPECT_FALSE(store.HasKey("Key1"));
        EXPECT_TRUE(store.SetInt("GameDifficulty", 1));
        SettingsStore reopened;
        // Opened, and not Recreated again, shows that the replacement is itself a valid settings
        // file.
        ASSERT_EQ(reopened.Open(file), SettingsStore::OpenStatus::Opened);
        EXPECT_EQ(reopened.GetInt("GameDifficulty"), 1);
    }
}

TEST_F(SettingsStoreTest, ADamagedPageIsFoundAtOpenAndWhatStillReadsIsCarriedOver) {
    {
        SettingsStore store;
        ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
        store.SetString("PlayerName", "Ace");
        for (int i = 0; i < 400; ++i) store.SetInt("Key" + std::to_string(i), i);
    }
    // A page in the middle of the table overwritten, as a bad sector or a stray write would.
    std::string bytes = ReadBytes(path);
    // Makes sure that the page overwritten next exists and that others follow it; in a smaller
    // file the fill would run past the end of the string.
    ASSERT_GT(bytes.size(), 4u * 4096);
    // Bytes 8192 to 12287, the third page of 4096. The first page, with the file header and the
    // list of tables, stays whole, so the file still looks like a settings database.
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5a');
    WriteBytes(path, bytes);

    Log::StartCapture();
    {
        SettingsStore store;
        ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Recreated);
        EXPECT_TRUE(Log::Contains("damaged")) << (Log::Captured().empty() ? "" : Log::Captured()[0]);
        EXPECT_TRUE(Log::Contains("setting(s) it still held"));
        // Writes work again: the old file would have failed every one of them, for good.
        EXPECT_TRUE(store.SetInt("AfterDamage", 1));
    }
    SettingsStore store;
    ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    EXPECT_EQ(store.GetInt("AfterDamage"), 1);
    int carried = 0;
    // Adds 1 for each key that kept its own number; the default -1 equals no index, so lost keys
    // add nothing. How many survive depends on what the page held, so only more than none is
    // required.
    for (int i = 0; i < 400; ++i) carried += store.GetInt("Key" + std::to_string(i), -1) == i;
    EXPECT_GT(carried, 0);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt-1"));
}

TEST_F(SettingsStoreTest, AFileThatReadsButRefusesWritesIsReplacedAtTheFirstWrite) {
    {
        SettingsStore store;
        ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
        store.SetString("PlayerName", "Ace");
        store.SetInt("GameDifficulty", 2);
    }
    // Byte 18 is the format's write version: past 2, SQLite reads the file and refuses writes.
    std::string bytes = ReadBytes(path);
    // The read version is the next byte, 19, and is left as it was, so SQLite still agrees to read
    // the file.
    bytes[18] = 3;
    WriteBytes(path, bytes);
    {
        SettingsStore store;
        store.Open(path);
        EXPECT_EQ(store.GetString("PlayerName"), "Ace");
        EXPECT_TRUE(store.SetInt("GameDifficulty", 3)) << "the write goes to a fresh file";
        EXPECT_TRUE(Log::Contains("cannot be written"));
        EXPECT_TRUE(store.SetInt("AdCounter", 1));
    }
    SettingsStore store;
    ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    // The name was never written again after the damage, so it can be here only if the replacement
    // took over the values already loaded.
    EXPECT_EQ(store.GetString("PlayerName"), "Ace");
    EXPECT_EQ(store.GetInt("GameDifficulty"), 3);
    EXPECT_EQ(store.GetInt("AdCounter"), 1);
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeLeavesAStoreInMemory) {
    // A regular file where the folder should be: no permission trick, so it holds for root too.
    WriteBytes(folder.File("blocker"), "a file, not a folder");
    const std::string unusable = folder.File("blocker") + "/skybolt/settings.sqlite";

    SettingsStore store;
    EXPECT_EQ(store.Open(unusable), SettingsStore::OpenStatus::InMemory);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::Contains("kept in memory")) << Log::Captured()[0];
    EXPECT_TRUE(Log::Contains(unusable)) << Log::Captured()[0];
    EXPECT_FALSE(store.IsPersistent());

    // The game goes on: values hold for the run, but are not reported as stored.
    EXPECT_FALSE(store.SetInt("AdCounter", 2));
    EXPECT_FALSE(store.SetString("PlayerName", "Ace"));
    EXPECT_EQ(store.GetInt("AdCounter"), 2);
    EXPECT_EQ(store.GetString("PlayerName"), "Ace");
    EXPECT_FALSE(store.DeleteKey("AdCounter"));
    EXPECT_FALSE(store.HasKey("AdCounter"));
    // The line from the open has already said that nothing will be stored, so the failed writes
    // and the delete add none.
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(SettingsStoreTest, AReadOnlyFolderKeepsWhatTheFileHeldForTheRun) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
    {
        SettingsStore store;
        store.Open(path);
        store.SetString("PlayerName", "Ace");
    }
    // 0500 lets the folder be listed and entered but takes no new files, and in write-ahead mode
    // SQLite needs its -wal and -shm files beside the database.
    ASSERT_EQ(chmod(folder.path.c_str(), 0500), 0);

    SettingsStore store;
    // InMemory describes where writes go, not what is held: the name stored earlier is still read
    // from the file.
    EXPECT_EQ(store.Open(path), SettingsStore::OpenStatus::InMemory);
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(store.GetString("PlayerName"), "Ace");
    EXPECT_FALSE(store.SetString("PlayerName", "Bolt"));
    EXPECT_EQ(store.GetString("PlayerName"), "Bolt");
    // Gives write permission back so that the folder's contents can be removed again.
    chmod(folder.path.c_str(), 0700);
}

TEST_F(SettingsStoreTest, AWriteThatFailsIsLoggedAndHoldsForTheRun) {
    SettingsStore store;
    ASSERT_EQ(store.Open(path), SettingsStore::OpenStatus::Opened);
    ASSERT_TRUE(store.SetInt("AdCounter", 1));

    RawDb other(path);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK) << other.Error();  // holds the write lock
    // The write returns false but its value is kept, so the next read gives 3 while the file still
    // holds 1.
    EXPECT_FALSE(store.SetInt("AdCounter", 3));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::Contains("\"AdCounter\"")) << Log::Captured()[0];
    EXPECT_EQ(store.GetInt("AdCounter"), 3);
    // Every write fails while the lock holds, and is said once.
    EXPECT_FALSE(store.SetFloat("HighScore", 10));
    EXPECT_FALSE(store.SetString("PlayerName", "Ace"));
    // Follows the same rule as the writes: the file keeps its rows and the call returns false, yet
    // for this run the keys are gone.
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("AdCounter"));
    EXPECT_EQ(Log::Captured().size(), 1u);

    // Once the lock is gone, writes reach the file again.
    other.Exec("ROLLBACK");
    EXPECT_TRUE(store.SetInt("AdCounter", 4));
    // Two lines for the whole spell: one at the first failure, one when a write got through again.
    EXPECT_EQ(Log::Captured().size(), 2u);
    EXPECT_TRUE(Log::Contains("again"));
    SettingsStore reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.GetInt("AdCounter"), 4);
}

TEST_F(SettingsStoreTest, AnInMemoryStoreTouchesNoFile) {
    SettingsStore store;
    store.Open(path);
    store.SetInt("OnDisk", 1);
    // Drops the values loaded from the file and lets go of the file without changing it, as the
    // reopen below shows.
    store.OpenInMemory();
    EXPECT_FALSE(store.HasKey("OnDisk"));
    // True here, though IsPersistent is false: memory was asked for, so nothing failed. A store
    // that fell back to memory after a failed Open returns false for the same call.
    EXPECT_TRUE(store.SetInt("InMemory", 2));
    EXPECT_TRUE(store.DeleteKey("InMemory"));
    EXPECT_TRUE(store.SetInt("InMemory", 3));
    EXPECT_EQ(store.GetInt("InMemory"), 3);
    EXPECT_FALSE(store.IsPersistent());

    SettingsStore reopened;
    reopened.Open(path);
    EXPECT_EQ(reopened.GetInt("OnDisk"), 1);
    EXPECT_FALSE(reopened.HasKey("InMemory"));
    EXPECT_TRUE(Log::Captured().empty());
}
}  // namespace

namespace {
// Fills a small file system under an open store and follows it through failure and recovery. Each
// check that fails returns a sentence naming it, and an empty string means that all held.
TEST(SettingsStoreFullDisk, AFullDiskFailsWritesOnceLoudlyAndKeepsWhatWasStored) {
    TempFolder folder;
    const std::string result = SmallDisk::Run(folder.path, "256k", [&]() -> std::string {
        Log::SetEcho(false);
        Log::StartCapture();
        const std::string path = folder.File(SettingsStore::kFileName);
        SettingsStore store;
        if (store.Open(path) != SettingsStore::OpenStatus::Opened) return "not opened";
        if (!store.SetString("PlayerName", "Ada") || !store.SetInt("0MinionsKilled", 5))
            return "first writes failed";
        SmallDisk::Fill(folder.File("fill"));
        // Enough writes to outgrow whatever room the journal had.
        int failed = 0;
        // 200 values of 2000 bytes are 400000 bytes, more than the 256k disk could hold even when
        // empty, so some write must fail whatever room was left.
        for (int i = 0; i < 200; ++i)
            failed += !store.SetString("Key" + std::to_string(i), std::string(2000, 'x'));
        if (failed == 0) return "no write failed on a full disk";
        if (store.SetInt("0MinionsKilled", 6)) return "a write on a full disk was reported as done";
        if (store.GetInt("0MinionsKilled") != 6) return "the run lost its own value";
        int said = 0;
        // Counts the failure lines: however many writes failed in a row, there must be exactly
        // one.
        for (const auto& l : Log::Captured()) said += l.find("Settings: could not") != std::string::npos;
        if (said != 1) return "the full disk was said " + std::to_string(said) + " times";
        std::filesystem::remove(folder.File("fill"));
        if (!store.SetString("PlayerName", "Bolt")) return "no write after room was made";
        if (!Log::Contains("again")) return "no word that writes got through again";

        SettingsStore reopened;
        if (reopened.Open(path) != SettingsStore::OpenStatus::Opened) return "not reopened";
        if (reopened.GetString("PlayerName") != "Bolt") return "the write after the full disk is missing";
        // The 6 was held for the run alone. A later write that succeeds stores its own key and
        // doesn't bring along those that failed, so the file still has 5.
        if (reopened.GetInt("0MinionsKilled") != 5) return "the value from before the full disk changed";
        return "";
    });
    // Mounting may be forbidden to the user running the tests; that says nothing about the store,
    // so the test is skipped and not failed.
    if (result == SmallDisk::kCannotMount)
        GTEST_SKIP() << "this machine does not let a test mount its own file system; full disk untested here";
    EXPECT_EQ(result, "");
}
}  // namespace
