/*
 * Maps layer names to draw positions by their index in one shared list. Names are only ever
 * appended, so a position once given stays valid.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default", "Background", "Midground", "Foreground"};
    return layers;
}

std::vector<std::string>& Reported() {
    static std::vector<std::string> reported;
    return reported;
}
}  // namespace

int SortingLayers::Order(std::string_view name) {
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    // Remembers names already logged, since a renderer with a wrong name asks again at every draw
    // collection.
    auto& reported = Reported();
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.emplace_back(name);
        Log::Write("Unknown sorting layer \"" + std::string(name) + "\", drawn on Default");
    }
    // Index 0 is "Default", the rearmost layer. A name added later gets its own place from the
    // next call.
    return 0;
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

void SortingLayers::Add(std::string_view name) {
    if (!Exists(name)) Layers().emplace_back(name);
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }
