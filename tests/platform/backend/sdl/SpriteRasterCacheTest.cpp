/*
 * Takes a disk cache of rasterised SVGs through storing, loading and refusing. The fixture writes
 * a tiny SVG into one temporary folder and lets the cache keep its files in another, so a test can
 * edit, cut or delete either side on its own. A raster goes in through StorePicture or Store and
 * comes back in the shared member read, which means something only after a Load that returned
 * true.
 */
#include "platform/backend/sdl/SpriteRasterCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"

namespace fs = std::filesystem;

// Rasters kept between runs: read back as they were stored, and never when the SVG moved on.
namespace {
class SpriteRasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        svg = assets.File("star.svg");
        std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"2\"/>";
    }
    // A 3x2 raster of a 6x4 picture, as a fitted raster is.
    bool StorePicture(SpriteRasterCache& cache, int size) { return cache.Store(svg, {size}, Picture()); }
    // Six pixels for 3 by 2, then the raster's size and the whole picture's size. The mix of full,
    // half and zero alpha makes a lost or altered channel show in the comparison.
    static SpriteRasterCache::Raster Picture() {
        return {{0xFF102030, 0x80FFFFFF, 0x00000000, 0xFF000000, 0xFFFFFFFF, 0x7F7F7F7F}, 3, 2, 6, 4};
    }
    bool Load(const SpriteRasterCache& cache, SpriteRasterCache::Key key) {
        return cache.Load(svg, key, read);
    }
    // Directory order is unspecified, so this names a particular file only while the cache has
    // stored one; an empty folder gives an empty string.
    std::string OnlyFile() const {
        for (const auto& e : fs::directory_iterator(folder.path)) return e.path().string();
        return "";
    }

    TempFolder assets, folder;
    std::string svg;
    SpriteRasterCache::Raster read;
};

TEST_F(SpriteRasterCacheTest, AStoredRasterIsReadBackAsItWasForItsFileAndSize) {
    SpriteRasterCache cache(folder.path);
    EXPECT_FALSE(Load(cache, {64})) << "nothing kept yet";
    ASSERT_TRUE(StorePicture(cache, 64));
    // A new cache object on the same folder has nothing in memory, so this hit must come from the
    // disk.
    ASSERT_TRUE(Load(SpriteRasterCache(folder.path), {64})) << "a later run";
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pictureWidth, 6) << "the sprite's shape comes back with its fitted raster";
    EXPECT_EQ(read.pictureHeight, 4);
    EXPECT_EQ(read.pixels, Picture().pixels);
    EXPECT_FALSE(Load(cache, {128})) << "another size is another raster";
    EXPECT_FALSE(Load(cache, {64, 0, 16})) << "so is another fit";
    EXPECT_FALSE(Load(SpriteRasterCache(""), {64})) << "no folder, no cache";

    ASSERT_TRUE(cache.Store(svg, {64, 0, 16}, Picture()));
    EXPECT_TRUE(Load(cache, {64, 0, 16}));
    EXPECT_TRUE(Load(cache, {64})) << "the fitted raster is kept beside the whole one";
    SpriteRasterCache::Raster wrong = Picture();
    // Five pixels are left for a raster of 3 x 2 = 6.
    wrong.pixels.pop_back();
    EXPECT_FALSE(cache.Store(svg, {32}, wrong)) << "pixels that do not fill the raster";
}

TEST_F(SpriteRasterCacheTest, AnEditedSvgOrADamagedFileIsAMiss) {
    SpriteRasterCache cache(folder.path);
    ASSERT_TRUE(StorePicture(cache, 64));
    const std::string kept = OnlyFile();
    // The same length, a later modification time: the picture may be another.
    fs::last_write_time(svg, fs::last_write_time(svg) + std::chrono::seconds(2));
    EXPECT_FALSE(Load(cache, {64}));

    // Storing again must replace the file at the path in kept: the damage below is done to that
    // path, and a second file elsewhere would still be a hit.
    ASSERT_TRUE(StorePicture(cache, 64));
    ASSERT_TRUE(Load(cache, {64}));
    // The start of the file stays intact, so the loss has to be noticed from its length or its
    // end.
    fs::resize_file(kept, fs::file_size(kept) - 5);
    EXPECT_FALSE(Load(cache, {64})) << "cut short";
    // Opening for output empties the file first, so this text is all that remains.
    std::ofstream(kept, std::ios::binary) << "SKYRAST2 and then nonsense";
    EXPECT_FALSE(Load(cache, {64})) << "a header that says nothing sane";
    fs::remove(svg);
    EXPECT_FALSE(Load(cache, {64})) << "the SVG is gone";
}

TEST_F(SpriteRasterCacheTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    // A file where the folder should be: no one can write there, whoever runs the game.
    std::ofstream(folder.File("blocked")) << "a file";
    SpriteRasterCache cache(folder.File("blocked") + "/sprites");
    Log::StartCapture();
    EXPECT_FALSE(StorePicture(cache, 64));
    EXPECT_FALSE(StorePicture(cache, 128));
    int lines = 0;
    // Adds one for each matching line; two failed stores must still give a total of one.
    for (const std::string& line : Log::Captured()) lines += line.find("cache folder") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(Load(cache, {64}));
}
}  // namespace
