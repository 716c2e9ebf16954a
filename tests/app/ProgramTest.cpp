#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {
struct ProgramRun {
    int code = -1;
    std::string output;
};

// Runs the real program with `args` (stderr folded into the output).
ProgramRun Skybolt(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " " + SKYBOLT_BINARY + std::string(" ") + args + " 2>&1";
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skybolt-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    void Write(const char* name, const std::string& text) const { std::ofstream(dir / name) << text; }
    fs::path dir;
};

TEST_F(ProgramTest, HeadlessSecondsWritesTheReport) {
    const ProgramRun r = Skybolt("--headless --seconds 10 --report " + Path("r.json") + " --data-dir " + Path("data"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 600);
    EXPECT_NEAR(j["time"].get<double>(), 10.0, 1e-3);
    EXPECT_EQ(j["exit"], "seconds");
    EXPECT_TRUE(j.contains("scene"));
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.sqlite"));
}

TEST_F(ProgramTest, BadOptionsAndScriptsExitNonZeroWithOneClearMessage) {
    const ProgramRun bogus = Skybolt("--bogus");
    EXPECT_EQ(bogus.code, 2);
    EXPECT_NE(bogus.output.find("--bogus"), std::string::npos);

    Write("bad.txt", "0.5 tap\n1.0 wiggle\n");
    const ProgramRun script = Skybolt("--headless --frames 5 --input " + Path("bad.txt"));
    EXPECT_EQ(script.code, 2);
    EXPECT_NE(script.output.find("line 2"), std::string::npos) << script.output;

    EXPECT_EQ(Skybolt("--headless --scene Nowhere --frames 1").code, 2);
    EXPECT_EQ(Skybolt("--headless --difficulty 9 --frames 1").code, 2);
    EXPECT_EQ(Skybolt("--help").code, 0);
}

TEST_F(ProgramTest, VersionPrintsTheProjectVersion) {
    const ProgramRun r = Skybolt("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.output, std::string("skybolt ") + SKYBOLT_VERSION + "\n");
}

TEST_F(ProgramTest, ACorruptSettingsFileIsKeptAsideAndTheRunGoesOn) {
    fs::create_directories(dir / "data");
    Write("data/settings.sqlite", "this is not a database at all, just some garbage bytes");
    const ProgramRun r = Skybolt("--headless --frames 30 --data-dir " + Path("data"));
    EXPECT_EQ(r.code, 0) << r.output;
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir / "data"))
        kept = kept || e.path().filename().string().rfind("settings.sqlite.corrupt", 0) == 0;
    EXPECT_TRUE(kept);
}

TEST_F(ProgramTest, CommandLineChoicesAreStoredLikeTheHomePageWould) {
    const ProgramRun r = Skybolt("--headless --scene MainNewSet --difficulty 3 --name Ada --seconds 1 --report " +
                          Path("r.json") + " --data-dir " + Path("data"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["difficulty"], 3);
    EXPECT_EQ(j["outcome"], "playing");
    EXPECT_EQ(j["stage"], 1);
}

TEST_F(ProgramTest, WithoutADisplayTheProgramNamesHeadless) {
    const ProgramRun r = Skybolt("--frames 1 --data-dir " + Path("data"), "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}
TEST_F(ProgramTest, AnAssetsFolderWithoutTheAssetsStopsWithOneLineNamingIt) {
    fs::create_directories(dir / "empty");
    const ProgramRun r = Skybolt("--headless --frames 1 --assets " + Path("empty"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(Path("empty")), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// The program copied into an install layout (bin/ and share/skybolt/) finds its assets there.
TEST_F(ProgramTest, AnInstalledProgramFindsItsAssetsBesideItsDataFolder) {
    const fs::path built = fs::path(SKYBOLT_BINARY).parent_path();
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "share");
    fs::copy_file(SKYBOLT_BINARY, dir / "bin" / "skybolt");
    fs::copy(built / "assets", dir / "share" / "skybolt", fs::copy_options::recursive);
    const std::string cmd = "cd / && env -u SKYBOLT_ASSETS " + (dir / "bin" / "skybolt").string() +
                            " --headless --seconds 2 --data-dir " + Path("data") + " --report " + Path("r.json");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["assets"], (dir / "share" / "skybolt").string());
    EXPECT_GT(j["clipsLoaded"].get<int>(), 0);
    EXPECT_TRUE(j["clipsMissing"].empty()) << j["clipsMissing"];
}

// A build tree moved elsewhere takes its sounds along and plays them on the device.
TEST_F(ProgramTest, AMovedBuildTreeStillPlaysSound) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path built = fs::path(SKYBOLT_BINARY).parent_path();
    fs::create_directories(dir / "moved");
    fs::copy_file(SKYBOLT_BINARY, dir / "moved" / "skybolt");
    fs::copy(built / "assets", dir / "moved" / "assets", fs::copy_options::recursive);
    const std::string cmd = "cd / && env -u SKYBOLT_ASSETS SDL_AUDIODRIVER=dummy " +
                            (dir / "moved" / "skybolt").string() + " --frames 30 --data-dir " + Path("data") +
                            " --report " + Path("r.json") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["assets"], (dir / "moved" / "assets").string());
    EXPECT_EQ(j["sound"], "device");
    EXPECT_GT(j["clipsLoaded"].get<int>(), 0);
    EXPECT_TRUE(j["clipsMissing"].empty()) << j["clipsMissing"];
}
}  // namespace
