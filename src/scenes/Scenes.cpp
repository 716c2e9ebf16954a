#include "scenes/Scenes.h"

#include "platform/core/Engine.h"
#include "platform/core/Report.h"

void RegisterScenes() {
    // An empty world: the program's default until the game's own scenes exist.
    Engine::RegisterScene({"Empty", 2, [] {}});
}

void WriteGameReport(Report&) {}
