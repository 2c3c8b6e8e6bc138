#pragma once

// Where the split-screen commands put the main window and the browser window.

#include <QRect>

#include <optional>

namespace kinscope {

// The values of ScreenSplit.
namespace ScreenSplit {
inline constexpr int None = 0;
inline constexpr int Vertical = 1;   // main window left half, browser right half
inline constexpr int Horizontal = 2; // main window top third, browser lower two thirds
} // namespace ScreenSplit

struct SplitPlacement
{
    QRect browser;    // screen pixels
    QRect mainWindow; // screen pixels
};

// The placement of split on screen, a rectangle in screen pixels (its own origin included, for
// a second screen), whose pixels measure twipsPerPixelX by twipsPerPixelY twips. Nothing for a
// value that names no split.
//
// The browser's place is worked out in pixels and the main window's in twips, then converted;
// every result is rounded to the nearest pixel, halves to even.
std::optional<SplitPlacement> splitPlacement(int split, const QRect& screen, double twipsPerPixelX,
                                             double twipsPerPixelY);

} // namespace kinscope
