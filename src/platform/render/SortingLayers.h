#pragma once
#include <string>
#include <string_view>
#include <vector>

// Named drawing layers, back to front: "Default", "Background", "Midground",
// "Foreground". The canvas draws above all of them.
class SortingLayers {
public:
    // The layer's place from the back; an unknown name logs one line (once per name)
    // and draws with "Default".
    static int Order(std::string_view name);
    static bool Exists(std::string_view name);
    // Adds a layer in front of the others; a name already there is left where it is.
    static void Add(std::string_view name);
    static const std::vector<std::string>& Names();
};
