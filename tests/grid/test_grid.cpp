#include "grid/grid_interaction.h"
#include "grid/status_line.h"
#include "tests/support/load.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void statusLine_data();
    void statusLine();
    void modelStaysConsistent();
    void sortKeepsEveryRow_data();
    void sortKeepsEveryRow();
    void familyDetailClick_data();
    void familyDetailClick();
    void findWrapsRound();
};

void TestGrid::statusLine_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("regionName");
    QTest::addColumn<QString>("expected");
    const QString start = u"Status: Individual 12 of 347   Resource: "_qs;
    QTest::newRow("IGI with region")
        << 1 << u"Germany"_qs << start + u"FamilySearch.org - IGI Region: Germany (8)"_qs;
    QTest::newRow("IGI without region") << 1 << QString() << start + u"FamilySearch.org - IGI"_qs;
    QTest::newRow("FamilySearch SSDI")
        << 3 << QString() << start + u"FamilySearch.org - U.S. Social Security Death Registry"_qs;
    QTest::newRow("Ancestry SSDI")
        << 109 << QString() << start + u"FamilySearch.org - U.S. Social Security Death Registry"_qs;
    QTest::newRow("RootsWeb SSDI")
        << 201 << QString() << start + u"FamilySearch.org - U.S. Social Security Death Registry"_qs;
    QTest::newRow("Interment") << 302 << QString()
                               << start + u"FamilySearch.org - Cemetery Records - Interment.net"_qs;
    QTest::newRow("unknown code") << 999 << QString() << start + u"FamilySearch.org"_qs;
}

void TestGrid::statusLine()
{
    QFETCH(int, code);
    QFETCH(QString, regionName);
    ResourceSelection resource{code, ResourceGroup::FamilySearch};
    const IgiRegion region{8, fromUnicode(regionName)};
    QTEST(toUnicode(UpdateStatusLine("12", 347, resource, region, false)), "expected");

    // With no group selected and no file open, the IGI is selected first.
    ResourceSelection unset{code, std::nullopt};
    UpdateStatusLine("1", 100, unset, region, true);
    QCOMPARE(unset.CurrentResourceCode, 1);
    QCOMPARE(unset.CurrentResourceGroup, ResourceGroup::FamilySearch);
}

void TestGrid::modelStaysConsistent()
{
    GedcomTables tables;
    IndividualGrid grid(tables);
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SilentReadHost host;
    resetGridToNoFile(grid, tables, host);
    ReadGedcomFile(QStringLiteral(KINSCOPE_FIXTURES "/bach.ged"), tables, grid, host);
    grid.sortRows(1, Qt::DescendingOrder);
    grid.setRows(10);
    QCOMPARE(grid.rowCount(), 9);
    grid.Clear();
    QCOMPARE(grid.rowCount(), 0);
}

void TestGrid::sortKeepsEveryRow_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("ascending");
    for (int col = 0; col < IndividualGrid::kCols; ++col) {
        QTest::addRow("column %d up", col) << col << true;
        QTest::addRow("column %d down", col) << col << false;
    }
}

void TestGrid::sortKeepsEveryRow()
{
    QFETCH(int, col);
    QFETCH(bool, ascending);
    GedcomTables tables;
    IndividualGrid grid(tables);
    SilentReadHost host;
    ReadGedcomFile(QStringLiteral(KINSCOPE_FIXTURES "/kennedy.ged"), tables, grid, host);
    const int rows = grid.Rows();
    grid.sortRows(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QCOMPARE(grid.Rows(), rows);
    QCOMPARE(grid.TextMatrix(rows - 1, 0), numberText(rows - 1));
    QSet<int> seen;
    for (int row = 1; row < rows - 1; ++row)
        seen.insert(grid.individualAt(row));
    QCOMPARE(seen.size(), rows - 2);
    if (col == 0) {
        QCOMPARE(grid.individualAt(1), ascending ? 1 : rows - 2);
        return;
    }
    // Equal cells keep their file order.
    for (int row = 1; row + 1 < rows - 1; ++row) {
        if (grid.TextMatrix(row, col) == grid.TextMatrix(row + 1, col))
            QVERIFY(grid.individualAt(row) < grid.individualAt(row + 1));
    }
}

void TestGrid::familyDetailClick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("tag");
    QTest::newRow("plain click in ID #") << 1 << 0 << 300 << true << false;
    QTest::newRow("beyond ID #") << 1 << 0 << 500 << false << false;
    QTest::newRow("trailing row") << 3 << 0 << 300 << false << false;
    QTest::newRow("nameless individual") << 2 << 0 << 300 << false << false;
    QTest::newRow("shift click tags") << 1 << 1 << 300 << false << true;
    QTest::newRow("ctrl click neither") << 1 << 2 << 300 << false << false;
}

void TestGrid::familyDetailClick()
{
    QFETCH(int, row);
    QFETCH(int, mask);
    QFETCH(int, x);
    const Loaded loaded = loadBytes("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 @I2@ INDI\n1 SEX M\n");
    SelectionState state;
    GridInteraction interaction(*loaded.tables, *loaded.grid, state);
    const MouseUpAction action = interaction.mouseUp(1, mask, x, row);
    QTEST(action.showFamilyDetail, "detail");
    QTEST(action.toggleNameTag, "tag");
}

void TestGrid::findWrapsRound()
{
    const Loaded loaded = loadBytes("0 HEAD\n0 @I1@ INDI\n1 NAME \xC9mile /Roux/\n0 @I2@ INDI\n"
                                    "1 NAME Ann /Lee/\n0 @I3@ INDI\n1 NAME \xE9mile /Blanc/\n");
    const IndividualGrid& grid = *loaded.grid;
    QCOMPARE(findNextByName(grid, 1, "\xC9MILE"), 3);
    QCOMPARE(findNextByName(grid, 3, "\xE9mile"), 1);
    QCOMPARE(findNextByName(grid, 2, "lee"), 2);
    QCOMPARE(findNextByName(grid, 1, "nobody"), 0);
}

QTEST_GUILESS_MAIN(TestGrid)
#include "test_grid.moc"
