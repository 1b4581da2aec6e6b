#pragma once
#include <cmath>

namespace qv {

// Positions and sizes are kept in twips; the screen has 15 twips per pixel (96 dpi).
constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(double twips) { return int(std::lround(twips / TwipsPerPixel)); }
inline double pixelsToTwips(int pixels) { return double(pixels) * TwipsPerPixel; }

} // namespace qv
