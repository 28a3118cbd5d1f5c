#include "model/picture_geometry.h"

#include <cmath>

namespace qn {

namespace {

// Nearest integer, halves to the even neighbour, whatever the current rounding mode.
double RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0)) return down + 1;
    return down;
}

}  // namespace

PictureRect PictureTargetRect(int pictureWidth, int pictureHeight, int surfaceWidth,
                              int surfaceHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || surfaceWidth <= 0 || surfaceHeight <= 0)
        return {};
    // Across the whole width: the height that keeps the proportions; and down the whole
    // height: the width. Kept in double until one is chosen, because the other may not
    // fit an int.
    const double height =
        RoundHalfEven(pictureHeight * (static_cast<double>(surfaceWidth) / pictureWidth));
    const double width =
        RoundHalfEven(pictureWidth * (static_cast<double>(surfaceHeight) / pictureHeight));
    // Landscape pictures go across the width and the others down the height, unless that
    // would run past the other edge and cut part of the picture off.
    const bool acrossWidth = pictureHeight < pictureWidth ? height <= surfaceHeight
                                                          : width > surfaceWidth;
    if (acrossWidth) {
        const int top = (surfaceHeight - static_cast<int>(height)) / 2;
        return {0, top, surfaceWidth - 1, top + static_cast<int>(height) - 1};
    }
    const int left = (surfaceWidth - static_cast<int>(width)) / 2;
    return {left, 0, left + static_cast<int>(width) - 1, surfaceHeight - 1};
}

}  // namespace qn
