/*
 * Turns a stored split-screen number into an arrangement and works out the two window rectangles
 * for it. screenSplitOf accepts only the three enumerator values. splitPlacement picks
 * per-arrangement figures, the browser's in pixels and the main window's in twips. A single lambda
 * then divides each figure by its per-pixel factor, rounds it and offsets it by the screen's
 * origin.
 */
#include "shell/split_screen.h"

#include <cmath>

namespace kinscope {

namespace {

int roundHalfEven(double value)
{
    // std::nearbyint follows the current floating-point rounding mode, so 2.5 gives 2 and 3.5
    // gives 4; code that changes that mode would shift every placement.
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to even
}

struct Fractions
{
    double left, top, width, height;
};

} // namespace

std::optional<ScreenSplit> screenSplitOf(int stored)
{
    for (const ScreenSplit split :
         {ScreenSplit::None, ScreenSplit::Vertical, ScreenSplit::Horizontal}) {
        if (static_cast<int>(split) == stored)
            return split;
    }
    return std::nullopt;
}

SplitPlacement splitPlacement(ScreenSplit split, const QRect& screen, double twipsPerPixelX,
                              double twipsPerPixelY)
{
    const double w = screen.width();
    const double h = screen.height();
    const double sw = w * twipsPerPixelX;
    const double sh = h * twipsPerPixelY;
    Fractions browser{};
    Fractions mainTwips{};
    switch (split) {
    case ScreenSplit::None:
        // For a 1920 by 1080 screen the browser starts at x 100 and y 0 and is 1770 by 1030
        // pixels.
        browser = {100, 0, w - 150, h - 50};
        mainTwips = {200, 300, sw - 400, sh - 300};
        break;
    case ScreenSplit::Vertical:
        browser = {w / 2, 0, w / 2, h};
        mainTwips = {0, 0, sw / 2, sh};
        break;
    case ScreenSplit::Horizontal:
        // For 1080 pixels of height the browser starts 360 pixels down and is 720 tall; the main
        // window takes the 360 above it.
        browser = {0, h / 3, w, h * 2 / 3};
        mainTwips = {0, 0, sw, sh / 3};
        break;
    }
    const auto toRect = [&](const Fractions& f, double perX, double perY) {
        return QRect(screen.left() + roundHalfEven(f.left / perX),
                     screen.top() + roundHalfEven(f.top / perY), roundHalfEven(f.width / perX),
                     roundHalfEven(f.height / perY));
    };
    // The browser's figures are already pixels, so its factors are 1. At 15 twips per pixel on
    // 1920 pixels, None gives the main window a left of 200 / 15 = 13.3, rounded to 13, and a
    // width of (28800 - 400) / 15 = 1893.3, rounded to 1893.
    return SplitPlacement{toRect(browser, 1, 1), toRect(mainTwips, twipsPerPixelX, twipsPerPixelY)};
}

} // namespace kinscope
