#pragma once

// The Research panel's rows: every resource of the catalogue with what the log holds for the
// highlighted person. The rows are the log's own, kept whole; the cells are read from them.
// Under the current sites they are ordered by how well each resource fits the person.

#include "research/research_log.h"
#include "search/search_fit.h"

#include <QAbstractTableModel>

#include <map>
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
    // The row's Fit as a number; nothing when no fits are shown. The view greys a row that
    // cannot hold the person.
    static constexpr int FitRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<PanelRow> rows);
    // The fits by resource code; the rows go in order of fit, then of the catalogue. Empty
    // fits leave the catalogue's order.
    void setFits(std::map<int, ResourceFit> fits);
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
    const ResourceFit* fitOf(const PanelRow& row) const;
    void sortRows();

    std::vector<PanelRow> m_rows;
    std::map<int, ResourceFit> m_fits;
};

} // namespace kinscope
