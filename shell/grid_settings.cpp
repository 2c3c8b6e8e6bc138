/*
 * Works out the grid's column widths and text size from the settings store at load, writes them
 * back at save, and finds the row height that goes with a View menu text size. Each column's width
 * is stored as its own member of the GridColumnWidth family, named by the column's number, so
 * saving and loading must number the columns alike.
 */
#include "shell/grid_settings.h"

#include "grid/individual_grid.h"
#include "shell/settings_store.h"

#include <algorithm>

namespace kinscope {

// The load loop runs over the eight entries of GridSettings and indexes kDefaultColumnWidths with
// the same counter, so the defaults must cover exactly the grid's columns.
static_assert(kDefaultColumnWidths.size() == IndividualGrid::kCols);

namespace {

int storedColumnWidth(const SettingsStore& store, int column)
{
    const QString name = QString::number(column);
    return readWholeNumber(store, familyMember(Setting::GridColumnWidth, name));
}

} // namespace

GridSettings loadGridSettings(const SettingsStore& store, int maxWidthTwips)
{
    GridSettings settings{};
    for (std::size_t c = 0; c < settings.columnWidths.size(); ++c) {
        const int stored = storedColumnWidth(store, static_cast<int>(c));
        // A saved 0 comes back here as not user-sized, so a column the user never sized keeps its
        // default.
        settings.userSized[c] = stored > 0;
        // For example, column 4 with nothing stored gets 3000; with maxWidthTwips 2000 it gets
        // 2000, and a stored 5000 is cut to 2000 the same way.
        settings.columnWidths[c] =
            std::min(stored > 0 ? stored : kDefaultColumnWidths[c], maxWidthTwips);
    }
    settings.textSize = readWholeNumber(store, Setting::GridFontSize);
    return settings;
}

void saveGridSettings(SettingsStore& store, const std::array<int, 8>& currentWidthsTwips,
                      double currentFontSizePoints)
{
    for (std::size_t c = 0; c < currentWidthsTwips.size(); ++c) {
        const QString name = QString::number(c);
        writeWholeNumber(store, familyMember(Setting::GridColumnWidth, name),
                         currentWidthsTwips[c]);
    }
    writeNumber(store, Setting::GridFontSize, currentFontSizePoints);
}

std::optional<int> rowHeightForTextSize(int points)
{
    // A linear search of the six menu sizes: 12 gives 315, while 15 or 8 finds nothing.
    const auto item = std::find_if(kTextSizes.begin(), kTextSizes.end(),
                                   [points](const TextSizeItem& i) { return i.points == points; });
    if (item == kTextSizes.end())
        return std::nullopt;
    return item->rowHeightTwips;
}

} // namespace kinscope
