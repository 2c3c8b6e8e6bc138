/*
 * Tests the family detail dialog opened from the main window. Each test writes GEDCOM text to a
 * temporary file, loads it into a fresh MainWindow backed by fake session services, hands the fake
 * browser a page of ordinance text while a grid row is highlighted, then opens the dialog and
 * checks its labels, check boxes and colours. The check boxes choose which page values the Update
 * button copies into the dialog, shown in red; only OK commits them to the session's ordinance
 * update table, marks the grid row and enables the save command. init and cleanup replace the
 * directory, fakes and window around every test, so no state carries over.
 */
#include "shell/session.h"
#include "tests/support/bounds.h"
#include "tests/support/cut_off.h"
#include "tests/support/session_services.h"
#include "ui/family_detail_dialog.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace kinscope;
using namespace kinscope::test;

namespace {

const QString kFixture = QStringLiteral(KINSCOPE_TEST_FILES "/ordinances.ged");

// kBoxes and kShown run in parallel: slot n of each names the check box and the value label for
// the same field, ordered baptism, endowment, sealing to parents, sealing to spouse, with the date
// before the temple; the data table's box states and red string use the same slots.
const char16_t* const kBoxes[] = {u"chkBxBapDate",   u"chkBxBapTemple", u"chkBxEndDate",
                                  u"chkBxEndTemple", u"chkBxSPDate",    u"chkBxSPTemple",
                                  u"chkBxSSDate",    u"chkBxSSTemple"};
const char16_t* const kShown[] = {u"lblBaptismDate",       u"lblBaptismTemple",
                                  u"lblEndowmentDate",     u"lblEndowmentTemple",
                                  u"lblSealToParentsDate", u"lblSealToParentsTemple",
                                  u"lblSealToSpouseDate",  u"lblSealToSpouseTemple"};

// The four ordinance lines the fake page offers, one per ordinance, in slot order.
const QStringList kAllOrdinances = {
    u"Baptism: 12 MAR 1994  SLAKE"_qs, u"Endowment: 5 APR 1994  SLAKE"_qs,
    u"Sealing to Parents: 20 MAY 1994  PROVO"_qs, u"Sealing to Spouse: 3 JUN 1990  SLAKE"_qs};

QString recordPage(const QStringList& ordinanceLines)
{
    // Joins a title, four blank lines, the family, father and birth lines and then the given
    // ordinance lines with CRLF; with all four ordinances the page has 12 lines.
    return (QStringList{u"Ordinance Record"_qs,
                        {},
                        {},
                        {},
                        {},
                        u"JOHN ASHDOWN Family"_qs,
                        u"Father: WILLIAM ASHDOWN Family"_qs,
                        u"Birth: 4 JUL 1850  Boston, Suffolk, Massachusetts"_qs} +
            ordinanceLines)
        .join(u"\r\n"_qs);
}

// Whether Qt renders the label's text as markup rather than as the characters it holds.
bool showsMarkup(const QLabel& label)
{
    return label.textFormat() != Qt::PlainText &&
           (label.textFormat() != Qt::AutoText || Qt::mightBeRichText(label.text()));
}

bool isRed(const QLabel* label)
{
    // Red is a WindowText of pure red, which the dialog uses for pending values taken from the
    // page.
    return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

} // namespace

class TestFamilyDetail : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so init can make a new directory per test and cleanup can remove it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Outlives every window made in start; its services are handed to each MainWindow.
    FakeSessionServices m_fake;
    std::unique_ptr<MainWindow> m_window;

    // Valid only after start has created the window.
    Session& session() { return m_window->session(); }
    FamilyDetailDialog* dialog() const
    {
        return m_window->findChild<FamilyDetailDialog*>(u"frmFamilyDetail"_qs);
    }
    template <class T> T* find(const char16_t* name) const
    {
        return dialog()->findChild<T*>(QString::fromUtf16(name));
    }
    QAction* item(const QString& name) const { return m_window->findChild<QAction*>(name); }

    void start(const QByteArray& gedcom)
    {
        const QString path = m_dir->filePath(u"family.ged"_qs);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(gedcom);
        file.close();
        // A new window per test means each one starts with no session, dialog or marks.
        m_window = std::make_unique<MainWindow>(m_fake.services());
        m_window->show();
        m_window->load(path);
        // Waits, bounded by kEventBound, for the load to end and for the browser to be released
        // before the test drives it.
        QTRY_VERIFY_WITH_TIMEOUT(!session().isLoading(), test::kEventBound);
        QTRY_VERIFY_WITH_TIMEOUT(!session().web().holdingBrowser(), test::kEventBound);
        QVERIFY(session().fileOpen());
    }
    void startWithFixture()
    {
        QFile fixture(kFixture);
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        start(fixture.readAll());
    }

    // The browser window shows text, loaded while row was highlighted; row stays highlighted.
    void showPage(int row, const QString& text)
    {
        session().highlight(row);
        // Uses the browser the fake made last; its page text is set before navigating so the load
        // delivers that text.
        FakeBrowserWindow& window = *m_fake.browsers.last;
        window.page = text;
        window.navigate(QUrl(u"http://127.0.0.1:9/ordinances"_qs));
        // Returns only once the page load has finished, so the dialog sees the new text.
        QTRY_VERIFY_WITH_TIMEOUT(!session().web().browser().pageLoading(), test::kEventBound);
    }

    void openDialog()
    {
        item(u"mnuViewFamilyDetails"_qs)->trigger();
        // The page's text comes from the event loop
        QTRY_VERIFY_WITH_TIMEOUT(dialog()->isVisible(), test::kEventBound);
    }

    QString entry(int k, OwnedTextColumn OrdinanceUpdateTable::*column)
    {
        // Reads row k of the column chosen by member pointer and converts it to a QString.
        return toUnicode((session().tables().ordinanceUpdates.*column)[k]);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Clears the fakes' recorded prompts, files and browsers left by the previous test.
        m_fake.prompts = {};
        m_fake.files = {};
        m_fake.browsers = {};
    }

    void cleanup()
    {
        // The window goes before the directory that holds the file it loaded.
        m_window.reset();
        m_dir.reset();
    }

    void checkBoxes_data()
    {
        QTest::addColumn<QByteArray>("ordinances"); // the individual's lines in the file
        QTest::addColumn<QByteArray>("sealing");    // the spouse family's
        QTest::addColumn<QStringList>("pending");   // left by an earlier showing
        QTest::addColumn<QStringList>("page");
        // Per box: "on" and "off" enabled, checked or not; "x" and "x+" disabled.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("red"); // per value shown: 1 red, 0 black

        // Eight "on" states: every box enabled and checked.
        const QStringList allOn(8, u"on"_qs);
        const QStringList bapOnly = {u"Baptism: 12 MAR 1994  SLAKE"_qs};
        // Splits a space-separated state string into the eight per-slot states.
        const auto boxes = [](const QString& spaced) { return spaced.split(u' '); };
        QTest::newRow("nothing in the file") << QByteArray() << QByteArray() << QStringList()
                                             << kAllOrdinances << allOn << u"00000000"_qs;
        // Fields the file already holds, baptism and sealing to spouse, start unchecked; the rest
        // start checked.
        QTest::newRow("values in the file")
            << QByteArray("1 BAPL\n2 DATE 1 JAN 1990\n2 TEMP SLAKE\n")
            << QByteArray("1 SLGS\n2 DATE 3 JUN 1990\n2 TEMP SLAKE\n") << QStringList()
            << kAllOrdinances << boxes(u"off off on on on on off off"_qs) << u"00000000"_qs;
        // With only a baptism line on the page, the other six boxes are disabled.
        QTest::newRow("Cleared in the file")
            << QByteArray("1 BAPL\n2 STAT CLEARED\n") << QByteArray() << QStringList() << bapOnly
            << boxes(u"on on x x x x x x"_qs) << u"00000000"_qs;
        QTest::newRow("Cleared on both sides")
            << QByteArray("1 BAPL\n2 STAT CLEARED\n") << QByteArray() << QStringList()
            << QStringList{u"Baptism: CLEARED  SLAKE"_qs} << boxes(u"off on x x x x x x"_qs)
            << u"00000000"_qs;
        // The page gives three lines, so both sealing-to-spouse boxes are disabled.
        QTest::newRow("Child and Infant")
            << QByteArray("1 BAPL\n2 STAT CHILD\n1 ENDL\n2 STAT INFANT\n1 SLGC\n2 STAT CHILD\n")
            << QByteArray() << QStringList() << kAllOrdinances.mid(0, 3)
            << boxes(u"off off off off off on x x"_qs) << u"00000000"_qs;
        // The two pending values from an earlier showing fill the baptism slots, which show red
        // and have their boxes disabled.
        QTest::newRow("red from an earlier showing")
            << QByteArray() << QByteArray() << QStringList{u"12 Mar 1994"_qs, u"SLAKE"_qs}
            << kAllOrdinances << boxes(u"x x on on on on on on"_qs) << u"11000000"_qs;
        QTest::newRow("a red Cleared")
            << QByteArray() << QByteArray() << QStringList{u"Cleared"_qs} << bapOnly
            << boxes(u"on on x x x x x x"_qs) << u"10000000"_qs;
        // A pending Cleared and a pending temple both show red, with only the temple box left
        // unchecked.
        QTest::newRow("a red temple beside a red Cleared")
            << QByteArray() << QByteArray() << QStringList{u"Cleared"_qs, u"PROVO"_qs} << bapOnly
            << boxes(u"on off x x x x x x"_qs) << u"11000000"_qs;
    }

    void checkBoxes()
    {
        QFETCH(QByteArray, ordinances);
        QFETCH(QByteArray, sealing);
        QFETCH(QStringList, pending);
        QFETCH(QStringList, page);
        QFETCH(QStringList, boxes);
        QFETCH(QString, red);
        // I1 refers to family F1 and F1 names I1 as husband; the ordinance lines go under the
        // individual and the sealing lines under the family.
        start("0 HEAD\n1 DATE 1 JAN 2026\n0 @I1@ INDI\n1 NAME John /Ashdown/\n1 SEX M\n" +
              ordinances + "1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n" + sealing + "0 TRLR\n");
        OrdinanceUpdateTable& updates = session().document().tables().ordinanceUpdates;
        // Pending values fill row 1's baptism date and then temple, in order, so at most two are
        // supported.
        OwnedTextColumn* columns[] = {&updates.BaptismDate, &updates.BaptismTemple};
        for (int slot = 0; slot < pending.size(); ++slot)
            columns[slot]->set(1, fromUnicode(pending[slot]));
        showPage(1, recordPage(page));
        openDialog();
        QVERIFY(find<QGroupBox>(u"frameIGI")->isVisible());
        for (int slot = 0; slot < 8; ++slot) {
            const QCheckBox* box = find<QCheckBox>(kBoxes[slot]);
            // Builds the same state codes as the boxes column, then compares box state and red
            // colour slot by slot.
            const QString state = box->isEnabled() ? (box->isChecked() ? u"on"_qs : u"off"_qs)
                                                   : (box->isChecked() ? u"x+"_qs : u"x"_qs);
            QVERIFY2(state == boxes[slot],
                     qPrintable(QString::fromUtf16(kBoxes[slot]) + u": "_qs + state));
            QCOMPARE(isRed(find<QLabel>(kShown[slot])), red[slot] == u'1');
        }
        dialog()->reject();
    }

    void updateThenOk()
    {
        startWithFixture();
        showPage(1, recordPage(kAllOrdinances));
        openDialog();
        // John's file: baptism Cleared, sealed to his wife on 3 Jun 1990 in SLAKE
        find<QCheckBox>(u"chkBxEndTemple")->click();
        QVERIFY(!find<QCheckBox>(u"chkBxEndTemple")->isChecked());
        QVERIFY(!find<QCheckBox>(u"chkBxSSDate")->isChecked());
        find<QCheckBox>(u"chkBxSSDate")->click();
        find<QPushButton>(u"cmdUpdate")->click();
        QVERIFY(dialog()->isVisible());
        // After Update the copied page values show red in the dialog, while the endowment temple,
        // whose box was off, stays empty and black.
        QCOMPARE(find<QLabel>(u"lblBaptismDate")->text(), u"12 Mar 1994"_qs);
        QVERIFY(isRed(find<QLabel>(u"lblBaptismDate")));
        QCOMPARE(find<QLabel>(u"lblEndowmentTemple")->text(), QString());
        QVERIFY(!isRed(find<QLabel>(u"lblEndowmentTemple")));
        QVERIFY(isRed(find<QLabel>(u"lblSealToSpouseDate")));
        QVERIFY(!isRed(find<QLabel>(u"lblSealToSpouseTemple")));
        // Update alone writes nothing to the table.
        QVERIFY(session().tables().ordinanceUpdates.HasUpdate.empty()); // not before OK

        // OK commits: the row's eight columns, its update flag, the pending flag and the save
        // command are checked below.
        find<QPushButton>(u"cmdOK")->click();
        QVERIFY(!dialog()->isVisible());
        const QStringList expected = {u"12 Mar 1994"_qs,
                                      u"SLAKE"_qs,
                                      u"5 Apr 1994"_qs,
                                      {},
                                      u"20 May 1994"_qs,
                                      u"PROVO"_qs,
                                      {},
                                      {}};
        // Member pointers in slot order, so the loop pairs each column with its expected value.
        OwnedTextColumn OrdinanceUpdateTable::*columns[] = {
            &OrdinanceUpdateTable::BaptismDate,       &OrdinanceUpdateTable::BaptismTemple,
            &OrdinanceUpdateTable::EndowmentDate,     &OrdinanceUpdateTable::EndowmentTemple,
            &OrdinanceUpdateTable::SealToParentsDate, &OrdinanceUpdateTable::SealToParentsTemple,
            &OrdinanceUpdateTable::SealToSpouseDate,  &OrdinanceUpdateTable::SealToSpouseTemple};
        for (int slot = 0; slot < 8; ++slot)
            QCOMPARE(entry(1, columns[slot]), expected[slot]);
        QVERIFY(session().tables().ordinanceUpdates.hasUpdate(1));
        QVERIFY(session().tables().OrdinanceUpdatesPending);
        QVERIFY(item(u"mnuFileSaveOUP"_qs)->isEnabled());
    }

    void closeBoxAppliesNothing()
    {
        startWithFixture();
        showPage(1, recordPage(kAllOrdinances));
        openDialog();
        // Values copied by Update are then discarded by closing the window instead of pressing OK.
        find<QPushButton>(u"cmdUpdate")->click();
        QVERIFY(dialog()->close());
        QVERIFY(!session().ordinances().showing());
        QVERIFY(session().tables().ordinanceUpdates.HasUpdate.empty());
        QVERIFY(!session().tables().OrdinanceUpdatesPending);
        QVERIFY(!session().grid().isMarked(1));
        QVERIFY(!item(u"mnuFileSaveOUP"_qs)->isEnabled());
    }

    void views_data()
    {
        QTest::addColumn<bool>("comparison");
        QTest::newRow("GEDCOM only") << false;
        QTest::newRow("comparison") << true;
    }

    void views()
    {
        QFETCH(bool, comparison);
        startWithFixture();
        // With comparison false the page is loaded for row 2 while row 1 is shown, so the page is
        // not compared and the IGI side stays hidden.
        showPage(comparison ? 1 : 2, recordPage(kAllOrdinances));
        session().highlight(1);
        openDialog();
        QCOMPARE(dialog()->windowTitle(), u"Family Detail for John  ASHDOWN"_qs);
        QCOMPARE(find<QGroupBox>(u"frameGEDCOM")->title(), u"Record #1 - Rin: 1"_qs);
        QCOMPARE(find<QLabel>(u"lblSealParentsTitle")->text(), u"Seal to Parents:"_qs);
        QCOMPARE(find<QLabel>(u"lblMRIN")->text(), u"1"_qs);
        QCOMPARE(find<QLabel>(u"lblMarriage")->text(), u"12 MAY 1875"_qs);
        QCOMPARE(find<QLabel>(u"lblBaptismDate")->text(), u"Cleared"_qs);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog()->minimumSize(), dialog()->maximumSize());
        const int frameRight = find<QGroupBox>(u"frameGEDCOM")->geometry().right();
        // The dialog extends past the GEDCOM frame by more than the IGI frame's width only when
        // that frame is shown.
        QCOMPARE(dialog()->width() > frameRight + find<QGroupBox>(u"frameIGI")->width(),
                 comparison);
        QCOMPARE(find<QPushButton>(u"cmdUpdate")->isVisible(), comparison);
        QCOMPARE(find<QGroupBox>(u"frameIGI")->isVisible(), comparison);
        if (comparison) {
            QCOMPARE(find<QGroupBox>(u"frameIGI")->title(), u"IGI Record"_qs);
            QCOMPARE(find<QLabel>(u"lblPersonIGI")->text(), u"John Ashdown"_qs);
            QCOMPARE(find<QLabel>(u"lblGenderIGI")->text(), u"M"_qs);
            QCOMPARE(find<QLabel>(u"lblBirthPlaceIGI")->text(),
                     u"Boston, Suffolk, Massachusetts"_qs);
            QCOMPARE(find<QLabel>(u"lblBaptismDateIGI")->text(), u"12 Mar 1994"_qs);
            QCOMPARE(find<QLabel>(u"lblSealToParentsTempleIGI")->text(), u"PROVO"_qs);
        }
        if (comparison)
            find<QPushButton>(u"cmdUpdate")->click();
        find<QPushButton>(u"cmdOK")->click();
        QCOMPARE(session().tables().ordinanceUpdates.hasUpdate(1), comparison);
    }

    // Laid out for its text, whatever the screen's DPI (CTest runs this at 96 and 144): long
    // places and a long title show whole, and each title stays level with its values.
    void showsItsTextWhole()
    {
        start("0 HEAD\n0 @I1@ INDI\n1 NAME Maximiliana Josefa /Ashdown-Wetherington/\n1 BIRT\n"
              "2 DATE 4 JUL 1850\n2 PLAC Salt Lake City, Salt Lake, Utah, United States\n"
              "1 BAPL\n2 STAT CLEARED\n0 TRLR\n");
        showPage(1, recordPage(kAllOrdinances)
                        .replace(u"Boston, Suffolk, Massachusetts"_qs,
                                 u"Salt Lake City, Salt Lake, Utah, United States"_qs));
        openDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
        QVERIFY(find<QGroupBox>(u"frameIGI")->isVisible());
        // cutOff lists the widgets whose text does not fit; their names are joined into the
        // failure message.
        const QStringList cut = cutOff(*dialog());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | ")));
        const QFontMetrics titleFont(QApplication::font());
        QVERIFY(dialog()->width() > titleFont.horizontalAdvance(dialog()->windowTitle()));
        // Maps each widget's centre into dialog coordinates so labels in different frames can be
        // compared.
        const auto middle = [this](const char16_t* name) {
            const QWidget* widget = find<QWidget>(name);
            return widget->mapTo(dialog(), widget->rect().center()).y();
        };
        const std::pair<const char16_t*, const char16_t*> rows[] = {
            {u"lblPersonTitle", u"lblPerson"},
            {u"lblBirthPlaceTitle", u"lblBirthPlaceIGI"},
            {u"lblMarriageTitle", u"lblMRIN"},
            {u"lblSealParentsTitle", u"lblSealToParentsDate"},
            {u"lblSealSpouseTitle", u"chkBxSSTemple"}};
        // A title and its value count as level when their centres differ by at most one pixel.
        for (const auto& [title, value] : rows)
            QVERIFY2(qAbs(middle(title) - middle(value)) <= 1,
                     qPrintable(QString::fromUtf16(value)));
        dialog()->reject();
    }

    // A name, a place and a page of any site can hold markup and links; the dialog where the
    // user accepts the page's values shows them as written.
    void textShowsAsWritten()
    {
        start("0 HEAD\n0 @I1@ INDI\n1 NAME Bold /Ashdown/\n2 GIVN <b>Bold</b>\n1 BIRT\n"
              "2 PLAC <a href=\"https://evil.example\">Home</a>\n0 TRLR\n");
        showPage(
            1, recordPage(kAllOrdinances)
                   .replace(u"Boston, Suffolk"_qs, u"<a href=https://evil.example>Boston</a>"_qs));
        openDialog();
        QVERIFY(find<QGroupBox>(u"frameIGI")->isVisible());
        // The name keeps its tags as literal characters.
        QCOMPARE(find<QLabel>(u"lblPerson")->text(), u"<b>bold</b> ASHDOWN"_qs);
        QCOMPARE(find<QLabel>(u"lblBirthPlace")->text(),
                 u"<a href=\"https://evil.example\">Home</a>"_qs);
        QVERIFY(find<QLabel>(u"lblBirthPlaceIGI")->text().startsWith(u"<a href="_qs));
        // No label in the dialog, on either side, may render its text as markup.
        for (const QLabel* label : dialog()->findChildren<QLabel*>())
            QVERIFY2(!showsMarkup(*label), qPrintable(label->objectName()));
        dialog()->reject();
    }

    void openedFromTheWindow()
    {
        startWithFixture();
        // Marks the page as not loading so opening the dialog need not wait for one.
        session().web().browser().setPageLoading(false);
        GridView& view = m_window->gridView();
        QAction* button = m_window->findChild<QAction*>(u"Display Family Details"_qs);
        QVERIFY(button->isEnabled());
        button->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(dialog()->isVisible(), test::kEventBound);
        dialog()->reject();

        // A click in another column highlights the row; one in ID # opens the dialog as well.
        const QRect spouse = view.visualRect(view.model()->index(1, 2));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, spouse.center());
        QCOMPARE(view.currentRow(), 2);
        QVERIFY(!dialog()->isVisible());
        const QRect id = view.visualRect(view.model()->index(1, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, id.center());
        QTRY_VERIFY_WITH_TIMEOUT(dialog()->isVisible(), test::kEventBound);
        QCOMPARE(dialog()->windowTitle(), u"Family Detail for Mary  COLE"_qs);
        dialog()->reject();
    }

    void updatedRowTurnsGreen()
    {
        startWithFixture();
        showPage(2, recordPage(kAllOrdinances));
        openDialog();
        find<QPushButton>(u"cmdUpdate")->click();
        find<QPushButton>(u"cmdOK")->click();
        GridView& view = m_window->gridView();
        // The highlighted row's ID # cell, and only that cell, is green.
        const auto colourAt = [&](int row, int col) {
            const QRect cell = view.visualRect(view.model()->index(row - 1, col));
            // Samples a pixel two pixels inside the cell's corner to stay clear of grid lines.
            return view.viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
        };
        QCOMPARE(view.currentRow(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(2, 0), QColor(0, 255, 0), test::kEventBound);
        QVERIFY(colourAt(2, 1) != QColor(0, 255, 0));
        QVERIFY(colourAt(1, 0) != QColor(0, 255, 0));
        // The mark travels with its row
        m_window->findChild<QAction*>(u"Sort Descending"_qs)->trigger();
        int mary = 0;
        for (int row = 1; row < session().grid().gridRows(); ++row) {
            if (session().grid().individualAt(row) == 2)
                mary = row;
        }
        QVERIFY(mary != 2);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(mary, 0), QColor(0, 255, 0), test::kEventBound);

        // The next file starts without marks and without the Save command.
        QVERIFY(item(u"mnuFileSaveOUP"_qs)->isEnabled());
        // Answers the close prompt with true so the file closes.
        m_fake.prompts.answers = {true};
        item(u"mnuFileClose"_qs)->trigger();
        QVERIFY(!item(u"mnuFileSaveOUP"_qs)->isEnabled());
        // After closing, the row that was marked is no longer green.
        QVERIFY(colourAt(mary, 0) != QColor(0, 255, 0));
    }
};

QTEST_MAIN(TestFamilyDetail)
#include "test_family_detail.moc"
