#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Rasterised sprites kept on disk between runs, so a start reads pictures instead of
// drawing them from their SVG again: one file per (SVG file, raster key), holding
// 0xAARRGGBB pixels, and valid while the SVG keeps its path, length and modification
// time. A file that is missing, stale, short or malformed is a miss (the caller draws
// the sprite and stores it again); a folder that can't be written is said once and the
// game goes on without the cache. An empty folder turns the cache off.
class SpriteRasterCache {
public:
    // Which raster: the SVG drawn with its longer side `size` pixels, then fitted within
    // `maxWidth` x `maxHeight` where those are not 0.
    struct Key {
        int size = 0;
        int maxWidth = 0;
        int maxHeight = 0;
    };
    struct Raster {
        std::vector<std::uint32_t> pixels;  // rows top down, no gaps
        int width = 0, height = 0;
        // The SVG drawn at the key's size, before it was fitted: the sprite's shape.
        int pictureWidth = 0, pictureHeight = 0;
    };

    explicit SpriteRasterCache(std::string folder) : folder(std::move(folder)) {}

    // `$XDG_CACHE_HOME/skybolt/sprites`, else `$HOME/.cache/skybolt/sprites`; empty without either.
    static std::string DefaultFolder();

    bool Enabled() const { return !folder.empty(); }
    // The raster of `svgPath` for `key`, if one is kept and still matches the file.
    bool Load(const std::string& svgPath, const Key& key, Raster& raster) const;
    // Keeps a raster; false when it could not be written.
    bool Store(const std::string& svgPath, const Key& key, const Raster& raster);

private:
    std::string FileFor(const std::string& svgPath, const Key& key) const;

    std::string folder;
    bool failureLogged = false;
};
