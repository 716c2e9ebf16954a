#include <emscripten.h>

#include "platform/services/Network.h"

// The browser knows no interfaces; navigator.onLine says whether the device has a
// network at all, which is what the home page asks.
// The body is JavaScript, not C++.
// clang-format off
EM_JS(int, skybolt_online, (), { return (typeof navigator === "undefined" || navigator.onLine) ? 1 : 0; });
// clang-format on

bool Network::SystemReachable() { return skybolt_online() != 0; }
