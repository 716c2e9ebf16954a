#pragma once

// The app as the game sees it.
class App {
public:
    // Asks the current engine to stop after this frame; a log line when no engine runs.
    static void Quit();
    // Whether quitting means anything here: a browser page can't close itself.
    static bool CanQuit();
    static void SetCanQuit(bool can);
    // Started with --debug: the tools for developers show and act.
    static bool Debug();
    static void SetDebug(bool on);
    // Driven by a script or a frame limit: nobody is there to come back to a paused game.
    static bool Automated();
    static void SetAutomated(bool on);
};
