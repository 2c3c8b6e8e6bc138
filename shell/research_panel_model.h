#pragma once

// The Research panel's rows: every resource of the catalogue with what the log holds for the
// highlighted person. The rows are the log's own, kept whole; the cells are read from them.

#include "research/research_log.h"

#include <QAbstractTableModel>

#include <vector>

namespace kinscope {

class ResearchPanelModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Col
    {
        Resource,
        LastSearch,
        Outcome,
        Note,
        Citation,
        ColumnCount
    };
    // Every column answers the row's resource code.
    static constexpr int ResourceRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<PanelRow> rows);
    const std::vector<PanelRow>& rows() const { return m_rows; }
    // The row of a resource; -1 when none.
    int rowOf(int resource) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString cellText(const PanelRow& row, int col) const;

    std::vector<PanelRow> m_rows;
};

} // namespace kinscope
