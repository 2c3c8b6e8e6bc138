/*
 * Turns mouse and key events on the individual grid into sorts, region updates, status text and
 * click actions. GridInteraction keeps references to the tables, the grid and a SelectionState,
 * and writes the current region into that state. It also remembers a sort direction for each
 * column and which modifier keys are held. mouseUp changes nothing: it only reports in a
 * MouseUpAction what the caller should do. findNextByName searches the name column for text,
 * wrapping past the last row.
 */
#include "grid/grid_interaction.h"

#include "grid/status_line.h"

#include <QScopedValueRollback>

namespace kinscope {
namespace {

constexpr int kHeaderIdColumnTwips = 700;
constexpr int kFamilyDetailColumnTwips = 480;

// Compares byte by byte after upper-casing part and each text byte. An empty part matches any
// text, and "sm" matches "Smith" at position 0.
bool containsIgnoringCase(TextView text, TextView part)
{
    if (part.empty())
        return true;
    if (part.size() > text.size())
        return false;
    const Text upperPart = UpperCase(part);
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < part.size() && upperChar(text[i + k]) == upperPart[k])
            ++k;
        if (k == part.size())
            return true;
    }
    return false;
}

} // namespace

GridInteraction::GridInteraction(const GedcomTables& tables, IndividualGrid& grid,
                                 SelectionState& state)
    : m_tables(tables), m_grid(grid), m_state(state)
{}

void GridInteraction::headerClick(int xTwips, int clickedColumn)
{
    // A click left of the ID column edge sorts by column 0, whatever column the grid reported.
    const int col = xTwips < kHeaderIdColumnTwips ? 0 : clickedColumn;
    if (col < 0 || col >= IndividualGrid::kCols)
        return;
    // 0 before the first click, 1 after an ascending sort, 2 after a descending one. So the first
    // click sorts ascending and later clicks alternate.
    int& order = m_columnSortOrder[static_cast<std::size_t>(col)];
    // m_sortInProgress is true while sortRows runs and is restored when the scope ends.
    const QScopedValueRollback sorting(m_sortInProgress, true);
    m_grid.sortRows(col, order == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    order = order == 1 ? 2 : 1;
}

void GridInteraction::toolbarSort(Qt::SortOrder order)
{
    const QScopedValueRollback sorting(m_sortInProgress, true);
    m_grid.sortRows(1, order);
}

void GridInteraction::setRegionFrom(TextView place)
{
    Text copy(place);
    m_state.currentRegion = ConvertPlaceToRegion(copy, m_state.options);
}

void GridInteraction::mouseDown(int row)
{
    setRegionFrom(m_tables.individuals.BirthOrChrPlace[m_grid.individualAt(row)]);
}

void GridInteraction::enterRow(int row)
{
    setRegionFrom(m_grid.TextMatrix(row, 4));
}

MouseUpAction GridInteraction::mouseUp(int button, int mask, int xTwips, int row) const
{
    MouseUpAction action;
    // Only a left-button click on a row below header row 0 can act.
    if (button != 1 || row < 1)
        return action;
    action.toggleNameTag = mask == kShift;
    const int k = m_grid.individualAt(row);
    const IndividualTable& people = m_tables.individuals;
    const bool named = !people.Surname.isEmpty(k) || !people.GivenName.isEmpty(k);
    // Family detail needs no modifier keys, a click left of the family column edge, an individual
    // number from 1 to IndividualCount, and a surname or a given name.
    action.showFamilyDetail = mask == 0 && xTwips < kFamilyDetailColumnTwips && k > 0 &&
                              k <= m_tables.IndividualCount && named;
    return action;
}

void GridInteraction::keyDown(int mask)
{
    // Modifiers build up across presses. keyUp clears all of them only when the mask shows none
    // held.
    m_shift = m_shift || (mask & kShift);
    m_ctrl = m_ctrl || (mask & kCtrl);
    m_alt = m_alt || (mask & kAlt);
}

void GridInteraction::keyUp(int mask)
{
    if (mask == 0)
        m_shift = m_ctrl = m_alt = false;
}

QString GridInteraction::UpdateStatusLine(int row)
{
    return toUnicode(kinscope::UpdateStatusLine(m_grid.TextMatrix(row, 0), m_tables.IndividualCount,
                                                m_state.resource, m_state.currentRegion,
                                                m_state.GedcomPath.isEmpty()));
}

int findNextByName(const IndividualGrid& grid, int after, TextView text)
{
    const int rows = grid.Rows() - 1;
    for (int step = 1; step <= rows; ++step) {
        // Wraps through rows 1 to rows. With rows = 5 and after = 4, the steps visit rows 5, 1, 2,
        // 3 and 4, so the starting row is checked last. Rows whose individual number is 0 are
        // skipped.
        const int row = (after - 1 + step) % rows + 1;
        if (grid.individualAt(row) > 0 && containsIgnoringCase(grid.TextMatrix(row, 1), text))
            return row;
    }
    // 0 means no match. Row 0 is the header row, so it can never be a result.
    return 0;
}

} // namespace kinscope
