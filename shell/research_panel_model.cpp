/*
 * Presents the Research panel's rows as a five-column flat table for a Qt view. setRows takes the
 * log's rows and orders them, and setFits stores the fits by resource code and reorders the rows
 * already held. data reads each cell, tool tip and role straight from the stored row and its fit.
 * Re-ordering a list of the same length emits dataChanged instead of a reset, so the view keeps
 * its place.
 */
#include "shell/research_panel_model.h"

#include "research/research_export.h"

#include <QLocale>

#include <algorithm>

namespace kinscope {

void ResearchPanelModel::setRows(std::vector<PanelRow> rows)
{
    const auto catalogueOrder = [](const PanelRow& a, const PanelRow& b) {
        return a.resource < b.resource;
    };
    // This takes two passes: a sort by resource code, then a stable sort on the fit number, so
    // rows with equal fit keep code order and rows without a fit count as 0. Codes 3, 1 and 2,
    // none with a fit, come out as 1, 2, 3.
    std::ranges::sort(rows, catalogueOrder);
    std::ranges::stable_sort(rows, {}, [this](const PanelRow& row) {
        const ResourceFit* fit = fitOf(row);
        return fit ? static_cast<int>(fit->fit) : 0;
    });
    // The catalogue's rows stay where they are from one person to the next, and so do the
    // view's current row and scroll position.
    if (rows.size() == m_rows.size() && !m_rows.empty()) {
        m_rows = std::move(rows);
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    // A change of length, or a first fill, resets the model, and the view loses its current row.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ResearchPanelModel::setFits(std::map<int, ResourceFit> fits)
{
    // The current rows are passed as a copy because setRows replaces m_rows with its argument. The
    // length is unchanged, so the view sees dataChanged rather than a reset.
    m_fits = std::move(fits);
    if (!m_rows.empty())
        setRows(std::vector<PanelRow>(m_rows));
}

const ResourceFit* ResearchPanelModel::fitOf(const PanelRow& row) const
{
    const auto found = m_fits.find(row.resource);
    return found == m_fits.end() ? nullptr : &found->second;
}

int ResearchPanelModel::rowOf(int resource) const
{
    // This is a linear scan, and the first row with the code wins.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].resource == resource)
            return static_cast<int>(i);
    }
    return -1;
}

int ResearchPanelModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResearchPanelModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ResearchPanelModel::cellText(const PanelRow& row, int col) const
{
    switch (col) {
    case Resource:
        return row.name;
    case LastSearch:
        // The cell shows the search date in the user's short local format, followed by its kind;
        // with no search the cell stays empty.
        return row.lastSearch.isValid()
                   ? QLocale().toString(row.lastSearch.toLocalTime().date(), QLocale::ShortFormat) +
                         u' ' + row.lastKind
                   : QString();
    case Outcome:
        return outcomeText(row.outcome);
    case Note:
        return row.note;
    case Citation:
        if (row.citations.empty())
            return {};
        // Only the latest citation is shown, by its title or, when that is empty, by its address.
        return row.citations.back().title.isEmpty() ? row.citations.back().address
                                                    : row.citations.back().title;
    default:
        return {};
    }
}

QVariant ResearchPanelModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PanelRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, index.column());
    case Qt::ToolTipRole:
        // The citation's address, and every citation when there are several.
        if (index.column() == Citation && !row.citations.empty()) {
            QStringList lines;
            for (const kinscope::Citation& citation : row.citations)
                lines << citation.title + u'\n' + citation.address;
            return lines.join(u"\n\n"_qs);
        }
        if (index.column() == Resource) {
            if (const ResourceFit* fit = fitOf(row); fit && !fit->reason.isEmpty())
                return fit->reason;
        }
        return cellText(row, index.column());
    case ResourceRole:
        return row.resource;
    case FitRole:
        if (const ResourceFit* fit = fitOf(row))
            return static_cast<int>(fit->fit);
        return {};
    default:
        return {};
    }
}

QVariant ResearchPanelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Resource:
        return u"Resource"_qs;
    case LastSearch:
        return u"Last Search"_qs;
    case Outcome:
        return u"Outcome"_qs;
    case Note:
        return u"Note"_qs;
    case Citation:
        return u"Citation"_qs;
    default:
        return {};
    }
}

} // namespace kinscope
