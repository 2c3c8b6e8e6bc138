#pragma once

// The grid of individuals as a table model over the loaded tables. A row stores only what
// tells it apart (its number and whether it shows an individual), and its cells are read from
// the tables when asked, so 500,000 rows cost a few megabytes and no text is copied.
//
// Rows are numbered as the flex grid the design grew up with numbers them: row 0 is the header
// and rows 1 to Rows() - 1 hold data. In the Qt model the header is the horizontal header, so
// model row r is grid row r + 1.

#include "data/individual_tables.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

namespace kinscope {

class IndividualGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kCols = 8;

    explicit IndividualGrid(const GedcomTables& tables, QObject* parent = nullptr);

    // Header row only (the flex grid's Clear followed by SetUpGrid).
    void Clear();
    // A row showing individual k's values; its spouse and marriage cells fill in once the
    // linkage has found the spouse family.
    void AddIndividual(int k);
    // A row holding only a number in column 0: the trailing row and the empty grid's rows.
    void AddItem(int number);
    // The no-file state: rows 1 to 100 numbered 1 to 100.
    void addPlaceholderRows();
    // Drops rows from the end.
    void setRows(int rows);
    // Sorts the data rows by one column, all but the last row, which stays last: it is the
    // trailing row, or with no file loaded the last numbered row, which a sort takes out and puts
    // back with the same number. Column 0 compares as numbers, other columns as text without
    // regard to case, by the user's locale; equal rows keep their order. Rows change in place,
    // so a view keeps its selection on the same row number.
    void sortRows(int col, Qt::SortOrder order);

    int Rows() const { return static_cast<int>(m_rows.size()) + 1; }
    int Cols() const { return kCols; }
    Text TextMatrix(int row, int col) const;
    // The individual number a data row shows in column 0; 0 for the header and number-only
    // rows.
    int individualAt(int row) const;

    // Tells attached views about rows appended since the last call; a load calls it at its
    // progress steps so that views are not told of every row.
    void publishRows();

    static TextView headerText(int col);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        std::int32_t number = 0;
        bool individual = false;
    };

    std::vector<std::size_t> sortedOrder(int col, Qt::SortOrder order, std::size_t count) const;
    void appendCell(Text& out, const Row& row, int col) const;
    const Row* dataRow(int row) const;

    const GedcomTables& m_tables;
    std::vector<Row> m_rows; // grid rows 1 .. Rows() - 1
    int m_published = 0;     // rows attached views know of
};

} // namespace kinscope
