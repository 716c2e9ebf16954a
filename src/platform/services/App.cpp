#include "platform/services/App.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void App::Quit() {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->Quit();
        return;
    }
    Log::Write("App::Quit with no engine running");
}
