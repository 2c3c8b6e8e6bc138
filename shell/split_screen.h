#pragma once

// Where the split-screen commands put the main window and the browser window.

#include <QRect>

#include <cstdint>
#include <optional>

namespace kinscope {

// The split-screen arrangements, numbered as the settings keep them.
enum class ScreenSplit : std::uint8_t
{
    None = 0,
    Vertical = 1,   // main window left half, browser right half
    Horizontal = 2, // main window top third, browser lower two thirds
};

// The arrangement a stored number names; nothing for any other number, which leaves the
// window where it was.
std::optional<ScreenSplit> screenSplitOf(int stored);

struct SplitPlacement
{
    QRect browser;    // screen pixels
    QRect mainWindow; // screen pixels
};

// The placement of split on screen, a rectangle in screen pixels (its own origin included, for
// a second screen), whose pixels measure twipsPerPixelX by twipsPerPixelY twips.
//
// The browser's place is worked out in pixels and the main window's in twips, then converted;
// every result is rounded to the nearest pixel, halves to even.
SplitPlacement splitPlacement(ScreenSplit split, const QRect& screen, double twipsPerPixelX,
                              double twipsPerPixelY);

} // namespace kinscope
