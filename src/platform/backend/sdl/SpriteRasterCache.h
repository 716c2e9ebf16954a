#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Rasterised sprites kept on disk between runs, so a start reads pictures instead of
// drawing them from their SVG again: one file per (SVG file, raster size), holding
// 0xAARRGGBB pixels, and valid while the SVG keeps its path, length and modification
// time. A file that is missing, stale, short or malformed is a miss (the caller draws
// the sprite and stores it again); a folder that can't be written is said once and the
// game goes on without the cache. An empty folder turns the cache off.
class SpriteRasterCache {
public:
    explicit SpriteRasterCache(std::string folder) : folder(std::move(folder)) {}

    // `$XDG_CACHE_HOME/skybolt/sprites`, else `$HOME/.cache/skybolt/sprites`; empty without either.
    static std::string DefaultFolder();

    bool Enabled() const { return !folder.empty(); }
    // The raster of `svgPath` at `size`, if one is kept and still matches the file.
    bool Load(const std::string& svgPath, int size, std::vector<std::uint32_t>& pixels, int& width,
              int& height) const;
    // Keeps a raster (rows top down, `pitch` bytes apart); false when it could not be written.
    bool Store(const std::string& svgPath, int size, const void* pixels, int pitch, int width, int height);

private:
    std::string FileFor(const std::string& svgPath, int size) const;

    std::string folder;
    bool failureLogged = false;
};
