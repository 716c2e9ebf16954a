#include "platform/backend/sdl/SdlSprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
// Rasterisation sizes (the sprite's longer side, in pixels): half-octave steps, so a
// texture is never more than ~1.41x the size it is drawn at.
constexpr std::array<int, 17> kSizes{8,   12,  16,  23,  32,  46,   64,   91,  128,
                                     182, 256, 363, 512, 725, 1024, 1449, 2048};
constexpr int kProbeSize = 64;
// Exact rasters a sprite may have: enough for the window's sizes, not for a size that animates.
constexpr int kExactSizes = 3;

int SizeStep(float pixels) {
    const auto it = std::lower_bound(kSizes.begin(), kSizes.end(), static_cast<int>(pixels + 0.999f));
    return it == kSizes.end() ? kSizes.back() : *it;
}
// Every pixel fully covered: such a picture, untinted in alpha, needs no blending.
bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    const Uint32 mask = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}
}  // namespace

void* SdlSprites::OpaqueMark() {
    static char mark;
    return &mark;
}

SdlSprites::SdlSprites(SDL_Renderer* r, std::string cacheFolder)
    : renderer(r), cache(std::move(cacheFolder)) {
    sprites.reserve(128);
}

SdlSprites::~SdlSprites() {
    for (auto& [name, sprite] : sprites)
        for (const Raster& raster : sprite.rasters) SDL_DestroyTexture(raster.texture);
    if (placeholder) SDL_DestroyTexture(placeholder);
}

SDL_Texture* SdlSprites::Placeholder() {
    if (placeholder) return placeholder;
    constexpr int kCells = 4;
    Uint32 pixels[kCells * kCells];
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) pixels[y * kCells + x] = (x + y) % 2 ? 0xFF000000u : 0xFFFF00FFu;
    placeholder =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kCells, kCells);
    if (placeholder) {
        SDL_UpdateTexture(placeholder, nullptr, pixels, kCells * static_cast<int>(sizeof(Uint32)));
        SDL_SetTextureScaleMode(placeholder, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(placeholder, SDL_BLENDMODE_BLEND);
    }
    return placeholder;
}

SdlSprites::Sprite& SdlSprites::Load(std::string_view name) {
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    Sprite& sprite = sprites[std::string(name)];
    const std::string path = Assets::Path("sprites/" + std::string(name) + ".svg");
    sprite.path = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Write("Sprite " + std::string(name) + " not found at " + path);
        sprite.failed = true;
        return sprite;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    sprite.svg = buffer.str();
    // SDL_image leaks the empty image it parses from a file that holds no SVG at all.
    if (sprite.svg.find("<svg") == std::string::npos) {
        Log::Write("Sprite " + std::string(name) + " could not be drawn: " + path + " is not an SVG file");
        sprite.failed = true;
        return sprite;
    }
    // A small first rasterisation checks the file and gives its shape.
    if (SDL_Texture* probe = Rasterise(name, sprite, kProbeSize)) {
        int w = 1, h = 1;
        SDL_QueryTexture(probe, nullptr, nullptr, &w, &h);
        sprite.aspect = static_cast<float>(w) / static_cast<float>(h > 0 ? h : 1);
    }
    return sprite;
}

SDL_Surface* SdlSprites::Draw(Sprite& sprite, int size) {
    int w = 0, h = 0;
    if (cache.Load(sprite.path, size, cached, w, h))
        return SDL_CreateRGBSurfaceWithFormatFrom(cached.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.svg.data(), static_cast<int>(sprite.svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (surface && cache.Enabled()) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            cache.Store(sprite.path, size, argb->pixels, argb->pitch, argb->w, argb->h);
            SDL_FreeSurface(argb);
        }
    }
    return surface;
}

SDL_Texture* SdlSprites::Rasterise(std::string_view name, Sprite& sprite, int size) {
    SDL_Surface* surface = Draw(sprite, size);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    const bool opaque = texture && IsOpaque(surface);
    if (!texture) {
        Log::Write("Sprite " + std::string(name) + " could not be drawn: " + SDL_GetError());
        sprite.failed = true;
    }
    if (surface) SDL_FreeSurface(surface);
    // A picture read from the cache is in the texture now; its pixels would only hold memory.
    std::vector<std::uint32_t>().swap(cached);
    if (!texture) return nullptr;
    ++rasterisations;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (opaque) SDL_SetTextureUserData(texture, OpaqueMark());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    sprite.rasters.push_back({size, texture});
    return texture;
}

SDL_Texture* SdlSprites::Get(std::string_view name, float width, float height) {
    if (name.empty()) return nullptr;
    Sprite& sprite = Load(name);
    if (sprite.failed) return Placeholder();
    // The longer side of the raster box must cover the drawn size on both axes.
    const float a = sprite.aspect;
    const float needed = a >= 1 ? std::max(width, height * a) : std::max(height, width / a);
    const int size = SizeStep(needed);
    for (const Raster& r : sprite.rasters)
        if (r.size == size) return r.texture;
    SDL_Texture* texture = Rasterise(name, sprite, size);
    return texture ? texture : Placeholder();
}

SDL_Texture* SdlSprites::GetExact(std::string_view name, int width, int height) {
    if (name.empty() || width <= 0 || height <= 0) return nullptr;
    Sprite& sprite = Load(name);
    if (sprite.failed) return nullptr;
    // The SVG is fitted into a square of the longer side, keeping its shape.
    const int size = std::max(width, height);
    auto fits = [&](SDL_Texture* t) {
        int w = 0, h = 0;
        return SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 && w == width && h == height;
    };
    for (const Raster& r : sprite.rasters)
        if (r.size == size) return fits(r.texture) ? r.texture : nullptr;
    // A box of another shape than the picture's would come out smaller on one side (the
    // shape known from the small first raster is good to a few percent).
    const float shorter = sprite.aspect >= 1 ? static_cast<float>(size) / sprite.aspect
                                             : static_cast<float>(size) * sprite.aspect;
    if (std::fabs(shorter - static_cast<float>(std::min(width, height))) > 1 + 0.03f * shorter)
        return nullptr;
    if (sprite.exactSizes >= kExactSizes) return nullptr;
    ++sprite.exactSizes;
    SDL_Texture* texture = Rasterise(name, sprite, size);
    if (!texture) return nullptr;
    if (!fits(texture)) {
        // Not of this shape after all: the sprite keeps to its stepped rasters.
        SDL_DestroyTexture(texture);
        sprite.rasters.pop_back();
        sprite.exactSizes = kExactSizes;
        return nullptr;
    }
    // A step size may also be drawn scaled; any other raster is only ever drawn 1:1.
    if (!std::binary_search(kSizes.begin(), kSizes.end(), size))
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}
