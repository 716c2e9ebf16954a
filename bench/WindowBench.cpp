#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

// The program in a window beside the bare SDL floor (bench/floor/BareWindow.cpp), each
// run as its own process under the display in DISPLAY (Xvfb in ./test --bench).
namespace {
namespace fs = std::filesystem;

struct RunFigures {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

fs::path BenchFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

RunFigures RunOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    RunFigures f;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            f.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
            f.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
            f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return f;
}

// The median of `runs` runs, figure by figure.
RunFigures Median(const std::vector<std::string>& args, int runs) {
    std::vector<RunFigures> all;
    for (int i = 0; i < runs; ++i) {
        all.push_back(RunOnce(args));
        if (!all.back().ok) return all.back();
    }
    auto median = [&](double RunFigures::*field) {
        std::vector<double> v;
        for (const RunFigures& f : all) v.push_back(f.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    RunFigures m;
    m.wallSeconds = median(&RunFigures::wallSeconds);
    m.cpuSeconds = median(&RunFigures::cpuSeconds);
    m.peakMegabytes = median(&RunFigures::peakMegabytes);
    m.ok = true;
    return m;
}

std::vector<std::string> Game(const fs::path& data, const std::string& limit, const std::string& value,
                              const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {
        (BenchFolder() / "skybolt").string(), "--data-dir", data.string(), "--network", "off", limit, value};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// `drawing` is one of the floor's drawing options (--draw, --picture), or empty to only clear.
std::vector<std::string> Floor(const std::string& seconds, const std::string& drawing = "",
                               bool gameLibraries = false) {
    std::vector<std::string> args = {
        (BenchFolder() / (gameLibraries ? "skybolt_bare_window_libs" : "skybolt_bare_window")).string(),
        "--seconds", seconds};
    if (!drawing.empty()) args.push_back(drawing);
    return args;
}

bool HaveDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

// The share of a core a program used over the part of its run that the longer run adds.
double Share(const RunFigures& longer, const RunFigures& shorter) {
    return 100 * (longer.cpuSeconds - shorter.cpuSeconds) / (longer.wallSeconds - shorter.wallSeconds);
}

fs::path FreshDataFolder() {
    fs::path data = fs::temp_directory_path() / ("skybolt-bench-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    return data;
}

// Start-up to the first presented frame and out again, and the peak memory on the way.
// The first run keeps the sprites it rasterised in the cache folder, so the median of the
// five is a start with the cache filled, as every start after a player's first.
// `floor_draw_MB`: the floor drawing plain textures of the home page's sizes, the memory
// the display's driver needs to draw that frame at all (llvmpipe builds its drawing
// machinery on the first draw); `floor_libs_MB`: the same with the game's libraries loaded.
void BM_WindowStartup(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    const fs::path data = FreshDataFolder();
    RunFigures game, floor, floorDrawing, floorLibraries;
    for (auto _ : state) {
        floor = Median(Floor("0"), 5);
        floorDrawing = Median(Floor("0", "--draw"), 5);
        floorLibraries = Median(Floor("0", "--draw", true), 5);
        game = Median(Game(data, "--frames", "1"), 5);
    }
    fs::remove_all(data);
    if (!game.ok || !floor.ok || !floorDrawing.ok || !floorLibraries.ok) {
        state.SkipWithError("a program failed to run");
        return;
    }
    state.counters["game_ms"] = game.wallSeconds * 1e3;
    state.counters["floor_ms"] = floor.wallSeconds * 1e3;
    state.counters["x_floor"] = game.wallSeconds / floor.wallSeconds;
    state.counters["game_MB"] = game.peakMegabytes;
    state.counters["floor_MB"] = floor.peakMegabytes;
    state.counters["floor_draw_MB"] = floorDrawing.peakMegabytes;
    state.counters["floor_libs_MB"] = floorLibraries.peakMegabytes;
}
BENCHMARK(BM_WindowStartup)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game's and the floor's share of a core, each a long run less a short one.
void ReportShares(benchmark::State& state, const RunFigures& gameLong, const RunFigures& gameShort,
                  const RunFigures& floorLong, const RunFigures& floorShort) {
    if (!gameLong.ok || !gameShort.ok || !floorLong.ok || !floorShort.ok) {
        state.SkipWithError("a program failed to run");
        return;
    }
    const double game = Share(gameLong, gameShort), floor = Share(floorLong, floorShort);
    state.counters["game_cpu_pct"] = game;
    state.counters["floor_cpu_pct"] = floor;
    state.counters["x_floor"] = game / floor;
}

// The share of a core the idle home page uses at 60 frames a second, against a program
// that only clears and presents: a 4 s run less a start-up-only run, for each. A cloud
// drifts over the page, so most frames are drawn whole; `floor_picture_cpu_pct` is the
// floor drawing one opaque full-screen picture a frame, the least such a frame costs, and
// `x_picture` the game against that.
void BM_IdleHomePage(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    const fs::path data = FreshDataFolder();
    RunFigures gameLong, gameShort, floorLong, floorShort, pictureLong, pictureShort;
    for (auto _ : state) {
        floorShort = Median(Floor("0"), 3);
        floorLong = Median(Floor("4"), 3);
        pictureShort = Median(Floor("0", "--picture"), 3);
        pictureLong = Median(Floor("4", "--picture"), 3);
        gameShort = Median(Game(data, "--frames", "1"), 3);
        gameLong = Median(Game(data, "--frames", "240"), 3);
    }
    fs::remove_all(data);
    ReportShares(state, gameLong, gameShort, floorLong, floorShort);
    if (!gameLong.ok || !gameShort.ok || !pictureLong.ok || !pictureShort.ok) return;
    const double picture = Share(pictureLong, pictureShort);
    state.counters["floor_picture_cpu_pct"] = picture;
    state.counters["x_picture"] = Share(gameLong, gameShort) / picture;
}
BENCHMARK(BM_IdleHomePage)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same share on a run's pause menu: a still picture, which the window keeps on
// screen instead of drawing it again. The run is paused (P) after its countdown; an
// 18 s run less an 8 s one leaves 10 s of the menu.
void BM_IdlePauseMenu(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    const fs::path data = FreshDataFolder();
    const fs::path script = data / "pause.txt";
    std::ofstream(script) << "6.5 key P\n";
    const std::vector<std::string> run = {"--scene", "MainNewSet", "--difficulty",
                                          "1",       "--input",    script.string()};
    RunFigures gameLong, gameShort, floorLong, floorShort;
    for (auto _ : state) {
        floorShort = Median(Floor("0"), 3);
        floorLong = Median(Floor("10"), 3);
        gameShort = Median(Game(data, "--frames", "480", run), 3);
        gameLong = Median(Game(data, "--frames", "1080", run), 3);
    }
    fs::remove_all(data);
    ReportShares(state, gameLong, gameShort, floorLong, floorShort);
}
BENCHMARK(BM_IdlePauseMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
