#include "platform/backend/sdl/SpriteRasterFit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A raster is made no bigger than it is drawn, and looks as it did.
namespace {
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kClear = 0x00000000;

std::uint32_t Row(int y) { return 0xFF000000u | static_cast<std::uint32_t>(y * 10) << 8; }

TEST(SpriteRasterFitTest, APictureDrawnFlatterIsAveragedDownToTheDrawnRows) {
    // 2 wide, 4 tall: red, red, blue, blue rows, drawn 2 rows tall.
    std::vector<std::uint32_t> pixels{kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue};
    int w = 2, h = 4;
    SpriteRasterFit::Shrink(pixels, w, h, 0, 2);
    EXPECT_EQ(w, 2);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{kRed, kRed, kBlue, kBlue}));

    // Three columns into two: the middle one is shared half and half.
    pixels = {kRed, 0xFF00FF00, kBlue};
    w = 3, h = 1;
    SpriteRasterFit::Shrink(pixels, w, h, 2, 0);
    ASSERT_EQ(w, 2);
    EXPECT_EQ(pixels[0], 0xFFAA5500u) << "two thirds red, one third green";
    EXPECT_EQ(pixels[1], 0xFF0055AAu);

    pixels = {kRed, kBlue};
    w = 2, h = 1;
    SpriteRasterFit::Shrink(pixels, w, h, 4, 4);
    EXPECT_EQ(w, 2) << "a raster is never made bigger";
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{kRed, kBlue}));
}

TEST(SpriteRasterFitTest, SeeThroughPixelsLowerTheAlphaButNotTheColour) {
    // A red edge beside nothing: half covered red, not a darker red.
    std::vector<std::uint32_t> pixels{kRed, kClear, kClear, kClear};
    int w = 2, h = 2;
    SpriteRasterFit::Shrink(pixels, w, h, 1, 1);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0] & 0x00FFFFFFu, 0x00FF0000u);
    EXPECT_EQ(pixels[0] >> 24, 64u);
    pixels = {kClear, kClear};
    w = 2, h = 1;
    SpriteRasterFit::Shrink(pixels, w, h, 1, 0);
    EXPECT_EQ(pixels[0], kClear);
}

TEST(SpriteRasterFitTest, APictureThatDoesNotChangeAlongAnAxisKeepsTwoLinesOfIt) {
    // A vertical gradient 5 wide: every row one colour.
    std::vector<std::uint32_t> sky;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) sky.push_back(Row(y));
    int w = 5, h = 4;
    ASSERT_TRUE(SpriteRasterFit::DropUniformAxis(sky, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(sky,
              (std::vector<std::uint32_t>{Row(0), Row(0), Row(1), Row(1), Row(2), Row(2), Row(3), Row(3)}));

    // A horizontal band 3 wide, 6 tall: every column one colour.
    std::vector<std::uint32_t> band;
    for (int y = 0; y < 6; ++y) band.insert(band.end(), {kRed, kBlue, kRed});
    w = 3, h = 6;
    ASSERT_TRUE(SpriteRasterFit::DropUniformAxis(band, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(band, (std::vector<std::uint32_t>{kRed, kBlue, kRed, kRed, kBlue, kRed}));

    // One pixel off anywhere and the picture stays whole.
    std::vector<std::uint32_t> spotted(12, kRed);
    spotted[7] = kBlue;
    w = 4, h = 3;
    EXPECT_FALSE(SpriteRasterFit::DropUniformAxis(spotted, w, h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(spotted.size(), 12u);
}
}  // namespace
