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
    // A 3x2 picture stored with rows 16 bytes apart (a surface's pitch).
    bool StorePicture(SpriteRasterCache& cache, int size) { return cache.Store(svg, size, rows, 16, 3, 2); }
    std::vector<std::uint32_t> Picture() const {
        return {rows[0], rows[1], rows[2], rows[4], rows[5], rows[6]};
    }
    std::string OnlyFile() const {
        for (const auto& e : fs::directory_iterator(folder.path)) return e.path().string();
        return "";
    }

    TempFolder assets, folder;
    std::string svg;
    std::uint32_t rows[8] = {0xFF102030, 0x80FFFFFF, 0x00000000, 0xDEADBEEF,
                             0xFF000000, 0xFFFFFFFF, 0x7F7F7F7F, 0xDEADBEEF};
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

TEST_F(SpriteRasterCacheTest, AStoredRasterIsReadBackAsItWasForItsFileAndSize) {
    SpriteRasterCache cache(folder.path);
    EXPECT_FALSE(cache.Load(svg, 64, pixels, width, height)) << "nothing kept yet";
    ASSERT_TRUE(StorePicture(cache, 64));
    ASSERT_TRUE(SpriteRasterCache(folder.path).Load(svg, 64, pixels, width, height)) << "a later run";
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(pixels, Picture());
    EXPECT_FALSE(cache.Load(svg, 128, pixels, width, height)) << "another size is another raster";
    EXPECT_FALSE(SpriteRasterCache("").Load(svg, 64, pixels, width, height)) << "no folder, no cache";
}

TEST_F(SpriteRasterCacheTest, AnEditedSvgOrADamagedFileIsAMiss) {
    SpriteRasterCache cache(folder.path);
    ASSERT_TRUE(StorePicture(cache, 64));
    const std::string kept = OnlyFile();
    // The same length, a later modification time: the picture may be another.
    fs::last_write_time(svg, fs::last_write_time(svg) + std::chrono::seconds(2));
    EXPECT_FALSE(cache.Load(svg, 64, pixels, width, height));

    ASSERT_TRUE(StorePicture(cache, 64));
    ASSERT_TRUE(cache.Load(svg, 64, pixels, width, height));
    fs::resize_file(kept, fs::file_size(kept) - 5);
    EXPECT_FALSE(cache.Load(svg, 64, pixels, width, height)) << "cut short";
    std::ofstream(kept, std::ios::binary) << "SKYRAST1 and then nonsense";
    EXPECT_FALSE(cache.Load(svg, 64, pixels, width, height)) << "a header that says nothing sane";
    fs::remove(svg);
    EXPECT_FALSE(cache.Load(svg, 64, pixels, width, height)) << "the SVG is gone";
}

TEST_F(SpriteRasterCacheTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    // A file where the folder should be: no one can write there, whoever runs the game.
    std::ofstream(folder.File("blocked")) << "a file";
    SpriteRasterCache cache(folder.File("blocked") + "/sprites");
    Log::StartCapture();
    EXPECT_FALSE(StorePicture(cache, 64));
    EXPECT_FALSE(StorePicture(cache, 128));
    int lines = 0;
    for (const std::string& line : Log::Captured()) lines += line.find("cache folder") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(cache.Load(svg, 64, pixels, width, height));
}
}  // namespace
