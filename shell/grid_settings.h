#pragma once

// The grid's column widths and text size, restored at start-up and kept at exit, and the six
// text sizes of the View menu.

#include <QStringView>

#include <array>
#include <optional>

namespace kinscope {

class SettingsStore;

// Twips, for a column whose width was never stored.
inline constexpr std::array<int, 8> kDefaultColumnWidths{500,  2500, 450,  1200,
                                                         3000, 2500, 1400, 3000};

struct GridSettings
{
    std::array<int, 8> columnWidths; // twips
    // Whether the user gave the column its width; the others have their default width.
    std::array<bool, 8> userSized;
    int textSize; // points; sizes outside 9 to 14 are not applied
};

// A stored width that is missing, 0 or negative gives the column its default width, and none
// is wider than maxWidthTwips (the screen's width, positive), so that a column dragged wide on
// a larger screen stays reachable. A missing text size gives 11.
GridSettings loadGridSettings(const SettingsStore& store, int maxWidthTwips);
// The widths as the user left them (0 for a column the user never sized, which then keeps
// following its content) and the current cell's font size, which may carry a fraction (the
// load rounds it).
void saveGridSettings(SettingsStore& store, const std::array<int, 8>& currentWidthsTwips,
                      double currentFontSizePoints);

struct TextSizeItem
{
    int points;
    int rowHeightTwips;
    QStringView menuName; // the menu item's objectName
    QStringView caption;
};

// View > Text Size, in menu order (largest first). Medium carries the check mark until a size
// is applied.
inline constexpr std::array<TextSizeItem, 6> kTextSizes{{
    {14, 345, u"mnu14pt", u"&Huge"},
    {13, 330, u"mnu13pt", u"&Lar&gest"},
    {12, 315, u"mnu12pt", u"&Larger"},
    {11, 285, u"mnu11pt", u"&Medium"},
    {10, 270, u"mnu10pt", u"Sma&ller"},
    {9, 255, u"mnu9pt", u"&Smallest"},
}};

// Nothing for a size that has no menu item.
std::optional<int> rowHeightForTextSize(int points);

} // namespace kinscope
