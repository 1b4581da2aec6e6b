#pragma once
#include <algorithm>
#include <cmath>

namespace qv {

// Positions and sizes are kept in twips; the screen has 15 twips per pixel (96 dpi).
constexpr int TwipsPerPixel = 15;

// A value beyond any screen is held at a billion pixels: it never wraps.
inline int twipsToPixels(double twips)
{
    return int(std::lround(std::clamp(twips / TwipsPerPixel, -1e9, 1e9)));
}
inline double pixelsToTwips(int pixels) { return double(pixels) * TwipsPerPixel; }

} // namespace qv
