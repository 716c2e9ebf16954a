#include "app/App.h"

#include "platform/core/Engine.h"
#include "scenes/Scenes.h"

int RunApp(int, char**) {
    RegisterScenes();
    Engine engine;
    engine.LoadSceneNow("Empty");
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60);
    return 0;
}
