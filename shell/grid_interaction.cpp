#include "shell/grid_interaction.h"

#include <QScopedValueRollback>

namespace kinscope {
namespace {

constexpr int kHeaderIdColumnTwips = 700;

} // namespace

GridInteraction::GridInteraction(IndividualGrid& grid) : m_grid(grid) {}

int GridInteraction::headerClick(int xTwips, int clickedColumn)
{
    const int col = xTwips < kHeaderIdColumnTwips ? columnIndex(Column::Id) : clickedColumn;
    if (col < 0 || col >= IndividualGrid::kCols)
        return -1;
    std::optional<Qt::SortOrder>& last = m_lastHeaderSort[static_cast<std::size_t>(col)];
    const Qt::SortOrder order =
        last == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    const QScopedValueRollback sorting(m_sortInProgress, true);
    m_grid.sortRows(col, order);
    last = order;
    return col;
}

void GridInteraction::toolbarSort(Qt::SortOrder order)
{
    const QScopedValueRollback sorting(m_sortInProgress, true);
    m_grid.sortRows(columnIndex(Column::FullName), order);
}

MouseUpAction GridInteraction::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                       int column, int person) const
{
    MouseUpAction action;
    if (button != Qt::LeftButton || m_grid.rowOf(person) == 0)
        return action;
    action.toggleNameTag = modifiers == Qt::ShiftModifier;
    if (!m_grid.isIndividual(person))
        return action;
    const IndividualTable& people = m_grid.tables()->individuals;
    const bool named = !people.Surname.isEmpty(person) || !people.GivenName.isEmpty(person);
    action.showFamilyDetail =
        modifiers == Qt::NoModifier && column == columnIndex(Column::Id) && named;
    return action;
}

} // namespace kinscope
