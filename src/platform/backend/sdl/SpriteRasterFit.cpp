/*
 * Reduces ARGB rasters in place, updating the caller's pixels and sides together. Shrink averages
 * the width first and then the height, each pass writing a new buffer that is swapped in.
 * DropUniformAxis does no averaging: it compares pixels exactly and cuts an axis along which
 * nothing changes.
 */
#include "platform/backend/sdl/SpriteRasterFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {
// Averages `count` lines of `from` samples each down to `to` samples. Sample i of line l
// is at base[l * lineStep + i * sampleStep]; results go to out[l * to + i].
void AverageLines(const std::vector<std::uint32_t>& in, std::vector<std::uint32_t>& out, int count,
                  std::ptrdiff_t lineStep, std::ptrdiff_t sampleStep, int from, int to, bool resultInRows,
                  int resultWidth) {
    // Each output covers `ratio` input samples. Going from 5 to 2 the ratio is 2.5: output 0 takes
    // samples 0 and 1 and half of 2, output 1 the other half of 2 with 3 and 4.
    const double ratio = static_cast<double>(from) / to;
    for (int l = 0; l < count; ++l) {
        for (int o = 0; o < to; ++o) {
            const double start = o * ratio, end = start + ratio;
            std::array<double, 4> sum{};  // alpha-weighted r, g, b, then alpha
            // The test against `from` stops a rounded-up `end` from reading past the line.
            for (int i = static_cast<int>(start); i < from && i < end; ++i) {
                // The overlap of sample i with the range: for sample 2 and the range 2.5 to 5 it
                // is 3 - 2.5 = 0.5.
                const double weight = std::min<double>(i + 1, end) - std::max<double>(i, start);
                const std::uint32_t p = in[static_cast<std::size_t>(l * lineStep + i * sampleStep)];
                const double a = static_cast<double>(p >> 24) * weight;
                sum[0] += a * ((p >> 16) & 0xFF);
                sum[1] += a * ((p >> 8) & 0xFF);
                sum[2] += a * (p & 0xFF);
                sum[3] += a;
            }
            std::uint32_t result = 0;
            // With no coverage at all the pixel stays 0, which also avoids dividing by a zero
            // alpha sum.
            if (sum[3] > 0) {
                auto byte = [](double v) {
                    return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
                };
                // Alpha is averaged over the whole range, colour only over its alpha. An opaque
                // red and a clear pixel merge to alpha 128 with red still 255.
                result = byte(sum[3] / ratio) << 24 | byte(sum[0] / sum[3]) << 16 |
                         byte(sum[1] / sum[3]) << 8 | byte(sum[2] / sum[3]);
            }
            // When lines are rows, l is y and o is x; when they are columns the two swap, and a
            // row is resultWidth long.
            const std::size_t at =
                resultInRows ? static_cast<std::size_t>(l) * static_cast<std::size_t>(to) + o
                             : static_cast<std::size_t>(o) * static_cast<std::size_t>(resultWidth) + l;
            out[at] = result;
        }
    }
}
}  // namespace

void SpriteRasterFit::Shrink(std::vector<std::uint32_t>& pixels, int& width, int& height, int maxWidth,
                             int maxHeight) {
    std::vector<std::uint32_t> out;
    // The axes are independent, so the aspect may change; a limit at or above the current side
    // does nothing.
    if (maxWidth > 0 && maxWidth < width) {
        out.resize(static_cast<std::size_t>(maxWidth) * static_cast<std::size_t>(height));
        AverageLines(pixels, out, height, width, 1, width, maxWidth, true, maxWidth);
        pixels.swap(out);
        width = maxWidth;
    }
    if (maxHeight > 0 && maxHeight < height) {
        out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(maxHeight), 0);
        // Here `width` is already the reduced one, so this pass steps through the shorter rows.
        AverageLines(pixels, out, width, 1, width, height, maxHeight, false, width);
        pixels.swap(out);
        height = maxHeight;
    }
}

bool SpriteRasterFit::DropUniformAxis(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    constexpr int kKept = 2;
    const auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    };
    // An axis of two pixels or fewer has nothing to drop and starts as false.
    bool rowsUniform = width > kKept, columnsUniform = height > kKept;
    for (int y = 0; y < height && (rowsUniform || columnsUniform); ++y)
        for (int x = 0; x < width && (rowsUniform || columnsUniform); ++x) {
            rowsUniform = rowsUniform && at(x, y) == at(0, y);
            columnsUniform = columnsUniform && at(x, y) == at(x, 0);
        }
    if (rowsUniform) {
        std::vector<std::uint32_t> kept(static_cast<std::size_t>(kKept) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < kKept; ++x) kept[static_cast<std::size_t>(y * kKept + x)] = at(x, y);
        pixels.swap(kept);
        // Changed only after the copy, because `at` reads `width` by reference to find its rows.
        width = kKept;
    }
    if (columnsUniform) {
        // The rows are all alike, so cutting after the first two is enough. A 64x64 picture of one
        // colour has become 2x64 above and ends as 2x2.
        pixels.resize(static_cast<std::size_t>(width) * kKept);
        height = kKept;
    }
    pixels.shrink_to_fit();
    return rowsUniform || columnsUniform;
}
