#pragma once

// How the highlighted row, the header sorts and the modifier keys of the individual grid behave,
// apart from the widget that shows them. Rows are the grid's (row 0 the header) and positions
// are in twips from the grid's top left corner, as the layout of the window measures them.

#include "grid/individual_grid.h"
#include "search/place_region.h"
#include "search/search_options.h"
#include "search/search_resources.h"

#include <QString>

#include <array>

namespace kinscope {

// The main window's state that the grid and its status line read.
struct SelectionState
{
    QString GedcomPath;
    IgiRegion currentRegion;
    ResourceSelection resource;
    SearchOptions options;
};

struct MouseUpAction
{
    bool toggleNameTag = false;
    bool showFamilyDetail = false;
};

class GridInteraction
{
public:
    static constexpr int kShift = 1;
    static constexpr int kCtrl = 2;
    static constexpr int kAlt = 4;

    GridInteraction(IndividualGrid& grid, SelectionState& state);

    // A click on the header row at x: near the left edge it sorts by ID #, elsewhere by the
    // clicked column; the first sort of a column is ascending and further ones alternate.
    // Returns the column sorted, -1 when none was.
    int headerClick(int xTwips, int clickedColumn);
    // The tool bar sorts by Full Name; they leave the header's directions alone.
    void toolbarSort(Qt::SortOrder order);
    bool SortInProgress() const { return m_sortInProgress; }
    int columnSortOrder(int col) const
    {
        return m_columnSortOrder.at(static_cast<std::size_t>(col));
    }

    // Mouse down on a data row: the region follows the birth place of the row's individual.
    void mouseDown(int row);
    // Mouse up (button 1 the left button; mask 1 Shift, 2 Ctrl, 4 Alt) at a data row.
    MouseUpAction mouseUp(int button, int mask, int xTwips, int row) const;
    // Entering a row by mouse or key: the region follows the row's Birth Place cell.
    void enterRow(int row);

    void keyDown(int mask);
    void keyUp(int mask);
    bool ShiftKeyDown() const { return m_shift; }
    bool CtrlKeyDown() const { return m_ctrl; }
    bool AltKeyDown() const { return m_alt; }
    // The double-click lets go of the keys it acted on (a mask as keyDown's); others stay.
    void releaseKeys(int mask);

    // Status bar panel 1 for the highlighted row.
    QString UpdateStatusLine(int row, int individualCount);

private:
    void setRegionFrom(TextView place);

    IndividualGrid& m_grid;
    SelectionState& m_state;
    bool m_sortInProgress = false;
    std::array<int, IndividualGrid::kCols> m_columnSortOrder{};
    bool m_shift = false;
    bool m_ctrl = false;
    bool m_alt = false;
};

} // namespace kinscope
