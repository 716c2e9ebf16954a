/*
 * Keeps one process-wide listener; Written calls it synchronously, and a new one replaces the
 * last.
 */
#include "platform/storage/StoreWrites.h"

namespace {
StoreWrites::Listener gListener = nullptr;
}  // namespace

void StoreWrites::SetListener(Listener listener) { gListener = listener; }

void StoreWrites::Written() {
    if (gListener) gListener();
}
