#pragma once

namespace qn {

// A rectangle by its edges, both inclusive: the width is right - left + 1.
struct PictureRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool operator==(const PictureRect&) const = default;
};

// Where a picture of pictureWidth x pictureHeight is drawn on a surface of
// surfaceWidth x surfaceHeight: stretched to keep its proportions, centred, a landscape
// picture across the whole width and any other down the whole height (whichever fits
// when the surface's proportions would cut the picture off). Sizes are
// rounded to the nearest pixel, halves to the even neighbour. An empty picture or
// surface gives an empty rectangle.
PictureRect PictureTargetRect(int pictureWidth, int pictureHeight, int surfaceWidth,
                              int surfaceHeight);

}  // namespace qn
