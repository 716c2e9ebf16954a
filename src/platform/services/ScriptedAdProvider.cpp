/*
 * Turns every show into a record and a result fixed by the mode at that moment. The handler then
 * runs inside Show, or waits in a queue that Update empties.
 */
#include "platform/services/ScriptedAdProvider.h"

#include <utility>

#include "platform/core/Log.h"

std::optional<ScriptedAdProvider::Mode> ScriptedAdProvider::ParseMode(std::string_view text) {
    if (text == "finish") return Mode::Finish;
    if (text == "skip") return Mode::Skip;
    if (text == "fail") return Mode::Fail;
    if (text == "none") return Mode::None;
    return std::nullopt;
}

ScriptedAdProvider::ScriptedAdProvider(Mode m) : mode(m) {}

void ScriptedAdProvider::Initialize(std::string_view gameId, bool testMode) {
    gameIds.emplace_back(gameId);
    // Sticky: one test-mode call keeps this true through later calls, until ClearRecords.
    testModeSeen = testModeSeen || testMode;
}

bool ScriptedAdProvider::IsReady(std::string_view) const { return mode != Mode::None; }

void ScriptedAdProvider::Show(std::string_view placement) { Show(placement, nullptr); }

void ScriptedAdProvider::Show(std::string_view placement, ResultHandler handler) {
    ShowResult result = ShowResult::Failed;
    switch (mode) {
        case Mode::Finish:
            result = ShowResult::Finished;
            break;
        case Mode::Skip:
            result = ShowResult::Skipped;
            break;
        case Mode::Fail:
            result = ShowResult::Failed;
            break;
        case Mode::None:
            Log::Write("Ad placement \"" + std::string(placement) + "\" is not ready");
            break;
    }
    // Recorded before the handler runs, so a handler that reads Shows finds its own show there,
    // and one that shows again adds its record after this one.
    shows.push_back({std::string(placement), static_cast<bool>(handler), result});
    if (!handler) return;
    if (deferred)
        pending.push_back({std::move(handler), result});
    else
        handler(result);
}

void ScriptedAdProvider::Update(float) {
    // Handlers may show again; those shows wait for the next Update.
    delivering.clear();
    // The swap empties pending before any handler runs, so a handler's new show can't grow the
    // vector being walked, and IsShowing is already false unless one was queued.
    std::swap(delivering, pending);
    for (Pending& p : delivering) p.handler(p.result);
    delivering.clear();
}

void ScriptedAdProvider::ClearRecords() {
    shows.clear();
    gameIds.clear();
    testModeSeen = false;
}
