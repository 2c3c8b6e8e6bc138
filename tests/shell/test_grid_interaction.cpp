/*
 * Tests two pieces of grid behavior. `statusLineText` builds the status line from an individual
 * number, a count, a resource selection and an IGI region. `GridInteraction::mouseUp` decides
 * whether a mouse release opens family detail or toggles a name tag. The click test loads a
 * two-person GEDCOM file and sorts the grid ascending before each row. The person passed to
 * `mouseUp` is then a different number from that person's row.
 */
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
    // A region name adds " Region: " with the name and the region number in parentheses. An empty
    // name drops the whole region part.
    QTest::newRow("IGI with region")
        << 1 << u"Germany"_qs << start + u"FamilySearch.org - IGI Region: Germany (8)"_qs;
    QTest::newRow("IGI without region") << 1 << QString() << start + u"FamilySearch.org - IGI"_qs;
    QTest::newRow("FamilySearch SSDI")
        << 3 << QString() << start + u"FamilySearch.org - U.S. Social Security Death Registry"_qs;
    // Every row uses the FamilySearch group, and codes 3, 109 and 201 all give the same
    // death-registry text under it.
    QTest::newRow("Ancestry SSDI")
        << 109 << QString() << start + u"FamilySearch.org - U.S. Social Security Death Registry"_qs;
    QTest::newRow("RootsWeb SSDI")
        << 201 << QString() << start + u"FamilySearch.org - U.S. Social Security Death Registry"_qs;
    QTest::newRow("Interment") << 302 << QString()
                               << start + u"FamilySearch.org - Cemetery Records - Interment.net"_qs;
    // An unknown code leaves only the group's own name after "Resource: ".
    QTest::newRow("unknown code") << 999 << QString() << start + u"FamilySearch.org"_qs;
}

void TestGridInteraction::statusLine()
{
    QFETCH(int, code);
    QFETCH(QString, regionName);
    ResourceSelection resource{code, ResourceGroup::FamilySearch};
    const IgiRegion region{8, fromUnicode(regionName)};
    QTEST(toUnicode(statusLineText("12", 347, resource, region, false)), "expected");

    // With no group selected and no file open, the line names the IGI.
    const ResourceSelection unset{code, std::nullopt};
    const ResourceSelection igi{1, ResourceGroup::FamilySearch};
    QCOMPARE(statusLineText("1", 100, unset, region, true),
             statusLineText("1", 100, igi, region, true));
}

void TestGridInteraction::familyDetailClick_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("tag");
    const Qt::KeyboardModifiers none;
    const int id = columnIndex(Column::Id);
    const int name = columnIndex(Column::FullName);
    // Only a plain left release in the ID column, on a named individual who is not the trailing
    // row, opens the detail. Shift toggles the tag instead, and Ctrl does neither.
    QTest::newRow("plain click in ID #") << 1 << Qt::LeftButton << none << id << true << false;
    QTest::newRow("beyond ID #") << 1 << Qt::LeftButton << none << name << false << false;
    QTest::newRow("outside the columns") << 1 << Qt::LeftButton << none << -1 << false << false;
    QTest::newRow("right button") << 1 << Qt::RightButton << none << id << false << false;
    QTest::newRow("trailing row") << 3 << Qt::LeftButton << none << id << false << false;
    QTest::newRow("nameless individual") << 2 << Qt::LeftButton << none << id << false << false;
    QTest::newRow("shift click tags")
        << 1 << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << id << false << true;
    QTest::newRow("ctrl click neither")
        << 1 << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << id << false
        << false;
}

// The person of the click, not the row: the nameless one sorts first, so person 1 is in row 2.
void TestGridInteraction::familyDetailClick()
{
    QFETCH(int, person);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, column);
    // I1 has a name and I2 has only a sex, which makes person 2 the nameless case and person 3 the
    // trailing row.
    const Loaded loaded = loadBytes("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 @I2@ INDI\n1 SEX M\n");
    GridInteraction interaction(*loaded.grid);
    interaction.toolbarSort(Qt::AscendingOrder);
    // This confirms the sort placed the nameless person first before any click is tested.
    QCOMPARE(loaded.grid->rowOf(1), 2);
    const MouseUpAction action = interaction.mouseUp(button, modifiers, column, person);
    QTEST(action.showFamilyDetail, "detail");
    QTEST(action.toggleNameTag, "tag");
}

QTEST_GUILESS_MAIN(TestGridInteraction)
#include "test_grid_interaction.moc"
