/*
 * Passes a quit request to the current engine and keeps three process-wide flags, with quitting
 * allowed and the other two off until set. Quit acts without consulting CanQuit.
 */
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

namespace {
bool canQuit = true;
bool debugOn = false;
bool automated = false;
}  // namespace

bool App::CanQuit() { return canQuit; }
void App::SetCanQuit(bool can) { canQuit = can; }

bool App::Debug() { return debugOn; }
void App::SetDebug(bool on) { debugOn = on; }
bool App::Automated() { return automated; }
void App::SetAutomated(bool on) { automated = on; }
