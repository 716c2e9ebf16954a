/*
 * Bridges C++ to the browser's asynchronous file sync. Mount hands the folder to the page side,
 * which reports back through skybolt_storage_mounted; that call sets gLasting, hooks Sync to store
 * writes on success, and releases the waiting ready callback either way. Later syncs report
 * through skybolt_storage_synced, which logs only when the outcome changes.
 */
#include "platform/backend/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/storage/StoreWrites.h"

namespace {
void (*gReady)() = nullptr;
bool gLasting = false;
bool gRefusedSaid = false;

// Takes ownership of a buffer from the page side's _malloc: copies it, then frees it. Null gives
// an empty string.
std::string TakeString(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}
}  // namespace

// The page side. Reasons go through Module.skyboltStorageReason, read back by TakeReason.
// The body is JavaScript, not C++.
// clang-format off
EM_JS(void, skybolt_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var done = function(ok, reason) {
        Module.skyboltStorageReason = reason || "";
        Module._skybolt_storage_mounted(ok ? 1 : 0);
    };
    try {
        if (typeof indexedDB === "undefined" || !indexedDB) return done(false, "this browser offers no IndexedDB");
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        return done(false, String(e && e.message || e));
    }
    try {
        // True reads IndexedDB into the in-memory folder; the sync below passes false for the
        // other direction.
        FS.syncfs(true, function(err) { done(!err, err ? String(err && err.message || err) : ""); });
    } catch (e) {
        done(false, String(e && e.message || e));
    }
});
// clang-format on

// The body is JavaScript, not C++.
// clang-format off
EM_JS(void, skybolt_storage_sync, (), {
    var s = Module.skyboltSync || (Module.skyboltSync = {busy: false, again: false});
    if (s.busy) { s.again = true; return; }
    var run = function() {
        s.busy = true;
        s.again = false;
        FS.syncfs(false, function(err) {
            s.busy = false;
            Module.skyboltStorageReason = err ? String(err && err.message || err) : "";
            Module._skybolt_storage_synced(err ? 0 : 1);
            if (s.again) run();
        });
    };
    try { run(); } catch (e) {
        s.busy = false;
        Module.skyboltStorageReason = String(e && e.message || e);
        Module._skybolt_storage_synced(0);
    }
});
// clang-format on

// The body is JavaScript, not C++.
// clang-format off
EM_JS(char*, skybolt_storage_reason, (), {
    var s = Module.skyboltStorageReason || "unknown reason";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
// clang-format on

extern "C" {
EMSCRIPTEN_KEEPALIVE void skybolt_storage_mounted(int ok) {
    gLasting = ok != 0;
    if (gLasting) {
        // Hooked up only after the read-in, so no store write can push a half-read folder back
        // over the saved data.
        StoreWrites::SetListener(&WebStorage::Sync);
    } else {
        Log::Write("Browser storage unavailable (" + TakeString(skybolt_storage_reason()) +
                   "): settings and saves last only while this page is open");
    }
    if (void (*ready)() = gReady) {
        // Cleared before the call, so `ready` runs once per Mount and may itself set a new one.
        gReady = nullptr;
        ready();
    }
}

EMSCRIPTEN_KEEPALIVE void skybolt_storage_synced(int ok) {
    if (ok) {
        if (gRefusedSaid) Log::Write("Browser storage takes writes again");
        gRefusedSaid = false;
        return;
    }
    // Refused, refused, accepted, refused logs three lines: the second refusal is silent.
    if (gRefusedSaid) return;
    gRefusedSaid = true;
    Log::Write("Browser storage refused a write (" + TakeString(skybolt_storage_reason()) +
               "): the latest settings and saves last only while this page is open");
}
}

void WebStorage::Mount(const std::string& folder, void (*ready)()) {
    // Set first, because the page side can report failure before skybolt_storage_mount returns.
    gReady = ready;
    skybolt_storage_mount(folder.c_str());
}

bool WebStorage::Lasting() { return gLasting; }

void WebStorage::Sync() {
    if (gLasting) skybolt_storage_sync();
}
