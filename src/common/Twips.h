#pragma once

// Window positions and sizes are kept in twips, 1/1440 inch: 15 twips per pixel at 96 dpi.
inline constexpr double kTwipsPerInch = 1440.0;

inline double TwipsFromPixels(double pixels, double dpi) {
    return pixels * kTwipsPerInch / dpi;
}

inline double PixelsFromTwips(double twips, double dpi) {
    return twips * dpi / kTwipsPerInch;
}
