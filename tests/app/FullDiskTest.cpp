#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

// The program on a small file system of its own (a tmpfs mounted in a private mount
// namespace), once full and once read-only: each run goes on to its end, no failed write is
// reported as done, the settings say once that progress is not kept, and the data written
// before the trouble is whole afterwards.
namespace {
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

bool HasLine(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l == line) return true;
    return false;
}

std::string StoredName(const fs::path& db) {
    sqlite3* h = nullptr;
    std::string name = "(none)";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM settings WHERE key = 'PlayerName'", -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(h);
    return name;
}

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skybolt-disk-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "mnt");
        const std::string probe = "unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs \"$0\"' '" +
                                  (dir / "mnt").string() + "' 2>/dev/null";
        if (std::system(probe.c_str()) != 0)
            GTEST_SKIP() << "this machine does not let a test mount its own file system "
                            "(unshare -rm and mount -t tmpfs); full and read-only disks untested here";
    }
    void TearDown() override {
        if (!std::getenv("SKYBOLT_KEEP")) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(FullDiskTest, AFullOrReadOnlyDataFolderLosesNothingAndSaysSoOnce) {
    std::ofstream(dir / "save.txt") << "0.1 key S\n";
    // Saves twice and pauses twice (each pause stores the statistics), with the name written at start.
    std::ofstream(dir / "busy.txt") << "0.1 key S\n0.2 click OptionsButton\n0.3 click ResumeButton\n"
                                       "0.4 key S\n0.5 click OptionsButton\n0.6 click ResumeButton\n";
    const std::string script = R"(set -u
M="$OUT/mnt"
mount -t tmpfs -o size=1m tmpfs "$M" || exit 90
D="$M/data"
run() { name=$1; shift; "$SKY" --headless --debug --scene MainNewSet --data-dir "$D" --report "$OUT/$name.json" "$@" \
        >"$OUT/$name.log" 2>&1; echo $? >"$OUT/$name.code"; }
run first --seconds 1 --name Ada --input "$OUT/save.txt"
cp "$D/Saves/save.txt" "$OUT/save-before.txt"
dd if=/dev/zero of="$M/fill" bs=1k 2>/dev/null
run full --seconds 1 --name Bob --input "$OUT/busy.txt"
ls -A "$D/Saves" >"$OUT/full.saves"
rm "$M/fill"
cp -r "$D" "$OUT/after-full"
mount -o remount,ro "$M" || exit 91
run readonly --seconds 1 --name Cy --input "$OUT/busy.txt"
mount -o remount,rw "$M"
cp -r "$D" "$OUT/after-readonly"
)";
    std::ofstream(dir / "disk.sh") << script;
    const std::string cmd = "OUT='" + dir.string() + "' SKY='" + SKYBOLT_BINARY + "' unshare -rm sh '" +
                            (dir / "disk.sh").string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    ASSERT_EQ(Read(dir / "first.code"), "0\n") << Read(dir / "first.log");
    const std::string saveBefore = Read(dir / "save-before.txt");
    ASSERT_NE(saveBefore.find("currentHealth"), std::string::npos);

    for (const char* run : {"full", "readonly"}) {
        const std::string log = Read(dir / (std::string(run) + ".log"));
        SCOPED_TRACE(std::string(run) + " run:\n" + log);
        // The run plays to its end as usual.
        EXPECT_EQ(Read(dir / (std::string(run) + ".code")), "0\n");
        EXPECT_FALSE(HasLine(log, "Saved"));
        EXPECT_EQ(Count(log, "Not saved"), 2);
        // The settings say once that they are not being kept, whichever way they found out.
        EXPECT_EQ(Count(log, "Settings: could not") + Count(log, "Settings kept in memory"), 1);
    }
    EXPECT_EQ(Read(dir / "full.saves"), "save.txt\n") << "no temporaries left on the full disk";
    for (const char* after : {"after-full", "after-readonly"}) {
        EXPECT_EQ(StoredName(dir / after / "settings.sqlite"), "Ada") << after;
        EXPECT_EQ(Read(dir / after / "Saves" / "save.txt"), saveBefore) << after;
    }
}
}  // namespace
