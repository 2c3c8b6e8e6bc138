/*
 * Exercises IndividualGrid, the table model over a loaded file's individuals, together with the
 * date keys, name collation, search folding and text interning it sorts and searches by. Grid
 * rows, read through gridRows, cellText and individualAt, start at 1 and end with a trailing row
 * that shows only its number. Qt model rows are one fewer and start at 0, so grid row r is model
 * row r - 1. Most tests load a fixture, sort a column and compare the resulting individual order,
 * cell texts or emitted signals. Sorting is checked for order, for stable ties in file order and
 * for where unreadable dates go.
 */
#include "grid/date_key.h"
#include "grid/distinct_texts.h"
#include "grid/find_fold.h"
#include "tests/support/load.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <bit>
#include <functional>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// The individuals of the file's rows, top to bottom, without the last empty row.
QList<int> fileRowOrder(const IndividualGrid& grid)
{
    // Skips grid row 0 and the trailing row, leaving only individual numbers in shown order.
    QList<int> individuals;
    for (int row = 1; row < grid.gridRows() - 1; ++row)
        individuals << grid.individualAt(row);
    return individuals;
}

} // namespace

// Each slot stands alone; the data slots feed the one named like them.
class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfAFile();
    void modelStaysConsistent();
    void sortOrders_data();
    void sortOrders();
    void namesSortByLanguage_data();
    void namesSortByLanguage();
    void findWrapsRound();
    void findFolds_data();
    void findFolds();
    void dateKeys_data();
    void dateKeys();
    void datesSortInTheOrderOfTime();
    void textTiesKeepFileOrder();
    void craftedNamesSpread();
    void marksFollowTheirRows();
    void findInEveryScript_data();
    void findInEveryScript();
};

void TestGrid::rowsOfAFile()
{
    IndividualGrid grid;
    // With no file the grid holds kPlaceholderRows model rows plus row 0.
    QCOMPARE(grid.gridRows(), kPlaceholderRows + 1);
    QCOMPARE(grid.cellText(kPlaceholderRows, 0), numberText(kPlaceholderRows));
    // Individual 0 marks a row that shows no individual.
    QCOMPARE(grid.individualAt(5), 0);

    // The spouse and marriage cells come from the linkages, complete when the rows arrive, so
    // a view that shows the model through a proxy sees them at once.
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_FIXTURES "/bach.ged"));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(loaded.grid.get());
    QStringList spouses;
    for (int row = 0; row < proxy.rowCount(); ++row)
        spouses << proxy.index(row, 5).data().toString();
    // 33 individuals plus the trailing row.
    QCOMPARE(spouses.size(), 33 + 1);
    // More than ten cells hold the grid's "SURNAME, Given" form, so the proxy saw filled cells
    // rather than blanks.
    QVERIFY(spouses.filter(u", "_qs).size() > 10);
    // Proxy row i must equal grid row i + 1.
    QCOMPARE(spouses, [&] {
        QStringList cells;
        for (int row = 1; row < loaded.grid->gridRows(); ++row)
            cells << toUnicode(loaded.grid->cellText(row, 5));
        return cells;
    }());
}

void TestGrid::modelStaysConsistent()
{
    IndividualGrid grid;
    // The tester checks every signal the model sends while it loads, sorts and clears.
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_FIXTURES "/bach.ged"));
    grid.showFile(*loaded.tables);
    QCOMPARE(grid.rowCount(), 34);
    grid.sortRows(1, Qt::DescendingOrder);
    grid.showNoFile();
    // showNoFile goes back to the placeholder rows.
    QCOMPARE(grid.rowCount(), kPlaceholderRows);
}

void TestGrid::sortOrders_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("ascending");
    // Every column is sorted both ways.
    for (int col = 0; col < IndividualGrid::kCols; ++col) {
        QTest::addRow("column %d up", col) << col << true;
        QTest::addRow("column %d down", col) << col << false;
    }
}

void TestGrid::sortOrders()
{
    QFETCH(int, col);
    QFETCH(bool, ascending);
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_FIXTURES "/kennedy.ged"));
    IndividualGrid& grid = *loaded.grid;
    const int rows = grid.gridRows();
    grid.sortRows(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QCOMPARE(grid.gridRows(), rows);
    // Wherever the sort puts the rows, the trailing row still shows its own number last.
    QCOMPARE(grid.cellText(rows - 1, 0), numberText(rows - 1)); // the trailing row stays last
    QSet<int> seen;
    for (int row = 1; row < rows - 1; ++row)
        seen.insert(grid.individualAt(row));
    // Rows minus the header and trailing row must hold that many distinct individuals, so none is
    // lost or doubled.
    QCOMPARE(seen.size(), rows - 2);

    const QCollator collator = nameCollator();
    const int direction = ascending ? 1 : -1;
    // Columns 3 and 6 hold dates and are compared by dateSortKey; other columns use the collator,
    // and column 0 uses the individual number.
    const bool dates = col == 3 || col == 6;
    const auto compare = [](auto x, auto y) { return (x > y) - (x < y); };
    for (int row = 1; row + 1 < rows - 1; ++row) {
        const int a = grid.individualAt(row);
        const int b = grid.individualAt(row + 1);
        const auto dateA = dateSortKey(grid.cellText(row, col));
        const auto dateB = dateSortKey(grid.cellText(row + 1, col));
        // In either direction a cell with a readable date must come before one without, so undated
        // cells always sort last.
        if (dates && dateA.has_value() != dateB.has_value()) {
            QVERIFY2(dateA, "a cell without a readable date before a date");
            continue;
        }
        const int order = col == 0 ? compare(a, b)
                          : dates && dateA
                              ? compare(*dateA, *dateB)
                              : collator.compare(toUnicode(grid.cellText(row, col)),
                                                 toUnicode(grid.cellText(row + 1, col)));
        // With ascending, direction 1, order must be -1 or 0; with descending it must be 1 or 0.
        QVERIFY2(order * direction <= 0, qPrintable(toUnicode(grid.cellText(row, col)) + u" / "_qs +
                                                    toUnicode(grid.cellText(row + 1, col))));
        // Equal cells keep their file order.
        if (order == 0)
            QVERIFY(a < b);
    }
}

void TestGrid::namesSortByLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("order");
    // Root order: Č sorts beside C, Ł beside L and ch as c + h.
    const QStringList root = {u"Čapek"_qs, u"Chalupa"_qs, u"Cyril"_qs, u"Hus"_qs,
                              u"Lenc"_qs,  u"Łukasz"_qs,  u"Lzy"_qs,   u"Zeman"_qs};
    // C and POSIX would order by code point; the root order stands in for them.
    QTest::newRow("C") << u"C"_qs << root;
    QTest::newRow("English") << u"en_US"_qs << root;
    QTest::newRow("Czech: Č after C, ch after H")
        << u"cs_CZ"_qs << QStringList{u"Cyril"_qs, u"Čapek"_qs,  u"Hus"_qs, u"Chalupa"_qs,
                                      u"Lenc"_qs,  u"Łukasz"_qs, u"Lzy"_qs, u"Zeman"_qs};
    QTest::newRow("Polish: Ł after L")
        << u"pl_PL"_qs << QStringList{u"Čapek"_qs, u"Chalupa"_qs, u"Cyril"_qs,  u"Hus"_qs,
                                      u"Lenc"_qs,  u"Lzy"_qs,     u"Łukasz"_qs, u"Zeman"_qs};
}

void TestGrid::namesSortByLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, order);
    // The collator follows the default locale, so each row sets it. The guard restores the system
    // locale even when a failing compare returns early.
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    // CHAR UTF-8 makes the reader take the surnames' bytes as UTF-8.
    QByteArray file = "0 HEAD\n1 CHAR UTF-8\n";
    for (const QString& surname : {u"Zeman"_qs, u"Łukasz"_qs, u"Hus"_qs, u"Cyril"_qs, u"Lzy"_qs,
                                   u"Chalupa"_qs, u"Čapek"_qs, u"Lenc"_qs})
        file += "0 @I" + QByteArray::number(file.size()) + "@ INDI\n1 NAME A /" + surname.toUtf8() +
                "/\n";
    const Loaded loaded = loadBytes(file);
    IndividualGrid& grid = *loaded.grid;
    grid.sortRows(1, Qt::AscendingOrder);
    QStringList sorted;
    for (int row = 1; row < grid.gridRows() - 1; ++row)
        sorted << toUnicode(grid.cellText(row, 1)).section(u',', 0, 0);
    for (QString& surname : order)
        surname = surname.toUpper(); // as the grid shows surnames
    QCOMPARE(sorted, order);
}

void TestGrid::findWrapsRound()
{
    // Individuals 1 and 3 differ only in the case of an accented first letter, written as single
    // bytes.
    const Loaded loaded = loadBytes("0 HEAD\n0 @I1@ INDI\n1 NAME \xC9mile /Roux/\n0 @I2@ INDI\n"
                                    "1 NAME Ann /Lee/\n0 @I3@ INDI\n1 NAME \xE9mile /Blanc/\n");
    const IndividualGrid& grid = *loaded.grid;
    // The search starts after the given row, so from row 1 the next match is row 3.
    QCOMPARE(findNextByName(grid, 1, u"ÉMILE"_qs), 3);
    // From the last match it wraps to the top and finds row 1.
    QCOMPARE(findNextByName(grid, 3, u"émile"_qs), 1);
    // A lone match is found again at its own row after a full wrap.
    QCOMPARE(findNextByName(grid, 2, u"lee"_qs), 2);
    // No match gives 0.
    QCOMPARE(findNextByName(grid, 1, u"nobody"_qs), 0);
    // Find Previous goes up and wraps round at the top.
    QCOMPARE(findNextByName(grid, 3, u"emile"_qs, true), 1);
    QCOMPARE(findNextByName(grid, 1, u"emile"_qs, true), 3);
    QCOMPARE(findNextByName(grid, 2, u"lee"_qs, true), 2);
}

void TestGrid::findFolds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    // Matching is by substring, so a cut-off given name still matches.
    QTest::newRow("háček") << u"DVOŘÁK, Antonín"_qs << u"dvorak, anton"_qs << true;
    QTest::newRow("Cyrillic diaeresis") << u"Ёлкина, Анна"_qs << u"елкина"_qs << true;
    QTest::newRow("Cyrillic in Latin") << u"Ёлкина, Анна"_qs << u"elkina, anna"_qs << true;
    QTest::newRow("Cyrillic digraphs")
        << u"ЖУКОВСКИЙ Щербаков Цветаева Хрущёв Чайковский"_qs
        << u"zhukovskii shcherbakov tsvetaeva khrushchev chaikovskii"_qs << true;
    QTest::newRow("Serbian and Ukrainian") << u"Ђорђевић Љубиша Їжакевич Ґалаґан"_qs
                                           << u"djordjevic ljubisha izhakevich galagan"_qs << true;
    QTest::newRow("Greek in Latin")
        << u"ΠΑΠΑΔΌΠΟΥΛΟΣ Θεοχάρης"_qs << u"papadopoylos theocharis"_qs << true;
    QTest::newRow("stroke") << u"Łukasiewicz, Jan"_qs << u"lukasiewicz"_qs << true;
    QTest::newRow("letters without a decomposition")
        << u"Đorđević, Søren Æbelø Œuvre Straße"_qs << u"dordevic, soren aebelo oeuvre strasse"_qs
        << true;
    // An accent typed where the name has none still matches.
    QTest::newRow("accent typed, none in the name") << u"Dvorak"_qs << u"dvořák"_qs << true;
    // A combining caron in the file matches the precomposed letter typed.
    QTest::newRow("decomposed in the file") << u"Dvor\u030Cak"_qs << u"DVOŘAK"_qs << true;
    QTest::newRow("dotted capital I") << u"EMİNE"_qs << u"emine"_qs << true;
    QTest::newRow("Greek tonos and final sigma")
        << u"ΠΑΠΑΔΌΠΟΥΛΟΣ"_qs << u"παπαδοπουλος"_qs << true;
    // A capital outside the BMP folds to its small form.
    QTest::newRow("beyond the BMP") << u"𐐀𐐨"_qs << u"𐐨𐐨"_qs << true;
    // A different letter must not match.
    QTest::newRow("another letter") << u"Dvorak"_qs << u"dvorek"_qs << false;
}

void TestGrid::findFolds()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    std::u32string folded;
    foldInto(folded, fromUnicode(name));
    // The typed text's folded form is searched inside the name's folded form as a plain substring.
    QCOMPARE(folded.find(foldedForFind(typed)) != std::u32string::npos, found);
}

void TestGrid::dateKeys_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<qint64>("key"); // -1: no readable date
    // The key is year × 10000 + month × 100 + day: "14 Mar 1822" gives 18220314.
    QTest::newRow("full") << QByteArray("14 Mar 1822") << qint64(18220314);
    QTest::newRow("upper case") << QByteArray("10 FEB 1840") << qint64(18400210);
    // A missing day or month counts as 0, so "MAR 1850" gives 18500300 and sorts before any day of
    // that month.
    QTest::newRow("month and year") << QByteArray("MAR 1850") << qint64(18500300);
    QTest::newRow("year") << QByteArray("1850") << qint64(18500000);
    // Qualifiers such as ABT, CAL, EST, BEF and AFT are skipped, and the date after them is keyed.
    QTest::newRow("about") << QByteArray("Abt 1824") << qint64(18240000);
    QTest::newRow("calculated") << QByteArray("CAL 5 JUN 1790") << qint64(17900605);
    QTest::newRow("estimated") << QByteArray("EST 1700") << qint64(17000000);
    QTest::newRow("before") << QByteArray("BEF 1 JAN 1900") << qint64(19000101);
    QTest::newRow("after") << QByteArray("aft 1901") << qint64(19010000);
    // Ranges and periods are keyed by their first date.
    QTest::newRow("between") << QByteArray("Bet 1831 And 1835") << qint64(18310000);
    QTest::newRow("from to") << QByteArray("FROM 3 MAY 1840 TO 1845") << qint64(18400503);
    QTest::newRow("interpreted") << QByteArray("INT 1850 (about the war)") << qint64(18500000);
    // A dual year is keyed by its first year.
    QTest::newRow("dual year") << QByteArray("11 FEB 1731/32") << qint64(17310211);
    QTest::newRow("spaces") << QByteArray("  2  Jan   1825 ") << qint64(18250102);
    QTest::newRow("phrase") << QByteArray("(stillborn)") << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
    QTest::newRow("words") << QByteArray("Child") << qint64(-1);
    // Day 32, trailing words, a five-digit year and a calendar escape all give no key.
    QTest::newRow("day beyond 31") << QByteArray("32 JAN 1900") << qint64(-1);
    QTest::newRow("trailing text") << QByteArray("1850 in Oslo") << qint64(-1);
    QTest::newRow("five-digit year") << QByteArray("18500") << qint64(-1);
    QTest::newRow("other calendar") << QByteArray("@#DFRENCH R@ 1 VEND 11") << qint64(-1);
}

void TestGrid::dateKeys()
{
    QFETCH(QByteArray, date);
    QFETCH(qint64, key);
    const auto found = dateSortKey(date.toStdString());
    // No key becomes -1 to match the data column.
    QCOMPARE(found.value_or(-1), key);
}

void TestGrid::datesSortInTheOrderOfTime()
{
    // Birth dates as the reader stores them.
    const Loaded loaded = loadBytes(gedcom({
        "0 HEAD",
        "1 DATE 13 DEC 2026",
        "0 @I1@ INDI",
        "1 BIRT",
        "2 DATE 1 MAY 1939",
        "0 @I2@ INDI",
        "1 BIRT",
        "2 DATE 14 MAR 1822",
        "0 @I3@ INDI",
        "1 BIRT",
        "2 DATE (unknown)",
        "0 @I4@ INDI",
        "1 BIRT",
        "2 DATE MAR 1822",
        "0 @I5@ INDI",
        "1 BIRT",
        "2 DATE 1822",
        "0 @I6@ INDI",
        "0 @I7@ INDI",
        "1 BIRT",
        "2 DATE ABT 1822",
        "0 @I8@ INDI",
        "1 BIRT",
        "2 DATE BET 1700 AND 1710",
    }));
    IndividualGrid& grid = *loaded.grid;
    // Ascending gives 8 (18000000-range start 17000000), then 5 and 7, both 18220000 and tied in
    // file order, then 4 (18220300), 2 (18220314) and 1. Undated 6 and 3 follow as text, the empty
    // cell first.
    grid.sortRows(3, Qt::AscendingOrder);
    // 1822, ABT 1822 keep their file order; the phrase and the empty cell come last, as text.
    QCOMPARE(fileRowOrder(grid), (QList<int>{8, 5, 7, 4, 2, 1, 6, 3}));
    // Descending reverses the dated cells but keeps the tie 5, 7 in file order. Undated cells
    // still come last, now with the phrase before the empty cell.
    grid.sortRows(3, Qt::DescendingOrder);
    QCOMPARE(fileRowOrder(grid), (QList<int>{1, 2, 4, 5, 7, 8, 3, 6}));
}

void TestGrid::textTiesKeepFileOrder()
{
    // Places keep the case the file gives them: three spellings of one place tie.
    const Loaded loaded = loadBytes(gedcom({
        "0 HEAD",
        "0 @I1@ INDI",
        "1 BIRT",
        "2 PLAC boston",
        "0 @I2@ INDI",
        "1 BIRT",
        "2 PLAC Austin",
        "0 @I3@ INDI",
        "1 BIRT",
        "2 PLAC BOSTON",
        "0 @I4@ INDI",
        "0 @I5@ INDI",
        "1 BIRT",
        "2 PLAC Boston",
    }));
    IndividualGrid& grid = *loaded.grid;
    // Places are compared without case, so the three Boston spellings tie and keep file order 1,
    // 3, 5. The empty cell of individual 4 sorts first.
    grid.sortRows(4, Qt::AscendingOrder);
    QCOMPARE(fileRowOrder(grid), (QList<int>{4, 2, 1, 3, 5}));
    // Descending puts the empty cell last, unlike dates, where undated cells stay last both ways.
    grid.sortRows(4, Qt::DescendingOrder);
    QCOMPARE(fileRowOrder(grid), (QList<int>{1, 3, 5, 2, 4}));
}

void TestGrid::craftedNamesSpread()
{
    // Names of the usual shape, chosen so that the standard library's fixed string hash sends
    // them all to one slot of a table of this size: with that hash every new name would probe
    // past all the earlier ones, and a file of 100,000 such names would freeze a sort.
    constexpr std::size_t kCount = 1500;
    // 1500 × 2 + 2 = 3002, whose bit_ceil is 4096, so a name is kept only when the low 12 bits of
    // its hash are 0.
    const std::size_t mask = std::bit_ceil(kCount * 2 + 2) - 1;
    std::vector<Text> names;
    // n is written as base-26 letters, lowest digit first, after "LUND, A"; n = 0 adds nothing.
    for (std::uint32_t n = 0; names.size() < kCount; ++n) {
        Text name = "LUND, A";
        for (std::uint32_t v = n; v > 0; v /= 26)
            name.push_back(static_cast<char>('a' + v % 26));
        if ((std::hash<TextView>{}(name)&mask) == 0)
            names.push_back(std::move(name));
    }
    DistinctTexts distinct(kCount);
    for (const Text& name : names)
        distinct.add(name);
    // Probes stay under 40 despite every hash sharing one slot, so DistinctTexts must place these
    // names apart.
    QVERIFY2(distinct.longestProbe() < 40, qPrintable(QString::number(distinct.longestProbe())));
    QCOMPARE(distinct.size(), kCount);
    for (std::uint32_t i = 0; i < kCount; i += 97) {
        // Adding a text already held returns its first index without growing, and operator[] gives
        // back the stored text.
        QCOMPARE(distinct.add(names[i]), i);
        QCOMPARE(distinct[i], TextView(names[i]));
    }
}

void TestGrid::marksFollowTheirRows()
{
    IndividualGrid grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_FIXTURES "/bach.ged"));
    grid.showFile(*loaded.tables);
    QSignalSpy changes(&grid, &QAbstractItemModel::dataChanged);
    const int rows[] = {4, 9, 9, 9, 0, 99, 2};
    grid.toggleMarked(rows); // 9 three times is 9 once; rows outside the grid count for nothing
    // One signal covers model rows 1 to 8, the span from grid row 2 to grid row 9.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].toModelIndex().row(), 1);
    QCOMPARE(changes[0][1].toModelIndex().row(), 8);
    QCOMPARE(changes[0][2].value<QList<int>>(), QList<int>{IndividualGrid::MarkedRole});

    // The marked rows' individuals as the view's role tells them.
    const auto markedIndividuals = [&] {
        QList<int> people;
        for (int row = 1; row < grid.gridRows(); ++row) {
            if (grid.index(row - 1, 0).data(IndividualGrid::MarkedRole).toBool())
                people << grid.individualAt(row);
        }
        return people;
    };
    // Before any sort grid row r shows individual r, so rows 2, 4 and 9 mark individuals 2, 4 and
    // 9.
    QCOMPARE(markedIndividuals(), (QList<int>{2, 4, 9}));
    grid.sortRows(1, Qt::DescendingOrder);
    QList<int> sorted = markedIndividuals();
    std::sort(sorted.begin(), sorted.end());
    // After sorting the same individuals are marked, so marks go with individuals, not positions.
    QCOMPARE(sorted, (QList<int>{2, 4, 9}));
    // Only column 0 answers MarkedRole; other columns give an invalid value.
    QVERIFY(!grid.index(0, 1).data(IndividualGrid::MarkedRole).isValid());

    // The range is clamped, and every grid row from 1 on, the trailing row included, ends up
    // marked.
    grid.setMarkedRange(-5, 500, true);
    QCOMPARE(markedIndividuals().size(), grid.gridRows() - 1);
    grid.setMarked(3, false);
    QVERIFY(!grid.isMarked(3) && grid.isMarked(4));
    // Showing the file again clears every mark.
    grid.showFile(*loaded.tables);
    QVERIFY(markedIndividuals().isEmpty());
}

void TestGrid::findInEveryScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::newRow("Czech, small letters") << u"dvořák"_qs << 1;
    QTest::newRow("Polish, capitals") << u"WAŁĘSA"_qs << 3;
    QTest::newRow("Cyrillic") << u"достоевский, фёдор"_qs << 4;
    QTest::newRow("Greek final sigma") << u"παπαδόπουλος"_qs << 5;
    QTest::newRow("curly quotes") << u"“THE AGED”"_qs << 6;
    QTest::newRow("accents folded") << u"dvorak"_qs << 1;
}

void TestGrid::findInEveryScript()
{
    QFETCH(QString, text);
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_TEST_FILES "/scripts-utf8.ged"));
    // Starting from the last grid row makes the search wrap to the top, so the first matching row
    // is found.
    QTEST(findNextByName(*loaded.grid, loaded.grid->gridRows() - 1, text), "row");
}

QTEST_GUILESS_MAIN(TestGrid)
#include "test_grid.moc"
