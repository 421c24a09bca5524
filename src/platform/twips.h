#pragma once
#include <cmath>

// Window geometry is kept in twips, as designed; widgets are placed in pixels.
// 15 twips are one pixel at 96 dots per inch. This is the only conversion.
inline constexpr double twips_per_pixel = 15.0;

inline int twips_to_px(double twips)
{
    return static_cast<int>(std::lround(twips / twips_per_pixel));
}

inline double px_to_twips(int px)
{
    return px * twips_per_pixel;
}

// A rectangle in twips relative to the container, as the window is designed.
struct TwipsRect {
    double left;
    double top;
    double width;
    double height;
};
