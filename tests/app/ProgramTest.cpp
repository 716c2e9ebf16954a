/*
 * Starts the built Skybolt binary as a separate process and judges it from outside: by exit code,
 * by the text it prints and by the files it leaves behind. Ordinary cases pass a command line to
 * Skybolt(), which returns code and output together; RunAndSignal() forks instead, because it must
 * signal the running program, and the tests of relocated copies build their own shell command. The
 * fixture gives a test its own scratch folder, and options such as --data-dir, --report and --log
 * point into it. Once a run has ended, its JSON report is parsed to see what happened inside it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The code stays -1 when the pipe could not be opened or the process did not exit normally, so it
// can never be mistaken for a real exit code.
struct ProgramRun {
    int code = -1;
    std::string output;
};

// Runs the real program with `args` (stderr folded into the output).
ProgramRun Skybolt(const std::string& args, const std::string& env = "") {
    // A shell parses this line, so `env` may hold either VAR=value assignments or a whole `env -u
    // ...` command in front of the binary, and quotes inside `args` are resolved before the
    // program sees them.
    const std::string cmd = env + " " + SKYBOLT_BINARY + std::string(" ") + args + " 2>&1";
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // fgets takes at most 511 characters at a time; a longer line arrives in pieces that are
    // appended back together. Reading to the end before pclose keeps the child from blocking on a
    // full pipe.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // pclose waits for the process and returns a wait status, not the exit code. On Linux an exit
    // with 2 comes back as 512, which WEXITSTATUS turns into 2 again.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name does
        // the same for the tests within one process.
        dir = fs::temp_directory_path() / ("skybolt-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name. Removing a path that does
        // not exist is not an error, so this needs no check.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the program starts. It creates no folders: a test that writes into a subfolder has to make
    // that folder first.
    void Write(const char* name, const std::string& text) const { std::ofstream(dir / name) << text; }
    fs::path dir;
};

TEST_F(ProgramTest, HeadlessSecondsWritesTheReport) {
    const ProgramRun r =
        Skybolt("--headless --seconds 10 --report " + Path("r.json") + " --data-dir " + Path("data"));
    // This has to be an ASSERT: after a failed run there may be no report, and parsing an empty
    // stream would throw and hide the program's own output.
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    // Ten seconds at 60 frames a second make 600 frames. The time is summed from frame lengths,
    // hence the small tolerance on the next check.
    EXPECT_EQ(j["frames"], 600);
    EXPECT_NEAR(j["time"].get<double>(), 10.0, 1e-3);
    EXPECT_EQ(j["exit"], "seconds");
    EXPECT_TRUE(j.contains("scene"));
    // The test never makes the data folder, so finding the database in it shows that the program
    // creates the folder itself.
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
    // The comparison is exact and stderr is folded in, so a stray warning would fail this as well.
    EXPECT_EQ(r.output, std::string("skybolt ") + SKYBOLT_VERSION + "\n");
}

TEST_F(ProgramTest, ACorruptSettingsFileIsKeptAsideAndTheRunGoesOn) {
    fs::create_directories(dir / "data");
    // The text takes the place of the SQLite file before the first start, so the program meets it
    // while opening its settings.
    Write("data/settings.sqlite", "this is not a database at all, just some garbage bytes");
    const ProgramRun r = Skybolt("--headless --frames 30 --data-dir " + Path("data"));
    EXPECT_EQ(r.code, 0) << r.output;
    bool kept = false;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test:
    // whatever follows "settings.sqlite.corrupt" is accepted. The result is or-ed together, so
    // other files in the folder do not matter.
    for (const auto& e : fs::directory_iterator(dir / "data"))
        kept = kept || e.path().filename().string().rfind("settings.sqlite.corrupt", 0) == 0;
    EXPECT_TRUE(kept);
}

TEST_F(ProgramTest, CommandLineChoicesAreStoredLikeTheHomePageWould) {
    const ProgramRun r =
        Skybolt("--headless --scene MainNewSet --difficulty 3 --name Ada --seconds 1 --report " +
                Path("r.json") + " --data-dir " + Path("data"));
    // One second is too short for the run to end or to leave the first stage, which is why the
    // outcome can be pinned to "playing" and the stage to 1.
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["difficulty"], 3);
    EXPECT_EQ(j["outcome"], "playing");
    EXPECT_EQ(j["stage"], 1);
}

TEST_F(ProgramTest, WithoutADisplayTheProgramNamesHeadless) {
    // Here `env` removes both display variables for the child alone, so the test gives the same
    // result on a desktop as on a machine without a screen. The exit code is only required to be
    // non-zero.
    const ProgramRun r = Skybolt("--frames 1 --data-dir " + Path("data"),
                                 "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, NumbersOutOfRangeOrNotFiniteAreRefusedByName) {
    // Covers several ways a number can go wrong: not finite, too large for a double (1e999), out
    // of range, trailing letters, or the wrong notation. 18446744073709551616 is 2^64, one more
    // than an unsigned 64-bit seed can hold, and the shell turns '' into an empty argument.
    const char* cases[] = {
        "--seconds nan",
        "--seconds inf",
        "--seconds 1e999",
        "--seconds -1",
        "--seconds 0",
        "--seconds 2e9",
        "--seconds 10s",
        "--frames 0",
        "--frames -3",
        "--frames nan",
        "--frames 99999999999999999999",
        "--frames 1.5",
        "--seed -1",
        "--seed 18446744073709551616",
        "--seed 1e5",
        "--seed 0x10",
        "--seed ''",
        "--difficulty 4",
        "--difficulty -1",
        "--difficulty Hard",
        "--window 1e9x720",
        "--window 100x100",
    };
    for (const char* c : cases) {
        // Takes the text before the first space: "--seconds nan" gives "--seconds", the name that
        // the message has to contain.
        const std::string option = std::string(c).substr(0, std::string(c).find(' '));
        // The added --frames 1 ends the run after one frame should a bad value be accepted by
        // mistake. The --frames cases go without it, since a second --frames would interfere with
        // the value under test.
        const ProgramRun r = Skybolt(std::string("--headless --data-dir ") + Path("data") + " " + c +
                                     (option == "--frames" ? "" : " --frames 1"));
        EXPECT_EQ(r.code, 2) << c << "\n" << r.output;
        EXPECT_NE(r.output.find(option), std::string::npos) << c << "\n" << r.output;
        EXPECT_LT(r.output.size(), 600u) << c;
    }
    // The edges are taken.
    EXPECT_EQ(Skybolt("--headless --frames 1 --seed 18446744073709551615 --data-dir " + Path("data")).code,
              0);
    // Seed 0 is the lower edge, as 2^64 - 1 above is the upper one. At 60 frames a second, 0.05 s
    // is three frames.
    EXPECT_EQ(Skybolt("--headless --seconds 0.05 --seed 0 --data-dir " + Path("data")).code, 0);
}

TEST_F(ProgramTest, AReportThatCannotBeWrittenIsAnError) {
    fs::create_directories(dir / "folder");
    // Three different failures: /dev/full opens but refuses the data as if the disk were full, a
    // folder cannot be opened as a file, and the last path lacks its parent folder. The first is
    // caught only if the program checks the writing as well as the opening.
    const std::string places[] = {"/dev/full", Path("folder"), Path("missing/r.json")};
    for (const std::string& place : places) {
        const ProgramRun r =
            Skybolt("--headless --frames 2 --data-dir " + Path("data") + " --report " + place);
        // Code 1 sets this apart from the code 2 that refused options and scripts give.
        EXPECT_EQ(r.code, 1) << place << "\n" << r.output;
        EXPECT_NE(r.output.find("Cannot write report to " + place), std::string::npos) << r.output;
    }
}

TEST_F(ProgramTest, AnInputScriptThatIsAFolderOrHasALongBadLineIsRefusedBriefly) {
    fs::create_directories(dir / "scripts");
    const ProgramRun folder = Skybolt("--headless --frames 2 --input " + Path("scripts"));
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.output.find("is a folder"), std::string::npos) << folder.output;

    // A rejected line of a megabyte is named by its start, not echoed whole.
    Write("long.txt", "0 tap\n1 " + std::string(1 << 20, 'x') + "\n");
    const ProgramRun longLine = Skybolt("--headless --frames 2 --input " + Path("long.txt"));
    EXPECT_EQ(longLine.code, 2);
    EXPECT_NE(longLine.output.find("line 2"), std::string::npos);
    EXPECT_LT(longLine.output.size(), 400u);
}

// Starts the program, waits until it has run some frames, sends `signal`, and waits for it.
int RunAndSignal(const std::vector<std::string>& args, int signal, const fs::path& log) {
    // Fork gives the child's process id, which popen does not, and with no shell in between the
    // signal reaches the program itself.
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        // execv wants writable char pointers ending in a null pointer. The strings behind them
        // need to live only until the call, because a successful execv replaces the whole process.
        static std::string binary = SKYBOLT_BINARY;
        argv.push_back(binary.data());
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and buffered output
        // inherited from the test process, which would otherwise run or print twice; 127 is the
        // shell's code for a command not found.
        _exit(127);
    }
    // The play scene logs as it starts; the first line means the loop is about to run.
    for (int i = 0; i < 500 && (!fs::exists(log) || fs::file_size(log) == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 500 waits of 10 ms, about five seconds. This extra pause lets
    // some frames pass, as the caller expects a frame count above zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    // A program killed by the signal gives 128 plus its number, 143 for SIGTERM (15), so it cannot
    // look like the clean exit 0 of one that handled it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(ProgramTest, TermAndInterruptEndAHeadlessRunWithItsReport) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        const std::string report = Path((name + ".json").c_str());
        const std::string log = Path((name + ".log").c_str());
        // At 60 frames a second, 100000 seconds would be 6000000 frames. A smaller count in the
        // report shows that the signal ended the run and not the time limit.
        const int code = RunAndSignal({"--headless", "--scene", "MainNewSet", "--seconds", "100000",
                                       "--report", report, "--log", log, "--data-dir", Path("data")},
                                      signal, log);
        EXPECT_EQ(code, 0) << name;
        std::ifstream in(report);
        ASSERT_TRUE(in) << name;
        const auto j = nlohmann::json::parse(in);
        EXPECT_EQ(j["exit"], name);
        EXPECT_GT(j["frames"].get<long long>(), 0);
        EXPECT_LT(j["frames"].get<long long>(), 6000000);
    }
}

TEST_F(ProgramTest, AnAssetsFolderWithoutTheAssetsStopsWithOneLineNamingIt) {
    fs::create_directories(dir / "empty");
    const ProgramRun r = Skybolt("--headless --frames 1 --assets " + Path("empty"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(Path("empty")), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// Runs that open a window share the one display with the other window tests.
class ProgramWindowTest : public ProgramTest {};

// A player's terminal hears one line about a missing sound device, and nothing from the libraries.
TEST_F(ProgramWindowTest, QuietByDefaultAndTalkativeWithVerboseAndDebug) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    // In the sanitizer build the display's libraries keep memory to the end (see the window tests).
    const std::string noDevice =
        "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=alsa AUDIODEV=skybolt-no-such-device";
    // The device named here does not exist, so opening the sound fails even on a machine that has
    // a sound card.
    const ProgramRun quiet = Skybolt("--frames 20 --data-dir " + Path("data"), noDevice);
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.output, "no sound device, playing silent\n");

    const ProgramRun loud = Skybolt("--frames 20 --verbose --debug --data-dir " + Path("data"), noDevice);
    EXPECT_EQ(loud.code, 0);
    EXPECT_NE(loud.output.find("Audio: "), std::string::npos) << loud.output;
    EXPECT_NE(loud.output.find("renderer"), std::string::npos) << loud.output;
    EXPECT_NE(loud.output.find("Advertisement Loaded"), std::string::npos) << loud.output;
}

// The game's running commentary ("Storm Called" at the first storm) goes to the log file in
// every run, and to the terminal only with --debug or --verbose.
TEST_F(ProgramTest, TheGamesDebugLinesStayOffTheTerminalUnlessAskedFor) {
    // The fixed seed and the autopilot make the runs alike, so the storm that the quiet run logs
    // is also due in the louder runs below.
    const std::string run =
        "--headless --autopilot --scene MainNewSet --difficulty 1 --seed 1 --seconds 200 ";
    const ProgramRun quiet = Skybolt(run + "--data-dir " + Path("quiet") + " --log " + Path("quiet.log"));
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.output, "");
    std::ifstream in(Path("quiet.log"));
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("Storm Called\n"), std::string::npos) << logged;

    for (const char* flag : {"--debug", "--verbose"}) {
        // `flag + 2` skips the two dashes, so "--debug" uses the data folder "debug" and each run
        // starts with fresh settings.
        const ProgramRun loud = Skybolt(run + flag + " --data-dir " + Path(flag + 2));
        EXPECT_EQ(loud.code, 0);
        EXPECT_NE(loud.output.find("Storm Called\n"), std::string::npos) << flag << ": " << loud.output;
    }
}

TEST_F(ProgramTest, AWindowSavesItsScreenshotsIntoAFolderItMakes) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const std::string env = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy";
    const ProgramRun r =
        Skybolt("--frames 100 --screenshots " + Path("shots/new") + " --data-dir " + Path("data"), env);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(dir / "shots" / "new" / "home.png")) << r.output;

    // A plain file stands where a parent folder would be needed, so "file/new" cannot be created.
    Write("file", "");
    const ProgramRun blocked =
        Skybolt("--frames 100 --screenshots " + Path("file/new") + " --data-dir " + Path("data"), env);
    EXPECT_EQ(blocked.code, 0) << "the run goes on without pictures";
    EXPECT_EQ(std::count(blocked.output.begin(), blocked.output.end(), '\n'), 1) << blocked.output;
    EXPECT_NE(blocked.output.find(Path("file/new")), std::string::npos) << blocked.output;
}

// The program copied into an install layout (bin/ and share/skybolt/) finds its assets there.
TEST_F(ProgramTest, AnInstalledProgramFindsItsAssetsBesideItsDataFolder) {
    const fs::path built = fs::path(SKYBOLT_BINARY).parent_path();
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "share");
    fs::copy_file(SKYBOLT_BINARY, dir / "bin" / "skybolt");
    // Copies what is inside assets, not the folder itself, so share/skybolt becomes the asset
    // folder directly.
    fs::copy(built / "assets", dir / "share" / "skybolt", fs::copy_options::recursive);
    // Starting in / and without SKYBOLT_ASSETS means that neither the working directory nor the
    // variable can lead to the assets; only the program's own location is left.
    const std::string cmd = "cd / && env -u SKYBOLT_ASSETS " + (dir / "bin" / "skybolt").string() +
                            " --headless --seconds 2 --data-dir " + Path("data") + " --report " +
                            Path("r.json");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["assets"], (dir / "share" / "skybolt").string());
    EXPECT_GT(j["clipsLoaded"].get<int>(), 0);
    EXPECT_TRUE(j["clipsMissing"].empty()) << j["clipsMissing"];
}

// A build tree moved elsewhere takes its sounds along and plays them on the device.
TEST_F(ProgramWindowTest, AMovedBuildTreeStillPlaysSound) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path built = fs::path(SKYBOLT_BINARY).parent_path();
    fs::create_directories(dir / "moved");
    // In this layout the assets folder lies right beside the binary, unlike the bin and share
    // layout above.
    fs::copy_file(SKYBOLT_BINARY, dir / "moved" / "skybolt");
    fs::copy(built / "assets", dir / "moved" / "assets", fs::copy_options::recursive);
    // No leak check in the sanitizer build: the display drivers SDL loads are unloaded first,
    // so what they keep cannot be told apart from a leak of ours.
    const std::string cmd =
        "cd / && env -u SKYBOLT_ASSETS SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        (dir / "moved" / "skybolt").string() + " --frames 30 --data-dir " + Path("data") + " --report " +
        Path("r.json") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["assets"], (dir / "moved" / "assets").string());
    // SDL's dummy driver opens like a real device but needs no hardware, so "device" can be
    // expected on a machine without sound.
    EXPECT_EQ(j["sound"], "device");
    EXPECT_GT(j["clipsLoaded"].get<int>(), 0);
    EXPECT_TRUE(j["clipsMissing"].empty()) << j["clipsMissing"];
}
}  // namespace

namespace {
// The home page by script: a name, Brutal, five stat points, start.
const char* const kHomePageScript =
    "0.2 click PlayButton\n"
    "0.3 click NameField\n"
    "0.4 type Ada\n"
    "0.5 select DifficultyDropdown 3\n"
    "0.6 click HealthButton\n"
    "0.7 click HealthButton\n"
    "0.8 click CriticalButton\n"
    "0.9 click HitButton\n"
    "1.0 click LuckButton\n"
    "1.1 click StartButton\n";
}  // namespace

TEST_F(ProgramTest, AScriptedHomePageStartsABrutalRunWithTheSpentPoints) {
    Write("home.txt", kHomePageScript);
    // The script's last click comes at 1.1 s, which leaves almost two seconds for the play scene
    // to load before the report is written.
    const ProgramRun r = Skybolt("--headless --network on --seconds 3 --input " + Path("home.txt") +
                                 " --report " + Path("r.json") + " --data-dir " + Path("data"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["scene"], "MainNewSet");
    EXPECT_EQ(j["storedName"], "Ada");
    EXPECT_EQ(j["storedDifficulty"], 3);
    EXPECT_EQ(j["difficulty"], 3);
    EXPECT_DOUBLE_EQ(j["playerMaxHealth"].get<double>(), 120) << "two Health points: +20%";
    EXPECT_EQ(j["playerCritChance"], 6);
    EXPECT_EQ(j["playerHitRating"], 89);
    EXPECT_EQ(j["playerLuck"], 1);
}

TEST_F(ProgramTest, WithoutNetworkTheSameScriptCannotStartAndShowsTheNotice) {
    Write("home.txt", kHomePageScript);
    const ProgramRun r = Skybolt("--headless --network off --seconds 3 --input " + Path("home.txt") +
                                 " --report " + Path("r.json") + " --data-dir " + Path("data"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(Path("r.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["scene"], "StartPage");
    EXPECT_EQ(j["noInternetNotice"], true);
    EXPECT_EQ(j["homeTab"], 0);
    // The script picks difficulty 3 at 0.5 s, yet -1 is reported: choosing alone stores nothing
    // while the start is refused.
    EXPECT_EQ(j["storedDifficulty"], -1) << "nothing was stored";
}
