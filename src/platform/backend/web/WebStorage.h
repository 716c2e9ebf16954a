#pragma once
#include <string>

// The data folder in the page's lasting storage: IndexedDB through emscripten's IDBFS,
// mounted over the folder and read in before the game starts, then written back right
// after every store write (StoreWrites), so a closed tab loses nothing.
//
// Without IndexedDB (private browsing, storage switched off) the folder lives in memory:
// the game plays, keeps its settings and save for as long as the page is open, and says
// once that nothing will last. A refused write-back (quota) is said once too, and the
// next write tries again.
class WebStorage {
public:
    // Mounts `folder` and reads it in; calls `ready` when done, whatever the outcome.
    static void Mount(const std::string& folder, void (*ready)());
    // True once the folder is mounted and was read from IndexedDB.
    static bool Lasting();
    // Writes the folder back (coalesced: one write-back at a time, one more if asked meanwhile).
    static void Sync();
};
