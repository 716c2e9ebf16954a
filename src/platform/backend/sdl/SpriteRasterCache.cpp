/*
 * Saves rasters as a fixed header followed by raw 32-bit pixels, and reads them back. Store and
 * Load build the same file name from the SVG path and key, and both stat the SVG, so a changed
 * length or time turns a kept file into a miss. The header is written as it lies in memory, which
 * ties a file to machines with the same byte order and layout.
 */
#include "platform/backend/sdl/SpriteRasterCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/core/Log.h"

namespace {
// Change this whenever the header or pixel layout changes: Load treats a file with any other first
// eight bytes as a miss.
constexpr char kMagic[8] = {'S', 'K', 'Y', 'R', 'A', 'S', 'T', '2'};
// Caps a raster at 8192 * 8192 pixels, 256 MiB, so a damaged header cannot ask Load for more.
constexpr int kMaxSide = 8192;

// What a kept raster says about the SVG it was drawn from.
struct Header {
    char magic[8];
    std::int64_t modified;  // nanoseconds
    std::int64_t length;
    std::int32_t size;
    std::int32_t maxWidth;
    std::int32_t maxHeight;
    std::int32_t pictureWidth;
    std::int32_t pictureHeight;
    std::int32_t width;
    std::int32_t height;
    // Brings the header to 56 bytes, a multiple of 8, so the struct has no padding.
    std::int32_t reserved;
};

bool Sane(int side) { return side > 0 && side <= kMaxSide; }

bool Describe(const std::string& svgPath, std::int64_t& modified, std::int64_t& length) {
    struct stat st {};
    if (::stat(svgPath.c_str(), &st) != 0) return false;
    // Nanoseconds tell apart two edits within one second, where the file system records them: 2 s
    // and 5 ns become 2000000005.
    modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    length = static_cast<std::int64_t>(st.st_size);
    return true;
}
}  // namespace

std::string SpriteRasterCache::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative path is passed over, since it would move with the working directory.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/skybolt/sprites";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/skybolt/sprites";
    return "";
}

std::string SpriteRasterCache::FileFor(const std::string& svgPath, const Key& key) const {
    // The name keeps files of different asset folders apart; the header tells versions apart.
    const std::string stem = std::filesystem::path(svgPath).stem().string();
    char hash[17];
    // The path is hashed as given, so one SVG reached by two spellings of its path gets two files.
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(svgPath));
    std::string name = folder + "/" + stem + "-" + hash + "-" + std::to_string(key.size);
    // Size 256 with limits 0 and 40 ends in "-256-0x40.raster"; without limits it is just
    // "-256.raster".
    if (key.maxWidth > 0 || key.maxHeight > 0)
        name += "-" + std::to_string(key.maxWidth) + "x" + std::to_string(key.maxHeight);
    return name + ".raster";
}

bool SpriteRasterCache::Load(const std::string& svgPath, const Key& key, Raster& raster) const {
    if (!Enabled()) return false;
    std::int64_t modified = 0, length = 0;
    if (!Describe(svgPath, modified, length)) return false;
    std::FILE* f = std::fopen(FileFor(svgPath, key).c_str(), "rb");
    if (!f) return false;
    Header h{};
    // The read comes first, so the later tests see a complete header, and the sides are checked
    // before they size the pixel buffer.
    bool ok = std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
              h.modified == modified && h.length == length && h.size == key.size &&
              h.maxWidth == key.maxWidth && h.maxHeight == key.maxHeight && Sane(h.width) && Sane(h.height) &&
              Sane(h.pictureWidth) && Sane(h.pictureHeight);
    if (ok) {
        const std::size_t count = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
        raster.pixels.resize(count);
        char extra = 0;
        // A byte beyond the pixels means the file does not match its header. By now the raster may
        // be partly filled, so its content counts only when the result is true.
        ok = std::fread(raster.pixels.data(), sizeof(std::uint32_t), count, f) == count &&
             std::fread(&extra, 1, 1, f) == 0;
        raster.width = h.width;
        raster.height = h.height;
        raster.pictureWidth = h.pictureWidth;
        raster.pictureHeight = h.pictureHeight;
    }
    std::fclose(f);
    return ok;
}

bool SpriteRasterCache::Store(const std::string& svgPath, const Key& key, const Raster& raster) {
    // Negative sides become 0 here instead of wrapping to huge unsigned values; the Sane checks
    // then refuse them.
    const std::size_t count = static_cast<std::size_t>(std::max(raster.width, 0)) *
                              static_cast<std::size_t>(std::max(raster.height, 0));
    if (!Enabled() || !Sane(raster.width) || !Sane(raster.height) || !Sane(raster.pictureWidth) ||
        !Sane(raster.pictureHeight) || raster.pixels.size() != count)
        return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    if (!Describe(svgPath, h.modified, h.length)) return false;
    h.size = key.size;
    h.maxWidth = key.maxWidth;
    h.maxHeight = key.maxHeight;
    h.pictureWidth = raster.pictureWidth;
    h.pictureHeight = raster.pictureHeight;
    h.width = raster.width;
    h.height = raster.height;
    std::error_code ec;
    // The error is not looked at: if the folder is still missing, the open below fails and reports
    // it.
    std::filesystem::create_directories(folder, ec);
    // Written aside and renamed into place, so a reader never sees half a file.
    const std::string path = FileFor(svgPath, key);
    // The process id keeps two running copies of the game from writing the same partial file.
    const std::string partial = path + "." + std::to_string(::getpid()) + ".part";
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(raster.pixels.data(), sizeof(std::uint32_t), count, f) == count;
    // Buffered data may fail to reach the disk only at the close, so its result counts too. It
    // stands first in the condition so that the file is closed even after a failed write.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(partial.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(partial.c_str());
        if (!failureLogged)
            Log::Write("Sprites are drawn afresh at each start: the cache folder " + folder +
                       " can't be written");
        failureLogged = true;
    }
    return ok;
}
