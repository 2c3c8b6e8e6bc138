#pragma once

// How the header sorts and the clicks on the individual grid behave, apart from the widget that
// shows them. Header positions are in twips from the grid's left edge, as the layout of the
// window measures them.

#include "grid/individual_grid.h"

#include <array>
#include <optional>

namespace kinscope {

struct MouseUpAction
{
    bool toggleNameTag = false;
    bool showFamilyDetail = false;
};

class GridInteraction
{
public:
    explicit GridInteraction(IndividualGrid& grid);

    // A click on the header row at x: near the left edge it sorts by ID #, elsewhere by the
    // clicked column; the first sort of a column is ascending and further ones alternate.
    // Returns the column sorted, -1 when none was.
    int headerClick(int xTwips, int clickedColumn);
    // The tool bar sorts by Full Name; they leave the header's directions alone.
    void toolbarSort(Qt::SortOrder order);
    bool sortInProgress() const { return m_sortInProgress; }
    // The direction of the column's last header sort; nothing before the first.
    std::optional<Qt::SortOrder> lastHeaderSort(int col) const
    {
        return m_lastHeaderSort.at(static_cast<std::size_t>(col));
    }

    // A mouse button released on person's row in column (-1 outside the columns), with the
    // modifiers of that release.
    MouseUpAction mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int column,
                          int person) const;

private:
    IndividualGrid& m_grid;
    bool m_sortInProgress = false;
    std::array<std::optional<Qt::SortOrder>, IndividualGrid::kCols> m_lastHeaderSort{};
};

} // namespace kinscope
