/*
 * Turns text requests into textures that are kept between frames and drawn by the caller. Place
 * finds the slot for an owner and number, renders it again only when the string or its layout
 * inputs differ, then works out the source and destination rects. EndFrame advances the frame
 * counter that Place stamps on slots, and its sweep frees those left undrawn. Faces are opened on
 * first use from the two paths the constructor settles; an empty regular path switches drawing
 * off.
 */
#include "platform/backend/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/backend/sdl/SdlFonts.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
// Slots not drawn for this many frames give their texture back.
constexpr std::uint64_t kSlotLifetime = 300;
constexpr int kMaxPixelSize = 400;

std::string FontInAssets(const char* file) {
    const std::string path = Assets::Path(std::string("fonts/") + file);
    // With an error_code a failed lookup comes back as false instead of an exception, so a missing
    // folder simply means no font here.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

int WrappedAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// 0 top/left, 0.5 middle/centre, 1 bottom/right.
float HorizontalPlace(TextAnchor a) {
    const int align = WrappedAlign(a);
    return align == TTF_WRAPPED_ALIGN_CENTER ? 0.5f : align == TTF_WRAPPED_ALIGN_RIGHT ? 1.0f : 0.0f;
}

float VerticalPlace(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

SdlText::SdlText(SDL_Renderer* r) : renderer(r) {
    slots.reserve(256);
    if (TTF_Init() != 0) {
        Log::Write(std::string("Text is off: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    // Set before the font search, because the destructor has to pair TTF_Init with TTF_Quit even
    // when no font is found.
    ttfReady = true;
    // Fonts shipped with the assets come first; the system's DejaVu otherwise.
    regularPath = FontInAssets("DejaVuSans.ttf");
    boldPath = FontInAssets("DejaVuSans-Bold.ttf");
    if (regularPath.empty()) {
        std::string systemBold;
        FindSystemFonts(regularPath, systemBold);
        if (boldPath.empty()) boldPath = systemBold;
    }
    if (regularPath.empty()) {
        Log::Write(std::string("Text is off: no font found for DejaVu Sans (") + kGameFontsHint + ")");
        return;
    }
    // Bold text falls back to the regular face, so boldPath is filled whenever Available() is
    // true.
    if (boldPath.empty()) boldPath = regularPath;
}

// Has to run while the renderer still exists: SDL_DestroyRenderer frees its textures itself,
// leaving the slots' pointers dangling. Faces are closed before TTF_Quit shuts the library down.
SdlText::~SdlText() {
    for (auto& [key, slot] : slots)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    slots.clear();
    for (const Font& f : fonts) TTF_CloseFont(f.font);
    if (ttfReady) TTF_Quit();
}

TTF_Font* SdlText::GetFont(int pixelSize, bool bold) {
    // One face per weight, set to each size as it is asked for: a face open per size
    // would hold its own copy of the font's tables.
    for (Font& f : fonts)
        if (f.bold == bold) {
            // The recorded size changes only after SDL_ttf accepts the new one, so a failed change
            // is tried again on the next request.
            if (f.size != pixelSize && TTF_SetFontSize(f.font, pixelSize) != 0) return nullptr;
            f.size = pixelSize;
            return f.font;
        }
    TTF_Font* font = TTF_OpenFont((bold ? boldPath : regularPath).c_str(), pixelSize);
    if (!font) {
        // One flag serves both weights, so a single message is logged; the open itself is tried
        // again on each later call.
        if (!failureLogged) Log::Write(std::string("Font could not be opened: ") + TTF_GetError());
        failureLogged = true;
        return nullptr;
    }
    fonts.push_back({bold, pixelSize, font});
    return font;
}

bool SdlText::Render(Slot& slot, std::string_view text, int pixelSize, bool bold, int align, int wrapWidth) {
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot.texture = nullptr;
    // The inputs are recorded before anything can fail. Place then sees no change for text that
    // could not be rendered, and does not try it again every frame. The copy also gives SDL_ttf
    // the terminated string that a string_view does not promise.
    slot.text.assign(text.data(), text.size());
    slot.pixelSize = pixelSize;
    slot.bold = bold;
    slot.align = align;
    slot.wrapWidth = wrapWidth;
    slot.width = slot.height = 0;
    TTF_Font* font = GetFont(pixelSize, bold);
    if (!font) return false;
    TTF_SetFontWrappedAlign(font, align);
    // A wrap width of 0 breaks lines at newlines only.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, slot.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) return false;
    ++renders;
    slot.texture = SDL_CreateTextureFromSurface(renderer, surface);
    slot.width = surface->w;
    slot.height = surface->h;
    SDL_FreeSurface(surface);
    if (slot.texture) {
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        // Drawn at its own size on whole pixels (Place): copied, with nothing to filter.
        SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeNearest);
    }
    return slot.texture != nullptr;
}

bool SdlText::Place(const Request& r, Placed& out) {
    // Fully transparent text returns before its slot is touched, so a slot it had earlier ages out
    // in EndFrame.
    if (!Available() || r.text.empty() || r.color.a <= 0) return false;
    const int pixelSize = std::clamp(r.pixelSize, 1, kMaxPixelSize);
    const int align = WrappedAlign(r.alignment);
    // Whole pixels only: a box 120.7 wide wraps at 120, and a change within the same pixel does
    // not cause a new render.
    const int wrapWidth = r.wrap && r.box.w >= 1 ? static_cast<int>(r.box.w) : 0;

    // A new slot starts with pixel size 0, which no clamped size equals, so its first request is
    // always rendered.
    Slot& slot = slots[SlotKey{r.owner, r.slot}];
    slot.lastDrawn = frame;
    if (slot.text != r.text || slot.pixelSize != pixelSize || slot.bold != r.bold || slot.align != align ||
        slot.wrapWidth != wrapWidth)
        Render(slot, r.text, pixelSize, r.bold, align, wrapWidth);
    if (!slot.texture) return false;

    const float w = static_cast<float>(slot.width), h = static_cast<float>(slot.height);
    out.src = {0, 0, slot.width, slot.height};
    float x, drawnWidth = w;
    if (r.keepEnd && w > r.box.w) {
        // Cuts from the left whatever the alignment: text 240 wide in a box of 100.5 shows 100
        // pixels, starting at source x 140.
        drawnWidth = std::floor(r.box.w);
        out.src.x = slot.width - static_cast<int>(drawnWidth);
        out.src.w = static_cast<int>(drawnWidth);
        x = r.box.x;
    } else {
        // Text 40 wide, centred in a box of 100 at x 10, starts at 10 + 60 * 0.5 = 40. Wider text
        // gives a negative margin and spills over both sides.
        x = r.box.x + (r.box.w - w) * HorizontalPlace(r.alignment);
    }
    const float y = r.box.y + (r.box.h - h) * VerticalPlace(r.alignment);
    // Whole pixels keep glyphs crisp.
    out.dst = {std::round(x), std::round(y), drawnWidth, h};
    out.texture = slot.texture;
    return true;
}

void SdlText::EndFrame() {
    ++frame;
    if (frame % 60 != 0) return;
    for (auto it = slots.begin(); it != slots.end();) {
        // The sweep runs every 60th frame, so slots outlive the limit a little: one last drawn in
        // frame 10 has age 290 at frame 300 and goes at 360.
        if (frame - it->second.lastDrawn > kSlotLifetime) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = slots.erase(it);
        } else {
            ++it;
        }
    }
}
