#include "app/App.h"

#include <cmath>
#include <iostream>

#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Report.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "scenes/Scenes.h"

namespace {
std::string DefaultScene() {
    if (Engine::FindScene(0)) return Engine::FindScene(0)->name;
    return "Empty";
}
}  // namespace

int RunApp(int argc, char** argv) {
    Options options;
    if (const int code = ParseOptions(argc, argv, options); code >= 0) return code;

    if (!options.logFile.empty()) Log::SetFile(options.logFile);
    RegisterScenes();
    const std::string sceneName = options.scene.empty() ? DefaultScene() : options.scene;
    if (!Engine::FindScene(sceneName)) {
        std::cerr << "Unknown scene \"" << sceneName << "\". Scenes:";
        for (const auto& s : Engine::Scenes()) std::cerr << ' ' << s.name;
        std::cerr << '\n';
        return 2;
    }

    ScriptedInput script;
    if (!options.inputFile.empty()) {
        std::string error;
        if (!script.LoadFile(options.inputFile, error)) {
            std::cerr << error << '\n';
            return 2;
        }
    }

    Random::Seed(options.seed.value_or(1));
    Engine engine;
    if (!options.inputFile.empty()) engine.AddEventSource(&script);
    engine.LoadSceneNow(sceneName);

    const float frameTime = options.frameTime;
    long long frameLimit = -1;
    std::string limitReason;
    if (options.frames) {
        frameLimit = *options.frames;
        limitReason = "frames";
    } else if (options.seconds) {
        frameLimit = static_cast<long long>(std::llround(*options.seconds / frameTime));
        limitReason = "seconds";
    }

    long long frames = 0;
    std::string exitReason = "quit";
    while (!engine.QuitRequested()) {
        if (frameLimit >= 0 && frames >= frameLimit) {
            exitReason = limitReason;
            break;
        }
        engine.RunFrame(frameTime);
        ++frames;
    }

    if (!options.reportFile.empty()) {
        Report report;
        report.Set("scene", engine.ActiveSceneName());
        report.Set("frames", frames);
        report.Set("time", Time::TimeExact());
        report.Set("exit", exitReason);
        WriteGameReport(report);
        if (!report.WriteFile(options.reportFile)) return 1;
    }
    return 0;
}
