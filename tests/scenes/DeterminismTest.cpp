/*
 * Plays the same scripted minute and a half with the same seed twice and demands identical
 * results, first with two engines in one process, then with two launches of the real program. The
 * input comes from PlayScript in both cases, and the JSON report is compared as a whole string.
 * Inside one process the spawn count and digest are compared too, and a run on another seed must
 * differ.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/Report.h"
#include "platform/input/ScriptedInput.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {
// A minute and a half of Normal play: a tap every 0.7 s keeps the pilot flying, a shot
// every half second, so bolts, hits, releases and loot all come into it.
std::string PlayScript() {
    std::ostringstream s;
    // The last tap is due at 6.0 + 0.7 x 129 = 96.3 s and the last shot at 6.25 + 0.5 x 169 =
    // 90.75 s, so both outlast the 90 s run.
    for (int i = 0; i < 130; ++i) s << 6.0 + 0.7 * i << " tap 640 360\n";
    for (int i = 0; i < 170; ++i) s << 6.25 + 0.5 * i << " click FireButton\n";
    return s.str();
}
constexpr int kFrames = 90 * 60;

class DeterminismTest : public SceneFixture {
protected:
    struct Run {
        std::string report;
        std::uint64_t spawned = 0;
        std::uint64_t digest = 0;
    };

    // One run on a fresh engine and store, as the program makes one.
    Run Play(std::uint64_t seed) {
        // The engine holds a raw pointer to the settings store, so it must be gone before the
        // store is replaced.
        engine.reset();
        settings = std::make_unique<SettingsStore>();
        settings->OpenInMemory();
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        // Seeding comes before the engine is built and the scene loads, so random draws made
        // during either repeat as well.
        Random::Seed(seed);
        engine = std::make_unique<StandardEngine>();
        engine->SetSettings(settings.get());
        ScriptedInput script;
        std::string error;
        EXPECT_TRUE(script.Parse(PlayScript(), error)) << error;
        engine->AddEventSource(&script);
        EXPECT_TRUE(engine->LoadSceneNow("MainNewSet"));
        Frames(kFrames);
        // The script is a local object while the engine lives on in the fixture, so it must be
        // taken out before this method returns.
        engine->RemoveEventSource(&script);
        Report report;
        WriteGameReport(report);
        return {report.ToJson(), engine->SpawnCount(), engine->SpawnDigest()};
    }
};

TEST_F(DeterminismTest, TheSameSeedAndInputPlayTheSameRunTwiceInOneProcess) {
    const Run first = Play(7);
    const Run second = Play(7);
    // Two runs in which hardly anything happened would also match, so a minimum of activity is
    // required first.
    EXPECT_GT(first.spawned, 100u) << "releases, bolts and texts were spawned";
    EXPECT_EQ(first.spawned, second.spawned);
    EXPECT_EQ(first.digest, second.digest) << "the same spawns, in the same order, on the same frames";
    EXPECT_EQ(first.report, second.report);
    EXPECT_NE(first.report.find("\"outcome\": \"playing\""), std::string::npos)
        << "the script's taps kept the pilot flying: " << first.report;
    EXPECT_NE(Play(8).digest, first.digest) << "another seed is another run";
}

// Runs the real program and returns its report, or an empty string.
std::string ProgramReport(const fs::path& dir, const std::string& name) {
    const fs::path report = dir / (name + ".json");
    // Each launch gets its own data folder, so the second cannot pick up anything the first one
    // stored.
    const std::string cmd = std::string(SKYBOLT_BINARY) +
                            " --headless --scene MainNewSet --difficulty 1 --name Ada" +
                            " --seed 7 --frames " + std::to_string(kFrames) + " --input " +
                            (dir / "script.txt").string() + " --report " + report.string() + " --data-dir " +
                            (dir / (name + "-data")).string() + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return "";
    std::ifstream in(report);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DeterminismProgramTest, TheSameSeedAndInputPlayTheSameRunInTwoProcesses) {
    // The process id keeps test processes running side by side out of each other's folder, and a
    // leftover folder of the same name is cleared first.
    const fs::path dir = fs::temp_directory_path() / ("skybolt-determinism-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << PlayScript();
    const std::string first = ProgramReport(dir, "first");
    const std::string second = ProgramReport(dir, "second");
    // A failed launch yields an empty string, and two of those would compare as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    const auto j = nlohmann::json::parse(first);
    EXPECT_GT(j["spawned"].get<long long>(), 100);
    EXPECT_EQ(j["outcome"], "playing") << "the script's taps kept the pilot flying";
    fs::remove_all(dir);
}
}  // namespace
