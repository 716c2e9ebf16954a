#pragma once
#include <cstdint>
#include <vector>

// Makes a rasterised sprite no bigger than it is drawn. A picture drawn much flatter or
// narrower than its own shape (a panel stretched into a strip) is averaged down along
// that axis to about the drawn size: linear sampling of the full raster would skip most
// of its rows anyway. A picture that does not change along an axis (a vertical sky
// gradient) keeps two columns or rows of it: stretched, they draw the same pixels.
// Pixels are 0xAARRGGBB, rows top down without gaps.
class SpriteRasterFit {
public:
    // Area-averages the picture down to at most `maxWidth` x `maxHeight` (0: that axis is
    // kept); colour is averaged by coverage, so see-through pixels do not darken the edges.
    static void Shrink(std::vector<std::uint32_t>& pixels, int& width, int& height, int maxWidth,
                       int maxHeight);
    // Keeps two columns of a picture whose every row is one colour, two rows of one whose
    // every column is; true when it kept less.
    static bool DropUniformAxis(std::vector<std::uint32_t>& pixels, int& width, int& height);
};
