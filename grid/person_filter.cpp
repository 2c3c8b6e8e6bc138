/*
 * Narrows IndividualGrid's rows to a set of persons using two maps: m_sourceRows, from filter row
 * to grid model row, and m_rowOfSource, back again. rebuild recomputes both maps from the grid's
 * current order. The grid's signals drive updates: a reset drops the set, a mark-only change is
 * forwarded row by row, and any other change rebuilds. While no set is given, both maps stay empty
 * and every mapping passes rows through unchanged.
 */
#include "grid/person_filter.h"

namespace kinscope {

PersonFilter::PersonFilter(IndividualGrid& grid, QObject* parent)
    : QAbstractProxyModel(parent), m_grid(grid)
{
    QAbstractProxyModel::setSourceModel(&grid);
    // Another file's rows or none: the people of the set were the old file's.
    connect(&grid, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        beginResetModel();
        m_shown.clear();
        rebuild();
    });
    // This pairs with the beginResetModel above, so the filter's reset spans exactly the grid's
    // reset.
    connect(&grid, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(&grid, &QAbstractItemModel::dataChanged, this, &PersonFilter::onDataChanged);
}

void PersonFilter::setShown(std::vector<bool> shown)
{
    beginResetModel();
    m_shown = std::move(shown);
    rebuild();
    endResetModel();
}

bool PersonFilter::shows(int person) const
{
    return rowOf(person) >= 0;
}

void PersonFilter::rebuild()
{
    m_sourceRows.clear();
    m_rowOfSource.clear();
    // When inactive, both maps stay empty and every mapping function bypasses them through
    // active().
    if (m_shown.empty())
        return;
    const int rows = m_grid.rowCount();
    m_rowOfSource.assign(static_cast<std::size_t>(rows), -1);
    for (int row = 0; row < rows; ++row) {
        const int person = m_grid.personAt(row + 1);
        // Rows that show no individual, such as the trailing row, always stay. A person at or past
        // the end of the set is hidden.
        const bool shown =
            !m_grid.isIndividual(person) || (static_cast<std::size_t>(person) < m_shown.size() &&
                                             m_shown[static_cast<std::size_t>(person)]);
        if (!shown)
            continue;
        m_rowOfSource[static_cast<std::size_t>(row)] = static_cast<int>(m_sourceRows.size());
        m_sourceRows.push_back(row);
    }
}

void PersonFilter::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles)
{
    // Without a set, the filter's rows are the grid's rows, so the change passes through as it
    // came.
    if (!active()) {
        emit dataChanged(index(topLeft.row(), topLeft.column()),
                         index(bottomRight.row(), bottomRight.column()), roles);
        return;
    }
    // A mark changes a cell; anything else may be a sort, which puts other people in the rows.
    if (roles == QList<int>{IndividualGrid::MarkedRole}) {
        // Shown rows need not be contiguous, so each is forwarded on its own. Hidden rows hold -1
        // and are dropped.
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            const int shown = m_rowOfSource[static_cast<std::size_t>(row)];
            if (shown >= 0)
                emit dataChanged(index(shown, topLeft.column()), index(shown, bottomRight.column()),
                                 roles);
        }
        return;
    }
    // A sort emits the display and mark roles together, so it lands here, and the maps are rebuilt
    // for the new order.
    beginResetModel();
    rebuild();
    endResetModel();
}

int PersonFilter::personAt(int row) const
{
    // A row outside the filter gives an invalid index whose row() is -1. That becomes grid row 0,
    // and so person 0.
    return m_grid.personAt(mapToSource(index(row, 0)).row() + 1);
}

int PersonFilter::rowOf(int person) const
{
    const int gridRow = m_grid.rowOf(person);
    // Grid row 0 means no row shows the person. A hidden row maps to an invalid index, whose row()
    // is -1.
    if (gridRow < 1)
        return -1;
    return mapFromSource(m_grid.index(gridRow - 1, 0)).row();
}

QModelIndex PersonFilter::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex PersonFilter::parent(const QModelIndex&) const
{
    return {};
}

int PersonFilter::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return active() ? static_cast<int>(m_sourceRows.size()) : m_grid.rowCount();
}

int PersonFilter::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant PersonFilter::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_grid.headerData(section, orientation, role);
}

QModelIndex PersonFilter::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid())
        return {};
    const int row =
        active() ? m_sourceRows[static_cast<std::size_t>(proxyIndex.row())] : proxyIndex.row();
    return m_grid.index(row, proxyIndex.column());
}

QModelIndex PersonFilter::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int row =
        active() ? m_rowOfSource[static_cast<std::size_t>(sourceIndex.row())] : sourceIndex.row();
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

} // namespace kinscope
