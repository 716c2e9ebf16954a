#pragma once

// The app as the game sees it.
class App {
public:
    // Asks the current engine to stop after this frame; a log line when no engine runs.
    static void Quit();
};
