#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

// Text drawing with SDL_ttf in DejaVu Sans (regular and bold, found through fontconfig).
// Each piece of text on screen has a slot, named by its owner (a widget) and a number;
// the slot keeps its texture until the string, pixel size, boldness, alignment or wrap
// width changes. Text is rendered white and tinted when drawn, so colour changes cost
// nothing. Slots not drawn for a while are freed. Without a font, text is not drawn.
class SdlText {
public:
    struct Request {
        const void* owner = nullptr;
        int slot = 0;
        std::string_view text;
        int pixelSize = 14;
        bool bold = false;
        Color color{};
        SDL_FRect box{};
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        // Wider than the box: show its end rather than its start (an input field).
        bool keepEnd = false;
    };

    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Where a piece of text goes: its texture (white, to be tinted), the part of it
    // shown and the rect it covers.
    struct Placed {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
    };

    bool Available() const { return !regularPath.empty(); }
    // Renders the text if it changed and says where it goes; false when there is nothing to draw.
    bool Place(const Request& request, Placed& out);
    // Once per frame, after drawing: frees slots that were not drawn lately.
    void EndFrame();

    int Renders() const { return renders; }
    int Slots() const { return static_cast<int>(slots.size()); }

private:
    struct SlotKey {
        const void* owner;
        int slot;
        bool operator==(const SlotKey&) const = default;
    };
    struct SlotHash {
        std::size_t operator()(const SlotKey& k) const {
            return std::hash<const void*>{}(k.owner) ^
                   (static_cast<std::size_t>(k.slot) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct Slot {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int align = 0;
        int wrapWidth = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastDrawn = 0;
    };
    struct Font {
        bool bold;
        int size;  // the size the face is set to now
        TTF_Font* font;
    };

    TTF_Font* GetFont(int pixelSize, bool bold);
    bool Render(Slot& slot, std::string_view text, int pixelSize, bool bold, int align, int wrapWidth);

    SDL_Renderer* renderer;
    bool ttfReady = false;
    std::string regularPath, boldPath;
    std::vector<Font> fonts;
    std::unordered_map<SlotKey, Slot, SlotHash, std::equal_to<SlotKey>,
                       PoolAllocator<std::pair<const SlotKey, Slot>>>
        slots;
    std::uint64_t frame = 0;
    int renders = 0;
    bool failureLogged = false;
};
