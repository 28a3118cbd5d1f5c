/*
 * Checks PictureTargetRect, which fits a picture into a surface without changing its proportions,
 * centres it, and returns a rectangle whose right and bottom are inclusive. A table of cases
 * covers landscape, portrait, halves rounding to even, and sizes near the int limit. A second test
 * requires an empty or negative size to give a rectangle with no positive width or height.
 */
#include "model/picture_geometry.h"

#include <gtest/gtest.h>

#include <array>

namespace qn {
namespace {

struct GeometryCase {
    const char* name;
    int pictureWidth, pictureHeight, surfaceWidth, surfaceHeight;
    PictureRect expected;
};

TEST(PictureGeometry, TargetRectangle)
{
    // Near-square landscape example: 400x300 scaled to width 240 would be 180 high, which is more
    // than 160, so it is scaled to height instead: w = 400*160/300 = 213.3 -> 213, left =
    // (240-213)/2 = 13, right = 13+213-1 = 225.
    const GeometryCase cases[] = {
        {"landscape across the width", 400, 200, 100, 100, {0, 25, 99, 74}},
        {"portrait down the height", 200, 400, 100, 100, {25, 0, 74, 99}},
        {"square fills a square surface", 50, 50, 100, 100, {0, 0, 99, 99}},
        {"square on a wide surface", 300, 300, 240, 160, {40, 0, 199, 159}},
        {"half rounds down to even, div truncates", 400, 200, 101, 101, {0, 25, 100, 74}},  // h = 50.5 -> 50
        {"half rounds up to even", 200, 100, 3, 3, {0, 0, 2, 1}},    // h = 1.5 -> 2
        {"half rounds down to even", 200, 100, 5, 5, {0, 1, 4, 2}},  // h = 2.5 -> 2
        {"shrinks and stretches alike", 4, 2, 240, 240, {0, 60, 239, 179}},
        {"near-square landscape on a wide surface keeps all of the picture", 400, 300, 240, 160,
         {13, 0, 225, 159}},  // across the width it would be 180 high and lose its top and bottom
        {"portrait on a tall surface keeps all of the picture", 300, 400, 100, 300,
         {0, 83, 99, 215}},   // w = 100, h = 133.3 -> 133, top = 83
        {"extreme landscape gets no height", 10000, 1, 100, 100, {0, 50, 99, 49}},
        {"huge portrait on a wide surface", 1, 2000000000, 2000000000, 100, {1000000000, 0, 999999999, 99}},
    };
    for (const auto& c : cases) {
        // All cases run in one test, so the trace names the failing case.
        SCOPED_TRACE(c.name);
        const PictureRect rect =
            PictureTargetRect(c.pictureWidth, c.pictureHeight, c.surfaceWidth, c.surfaceHeight);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

TEST(PictureGeometry, EmptyPictureOrSurfaceDrawsNothing)
{
    // Each array unpacks as picture width, picture height, surface width, surface height; the last
    // case uses a negative surface height.
    for (const auto& [pw, ph, w, h] : {std::array {0, 10, 100, 100}, std::array {10, 0, 100, 100},
                                       std::array {10, 10, 0, 100}, std::array {10, 10, 100, -1}}) {
        const PictureRect rect = PictureTargetRect(pw, ph, w, h);
        // Only a non-positive size is required, so any degenerate rectangle passes.
        EXPECT_LE(rect.Width(), 0);
        EXPECT_LE(rect.Height(), 0);
    }
}

}  // namespace
}  // namespace qn
