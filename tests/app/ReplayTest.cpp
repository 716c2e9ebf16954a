#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Runs the real program with `args`; its exit code.
int Skybolt(const std::string& args) {
    const std::string cmd = std::string(SKYBOLT_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skybolt-replay-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

// A whole pilot run from the home page to its game over, recorded, then played back
// from the recording alone into a fresh data folder: the same run, to the byte.
TEST_F(ReplayTest, ARecordedPilotRunReplaysToAnIdenticalReport) {
    const std::string common = "--headless --one-run --seconds 3000 --seed 11 --difficulty 3 ";
    ASSERT_EQ(Skybolt(common + "--autopilot --reaction 0.35 --record " + Path("run.txt") + " --report " +
                      Path("pilot.json") + " --data-dir " + Path("d1")),
              0);
    ASSERT_EQ(Skybolt(common + "--input " + Path("run.txt") + " --report " + Path("replay.json") +
                      " --data-dir " + Path("d2")),
              0);
    const std::string pilot = ReadAll(dir / "pilot.json"), replay = ReadAll(dir / "replay.json");
    EXPECT_EQ(pilot, replay);
    const auto j = nlohmann::json::parse(pilot);
    EXPECT_EQ(j["exit"], "oneRun");
    ASSERT_EQ(j["runs"].size(), 1u);
    EXPECT_EQ(j["runs"][0]["outcome"], "gameOver");
    EXPECT_EQ(j["runs"][0]["difficulty"], 3);
    EXPECT_GT(j["shotsFired"].get<double>(), 0);
    // The recording holds the home page too: the name typed and the play button tapped.
    EXPECT_NE(ReadAll(dir / "run.txt").find(" type "), std::string::npos);
}

TEST_F(ReplayTest, TheSameSeedAndInputTwiceGiveTheSameReportByteForByte) {
    {
        std::ofstream script(dir / "taps.txt");
        script << "0 frame 0.02\n";
        for (int i = 0; i < 80; ++i) script << 5.2 + i * 1.1 << " tap\n";
    }
    const std::string common =
        "--headless --scene MainNewSet --difficulty 1 --seconds 120 --seed 5 --input " + Path("taps.txt") +
        " --report ";
    ASSERT_EQ(Skybolt(common + Path("a.json") + " --data-dir " + Path("d1")), 0);
    ASSERT_EQ(Skybolt(common + Path("b.json") + " --data-dir " + Path("d2")), 0);
    EXPECT_EQ(ReadAll(dir / "a.json"), ReadAll(dir / "b.json"));
    // The script's own frame length was used: 7200 frames (120 s at 60 a second) of 0.02 s.
    EXPECT_NEAR(nlohmann::json::parse(ReadAll(dir / "a.json"))["time"].get<double>(), 144, 1e-3);
}

TEST_F(ReplayTest, OneRunEndsTheProgramAtTheFirstEndScreen) {
    ASSERT_EQ(Skybolt("--headless --scene MainNewSet --one-run --seconds 600 --report " + Path("r.json") +
                      " --data-dir " + Path("d")),
              0);
    const auto j = nlohmann::json::parse(ReadAll(dir / "r.json"));
    EXPECT_EQ(j["exit"], "oneRun");
    EXPECT_EQ(j["outcome"], "gameOver");
    ASSERT_EQ(j["runs"].size(), 1u);
    const auto& run = j["runs"][0];
    EXPECT_EQ(run["outcome"], "gameOver");
    EXPECT_EQ(run["stage"], 1);
    EXPECT_EQ(run["bossesKilled"], 0);
    EXPECT_GT(run["seconds"].get<double>(), 5);
}

TEST_F(ReplayTest, WithoutOneRunEveryRunIsListed) {
    // An untouched player falls out of the sky; the game over is tapped away by the script.
    {
        std::ofstream script(dir / "taps.txt");
        for (int i = 0; i < 12; ++i) script << 10 + i * 5 << " tap\n";
    }
    ASSERT_EQ(Skybolt("--headless --scene MainNewSet --seconds 70 --input " + Path("taps.txt") +
                      " --report " + Path("r.json") + " --data-dir " + Path("d")),
              0);
    const auto j = nlohmann::json::parse(ReadAll(dir / "r.json"));
    ASSERT_GE(j["runs"].size(), 2u);
    EXPECT_EQ(j["runs"][0]["outcome"], "gameOver");
    EXPECT_EQ(j["runs"].back()["outcome"], j["outcome"]);
}

TEST_F(ReplayTest, ARecordingThatCannotBeWrittenStopsWithOneMessage) {
    EXPECT_EQ(Skybolt("--headless --frames 5 --record /nonexistent-folder/run.txt"), 2);
}
}  // namespace
