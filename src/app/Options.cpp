/*
 * Declares the command line to CLI11, which writes accepted values straight into ProgramOptions,
 * so an option that is not given keeps its default there. The Check functions look at the raw text
 * before it is converted and return an empty string to accept it or a message to refuse it. Rules
 * that need several options, and the splitting of the window size, come after the parse.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <iostream>

#include "platform/core/NumberText.h"

namespace {
// Leaves w and h untouched unless the whole text is good, so the defaults survive a refusal.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    // The fourth field is there to catch trailing text: "1280x720" fills three fields and passes,
    // while "1280x720p" fills four and "1280x" only one number and the x, so both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    // Both limits are inclusive: 160x90 is the smallest size taken and 16384x16384 the largest.
    if (a < 160 || b < 90 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// Longest run asked for: about 32 years, whose frame count still fits the loop's counter.
constexpr double kMaxSeconds = 1e9;

// A finite number of seconds above 0 and within kMaxSeconds ("nan", "inf" and "1e999" are refused).
std::string CheckSeconds(const std::string& text) {
    double v = 0;
    if (!NumberText::ParseDouble(text, v)) return "expected a number of seconds, got " + text;
    // The upper limit keeps RunApp's division by the frame time in range: 1e9 seconds at 1/60 is
    // about 6e10 frames, well within a long long.
    if (v <= 0 || v > kMaxSeconds) return "expected seconds above 0 and at most 1e9, got " + text;
    return {};
}

// A whole number of frames from 1 to 10^12 (about 500 years at 60 frames a second).
std::string CheckFrames(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    const auto r = std::from_chars(text.data(), end, v);
    // A number too long for v is caught by r.ec, as from_chars then leaves v at 0; r.ptr short of
    // the end means only part of the text was read.
    if (!digits || r.ec != std::errc{} || r.ptr != end || v < 1 || v > 1'000'000'000'000)
        return "expected a whole number of frames from 1 to 1000000000000, got " + text;
    return {};
}

// A whole number from 0 to 2^64 - 1, digits only: "-1" and "18446744073709551616" are refused
// rather than wrapped or clamped to the largest seed.
std::string CheckSeed(const std::string& text) {
    unsigned long long v = 0;
    const char* end = text.data() + text.size();
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // Reads the full unsigned 64-bit range; one above the largest value sets r.ec to out of range
    // and doesn't wrap to 0.
    const auto r = std::from_chars(text.data(), end, v);
    if (!digits || r.ec != std::errc{} || r.ptr != end)
        return "expected a whole number from 0 to 18446744073709551615, got " + text;
    return {};
}
}  // namespace

int ParseOptions(int argc, char** argv, ProgramOptions& o) {
    CLI::App app{"Skybolt: a one-tap flying shooter"};
    app.set_version_flag("--version", "skybolt " SKYBOLT_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window or sound, at a fixed frame time");
    app.add_option("--scene", o.scene, "Start in this scene (by name)");
    // Bound to an optional, so RunApp can tell a limit that was given from none at all.
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Validator(CheckFrames, "FRAMES"));
    app.add_option("--seconds", o.seconds, "Stop after S seconds' worth of frames at the frame time")
        ->check(CLI::Validator(CheckSeconds, "SECONDS"));
    app.add_option("--seed", o.seed, "Seed for the game's random numbers")
        ->check(CLI::Validator(CheckSeed, "UINT64"));
    app.add_option("--data-dir", o.dataDir, "Folder for settings and the save file");
    app.add_option("--input", o.inputFile, "Scripted input file (TIME ACTION ARGS per line)");
    app.add_option("--report", o.reportFile, "Write a JSON report here when the program ends");
    app.add_option("--log", o.logFile, "Also write the debug log to this file");
    // The membership check runs only on a value that was typed, so ads stays empty without the
    // option, and RunApp then chooses by whether there is a window.
    app.add_option("--ads", o.ads,
                   "Advertisements: window (our own panel, the default with a window), or scripted results "
                   "finish (the default headless), skip, fail or none")
        ->check(CLI::IsMember({"window", "finish", "skip", "fail", "none"}));
    app.add_option("--network", o.network, "Network reachability: on, off or auto")
        ->check(CLI::IsMember({"on", "off", "auto"}));
    // Held as text until the parse is over, because one argument has to fill two fields.
    std::string window;
    app.add_option("--window", window, "Window size, WxH (default 1280x720)");
    app.add_flag("--fullscreen", o.fullscreen, "Start full screen");
    app.add_option("--screenshot", o.screenshot, "Save the window to this PNG after --frames N and exit");
    app.add_option("--difficulty", o.difficulty, "Store the difficulty: 0 Easy, 1 Normal, 2 Hard, 3 Brutal")
        ->check(CLI::Range(0, 3));
    app.add_option("--name", o.name, "Store the player's name");
    app.add_flag("--autopilot", o.autopilot, "The game plays itself, through the player's own controls");
    app.add_option("--reaction", o.reaction, "The autopilot's reaction time in seconds (default 0.2)")
        ->check(CLI::Range(0.0, 2.0));
    app.add_option("--record", o.recordFile, "Write every input event to this file, in the --input format");
    app.add_flag("--one-run", o.oneRun, "End the program when the first run ends");
    app.add_flag("--attract", o.attract,
                 "A demo run after 30 s on the home page untouched (always on in a window without a script)");
    app.add_option("--screenshots", o.screenshots,
                   "Save the window into this folder at the home page, a stage, a storm and each boss");
    app.add_option("--assets", o.assets, "Take the game's pictures and sounds from this folder");
    app.add_flag("--debug", o.debug,
                 "Debug display button, save-file keys S, L and D, the debug log on standard error");
    app.add_flag("--verbose", o.verbose, "The debug log and the libraries' reports on standard error");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version as well as for mistakes. exit prints the right
        // text and returns 0 for those two; its various error codes are all folded into 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
        std::cerr << "--window: expected WxH such as 1280x720, got " << window << "\n";
        return 2;
    }
    // RunApp takes this picture after its loop ends, so a frame count must say when that is;
    // --seconds alone is not accepted.
    if (!o.screenshot.empty() && !o.frames) {
        std::cerr << "--screenshot needs --frames N\n";
        return 2;
    }
    // Refused here because a headless run creates no window to take pictures from.
    if (!o.screenshots.empty() && o.headless) {
        std::cerr << "--screenshots needs a window; drop --headless\n";
        return 2;
    }
    if (!o.screenshot.empty() && o.headless) {
        std::cerr << "--screenshot needs a window; drop --headless\n";
        return 2;
    }
    return -1;
}
