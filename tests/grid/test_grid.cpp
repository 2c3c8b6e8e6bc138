#include "tests/support/load.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QSortFilterProxyModel>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfAFile();
    void modelStaysConsistent();
    void sortOrders_data();
    void sortOrders();
    void findWrapsRound();
};

void TestGrid::rowsOfAFile()
{
    IndividualGrid grid;
    QCOMPARE(grid.Rows(), kPlaceholderRows + 1);
    QCOMPARE(grid.TextMatrix(kPlaceholderRows, 0), numberText(kPlaceholderRows));
    QCOMPARE(grid.individualAt(5), 0);

    // The spouse and marriage cells come from the linkages, complete when the rows arrive, so
    // a view that shows the model through a proxy sees them at once.
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_FIXTURES "/bach.ged"));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(loaded.grid.get());
    QStringList spouses;
    for (int row = 0; row < proxy.rowCount(); ++row)
        spouses << proxy.index(row, 5).data().toString();
    QCOMPARE(spouses.size(), 33 + 1);
    QVERIFY(spouses.filter(u", "_qs).size() > 10);
    QCOMPARE(spouses, [&] {
        QStringList cells;
        for (int row = 1; row < loaded.grid->Rows(); ++row)
            cells << toUnicode(loaded.grid->TextMatrix(row, 5));
        return cells;
    }());
}

void TestGrid::modelStaysConsistent()
{
    IndividualGrid grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const Loaded loaded = loadFile(QStringLiteral(KINSCOPE_FIXTURES "/bach.ged"));
    grid.showFile(*loaded.tables);
    QCOMPARE(grid.rowCount(), 34);
    grid.sortRows(1, Qt::DescendingOrder);
    grid.showNoFile();
    QCOMPARE(grid.rowCount(), kPlaceholderRows);
}

void TestGrid::sortOrders_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("ascending");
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
    const int rows = grid.Rows();
    grid.sortRows(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QCOMPARE(grid.Rows(), rows);
    QCOMPARE(grid.TextMatrix(rows - 1, 0), numberText(rows - 1)); // the trailing row stays last
    QSet<int> seen;
    for (int row = 1; row < rows - 1; ++row)
        seen.insert(grid.individualAt(row));
    QCOMPARE(seen.size(), rows - 2);

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int direction = ascending ? 1 : -1;
    for (int row = 1; row + 1 < rows - 1; ++row) {
        const int a = grid.individualAt(row);
        const int b = grid.individualAt(row + 1);
        const int order = col == 0 ? (a > b) - (a < b)
                                   : collator.compare(toUnicode(grid.TextMatrix(row, col)),
                                                      toUnicode(grid.TextMatrix(row + 1, col)));
        QVERIFY2(order * direction <= 0, qPrintable(QString::number(row)));
        // Equal cells keep their file order.
        if (order == 0)
            QVERIFY(a < b);
    }
}

void TestGrid::findWrapsRound()
{
    const Loaded loaded = loadBytes("0 HEAD\n0 @I1@ INDI\n1 NAME \xC9mile /Roux/\n0 @I2@ INDI\n"
                                    "1 NAME Ann /Lee/\n0 @I3@ INDI\n1 NAME \xE9mile /Blanc/\n");
    const IndividualGrid& grid = *loaded.grid;
    QCOMPARE(findNextByName(grid, 1, u"ÉMILE"_qs), 3);
    QCOMPARE(findNextByName(grid, 3, u"émile"_qs), 1);
    QCOMPARE(findNextByName(grid, 2, u"lee"_qs), 2);
    QCOMPARE(findNextByName(grid, 1, u"nobody"_qs), 0);
}

QTEST_GUILESS_MAIN(TestGrid)
#include "test_grid.moc"
