#pragma once
#include <optional>
#include <string>

// The program's command line, parsed.
struct ProgramOptions {
    bool headless = false;
    std::string scene;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string inputFile;
    std::string reportFile;
    std::string logFile;
    std::string ads;  // "" picks the window panel in a window and "finish" headless
    std::string network = "auto";
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string screenshot;
    std::string screenshots;
    std::optional<int> difficulty;
    std::optional<std::string> name;
    float frameTime = 1.0f / 60.0f;
    bool autopilot = false;
    float reaction = 0.2f;
    std::string recordFile;
    bool oneRun = false;
    bool attract = false;
    std::string assets;
    bool debug = false;
    bool verbose = false;
};

// Fills `options` from argv. Returns -1 to go on, or the exit code (0 for --help, 2 for bad options).
int ParseOptions(int argc, char** argv, ProgramOptions& options);
