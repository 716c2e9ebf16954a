#include "platform/backend/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace {
void (*gChanged)(bool) = nullptr;
bool gHidden = false;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    const bool hidden = e->hidden != 0;
    if (hidden == gHidden) return EM_FALSE;
    gHidden = hidden;
    // The audio device keeps running in a hidden page; nobody wants the music then.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_PauseAudio(hidden ? 1 : 0);
    if (gChanged) gChanged(hidden);
    return EM_FALSE;
}
}  // namespace

// The body is JavaScript, not C++.
// clang-format off
EM_JS(void, skybolt_first_frame, (), {
    if (typeof window === "undefined") return;
    window.skyboltFirstFrame = performance.now();
    var loading = document.getElementById("loading");
    if (loading) loading.style.display = "none";
});
// clang-format on

// The body is JavaScript, not C++.
// clang-format off
EM_JS(char*, skybolt_query, (const char* key), {
    var value = "";
    try { value = new URLSearchParams(location.search).get(UTF8ToString(key)) || ""; } catch (e) {}
    var n = lengthBytesUTF8(value) + 1;
    var p = _malloc(n);
    stringToUTF8(value, p, n);
    return p;
});
// clang-format on

void WebPage::WatchVisibility(void (*changed)(bool hidden)) {
    gChanged = changed;
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) gHidden = now.hidden != 0;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

bool WebPage::Hidden() { return gHidden; }

void WebPage::FirstFrameDrawn() { skybolt_first_frame(); }

std::string WebPage::Query(const char* key) {
    char* text = skybolt_query(key);
    std::string value = text ? text : "";
    std::free(text);
    return value;
}

double WebPage::Now() { return emscripten_get_now(); }
