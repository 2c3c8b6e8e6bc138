#include "shell/grid_interaction.h"
#include "shell/status_line.h"
#include "tests/support/load.h"

#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

class TestGridInteraction : public QObject
{
    Q_OBJECT

private slots:
    void statusLine_data();
    void statusLine();
    void familyDetailClick_data();
    void familyDetailClick();
};

void TestGridInteraction::statusLine_data()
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

void TestGridInteraction::statusLine()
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

void TestGridInteraction::familyDetailClick_data()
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

void TestGridInteraction::familyDetailClick()
{
    QFETCH(int, row);
    QFETCH(int, mask);
    QFETCH(int, x);
    const Loaded loaded = loadBytes("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 @I2@ INDI\n1 SEX M\n");
    SelectionState state;
    GridInteraction interaction(*loaded.grid, state);
    const MouseUpAction action = interaction.mouseUp(1, mask, x, row);
    QTEST(action.showFamilyDetail, "detail");
    QTEST(action.toggleNameTag, "tag");
}

QTEST_GUILESS_MAIN(TestGridInteraction)
#include "test_grid_interaction.moc"
