#pragma once

// The grid of individuals as a table model over the loaded tables. A row stores only what
// tells it apart (its number and whether it shows an individual), and its cells are read from
// the tables when asked, so 500,000 rows cost a few megabytes and no text is copied.
//
// Grid rows count the header: row 0 is the header and rows 1 to gridRows() - 1 hold data. In the
// Qt model the header is the horizontal header, so model row r is grid row r + 1.
//
// A person is the number a row shows in its ID # column: for a file's rows the individual's
// index in the tables, N + 1 for the trailing row, and 1 to 100 for the rows of the empty grid.
// Commands name the person they act on and the grid finds the row, so a sort moves no command
// to another person.

#include "data/individual_tables.h"

#include <QAbstractTableModel>
#include <QCollator>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kinscope {

// The grid's columns, in the order they stand.
enum class Column : std::uint8_t
{
    Id,
    FullName,
    Sex,
    BirthDate,
    BirthPlace,
    SpouseName,
    MarriageDate,
    MarriagePlace,
};

constexpr int columnIndex(Column col)
{
    return static_cast<int>(col);
}

class IndividualGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kCols = 8;
    // Column 0 answers true for a marked row, false otherwise; the view decides how it shows.
    static constexpr int MarkedRole = Qt::UserRole + 1;
    // Column 0 answers the person the row shows.
    static constexpr int PersonRole = Qt::UserRole + 2;

    explicit IndividualGrid(QObject* parent = nullptr);

    // The rows of a loaded file: individuals 1 to N in file order, then the trailing row
    // numbered N + 1. A file without individuals shows one individual row numbered 0, whose
    // name cell is ", ". The grid reads the tables until the next call of either.
    void showFile(const GedcomTables& tables);
    // The no-file state: rows 1 to 100 numbered 1 to 100 with no other data.
    void showNoFile();
    // The tables the rows show; null in the no-file state.
    const GedcomTables* tables() const { return m_tables; }

    // Sorts the data rows by one column, all but the last row, which stays last: it is the
    // trailing row, or with no file loaded the last numbered row, which a sort takes out and puts
    // back with the same number. Column 0 compares as numbers; the two date columns in the order
    // of time, with cells that hold no readable date after the dates, as text; other columns as
    // text by nameCollator(). Equal rows keep their order. Each person keeps their mark and
    // moves to another row: a view asks rowOf() where its highlighted person went.
    void sortRows(int col, Qt::SortOrder order);

    // The header row included.
    int gridRows() const { return static_cast<int>(m_rows.size()) + 1; }
    // The row after a file's individuals holds no one: keys never highlight it.
    int lastRowForKeys() const { return m_tables ? gridRows() - 2 : gridRows() - 1; }
    Text cellText(int row, int col) const;
    // Appends a data row's cell, for a caller that reads many cells into one buffer.
    void appendDataCell(Text& out, int row, int col) const;
    // The individual number a data row shows in column 0; 0 for the header and number-only
    // rows.
    int individualAt(int row) const;

    // The person a row shows; 0 for the header and rows outside the grid.
    int personAt(int row) const;
    // The row that shows person; 0 when none does.
    int rowOf(int person) const;
    // Whether person is one of the open file's individuals, whom commands act on.
    bool isIndividual(int person) const;
    // A cell of person's row, wherever a sort has put it.
    Text personCell(int person, Column col) const;

    static TextView headerText(int col);

    // Marks: a name tag, or an individual whose ordinances were updated, marks the person's
    // ID # cell. Showing a file or no file leaves no one marked. Persons the grid does not show
    // are ignored.
    bool isMarked(int person) const;
    void setMarked(int person, bool marked);
    // Every person numbered first to last, both included.
    void setMarkedRange(int first, int last, bool marked);
    // Each person in turn, so one named twice ends as they began.
    void toggleMarked(std::span<const int> persons);
    // The marked persons, top row first.
    std::vector<int> markedPersons() const;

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
        bool marked = false;
    };

    std::vector<std::size_t> sortedOrder(int col, Qt::SortOrder order, std::size_t count) const;
    void sortByText(std::vector<std::size_t>& positions, int col, bool ascending) const;
    void appendCell(Text& out, const Row& row, int col) const;
    const Row* dataRow(int row) const;
    Row* dataRow(int row);
    void marksChanged(int first, int last);
    void indexRows();

    const GedcomTables* m_tables = nullptr;
    std::vector<Row> m_rows;                 // grid rows 1 .. gridRows() - 1
    std::vector<std::int32_t> m_rowOfPerson; // indexed by person; 0 where no row shows them
};

// How text columns sort: by the user's locale (QLocale's default), by the Unicode root order
// when that is C or POSIX, without regard to case.
QCollator nameCollator();

// The person in the next row below after's (above it when backwards) whose full name contains
// text without regard to case or accents, wrapping round at the grid's ends; 0 when no
// individual's name does. With after shown in no row the search starts at the top. Given
// shown, only the people it accepts count.
int findNextByName(const IndividualGrid& grid, int after, const QString& text,
                   bool backwards = false, const std::function<bool(int person)>& shown = {});

} // namespace kinscope
