/*
 * Builds the table model behind the individuals grid, plus the helpers that sort and search it.
 * showFile and showNoFile replace the whole row list inside a model reset. Every change of rows
 * ends in indexRows, which rebuilds the person-to-row table that rowOf, the mark setters and
 * findNextByName rely on. Cells are never stored: appendCell reads them from the tables on each
 * request. Sorting reads each row's cell once to build keys or collation ranks, then reorders only
 * the small Row records. Grid rows count the header, so model row r is always grid row r + 1.
 */
#include "grid/individual_grid.h"

#include "grid/date_key.h"
#include "grid/distinct_texts.h"
#include "grid/find_fold.h"

#include <QCollator>

#include <algorithm>
#include <array>
#include <numeric>

namespace kinscope {
namespace {

constexpr std::array<TextView, IndividualGrid::kCols> kHeaders = {
    "ID #",        "Full Name",        "Sex",           "Birth Date",
    "Birth Place", "Spouse Full Name", "Marriage Date", "Marriage Place"};

// The separator is always written, so two empty parts still give ", ".
void appendName(Text& out, TextView surname, TextView givenName)
{
    out.append(surname);
    out.append(", ");
    out.append(givenName);
}

// The rank of every distinct text in the order of the user's locale without regard to case,
// counting down instead when descending. Texts the collator finds equal share a rank.
std::vector<std::uint32_t> collatedRanks(const DistinctTexts& distinct, bool ascending)
{
    std::vector<QString> texts;
    texts.reserve(distinct.size());
    for (std::uint32_t i = 0; i < distinct.size(); ++i)
        texts.push_back(toUnicode(distinct[i]));
    const QCollator collator = nameCollator();
    std::vector<std::uint32_t> byText(distinct.size());
    std::iota(byText.begin(), byText.end(), 0);
    // Indices are sorted rather than texts, so each text is converted once. std::sort is not
    // stable, which does not matter here because texts the collator finds equal get one rank
    // below.
    std::sort(byText.begin(), byText.end(), [&](std::uint32_t a, std::uint32_t b) {
        return collator.compare(texts[a], texts[b]) < 0;
    });
    std::vector<std::uint32_t> rank(distinct.size());
    // Dense ranks: byText[0] keeps the default 0, and each later text gains 1 only when it differs
    // from the one before it. For "b", "A", "a", the case-blind order puts A and a first, giving
    // both 0 and giving b 1.
    for (std::size_t i = 1; i < byText.size(); ++i) {
        const bool same = collator.compare(texts[byText[i - 1]], texts[byText[i]]) == 0;
        rank[byText[i]] = rank[byText[i - 1]] + (same ? 0 : 1);
    }
    // The highest rank. With no texts it is 0 and rank is empty, so the mirroring below does
    // nothing.
    const std::uint32_t last = distinct.size() == 0 ? 0 : rank[byText.back()];
    // Mirroring around the highest rank reverses the order and keeps every rank within 0 to last,
    // which sortByRank needs for its buckets. In the example, descending gives b 0, and A and a 1.
    if (!ascending) {
        for (std::uint32_t& r : rank)
            r = last - r;
    }
    return rank;
}

// Orders positions by rankOf, below ranks, keeping the order of positions of one rank:
// a counting sort, linear in the rows where a comparison sort of 500,000 rows is not.
template <class RankOf>
void sortByRank(std::vector<std::size_t>& positions, RankOf rankOf, std::size_t ranks)
{
    // next[r + 1] first counts the rows of rank r; after the partial sum, next[r] is where rank
    // r's first row goes. For ranks 1, 0, 1 with ranks = 2, the counts are 0, 1, 2 and sum to 0,
    // 1, 3. The rank-0 row lands at 0, and the two rank-1 rows land at 1 and 2 in their old order.
    // Every rank must be below ranks.
    std::vector<std::size_t> next(ranks + 1);
    for (const std::size_t p : positions)
        ++next[rankOf(p) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<std::size_t> sorted(positions.size());
    for (const std::size_t p : positions)
        sorted[next[rankOf(p)]++] = p;
    positions = std::move(sorted);
}

} // namespace

IndividualGrid::IndividualGrid(QObject* parent) : QAbstractTableModel(parent)
{
    // A new grid starts in the no-file state, so a view has rows and a person table before any
    // file loads.
    showNoFile();
}

TextView IndividualGrid::headerText(int col)
{
    return col >= 0 && col < kCols ? kHeaders[col] : TextView{};
}

void IndividualGrid::showFile(const GedcomTables& tables)
{
    const int count = tables.IndividualCount;
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(count) + 2);
    // A file without individuals still gets one individual row, numbered 0. The reservation of
    // count + 2 covers it together with the trailing row.
    if (count == 0)
        rows.push_back({0, true});
    for (int k = 1; k <= count; ++k)
        rows.push_back({k, true});
    // The trailing row is not an individual, so it shows only its number and isIndividual rejects
    // it.
    rows.push_back({count + 1, false});
    // Rows are built before the reset begins, so the model stays inside its reset window only for
    // the swap. indexRows must follow the swap because rowOf reads the new rows.
    beginResetModel();
    m_tables = &tables;
    m_rows = std::move(rows);
    indexRows();
    endResetModel();
}

void IndividualGrid::showNoFile()
{
    std::vector<Row> rows;
    rows.reserve(kPlaceholderRows);
    for (int number = 1; number <= kPlaceholderRows; ++number)
        rows.push_back({number, false});
    beginResetModel();
    // With null tables, appendCell leaves every cell but ID # empty, and isIndividual answers
    // false for every person.
    m_tables = nullptr;
    m_rows = std::move(rows);
    indexRows();
    endResetModel();
}

void IndividualGrid::sortByText(std::vector<std::size_t>& positions, int col, bool ascending) const
{
    // Names repeat across a file's families, and the locale's comparison is what a text sort
    // spends its time on: each distinct cell text is converted and compared once, and the rows
    // then take the rank of their text. Texts the collator finds equal share a rank, so equal
    // rows keep their order as they would comparing the texts themselves.
    DistinctTexts distinct(positions.size());
    // Indexed by row position and sized for every row, though only the positions being sorted are
    // written and read.
    std::vector<std::uint32_t> textOf(m_rows.size());
    Text cell;
    for (const std::size_t p : positions) {
        cell.clear();
        appendCell(cell, m_rows[p], col);
        // add returns the text's index among the distinct texts, and collatedRanks uses that index
        // as the slot of its rank.
        textOf[p] = distinct.add(cell);
    }
    const std::vector<std::uint32_t> rank = collatedRanks(distinct, ascending);
    const auto rankOf = [&](std::size_t p) { return rank[textOf[p]]; };
    // Dense ranks never reach the count of distinct texts, so that count is enough buckets.
    sortByRank(positions, rankOf, distinct.size());
}

std::vector<std::size_t> IndividualGrid::sortedOrder(int col, Qt::SortOrder order,
                                                     std::size_t count) const
{
    const bool ascending = order == Qt::AscendingOrder;
    // stable_sort keeps equal keys in their current row order. Descending swaps the arguments
    // instead of negating the test, so ties stay in order both ways.
    const auto byKey = [ascending](std::vector<std::size_t>& positions, const auto& keys) {
        std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    };
    // Positions index m_rows, and count leaves out the last row, which sortRows puts back itself.
    std::vector<std::size_t> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    if (Column(col) == Column::Id) {
        // ID # sorts by the numbers themselves, so 10 follows 9 rather than 1.
        std::vector<std::int32_t> numbers(count);
        for (std::size_t i = 0; i < count; ++i)
            numbers[i] = m_rows[i].number;
        byKey(positions, numbers);
        return positions;
    }
    if (const auto column = Column(col);
        column != Column::BirthDate && column != Column::MarriageDate) {
        sortByText(positions, col, ascending);
        return positions;
    }
    // Dates in the order of time; whatever is no readable date follows, as text.
    std::vector<std::int64_t> keys(count);
    std::vector<std::size_t> dated;
    std::vector<std::size_t> undated;
    Text cell;
    for (std::size_t i = 0; i < count; ++i) {
        cell.clear();
        appendCell(cell, m_rows[i], col);
        // dateSortKey decides which cells are dates. keys is written only at dated positions, and
        // only those positions are read.
        if (const auto key = dateSortKey(cell)) {
            keys[i] = *key;
            dated.push_back(i);
        } else {
            undated.push_back(i);
        }
    }
    byKey(dated, keys);
    sortByText(undated, col, ascending);
    // Undated cells follow the dated ones in both directions. Among themselves they sort as text
    // in the requested direction.
    dated.insert(dated.end(), undated.begin(), undated.end());
    return dated;
}

void IndividualGrid::sortRows(int col, Qt::SortOrder order)
{
    // With fewer than three rows, at most one row stands before the fixed last row, so a sort
    // could change nothing. A column outside the grid is ignored.
    if (col < 0 || col >= kCols || m_rows.size() < 3)
        return;
    const std::size_t count = m_rows.size() - 1;
    const std::vector<std::size_t> positions = sortedOrder(col, order, count);
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (const std::size_t p : positions)
        sorted.push_back(m_rows[p]);
    // The last row is appended unmoved, so the trailing row stays last.
    sorted.push_back(m_rows.back());
    m_rows = std::move(sorted);
    // People have moved to other rows, so rowOf, the marks and the filter need the person table
    // rebuilt.
    indexRows();
    // This emits dataChanged over the sorted rows rather than a reset. PersonFilter treats any
    // roles other than MarkedRole alone as a possible reordering and rebuilds. MarkedRole is named
    // because marks travel with their rows.
    emit dataChanged(index(0, 0), index(static_cast<int>(count) - 1, kCols - 1),
                     {Qt::DisplayRole, MarkedRole});
}

const IndividualGrid::Row* IndividualGrid::dataRow(int row) const
{
    // Grid row 1 is m_rows[0]. The header row 0 and rows past the end give null, which callers
    // treat as no row.
    if (row < 1 || static_cast<std::size_t>(row) > m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(row) - 1];
}

IndividualGrid::Row* IndividualGrid::dataRow(int row)
{
    if (row < 1 || static_cast<std::size_t>(row) > m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(row) - 1];
}

void IndividualGrid::indexRows()
{
    std::int32_t largest = 0;
    for (const Row& r : m_rows)
        largest = std::max(largest, r.number);
    // The table is sized by the largest number so rowOf can index it directly. Entries stay 0, the
    // header's row, for numbers no row shows.
    m_rowOfPerson.assign(static_cast<std::size_t>(largest) + 1, 0);
    // Person 0 is no one, also where a file without individuals shows a row numbered 0.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].number > 0)
            m_rowOfPerson[static_cast<std::size_t>(m_rows[i].number)] =
                static_cast<std::int32_t>(i + 1);
    }
}

int IndividualGrid::personAt(int row) const
{
    const Row* r = dataRow(row);
    return r ? r->number : 0;
}

int IndividualGrid::rowOf(int person) const
{
    // A negative or too-large person gives 0, the same as a person no row shows.
    if (person < 0 || static_cast<std::size_t>(person) >= m_rowOfPerson.size())
        return 0;
    return m_rowOfPerson[static_cast<std::size_t>(person)];
}

bool IndividualGrid::isIndividual(int person) const
{
    // The trailing row's number N + 1 and the zero row of an empty file both fall outside 1 to N,
    // so neither counts.
    return m_tables && person >= 1 && person <= m_tables->IndividualCount;
}

Text IndividualGrid::personCell(int person, Column col) const
{
    Text text;
    // A person no row shows gives row 0, which appendDataCell rejects, so the text stays empty.
    appendDataCell(text, rowOf(person), columnIndex(col));
    return text;
}

bool IndividualGrid::isMarked(int person) const
{
    const Row* r = dataRow(rowOf(person));
    return r && r->marked;
}

void IndividualGrid::marksChanged(int first, int last)
{
    // Grid rows become model rows by subtracting 1. Marks live only in column 0, so only that
    // column is named.
    emit dataChanged(index(first - 1, 0), index(last - 1, 0), {MarkedRole});
}

void IndividualGrid::setMarked(int person, bool marked)
{
    const int row = rowOf(person);
    Row* r = dataRow(row);
    // An unchanged mark sends no signal.
    if (!r || r->marked == marked)
        return;
    r->marked = marked;
    marksChanged(row, row);
}

void IndividualGrid::setMarkedRange(int first, int last, bool marked)
{
    // firstRow starts past every data row and lastRow before them, so they cross only if some row
    // matched. One signal then covers everything between them.
    int firstRow = gridRows();
    int lastRow = 0;
    for (int row = 1; row < gridRows(); ++row) {
        Row& r = m_rows[static_cast<std::size_t>(row) - 1];
        // Rows are matched by the person number they show, not by position, so the range names
        // people whatever a sort has done.
        if (r.number < first || r.number > last)
            continue;
        r.marked = marked;
        firstRow = std::min(firstRow, row);
        lastRow = std::max(lastRow, row);
    }
    if (firstRow <= lastRow)
        marksChanged(firstRow, lastRow);
}

void IndividualGrid::toggleMarked(std::span<const int> persons)
{
    int first = gridRows();
    int last = 0;
    for (const int person : persons) {
        const int row = rowOf(person);
        Row* r = dataRow(row);
        // rowOf gives 0 for a person no row shows, and dataRow(0) is null, so such persons are
        // skipped.
        if (!r)
            continue;
        r->marked = !r->marked;
        first = std::min(first, row);
        last = std::max(last, row);
    }
    // One notice for the span, not one per row: a tag file can name every row of a big file.
    if (first <= last)
        marksChanged(first, last);
}

std::vector<int> IndividualGrid::markedPersons() const
{
    std::vector<int> persons;
    for (const Row& r : m_rows) {
        if (r.marked)
            persons.push_back(r.number);
    }
    return persons;
}

int IndividualGrid::individualAt(int row) const
{
    const Row* r = dataRow(row);
    // Number-only rows, such as the trailing row and the no-file rows, give 0 even though they
    // show a number.
    return r && r->individual ? r->number : 0;
}

void IndividualGrid::appendCell(Text& out, const Row& row, int col) const
{
    const auto column = Column(col);
    // ID # shows on every row, even without tables. Every other column needs an individual row and
    // loaded tables.
    if (column == Column::Id) {
        out.append(numberText(row.number));
        return;
    }
    if (!row.individual || !m_tables)
        return;
    const int k = row.number;
    const IndividualTable& people = m_tables->individuals;
    const auto& spouseFamily = people.SpouseFamily;
    // Individuals past the end of SpouseFamily count as having no family. Family 0 means none, so
    // the spouse and marriage columns stay empty.
    const int family = static_cast<std::size_t>(k) < spouseFamily.size() ? spouseFamily[k] : 0;
    switch (column) {
    // Handled above; listed so the switch names every column.
    case Column::Id:
        break;
    case Column::FullName:
        appendName(out, people.Surname[k], people.GivenName[k]);
        break;
    case Column::Sex:
        out.append(people.Sex[k]);
        break;
    case Column::BirthDate:
        out.append(people.BirthOrChrDate[k]);
        break;
    case Column::BirthPlace:
        out.append(people.BirthOrChrPlace[k]);
        break;
    case Column::SpouseName:
        if (family > 0)
            appendName(out, people.SpouseSurname[k], people.SpouseGivenName[k]);
        break;
    case Column::MarriageDate:
        if (family > 0)
            out.append(m_tables->families.MarriageDate[family]);
        break;
    case Column::MarriagePlace:
        if (family > 0)
            out.append(m_tables->families.MarriagePlace[family]);
        break;
    }
}

Text IndividualGrid::cellText(int row, int col) const
{
    if (col < 0 || col >= kCols)
        return {};
    // Row 0 is the header, whose cells are the column titles.
    if (row == 0)
        return Text(headerText(col));
    Text text;
    appendDataCell(text, row, col);
    return text;
}

void IndividualGrid::appendDataCell(Text& out, int row, int col) const
{
    if (const Row* r = dataRow(row); r && col >= 0 && col < kCols)
        appendCell(out, *r, col);
}

int IndividualGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int IndividualGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kCols;
}

QVariant IndividualGrid::data(const QModelIndex& index, int role) const
{
    // Rows are checked against m_rows because MarkedRole indexes it directly.
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return toUnicode(cellText(row, index.column()));
    case MarkedRole:
        return index.column() == 0 ? QVariant(m_rows[static_cast<std::size_t>(index.row())].marked)
                                   : QVariant();
    case PersonRole:
        return index.column() == 0 ? QVariant(personAt(row)) : QVariant();
    // Sex and the two dates are centred, the ID number is aligned right, and the other text is
    // aligned left.
    case Qt::TextAlignmentRole: {
        switch (Column(index.column())) {
        case Column::Sex:
        case Column::BirthDate:
        case Column::MarriageDate:
            return QVariant::fromValue(Qt::AlignCenter);
        case Column::Id:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    default:
        return {};
    }
}

QVariant IndividualGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column titles are given; vertical headers and other roles get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return toUnicode(headerText(section));
}

QCollator nameCollator()
{
    // Qt compares code points in the C and POSIX locales, which puts Č and Ł after Z. ICU's
    // English has no rules of its own, so it stands for the Unicode root order there.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    // Case-blind, so collatedRanks gives "smith" and "Smith" the same rank.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

int findNextByName(const IndividualGrid& grid, int after, const QString& text, bool backwards,
                   const std::function<bool(int person)>& shown)
{
    const std::u32string needle = foldedForFind(text);
    const int rows = grid.gridRows() - 1;
    // A person no row shows gives start 0, so the first forward step lands on row 1.
    const int start = grid.rowOf(after);
    Text cell;
    std::u32string name;
    for (int step = 1; step <= rows; ++step) {
        const int offset = backwards ? rows - step : step;
        // Backwards steps move forward by rows - step, and the modulo wraps at the ends. With 5
        // rows and start 2, step 1 gives row 3 forward and row 1 backwards. The last step lands on
        // start itself, so after's own row is tried last.
        const int row = (start - 1 + offset + rows) % rows + 1;
        // Rows without an individual, and people that shown rejects, are never matched.
        if (grid.individualAt(row) <= 0 || (shown && !shown(grid.personAt(row))))
            continue;
        cell.clear();
        grid.appendDataCell(cell, row, columnIndex(Column::FullName));
        // The cell is folded the same way as the needle, so case and accents are ignored on both
        // sides.
        foldInto(name, cell);
        if (name.find(needle) != std::u32string::npos)
            return grid.personAt(row);
    }
    return 0;
}

} // namespace kinscope
