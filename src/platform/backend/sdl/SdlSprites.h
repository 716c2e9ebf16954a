#pragma once
#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/SpriteRasterCache.h"

// SVG sprites from assets/sprites, rasterised with SDL_image at the size they are
// drawn, rounded up to a half-octave step so a sprite that grows or shrinks a little
// reuses its texture; a sprite drawn far flatter or narrower than its shape is fitted
// to the drawn shape (SpriteRasterFit). Each file is read once; each raster is made
// once, or read back from the raster cache when a run before drew it. A missing or
// unreadable sprite logs one line and draws as a magenta checker.
class SdlSprites {
public:
    // `cacheFolder`: where rasters are kept between runs; empty for none.
    SdlSprites(SDL_Renderer* renderer, std::string cacheFolder);
    ~SdlSprites();
    SdlSprites(const SdlSprites&) = delete;
    SdlSprites& operator=(const SdlSprites&) = delete;

    // The texture for drawing `name` to fill `width` x `height` pixels; the placeholder
    // when it can't be had; null for an empty name.
    SDL_Texture* Get(std::string_view name, float width, float height);
    // The texture of `name` drawn at exactly `width` x `height` pixels, sampled nearest:
    // the picture at that very size (or two columns or rows of it, where it does not change
    // along that axis), so drawing it filters nothing. Null when the picture's shape does
    // not come out at that size, or when it has changed size too often to keep one per size.
    SDL_Texture* GetExact(std::string_view name, int width, int height);
    SDL_Texture* Placeholder();
    // The user data of textures whose every pixel is opaque (drawn without blending when
    // their tint is opaque too).
    static void* OpaqueMark();

    int Rasterisations() const { return rasterisations; }

private:
    using Key = SpriteRasterCache::Key;
    struct Raster {
        Key key;
        SDL_Texture* texture;
    };
    struct Sprite {
        std::string path;
        std::string svg;
        float aspect = 1;  // width / height of the picture, from the first rasterisation
        bool failed = false;
        int exactSizes = 0;            // exact rasters made so far
        SDL_Texture* exact = nullptr;  // the last one, and the size it is drawn at
        int exactWidth = 0, exactHeight = 0;
        std::vector<Raster> rasters;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Sprite& Load(std::string_view name);
    SDL_Texture* Rasterise(std::string_view name, Sprite& sprite, const Key& key);
    // Fills `picture` with the raster for `key`, from the cache or drawn afresh.
    bool Draw(Sprite& sprite, const Key& key);

    SDL_Renderer* renderer;
    SDL_Texture* placeholder = nullptr;
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites;
    SpriteRasterCache cache;
    SpriteRasterCache::Raster picture;  // the raster being made, until it is a texture
    int rasterisations = 0;
};
