#include "platform/backend/sdl/SdlSprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/backend/sdl/SpriteRasterFit.h"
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
// The side a raster keeps along one axis: the whole picture, unless it is drawn at less
// than half of it, where it is fitted to the drawn size's step.
int FittedSide(float pictureSide, float drawnSide) {
    const int drawn = SizeStep(drawnSide);
    return pictureSide >= 2.0f * static_cast<float>(drawn) ? drawn : 0;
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
    Rasterise(name, sprite, Key{kProbeSize});
    return sprite;
}

bool SdlSprites::Draw(Sprite& sprite, const Key& key) {
    if (cache.Load(sprite.path, key, picture)) return true;
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.svg.data(), static_cast<int>(sprite.svg.size()));
    SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, key.size, key.size) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Surface* argb = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    if (!argb) return false;
    picture.width = picture.pictureWidth = argb->w;
    picture.height = picture.pictureHeight = argb->h;
    picture.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * argb->w,
                    static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * sizeof(std::uint32_t));
    SDL_FreeSurface(argb);
    SpriteRasterFit::Shrink(picture.pixels, picture.width, picture.height, key.maxWidth, key.maxHeight);
    SpriteRasterFit::DropUniformAxis(picture.pixels, picture.width, picture.height);
    if (cache.Enabled()) cache.Store(sprite.path, key, picture);
    return true;
}

SDL_Texture* SdlSprites::Rasterise(std::string_view name, Sprite& sprite, const Key& key) {
    SDL_Texture* texture = nullptr;
    bool opaque = true;
    if (Draw(sprite, key)) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    picture.width, picture.height);
        if (texture && SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        for (std::uint32_t p : picture.pixels) opaque = opaque && (p >> 24) == 0xFF;
        if (sprite.rasters.empty() && picture.pictureHeight > 0)
            sprite.aspect =
                static_cast<float>(picture.pictureWidth) / static_cast<float>(picture.pictureHeight);
    }
    // The pixels are in the texture now; kept here they would only hold memory.
    SpriteRasterCache::Raster().pixels.swap(picture.pixels);
    if (!texture) {
        Log::Write("Sprite " + std::string(name) + " could not be drawn: " + SDL_GetError());
        sprite.failed = true;
        return nullptr;
    }
    ++rasterisations;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (opaque) SDL_SetTextureUserData(texture, OpaqueMark());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    sprite.rasters.push_back({key, texture});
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
    const float pictureWidth = a >= 1 ? static_cast<float>(size) : static_cast<float>(size) * a;
    const float pictureHeight = a >= 1 ? static_cast<float>(size) / a : static_cast<float>(size);
    const Key key{size, FittedSide(pictureWidth, width), FittedSide(pictureHeight, height)};
    for (const Raster& r : sprite.rasters)
        if (r.key.size == key.size && r.key.maxWidth == key.maxWidth && r.key.maxHeight == key.maxHeight)
            return r.texture;
    SDL_Texture* texture = Rasterise(name, sprite, key);
    return texture ? texture : Placeholder();
}

SDL_Texture* SdlSprites::GetExact(std::string_view name, int width, int height) {
    if (name.empty() || width <= 0 || height <= 0) return nullptr;
    Sprite& sprite = Load(name);
    if (sprite.failed) return nullptr;
    if (sprite.exact && sprite.exactWidth == width && sprite.exactHeight == height) return sprite.exact;
    // A box of another shape than the picture's would come out smaller on one side (the
    // shape known from the small first raster is good to a few percent).
    const int size = std::max(width, height);
    const float shorter = sprite.aspect >= 1 ? static_cast<float>(size) / sprite.aspect
                                             : static_cast<float>(size) * sprite.aspect;
    if (std::fabs(shorter - static_cast<float>(std::min(width, height))) > 1 + 0.03f * shorter ||
        sprite.exactSizes >= kExactSizes)
        return nullptr;
    ++sprite.exactSizes;
    // The SVG fitted into a square of the longer side, at its own size (no fitting key).
    SDL_Texture* texture = Rasterise(name, sprite, Key{size});
    if (!texture) return nullptr;
    // `picture` still holds the shape of what was just drawn.
    if (picture.pictureWidth != width || picture.pictureHeight != height) {
        // Not of this shape after all: the sprite keeps to its stepped rasters.
        SDL_DestroyTexture(texture);
        sprite.rasters.pop_back();
        sprite.exactSizes = kExactSizes;
        return nullptr;
    }
    // A step size may also be drawn filtered through Get; any other is only drawn exactly.
    if (!std::binary_search(kSizes.begin(), kSizes.end(), size))
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    sprite.exact = texture;
    sprite.exactWidth = width;
    sprite.exactHeight = height;
    return texture;
}
