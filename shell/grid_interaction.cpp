/*
 * Turns grid events, with positions in twips, into sorts, region updates and mouse-up decisions.
 * The region in the shared SelectionState follows the row that is pressed or entered, and modifier
 * keys are tracked across key events.
 */
#include "shell/grid_interaction.h"

#include "shell/status_line.h"

#include <QScopedValueRollback>

namespace kinscope {
namespace {

constexpr int kHeaderIdColumnTwips = 700;
constexpr int kFamilyDetailColumnTwips = 480;

} // namespace

GridInteraction::GridInteraction(IndividualGrid& grid, SelectionState& state)
    : m_grid(grid), m_state(state)
{}

int GridInteraction::headerClick(int xTwips, int clickedColumn)
{
    // A click left of 700 twips sorts column 0 whatever column the grid reports: x = 650 in column
    // 3 sorts column 0.
    const int col = xTwips < kHeaderIdColumnTwips ? 0 : clickedColumn;
    if (col < 0 || col >= IndividualGrid::kCols)
        return -1;
    int& order = m_columnSortOrder[static_cast<std::size_t>(col)];
    const QScopedValueRollback sorting(m_sortInProgress, true);
    // A column that was never sorted, or was last sorted descending, sorts ascending and stores 1;
    // when it holds 1 the next click sorts descending and stores 2.
    m_grid.sortRows(col, order == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    order = order == 1 ? 2 : 1;
    return col;
}

void GridInteraction::toolbarSort(Qt::SortOrder order)
{
    const QScopedValueRollback sorting(m_sortInProgress, true);
    m_grid.sortRows(1, order);
}

void GridInteraction::setRegionFrom(TextView place)
{
    // regionForPlace is given an owned copy of the place, not the view.
    Text copy(place);
    m_state.currentRegion = regionForPlace(copy, m_state.options);
}

void GridInteraction::mouseDown(int row)
{
    const GedcomTables* tables = m_grid.tables();
    setRegionFrom(tables ? tables->individuals.BirthOrChrPlace[m_grid.individualAt(row)]
                         : TextView{});
}

void GridInteraction::enterRow(int row)
{
    setRegionFrom(m_grid.TextMatrix(row, 4));
}

MouseUpAction GridInteraction::mouseUp(int button, int mask, int xTwips, int row) const
{
    MouseUpAction action;
    // Only button 1 on rows from 1 upward can act.
    if (button != 1 || row < 1)
        return action;
    action.toggleNameTag = mask == kShift;
    const int k = m_grid.individualAt(row);
    const GedcomTables* tables = m_grid.tables();
    if (!tables || k <= 0 || k > tables->IndividualCount)
        return action;
    const IndividualTable& people = tables->individuals;
    const bool named = !people.Surname.isEmpty(k) || !people.GivenName.isEmpty(k);
    // Family detail needs a click with no modifiers, in the first 480 twips, on an individual with
    // a surname or a given name; Shift alone toggles the name tag instead.
    action.showFamilyDetail = mask == 0 && xTwips < kFamilyDetailColumnTwips && named;
    return action;
}

void GridInteraction::keyDown(int mask)
{
    // keyDown only sets flags; releaseKeys clears just those in mask, and keyUp clears all of them
    // only when no modifier remains.
    m_shift = m_shift || (mask & kShift);
    m_ctrl = m_ctrl || (mask & kCtrl);
    m_alt = m_alt || (mask & kAlt);
}

void GridInteraction::releaseKeys(int mask)
{
    m_shift = m_shift && !(mask & kShift);
    m_ctrl = m_ctrl && !(mask & kCtrl);
    m_alt = m_alt && !(mask & kAlt);
}

void GridInteraction::keyUp(int mask)
{
    if (mask == 0)
        m_shift = m_ctrl = m_alt = false;
}

QString GridInteraction::UpdateStatusLine(int row, int individualCount)
{
    return toUnicode(kinscope::UpdateStatusLine(m_grid.TextMatrix(row, 0), individualCount,
                                                m_state.resource, m_state.currentRegion,
                                                m_state.GedcomPath.isEmpty()));
}

} // namespace kinscope
