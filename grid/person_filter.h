#pragma once

// The grid's rows narrowed to a set of people, as a proxy over IndividualGrid that views show
// in its place. Whom it shows is said by person number, so it holds through sorts: a sort moves
// people to other rows and the filter finds them there. With no set given it shows every row
// as the grid has it.

#include "grid/individual_grid.h"

#include <QAbstractProxyModel>

#include <vector>

namespace kinscope {

class PersonFilter : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit PersonFilter(IndividualGrid& grid, QObject* parent = nullptr);

    // Shows the people whose entry is true (by person number; people past its end are hidden)
    // and the rows that show no individual, so that the grid keeps its trailing row. An empty
    // set shows everyone.
    void setShown(std::vector<bool> shown);
    bool active() const { return !m_shown.empty(); }
    // Whether person's row is shown.
    bool shows(int person) const;

    // The person a model row of the filter shows; 0 outside it.
    int personAt(int row) const;
    // The model row that shows person; -1 when none does.
    int rowOf(int person) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

private:
    void rebuild();
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                       const QList<int>& roles);

    IndividualGrid& m_grid;
    std::vector<bool> m_shown;
    std::vector<int> m_sourceRows;  // the grid's model rows shown, in order, while active
    std::vector<int> m_rowOfSource; // the filter's row of each grid model row, -1 when hidden
};

} // namespace kinscope
