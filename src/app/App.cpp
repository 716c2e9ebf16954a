/*
 * Turns the command line into one run of the game and an exit code. RunApp settles options,
 * assets, scene, settings, network and advertisements, opens a window unless headless, hooks up
 * event sources and loads the scene. Each pass of its loop picks a frame time, steps the engine,
 * then lets the run log, hourly figures and screenshot moments look at the result. Event sources,
 * recorder and advertisement providers are locals lent by address, so the end of RunApp takes them
 * back before they go out of scope. Code 2 means refused arguments, assets, scene, script or
 * recording file; 1 means a window or output that failed.
 */
#include "app/App.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/AssetSearch.h"
#include "app/HourlyFigures.h"
#include "app/Options.h"
#include "app/RunLog.h"
#include "autopilot/AttractMode.h"
#include "autopilot/Autopilot.h"
#include "platform/StandardEngine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SpriteRasterCache.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Report.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/AdService.h"
#include "platform/services/App.h"
#include "platform/services/Network.h"
#include "platform/services/ScriptedAdProvider.h"
#include "platform/services/StopSignals.h"
#include "platform/services/WindowAdProvider.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "progression/PlayerName.h"
#include "progression/StoredKeys.h"
#include "scenes/PhotoMoments.h"
#include "scenes/Scenes.h"

namespace {
// Takes the scene at index 0, so RegisterScenes must run first. With nothing registered it still
// returns a name, which RunApp then looks up like one typed by the user.
std::string DefaultScene() {
    if (const SceneDefinition* s = Engine::FindScene(0)) return s->name;
    return "Empty";
}

bool FindAssets(const ProgramOptions& o) {
    std::string programFolder;
    // SDL hands over this string, so it must be freed with SDL_free. On null, programFolder stays
    // empty and AssetCandidates leaves out the folders beside the program.
    if (char* base = SDL_GetBasePath()) {
        programFolder = base;
        SDL_free(base);
    }
    const std::vector<std::string> candidates =
        AssetCandidates(o.assets, std::getenv("SKYBOLT_ASSETS"), programFolder);
    if (Assets::Locate(candidates)) return true;
    std::cerr << NoAssetsMessage(candidates) << '\n';
    return false;
}

// What the home page would store before a run, for runs started from the command line.
void StoreRunChoices(const ProgramOptions& o, SettingsStore& settings) {
    // Only options that were given are written; otherwise the value stored by an earlier run stays
    // in force.
    if (o.difficulty) settings.SetInt(StoredKeys::GameDifficulty, *o.difficulty);
    if (o.name) settings.SetString(StoredKeys::PlayerName, PlayerName::Clean(*o.name));
}
}  // namespace

int RunApp(int argc, char** argv) {
    ProgramOptions options;
    // ParseOptions returns -1 to go on, so 0 (help or version shown) also ends the program here.
    if (const int code = ParseOptions(argc, argv, options); code >= 0) return code;
    // The loop polls for the signal between frames, so a stopped headless run still leaves the
    // loop normally and writes its report.
    if (options.headless) StopSignals::Install();

    if (!options.logFile.empty()) Log::SetFile(options.logFile);
    if (!FindAssets(options)) return 2;
    App::SetDebug(options.debug);
    // The debug log's commentary reaches the terminal only for those who ask for it.
    Log::SetVerbose(options.verbose || options.debug);
    App::SetAutomated(!options.inputFile.empty() || options.frames || options.seconds || options.autopilot);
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

    // The override has to be in place before DataFolder::File works out the settings path just
    // below, or the settings would open in the default folder.
    if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
    SettingsStore settings;
    settings.Open(DataFolder::File(SettingsStore::kFileName));
    StoreRunChoices(options, settings);

    Network::SetMode(Network::ParseMode(options.network).value_or(Network::Mode::Auto));
    // A window plays our own advertisement panel unless a scripted result is asked for;
    // headless runs have nobody to watch one, so they finish every show.
    const bool windowAds = options.ads == "window" || (options.ads.empty() && !options.headless);
    // ParseMode gives no value for text that names no scripted result, and Finish then stands in.
    // This provider is built even when the window panel is chosen.
    ScriptedAdProvider scriptedAds(
        ScriptedAdProvider::ParseMode(options.ads).value_or(ScriptedAdProvider::Mode::Finish));
    WindowAdProvider windowAdProvider;
    // The cast gives both branches of the conditional one pointer type. AdService now points at a
    // local, so each return below first sets it back to null.
    AdService::SetCurrent(windowAds ? static_cast<AdService*>(&windowAdProvider) : &scriptedAds);

    // Without --seed the seed is 1, not a random one, so two runs with the same input draw the
    // same numbers.
    Random::Seed(options.seed.value_or(1));
    StandardEngine engine;
    engine.SetSettings(&settings);

    std::unique_ptr<SdlBackend> window;
    if (!options.headless) {
        WindowOptions w;
        w.width = options.windowWidth;
        w.height = options.windowHeight;
        // Either the option or the stored setting is enough: a window started without --fullscreen
        // still opens full screen if the setting says so.
        w.fullscreen = options.fullscreen || settings.GetInt(SdlBackend::kFullscreenKey, 0) != 0;
        w.spriteCacheFolder = SpriteRasterCache::DefaultFolder();
        w.sound = true;
        std::string error;
        window = SdlBackend::Create(engine, w, error);
        if (!window) {
            std::cerr << "Cannot open a window: " << error
                      << "\nRun with --headless to play without a display.\n";
            AdService::SetCurrent(nullptr);
            return 1;
        }
    }
    // A folder that can't be made is said once (by Files), and the run goes on without pictures.
    if (window && !options.screenshots.empty() && !Files::CreateDirectory(options.screenshots))
        options.screenshots.clear();
    if (!options.inputFile.empty()) engine.AddEventSource(&script);
    InputRecorder recorder;
    if (!options.recordFile.empty()) {
        std::string error;
        if (!recorder.Open(options.recordFile, error)) {
            std::cerr << error << '\n';
            AdService::SetCurrent(nullptr);
            return 2;
        }
        engine.Input().SetObserver(&recorder);
    }
    std::unique_ptr<AttractMode> attract;
    // A window gets the demo mode unless the autopilot or a script is already driving the game;
    // --attract adds it in those cases too, and headless.
    if (options.attract || (window && !options.autopilot && options.inputFile.empty())) {
        attract = std::make_unique<AttractMode>();
        engine.AddEventSource(attract.get());
    }
    std::unique_ptr<Autopilot> pilot;
    if (options.autopilot) {
        AutopilotSettings p;
        p.reactionDelay = options.reaction;
        // -1 stands for no difficulty given; 0 can't, as it means Easy.
        p.difficulty = options.difficulty.value_or(-1);
        if (options.name) p.name = PlayerName::Clean(*options.name);
        p.seed = options.seed.value_or(1);
        p.playAgain = !options.oneRun;
        pilot = std::make_unique<Autopilot>(std::move(p));
        engine.AddEventSource(pilot.get());
    }
    RunLog runs;
    HourlyFigures hourly;
    PhotoMoments moments;
    // Loaded last, once settings, event sources and the input observer are in place, so the
    // scene's first frame already has them.
    engine.LoadSceneNow(sceneName);

    // Negative means no limit. When both --frames and --seconds are given, --frames wins.
    long long frameLimit = -1;
    std::string limitReason;
    if (options.frames) {
        frameLimit = *options.frames;
        limitReason = "frames";
    } else if (options.seconds) {
        // Rounded, not truncated: the float frame time is slightly above 1/60, so 10 seconds
        // divide to about 599.99997 and must become 600 frames. A time under half a frame, such as
        // 0.001, gives 0 frames, and the loop ends before its first.
        frameLimit = static_cast<long long>(std::llround(*options.seconds / options.frameTime));
        limitReason = "seconds";
    }

    long long frames = 0;
    std::string exitReason = "quit";
    while (!engine.QuitRequested()) {
        // Tested before the frame is run, so a limit of N runs exactly N frames.
        if (frameLimit >= 0 && frames >= frameLimit) {
            exitReason = limitReason;
            break;
        }
        if (const int signal = StopSignals::Received()) {
            exitReason = StopSignals::Name(signal);
            break;
        }
        // The continue skips the frame counter as well as the engine, so time spent hidden uses up
        // none of the frame limit.
        if (window && window->Hidden()) {
            window->WaitWhileHidden();
            continue;
        }
        // Headless runs and scripted windows step a fixed frame time, so runs repeat
        // exactly; a recording carries a window's own frame times for its replay.
        float dt = window && options.inputFile.empty() && !options.frames && !options.seconds
                       ? window->FrameSeconds()
                       : options.frameTime;
        // Frame times carried by the script replace the choice above. They are looked up by the
        // unscaled time at the start of the frame, the same clock the recorder is given below.
        if (script.HasFrameTimes()) dt = script.FrameTime(Time::UnscaledTimeExact(), options.frameTime);
        // Written as a negation so that NaN is replaced too; a test for dt <= 0 would let it
        // through.
        if (!(dt > 0)) dt = options.frameTime;
        // Must come before RunFrame, which moves the clock on: the recording needs the time at
        // which this frame starts.
        recorder.Frame(Time::UnscaledTimeExact(), dt);
        engine.RunFrame(dt);
        // Uses unscaled time, so a game that slows or stops its own clock doesn't hold up an
        // advertisement.
        AdService::Current().Update(Time::UnscaledDeltaTime());
        runs.Update();
        hourly.Update(Time::UnscaledTimeExact(), engine);
        if (window && !options.screenshots.empty())
            if (const std::string moment = moments.Next(); !moment.empty())
                window->SaveScreenshot(options.screenshots + "/" + PhotoMoments::FileName(moment) + ".png");
        // Only a window is paced; headless frames follow one another as fast as they can be
        // computed.
        if (window) window->PaceFrame();
        ++frames;
        if (options.oneRun && runs.FirstRunDone()) {
            exitReason = "oneRun";
            break;
        }
    }

    int code = 0;
    // Taken while the window still exists. A failed picture sets the exit code but doesn't stop
    // the report from being written.
    if (window && !options.screenshot.empty() && !window->SaveScreenshot(options.screenshot)) code = 1;
    if (!options.reportFile.empty()) {
        // A short run may end before the sound device is open; the report says what it became.
        engine.Audio().SettleDevice();
        Report report;
        report.Set("scene", engine.ActiveSceneName());
        report.Set("frames", frames);
        report.Set("time", Time::TimeExact());
        report.Set("exit", exitReason);
        report.Set("assets", Assets::Directory());
        report.Set("sound", engine.Audio().OnDevice() ? "device" : "silent");
        report.Set("clipsLoaded", engine.Audio().LoadedClips());
        report.Set("clipsMissing", engine.Audio().MissingClips());
        WriteGameReport(report);
        report.Set("timeScale", Time::TimeScale());
        report.Set("runs", runs.ToReports());
        report.Set("hours", hourly.ToReports());
        if (!report.WriteFile(options.reportFile)) code = 1;
    }
    // Sources are removed while the engine and the objects they point to are both alive. The
    // script is removed even if it was never added.
    engine.RemoveEventSource(&script);
    if (pilot) engine.RemoveEventSource(pilot.get());
    if (attract) engine.RemoveEventSource(attract.get());
    attract.reset();
    // The engine lets go of the recorder before its file is closed, so no event can reach a closed
    // recording. A failed close turns the exit code to 1.
    engine.Input().SetObserver(nullptr);
    if (!recorder.Close()) code = 1;
    // Destroyed by hand so the window goes while the engine it was created with and the
    // advertisement provider still exist.
    window.reset();
    AdService::SetCurrent(nullptr);
    return code;
}
