/*
 * Runs the real binary against damaged settings, unusable data folders and a locked store, then
 * judges it from outside by exit code, printed text and JSON report. Each test prepares a data
 * folder, with Store where it needs particular rows, and hands it to Play, which starts the
 * program through the shell and collects an Outcome. The fixture gives every test its own scratch
 * folder, holding the input script and the report.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

// Bad input from players and the machine, reader by reader, through the real program: each
// case ends the run normally (or refuses it with a message), says what was wrong in a clear
// line, and falls back to something sane.
namespace fs = std::filesystem;

namespace {
// What one run left behind. The code stays -1 unless the program exited by itself, so a crash by
// signal can't pass for exit code 0.
struct Outcome {
    int code = -1;
    std::string output;
    nlohmann::json report;
};

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path as well as the process id, so tests sharing a
        // process still get separate folders.
        dir = fs::temp_directory_path() / ("skybolt-bad-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "save.txt") << "0.1 key S\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The play scene for `seconds` on `data`, with a save at 0.1 s (the save keys are a developer's).
    Outcome Play(const std::string& data, const std::string& extra = "", double seconds = 3) {
        // Paths stand in single quotes, so `data` must arrive already escaped if it holds a quote
        // itself. `extra` is left unquoted on purpose, to carry several arguments. Errors are
        // merged into the output, since the messages may come on either stream.
        const std::string cmd =
            std::string("'") + SKYBOLT_BINARY + "' --headless --debug --scene MainNewSet --seconds " +
            std::to_string(seconds) + " --data-dir '" + data + "' --input '" + (dir / "save.txt").string() +
            "' --report '" + (dir / "r.json").string() + "' " + extra + " 2>&1";
        Outcome r;
        // Tests call Play repeatedly with the same report path. Without this, a run that wrote no
        // report would be judged by the one before it.
        fs::remove(dir / "r.json");
        FILE* p = popen(cmd.c_str(), "r");
        // Lines longer than the buffer arrive in pieces and are joined again by the appending.
        // Reading goes on to the end of the output before pclose waits for the program.
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), p)) r.output += buffer.data();
        const int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dir / "r.json");
        // Parsing without exceptions lets Play return even on a broken report. A missing or broken
        // one still fails the test, as value() throws on anything but an object.
        if (in) r.report = nlohmann::json::parse(in, nullptr, false);
        return r;
    }

    // A settings file holding exactly these rows (SQL values).
    void Store(const fs::path& data, const std::string& rows) const {
        // The value column has no declared type, so SQLite keeps each value as written, text under
        // a 'real' label included. That is what lets the rows contradict their own type column.
        fs::create_directories(data);
        sqlite3* db = nullptr;
        sqlite3_open((data / "settings.sqlite").c_str(), &db);
        const std::string sql =
            "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value); INSERT INTO settings "
            "VALUES " +
            rows;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    fs::path dir;
};

TEST_F(BadInputTest, StoredValuesOfTheWrongTypeOrRangeAreSaidAndReplaced) {
    // Each row is an SQL tuple pasted into Store's INSERT. The cases cover values out of range,
    // labels that don't match the type read, numbers that aren't finite, and rows that can't be
    // read at all, such as 99999999999, which is beyond a 32-bit int. The NULL key gets in because
    // SQLite allows NULL in a primary key that isn't an integer one.
    const struct {
        const char* rows;
        const char* said;  // the line that names the problem
    } cases[] = {
        {"('GameDifficulty', 'int', 99)", "Unknown difficulty 99"},
        {"('GameDifficulty', 'int', -7)", "Unknown difficulty -7"},
        {"('GameDifficulty', 'string', 'Hard')", "\"GameDifficulty\" is stored as string, read as int"},
        {"('GameDifficulty', 'real', 2.5)", "\"GameDifficulty\" is stored as real, read as int"},
        {"('MusicVolume', 'real', 50)", "Stored MusicVolume 50 is outside 0 to 1"},
        {"('SFXVolume', 'real', -3)", "Stored SFXVolume -3 is outside 0 to 1"},
        {"('WeatherVolume', 'string', 'loud')", "\"WeatherVolume\" is stored as string, read as real"},
        {"('MusicVolume', 'real', NULL)", "not a finite number"},
        {"('PlayerThrust', 'real', 1e30)", "Stored PlayerThrust"},
        {"('PlayerThrust', 'real', -300)", "Stored PlayerThrust -300"},
        {"('PlayerWeight', 'real', -1)", "Stored PlayerWeight -1"},
        {"('PlayerWeight', 'real', 1e9)", "Stored PlayerWeight 1e+09"},
        {"('HighScore', 'real', 'lots')", "not a finite number"},
        {"('HighScore', 'real', 1e300)", "not a finite number"},
        {"('PlayerName', 'int', 5)", "\"PlayerName\" is stored as int, read as string"},
        {"('PlayerName', 'string', CAST(x'ff00fe41c2854202' AS TEXT))", "Player name adjusted to \"AB\""},
        {"('PlayerName', 'string', x'4164')", "unreadable row"},
        {"('0MinionsKilled', 'int', 99999999999)", "unreadable row"},
        {"('0MinionsKilled', 'wrong', 5)", "unreadable row"},
        {"(NULL, 'int', 5)", "unreadable row"},
    };
    for (const auto& c : cases) {
        const fs::path data = dir / "data";
        // Store creates the table anew, which would fail on the file left by the previous case.
        fs::remove_all(data);
        Store(data, c.rows);
        const Outcome r = Play(data.string());
        SCOPED_TRACE(std::string(c.rows) + "\n" + r.output);
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.output.find(c.said), std::string::npos);
        EXPECT_EQ(r.report.value("exit", ""), "seconds");
        EXPECT_NE(r.output.find("Saved"), std::string::npos) << "the save file works all the same";
    }
}

TEST_F(BadInputTest, DataFoldersThatAreFilesOrOddPathsStillPlay) {
    // A plain file where a folder is wanted: nothing can be created in it or below it, whatever
    // the user's permissions.
    std::ofstream(dir / "a-file") << "not a folder";
    const struct {
        fs::path data;
        bool keeps;        // settings and saves reach the folder
        const char* said;  // the line that names the problem
    } cases[] = {
        {dir / "with spaces" / "Zoë ✈ Ünïcødé", true, ""},
        {dir / "deep" / "er" / "still", true, ""},
        {dir / "a-file", false, "Settings kept in memory for this run"},
        {dir / "a-file" / "below", false, "Settings kept in memory for this run"},
        {dir / "with'quote", true, ""},
    };
    for (const auto& c : cases) {
        // The quote case goes through the shell: pass it escaped.
        std::string path = c.data.string();
        // Play wraps the path in single quotes, so each quote inside becomes: close, escaped
        // quote, reopen. with'quote turns into with'\''quote, and the shell hands the program the
        // original name.
        if (path.find('\'') != std::string::npos) {
            std::string escaped;
            for (const char ch : path) escaped += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
            path = escaped;
        }
        const Outcome r = Play(path, "--name Ada");
        SCOPED_TRACE(c.data.string() + "\n" + r.output);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.report.value("exit", ""), "seconds");
        if (c.keeps) {
            // Checked at the unescaped path, which proves the odd name reached the program intact
            // and that missing parent folders were created.
            EXPECT_TRUE(fs::is_regular_file(c.data / "settings.sqlite"));
            EXPECT_TRUE(fs::is_regular_file(c.data / "Saves" / "save.txt"));
            EXPECT_NE(r.output.find("Saved"), std::string::npos);
        } else {
            EXPECT_NE(r.output.find(c.said), std::string::npos);
            EXPECT_NE(r.output.find("Not saved"), std::string::npos);
            // The newlines on both sides match only a line that says just this, so other text
            // containing the word doesn't count.
            EXPECT_EQ(r.output.find("\nSaved\n"), std::string::npos);
        }
    }
}

TEST_F(BadInputTest, AStoreLockedByAnotherProgramLeavesTheRunInMemoryAndTheFileAlone) {
    const fs::path data = dir / "data";
    Store(data, "('PlayerName', 'string', 'Ada'), ('GameDifficulty', 'int', 2)");
    // The child reports through this pipe once it has run its BEGIN EXCLUSIVE.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    if (other == 0) {
        // Another program holding the write lock for the whole run, as a second copy of the
        // game or a sqlite3 shell in a transaction would.
        sqlite3* db = nullptr;
        sqlite3_open((data / "settings.sqlite").c_str(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE settings SET value = 'Held' WHERE key = 'PlayerName'",
                     nullptr, nullptr, nullptr);
        (void)!write(ready[1], "x", 1);
        // Keeps the transaction open, neither committed nor rolled back, until the parent kills
        // this process.
        pause();
        // _exit rather than exit, so the child never runs the exit handlers it inherited from the
        // test program.
        _exit(0);
    }
    char x;
    // Blocks until the child's byte arrives; otherwise the game could open the store before the
    // lock was taken.
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    const Outcome r = Play(data.string(), "--name Bob");
    // SIGKILL leaves the child no chance to commit or tidy up. Waiting for it then makes sure its
    // lock is gone before the file is opened again below.
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    SCOPED_TRACE(r.output);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.report.value("exit", ""), "seconds");
    int said = 0;
    // Counts every occurrence of the word, so a second message about the settings fails the test
    // whatever its wording.
    for (auto at = r.output.find("Settings"); at != std::string::npos; at = r.output.find("Settings", at + 1))
        ++said;
    EXPECT_EQ(said, 1) << "the locked store is said once";

    // The lock holder died mid-transaction: its change is gone, the file is as it was.
    sqlite3* db = nullptr;
    sqlite3_open((data / "settings.sqlite").c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'PlayerName'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // "Held" here would mean the unfinished change survived, and "Bob" that the run wrote to a
    // store it should have left alone.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "Ada");
    // Finalised only after the comparison, as that frees the column's text, and before closing, as
    // sqlite3_close refuses while a statement is open.
    sqlite3_finalize(s);
    sqlite3_close(db);
}
}  // namespace
