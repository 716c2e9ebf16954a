/*
 * Exercises whole-file reads, writes and deletes in a temporary folder, checking three things
 * together: the returned result, the number of log lines, and what is left on disk. A failed write
 * must leave the old content whole and no extra file beside it, so several tests list the folder
 * afterwards. Real failures are brought about with a file size limit in a child process and with a
 * small mounted file system.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SmallDisk.h"
#include "platform/storage/TempFolder.h"

namespace {
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Failures are expected here, so their lines are kept off the output and captured for
        // counting instead. TearDown undoes both, since the log is shared by the whole process.
        Log::SetEcho(false);
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Log::SetEcho(true);
    }
    // Everything in the folder, so a test can see that no temporary file was left.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path))
            names.push_back(e.path().filename());
        // A directory iterator gives names in no set order, so they are sorted before being
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

TEST_F(FilesTest, FoldersAreMadeWithTheirParents) {
    const std::string saves = folder.File("a/b/Saves");
    EXPECT_FALSE(Files::DirectoryExists(saves));
    EXPECT_TRUE(Files::CreateDirectory(saves));
    EXPECT_TRUE(Files::DirectoryExists(saves));
    EXPECT_FALSE(Files::FileExists(saves));
    EXPECT_TRUE(Files::CreateDirectory(saves));  // already there
    EXPECT_TRUE(Log::Captured().empty());

    // A regular file stands where the parent folder would have to be, so the folder can't be made
    // whatever the user's permissions.
    ASSERT_TRUE(Files::WriteAllText(folder.File("plain"), "x"));
    EXPECT_FALSE(Files::CreateDirectory(folder.File("plain/sub")));
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(FilesTest, TextRoundTripsAndIsReplacedWhole) {
    const std::string save = folder.File("save.txt");
    EXPECT_FALSE(Files::FileExists(save));
    // Large enough to need more than a small buffer, with a NUL inside and a byte that is not
    // valid UTF-8: content must go by length and pass through unchanged.
    std::string big(200000, 'h');
    big[7] = '\0';
    big += "\xff\n";
    ASSERT_TRUE(Files::WriteAllText(save, big));
    EXPECT_TRUE(Files::FileExists(save));
    EXPECT_EQ(Files::ReadAllText(save), big);

    ASSERT_TRUE(Files::WriteAllText(save, R"({"currentHealth":80})"));
    EXPECT_EQ(Files::ReadAllText(save), R"({"currentHealth":80})");
    ASSERT_TRUE(Files::WriteAllText(save, ""));
    EXPECT_EQ(Files::ReadAllText(save), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.txt"});
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(FilesTest, AWriteThatFailsHalfwayLeavesTheOldContent) {
    const std::string save = folder.File("save.txt");
    ASSERT_TRUE(Files::WriteAllText(save, "old content"));
    // A child with a 1000-byte file size limit: the write stops partway through.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets the
        // write call fail with an error that the code under test can handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        Log::SetEcho(false);
        // The 5000 bytes can't fit under the 1000-byte limit, so exit code 0 means the write
        // rightly returned false. _exit ends the child here, before it can go on with the parent's
        // tests or run inherited exit handlers.
        _exit(Files::WriteAllText(save, std::string(5000, 'n')) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(Files::ReadAllText(save), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.txt"});
}

TEST_F(FilesTest, FailuresReturnFalseWithOneLogLine) {
    struct Case {
        const char* name;
        std::function<bool()> call;
    };
    ASSERT_TRUE(Files::CreateDirectory(folder.File("adir")));
    const Case cases[] = {
        {"read a missing file", [&] { return Files::ReadAllText(folder.File("missing")).has_value(); }},
        {"write into a missing folder", [&] { return Files::WriteAllText(folder.File("no/such.txt"), "x"); }},
        {"write over a folder", [&] { return Files::WriteAllText(folder.File("adir"), "x"); }},
        {"delete a missing file", [&] { return Files::Delete(folder.File("missing")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting the capture afresh drops the line of the case before, so each case is counted
        // from zero.
        Log::StartCapture();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(Log::Captured().size(), 1u);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"adir"});
}

TEST_F(FilesTest, DeleteRemovesTheFile) {
    const std::string save = folder.File("save.txt");
    ASSERT_TRUE(Files::WriteAllText(save, "x"));
    EXPECT_TRUE(Files::Delete(save));
    EXPECT_FALSE(Files::FileExists(save));
    EXPECT_TRUE(Log::Captured().empty());
}
}  // namespace

namespace {
// The body gives its verdict as text: an empty string when all held, otherwise a sentence naming
// the first check that failed, which the last comparison then prints.
TEST(FilesFullDisk, AWriteOntoAFullOrReadOnlyDiskFailsAndLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string result = SmallDisk::Run(folder.path, "64k", [&]() -> std::string {
        Log::SetEcho(false);
        const std::string path = folder.File("save.txt");
        if (!Files::WriteAllText(path, "{\"currentHealth\":80}")) return "the first write failed";
        SmallDisk::Fill(folder.File("fill"));
        if (Files::WriteAllText(path, std::string(8192, '9')))
            return "a write onto a full disk was reported as done";
        if (Files::ReadAllText(path) != "{\"currentHealth\":80}") return "the old file changed";
        for (const auto& e : std::filesystem::directory_iterator(folder.path))
            if (e.path().filename() != "save.txt" && e.path().filename() != "fill")
                return "left behind: " + e.path().filename().string();
        // Room is made again before the remount, so the next failure comes from the read-only disk
        // and not from a full one.
        std::filesystem::remove(folder.File("fill"));
        if (mount(nullptr, folder.path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return "no remount";
        if (Files::WriteAllText(path, "{}")) return "a write onto a read-only disk was reported as done";
        if (Files::ReadAllText(path) != "{\"currentHealth\":80}") return "the old file changed";
        return "";
    });
    if (result == SmallDisk::kCannotMount)
        GTEST_SKIP() << "this machine does not let a test mount its own file system; full disk untested here";
    EXPECT_EQ(result, "");
}
}  // namespace
