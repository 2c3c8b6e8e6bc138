// The main window's search controls on the offscreen platform, with the browser test double.

#include "tests/support/bounds.h"
#include "tests/support/session_services.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/search_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// The couple's family file that start() loads; Mary is row 1 of its grid.
const QString kCouple = QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged");
// Every double-click made with a modifier in these tests navigates to this form, whatever item is
// checked.
const QString kFreeBmdForm = u"https://www.freebmd.org.uk/cgi/search.pl"_qs;

// Mary's addresses as the logic lists them, by "code kind" ("1 Birth", "FSGeneral General").
QString listed(const QString& key, bool current = false)
{
    // Chooses the listing for the current address set or for the classic one; both hold Mary's
    // expected addresses.
    QFile file(current ? QStringLiteral(KINSCOPE_TEST_FILES "/search_couple_1.current.addresses")
                       : QStringLiteral(KINSCOPE_TEST_FILES "/search_couple_1.addresses"));
    // A missing listing gives an empty text, which commandsOpenTheirAddress rejects before
    // comparing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Each line holds a code, a kind and an address separated by tabs. The key is the first two
    // fields joined by a space, so a line of 1, Birth and an address answers the key "1 Birth".
    // Lines without exactly three fields are skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        if (fields.size() == 3 && fields[0] + u' ' + fields[1] == key)
            return QUrl(fields[2], QUrl::TolerantMode).toString();
    }
    return {};
}

// What a tool tip shows: Qt takes one that looks like markup for markup.
QString toolTipShows(const QString& tip)
{
    // Plain text is shown as it stands. Text that Qt judges to be markup is rendered through
    // QTextDocument and its plain text taken, so escaped markup characters come back as the
    // characters themselves.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

// Every slot builds its own window through start(). init clears the fakes and cleanup destroys the
// window, so no setting, navigation or selection carries from one slot into the next.
class TestSearchWindow : public QObject
{
    Q_OBJECT

private:
    // It is declared before m_window, so it is destroyed after the window that was built from its
    // services.
    FakeSessionServices m_fake;
    std::unique_ptr<MainWindow> m_window;

    // The window after start-up with the couple's file open and Mary (row 1) highlighted. The
    // address set is the classic one unless told otherwise; a null text leaves the setting
    // at its default.
    MainWindow& start(const QString& addresses = u"Classic"_qs)
    {
        // The setting is written before the window exists, so the window finds it at start-up.
        if (!addresses.isNull())
            m_fake.settings.setValue(u"Settings", u"SearchAddresses", addresses);
        // Every browser window the fakes open gets these form element names, so a search form
        // being filled has fields to fill.
        m_fake.browsers.prepare = [](FakeBrowserWindow& window) {
            window.formElements = {u"Type"_qs, u"Surname"_qs, u"given"_qs, u"start"_qs,
                                   u"sq"_qs,   u"End"_qs,     u"Action"_qs};
        };
        m_window = std::make_unique<MainWindow>(m_fake.services());
        // Clears the current-sites file path; notesShowAsWritten later sets a file of its own.
        m_window->session().search().currentSites().setPath(QString());
        m_window->show();
        m_window->load(kCouple);
        // The QTRY macros return from their function on failure, and start() returns a reference,
        // so they run inside a lambda that returns nothing. Each waits up to kEventBound.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->session().isLoading(), test::kEventBound);
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->session().web().holdingBrowser(),
                                     test::kEventBound);
        }();
        return *m_window;
    }
    QAction* item(const QString& name) const { return m_window->findChild<QAction*>(name); }
    QComboBox& combo() const { return *m_window->findChild<QComboBox*>(u"cbxSearchResource"_qs); }
    // The code of the resource the search controller has selected, whichever control chose it.
    int selectedCode() { return m_window->session().search().selection().CurrentResourceCode; }
    // The navigations since the sign-on page of start-up.
    QStringList searchNavigations() const { return m_fake.browsers.last->navigations.mid(1); }
    // Clicks the button the tool bar made for the action, so the click takes the path a user's
    // click takes rather than calling trigger().
    void clickToolButton(const QString& key)
    {
        QToolBar* bar = m_window->findChild<QToolBar*>(u"tbToolBar"_qs);
        QTest::mouseClick(bar->widgetForAction(item(key)), Qt::LeftButton);
    }
    // The state of the four search buttons: image, then + or - for enabled, per button.
    QString searchButtons() const
    {
        // Builds one entry per slot: the image number from the action's data, then + or -. For
        // example, "5+ 6+ 9- 7-" means the third and fourth buttons are disabled.
        QStringList buttons;
        for (const SlotControls& slot : slotControls()) {
            const QAction* button = item(slot.toolbarKey.toString());
            buttons << QString::number(button->data().toInt()) +
                           (button->isEnabled() ? u'+' : u'-');
        }
        return buttons.join(u' ');
    }
    void doubleClickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        GridView& view = m_window->gridView();
        // Rows are counted from 1 here but from 0 in the model. The click lands on the centre of
        // the cell in column 2.
        const QRect cell = view.visualRect(view.model()->index(row - 1, 2));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // One step of keys as a user makes it, "verb where key": press, release or click (both);
    // where is grid, the objectName of a control, or focus for the open menu; the key as
    // QKeySequence writes it, or Ctrl, Alt or Shift alone. Keys go through QTest, so a press
    // reaches the shortcuts as the keyboard's would. "popup shown" checks that a menu opened.
    void keyStep(const QString& step)
    {
        const QStringList parts = step.split(u' ');
        // "popup shown" is only a check and sends no key.
        if (parts[0] == u"popup") {
            QVERIFY(QApplication::activePopupWidget());
            return;
        }
        // When the step names focus, the target is the open popup. It is null when no popup is
        // open, which the check below catches.
        QWidget* target = QApplication::activePopupWidget();
        if (parts[1] == u"grid")
            target = &m_window->gridView();
        else if (parts[1] != u"focus")
            target = m_window->findChild<QWidget*>(parts[1]);
        QVERIFY2(target, qPrintable(step));
        const QHash<QString, Qt::Key> alone = {
            {u"Ctrl"_qs, Qt::Key_Control}, {u"Alt"_qs, Qt::Key_Alt}, {u"Shift"_qs, Qt::Key_Shift}};
        // A modifier named alone comes from the table. Anything else is parsed by QKeySequence and
        // its first combination is used, so "Alt+F" gives key F with Alt held.
        const QKeyCombination combination = alone.contains(parts[2])
                                                ? QKeyCombination(alone[parts[2]])
                                                : QKeySequence::fromString(parts[2])[0];
        const Qt::Key key = combination.key();
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        // Any verb other than press or release sends both, as a click.
        if (parts[0] == u"press")
            QTest::keyPress(target, key, modifiers);
        else if (parts[0] == u"release")
            QTest::keyRelease(target, key, modifiers);
        else
            QTest::keyClick(target, key, modifiers);
    }
    QDialog* openOptions()
    {
        // Triggers the menu item and returns the dialog only when it was found and is showing, so
        // callers can verify the result directly.
        item(u"mnuToolsOptions"_qs)->trigger();
        auto* dialog = m_window->findChild<QDialog*>(u"frmOptions"_qs);
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    template <typename Widget> Widget* control(const QString& name) const
    {
        // Looks inside the options dialog, which must already exist, so openOptions() has to be
        // called first.
        return m_window->findChild<QDialog*>(u"frmOptions"_qs)->findChild<Widget*>(name);
    }

private slots:
    void init();
    void cleanup();
    void startsWithTheIgi();
    void selectingAResource_data();
    void selectingAResource();
    void commandsOpenTheirAddress_data();
    void commandsOpenTheirAddress();
    void doubleClickOnARow_data();
    void doubleClickOnARow();
    void keysBeforeTheDoubleClick_data();
    void keysBeforeTheDoubleClick();
    void optionsChangeStatusAndAddresses();
    void escapeResetsAndCancelKeeps();
    void optionsSwitchTheAddressSet();
    void notesShowAsWritten();
};

void TestSearchWindow::init()
{
    // Gives each slot fresh fakes; by this point cleanup has already destroyed the previous slot's
    // window.
    m_fake = {};
}

void TestSearchWindow::cleanup()
{
    // Destroys the window while the fakes it was built from are still intact, before the next init
    // replaces them.
    m_window.reset();
}

void TestSearchWindow::startsWithTheIgi()
{
    // Start-up selects the IGI. Its item is checked, the captions name it, the combo shows its
    // group of six and the status line ends with the region.
    MainWindow& window = start();
    QVERIFY(item(u"mnuSearchIGI"_qs)->isChecked());
    QCOMPARE(item(u"mnuSearchBirth"_qs)->text(), u"FamilySearch IGI - Birth"_qs);
    QCOMPARE(item(u"mnuSearchGeneral"_qs)->text(), u"FamilySearch IGI - Any Event"_qs);
    QCOMPARE(combo().count(), 6);
    QCOMPARE(combo().currentText(), u"International Genealogical Index"_qs);
    QCOMPARE(searchButtons(), u"5+ 6+ 9+ 7+"_qs);
    QCOMPARE(item(u"Search Children"_qs)->toolTip(), u"Search - Children of This Couple"_qs);
    QVERIFY(item(u"mnuToolsDCBirthChr"_qs)->isChecked());
    QVERIFY(!item(u"mnuToolsDCMarriage"_qs)->isChecked());
    QVERIFY(window.statusText().endsWith(u" - IGI Region: Denmark (6)"_qs));
    // Start-up opens nothing beyond the sign-on page that searchNavigations() leaves out.
    QCOMPARE(searchNavigations(), QStringList());

    // Choosing the checked item again keeps its check mark.
    item(u"mnuSearchIGI"_qs)->trigger();
    // Triggering the checked double-click item again must also leave it checked.
    item(u"mnuToolsDCBirthChr"_qs)->trigger();
    QVERIFY(item(u"mnuSearchIGI"_qs)->isChecked());
    QVERIFY(item(u"mnuToolsDCBirthChr"_qs)->isChecked());
}

void TestSearchWindow::selectingAResource_data()
{
    QTest::addColumn<QString>("control"); // "menu", "toolbar" or "combo"
    QTest::addColumn<QString>("name");    // the item, the button's key, or the combo's key
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("comboText");
    QTest::addColumn<QString>("birthCaption");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("doubleClickBirth");
    QTest::addColumn<QString>("statusEnd");
    // Each row pairs a control and a name with what the selection must show afterwards: the code,
    // the combo text, the Birth caption, the button states, the double-click Birth caption and the
    // end of the status line.
    QTest::newRow("Ancestry's FreeBMD from the menu")
        << u"menu"_qs << u"mnuSearchAncestryFreeBMD"_qs << 106 << u"U.K. FreeBMD"_qs
        << u"Ancestry FreeBMD - Birth"_qs << u"5+ 6+ 14+ 7+"_qs
        << u"Ancestry &Birth or Christening Event"_qs << u" - U.K. FreeBMD"_qs;
    QTest::newRow("the surname list from the menu")
        << u"menu"_qs << u"mnuSearchRootswebRSL"_qs << 202 << u"Rootsweb Surname List"_qs
        << u"Rootsweb RSL - Birth"_qs << u"5- 6- 9- 7+"_qs
        << u"Rootsweb &Birth or Christening Event"_qs << u" - Rootsweb Surname List"_qs;
    QTest::newRow("USA resources from the tool bar")
        << u"toolbar"_qs << u"Search USA Resources"_qs << 300
        << u"Ellis Island Immigration Index"_qs << u"Ellis Island - Birth Name"_qs
        << u"5+ 6+ 9- 7-"_qs << u"USA Resources &Birth or Christening Event"_qs
        << u" - Ellis Island Immigration Records"_qs;
    QTest::newRow("the catalogue from the tool bar")
        << u"toolbar"_qs << u"Search Family History Library Catalog"_qs << 600
        << u"F.H. Library Catalog - Locality"_qs
        << u"Family History Library Catalog - Birth Locality 1"_qs << u"18+ 19+ 20+ 21+"_qs
        << u"Family History Library Catalog &Birth or Christening Event"_qs << u" - Locality"_qs;
    QTest::newRow("the next FamilySearch index from the combo box")
        << u"combo"_qs << u"Down"_qs << 2 << u"Pedigree Resource File"_qs
        << u"FamilySearch PRF - Birth"_qs << u"5+ 6+ 9+ 7+"_qs
        << u"FamilySearch &Birth or Christening Event"_qs << u" - Pedigree Resource File"_qs;
    // Starts from the second Australian entry, 501, so pressing Up must land on 500.
    QTest::newRow("Perth from the combo box after the Australian button")
        << u"combo"_qs << u"Up"_qs << 500 << u"Perth, West Australia Cemeteries"_qs
        << u"Perth W.A. Cemeteries - Birth Name"_qs << u"5+ 6+ 14+ 7+"_qs
        << u"Australian Resources &Birth or Christening Event"_qs << u" - Perth W.A. Cemeteries"_qs;
}

// Whichever control selects it, a resource brings its check mark, captions, combo list, search
// buttons and status line, and opens no page.
void TestSearchWindow::selectingAResource()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(QString, comboText);
    QFETCH(QString, birthCaption);
    QFETCH(QString, buttons);
    QFETCH(QString, doubleClickBirth);
    QFETCH(QString, statusEnd);
    MainWindow& window = start();
    // Menus are triggered, tool bar buttons are clicked and the combo is driven with the arrow
    // keys, the way a user would pick.
    if (control == u"menu") {
        item(name)->trigger();
    } else if (control == u"toolbar") {
        clickToolButton(name);
    } else {
        if (name == u"Up") { // from the second Australian entry
            clickToolButton(u"Search Australian Resources"_qs);
            // Down moves from the Australian button's resource to 501. Checking the code here
            // fixes the starting point of the Up step.
            QTest::keyClick(&combo(), Qt::Key_Down);
            QCOMPARE(selectedCode(), 501);
        }
        // Up in the Perth row and Down in the other combo row each move one entry from where the
        // combo stands.
        QTest::keyClick(&combo(), name == u"Up" ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(selectedCode(), code);
    const SearchResource* resource = resourceByCode(code);
    // Exactly one resource item carries the check mark: the one whose code was selected.
    for (const SearchResource& other : searchResources())
        QCOMPARE(item(resourceItemName(other.code))->isChecked(), other.code == code);
    QCOMPARE(combo().currentText(), comboText);
    // The combo lists only the resources in the selected resource's group.
    QCOMPARE(combo().count(), static_cast<int>(resourcesOf(resource->group).size()));
    QCOMPARE(item(u"mnuSearchBirth"_qs)->text(), birthCaption);
    QCOMPARE(searchButtons(), buttons);
    // For each slot, the menu item and the tool bar button share one enabled state.
    for (const SlotControls& slot : slotControls())
        QCOMPARE(item(slot.menuItem.toString())->isEnabled(),
                 item(slot.toolbarKey.toString())->isEnabled());
    QCOMPARE(item(u"mnuToolsDCBirthChr"_qs)->text(), doubleClickBirth);
    QVERIFY2(window.statusText().endsWith(statusEnd), qPrintable(window.statusText()));
    QCOMPARE(searchNavigations(), QStringList());
}

void TestSearchWindow::commandsOpenTheirAddress_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("control"); // "menu" or "toolbar"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("listedAs"); // Mary's line in the listing; empty: nothing opens
    // The selection after the command. Some commands move it, as the FamilySearch button row shows
    // by going from 100 to 1.
    QTest::addColumn<int>("codeAfter");
    QTest::newRow("Birth from the menu")
        << 1 << u"menu"_qs << u"mnuSearchBirth"_qs << u"1 Birth"_qs << 1;
    QTest::newRow("Marriage from the tool bar")
        << 700 << u"toolbar"_qs << u"Search Marriage"_qs << u"700 Marriage"_qs << 700;
    QTest::newRow("Children from the tool bar")
        << 101 << u"toolbar"_qs << u"Search Children"_qs << u"101 Children"_qs << 101;
    QTest::newRow("Any Event from the menu")
        << 3 << u"menu"_qs << u"mnuSearchGeneral"_qs << u"3 AnyEvent"_qs << 3;
    // Under 202 the Birth item is disabled, so nothing opens, listedAs is empty and the selection
    // stays at 202.
    QTest::newRow("a disabled Birth item")
        << 202 << u"menu"_qs << u"mnuSearchBirth"_qs << QString() << 202;
    QTest::newRow("FamilySearch button, then the IGI")
        << 100 << u"toolbar"_qs << u"Search FamilySearch.org Any Event"_qs
        << u"FSGeneral General"_qs << 1;
    QTest::newRow("Ancestry button") << 100 << u"toolbar"_qs << u"Search Ancestry.com Any Event"_qs
                                     << u"AncestryGeneral General"_qs << 100;
    QTest::newRow("RootsWeb button, then World Connect")
        << 1 << u"toolbar"_qs << u"Search RootsWeb.com Any Event"_qs
        << u"RootswebGeneral General"_qs << 200;
    QTest::newRow("USA resources item")
        << 1 << u"menu"_qs << u"mnuSearchUSAResourcesGeneral"_qs << u"USAGeneral General"_qs << 300;
    QTest::newRow("UK resources item")
        << 1 << u"menu"_qs << u"mnuSearchCommonwealthWarGravesGeneral"_qs << u"UKGeneral General"_qs
        << 401;
    QTest::newRow("Australian resources item")
        << 1 << u"menu"_qs << u"mnuSearchAustralianResourcesGeneral"_qs
        << u"AustralianGeneral General"_qs << 500;
    QTest::newRow("catalogue item: the birth place's locality")
        << 1 << u"menu"_qs << u"mnuSearchFamilyHistoryLibraryCatalogGeneral"_qs << u"600 Birth"_qs
        << 600;
    QTest::newRow("web search item")
        << 1 << u"menu"_qs << u"mnuSearchWebUsingSearchEngineGeneral"_qs << u"WebGeneral General"_qs
        << 700;
}

void TestSearchWindow::commandsOpenTheirAddress()
{
    QFETCH(int, selected);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, listedAs);
    QFETCH(int, codeAfter);
    start();
    // Selects through the search controller rather than a control, so only the command under test
    // goes through the window.
    m_window->session().search().selectResource(selected);
    if (control == u"menu")
        item(name)->trigger();
    else
        clickToolButton(name);
    // An empty listedAs expects no navigation; otherwise the test expects the one address read
    // from the listing.
    const QStringList expected = listedAs.isEmpty() ? QStringList() : QStringList{listed(listedAs)};
    // Guards the listing lookup. An address that was not found makes the expected entry empty and
    // fails here, while an empty list reads as "x" and passes.
    QVERIFY(!expected.value(0, u"x"_qs).isEmpty());
    QCOMPARE(searchNavigations(), expected);
    // The command may move the selection, and the item of the resulting resource must carry the
    // check mark.
    QCOMPARE(selectedCode(), codeAfter);
    QVERIFY(item(resourceItemName(codeAfter))->isChecked());
}

void TestSearchWindow::doubleClickOnARow_data()
{
    QTest::addColumn<Qt::KeyboardModifier>("held");
    QTest::addColumn<QString>("checked"); // the double-click item chosen first; empty: as started
    QTest::addColumn<QString>("navigation");
    QTest::addColumn<QString>("formType");
    QTest::newRow("plain, as started")
        << Qt::NoModifier << QString() << listed(u"1 Birth"_qs) << QString();
    QTest::newRow("plain, Marriage chosen")
        << Qt::NoModifier << u"mnuToolsDCMarriage"_qs << listed(u"1 Marriage"_qs) << QString();
    // With a modifier held, the double-click ignores the checked item and goes to the form. The
    // modifier decides which Type value is filled in.
    QTest::newRow("Ctrl held") << Qt::ControlModifier << u"mnuToolsDCMarriage"_qs << kFreeBmdForm
                               << u"Type#1"_qs;
    QTest::newRow("Shift held") << Qt::ShiftModifier << QString() << kFreeBmdForm << u"Type#3"_qs;
    QTest::newRow("Alt held") << Qt::AltModifier << QString() << kFreeBmdForm << u"Type#2"_qs;
}

void TestSearchWindow::doubleClickOnARow()
{
    QFETCH(Qt::KeyboardModifier, held);
    QFETCH(QString, checked);
    QFETCH(QString, navigation);
    QFETCH(QString, formType);
    start();
    // Choosing another double-click item must also uncheck Birth or Christening, because the items
    // exclude each other.
    if (!checked.isEmpty()) {
        item(checked)->trigger();
        QVERIFY(item(checked)->isChecked());
        QVERIFY(!item(u"mnuToolsDCBirthChr"_qs)->isChecked());
    }
    // Double-clicks Mary's row with this row's modifier held.
    doubleClickRow(1, held);
    QCOMPARE(searchNavigations(), QStringList{navigation});
    // The form is filled as the page answers
    QTRY_COMPARE_WITH_TIMEOUT(m_fake.browsers.last->formActions.value(0), formType,
                              test::kEventBound);

    // The next double-click without the key runs the checked action.
    m_fake.browsers.last->navigations.clear();
    doubleClickRow(1);
    // The record was cleared first, so this counts only the plain double-click that follows the
    // modifier one.
    QCOMPARE(m_fake.browsers.last->navigations.size(), 1);
    // Without a modifier the checked item runs, and its address is on the FamilySearch site.
    QVERIFY(m_fake.browsers.last->navigations[0].startsWith(u"https://www.familysearch.org/"_qs));
}

// Only the keys the double-click itself carries count: none of those pressed or released before
// it, wherever that was.
void TestSearchWindow::keysBeforeTheDoubleClick_data()
{
    QTest::addColumn<QStringList>("steps");          // as keyStep takes them
    QTest::addColumn<Qt::KeyboardModifiers>("held"); // during the double-click
    QTest::addColumn<QString>("navigation");
    // Alt is let go while the menu is open, Ctrl in the Find box that Ctrl+F opened: the grid
    // sees them pressed and never released.
    QTest::newRow("Alt+F, then Esc")
        << QStringList{u"press grid Alt+F"_qs, u"popup shown"_qs, u"release focus Alt+F"_qs,
                       u"click focus Esc"_qs}
        << Qt::KeyboardModifiers() << listed(u"1 Birth"_qs);
    QTest::newRow("Ctrl+F in the grid, Ctrl let go outside it")
        << QStringList{u"press grid Ctrl+F"_qs, u"release txtFind Ctrl+F"_qs}
        << Qt::KeyboardModifiers() << listed(u"1 Birth"_qs);
    // The grid never sees this Ctrl pressed.
    QTest::newRow("Ctrl held from the combo box")
        << QStringList{u"press cbxSearchResource Ctrl"_qs}
        << Qt::KeyboardModifiers(Qt::ControlModifier) << kFreeBmdForm;
}

void TestSearchWindow::keysBeforeTheDoubleClick()
{
    QFETCH(QStringList, steps);
    QFETCH(Qt::KeyboardModifiers, held);
    QFETCH(QString, navigation);
    start();
    // Keys reach the shortcuts and the focus widget only in the active window, so the window is
    // made active before any step.
    QApplication::setActiveWindow(m_window.get());
    // The grid starts with focus, and each row's first step presses its key there.
    m_window->gridView().setFocus();
    for (const QString& step : steps)
        keyStep(step);
    // A popup that is still open would take the double-click, so the test fails here with the
    // popup's name instead.
    if (QWidget* popup = QApplication::activePopupWidget())
        QFAIL(qPrintable(u"a popup is still open: "_qs + popup->objectName()));
    // The double-click carries only the row's own modifiers; none of the keys sent before it may
    // count.
    doubleClickRow(1, held);
    QCOMPARE(searchNavigations(), QStringList{navigation});
}

void TestSearchWindow::optionsChangeStatusAndAddresses()
{
    MainWindow& window = start();
    QVERIFY(openOptions());
    // Going by the defaults checked next, Combo1 holds the IGI region and Combo2 the year range.
    auto* region = control<QComboBox>(u"Combo1"_qs);
    auto* years = control<QComboBox>(u"Combo2"_qs);
    QCOMPARE(region->currentText(), u"World Misc."_qs);
    QCOMPARE(years->currentText(), u"Exact (+/- 1) Year"_qs);
    QVERIFY(control<QRadioButton>(u"Option1(0)"_qs)->isChecked());
    QVERIFY(!control<QRadioButton>(u"Option1(1)"_qs)->isChecked());

    // Picks the second radio option, region index 17 and year index 3, then confirms with OK.
    control<QRadioButton>(u"Option1(1)"_qs)->click();
    region->setCurrentIndex(17);
    years->setCurrentIndex(3);
    QTest::mouseClick(control<QPushButton>(u"cmdOK"_qs), Qt::LeftButton);
    QVERIFY(!m_window->findChild<QDialog*>(u"frmOptions"_qs)->isVisible());
    QVERIFY2(window.statusText().endsWith(u" - IGI Region: Sweden (17)"_qs),
             qPrintable(window.statusText()));

    item(u"mnuSearchMarriage"_qs)->trigger(); // Boston, yet the region chosen by hand
    QCOMPARE(searchNavigations().size(), 1);
    // The chosen region reaches the address, and year index 3 shows up as date_range=10 with
    // date_range_index=4.
    QVERIFY(searchNavigations()[0].contains(u"LDS=1&region=17&"_qs));
    QVERIFY(searchNavigations()[0].endsWith(u"&date_range=10&date_range_index=4"_qs));
    item(u"mnuSearchAncestryWorldTree"_qs)->trigger();
    item(u"mnuSearchBirth"_qs)->trigger();
    // The same year range reaches another resource's Birth address as brange=10.
    QVERIFY(searchNavigations()[1].endsWith(u"&byear=1850&brange=10"_qs));

    // The next opening shows the options as confirmed.
    QVERIFY(openOptions());
    // region and years still point at the controls found before OK, which relies on the same
    // dialog being shown again rather than rebuilt.
    QCOMPARE(region->currentText(), u"Sweden"_qs);
    QCOMPARE(years->currentIndex(), 3);
    QVERIFY(control<QRadioButton>(u"Option1(1)"_qs)->isChecked());
}

void TestSearchWindow::escapeResetsAndCancelKeeps()
{
    MainWindow& window = start();
    QVERIFY(openOptions());
    // Confirms region 17 and the second radio option before the Esc check.
    control<QComboBox>(u"Combo1"_qs)->setCurrentIndex(17);
    control<QRadioButton>(u"Option1(1)"_qs)->click();
    QTest::mouseClick(control<QPushButton>(u"cmdOK"_qs), Qt::LeftButton);

    QDialog* dialog = openOptions();
    QVERIFY(dialog);
    // Esc does not close the dialog here. It puts the controls back to their defaults: World Misc.
    // and the first option.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(control<QComboBox>(u"Combo1"_qs)->currentText(), u"World Misc."_qs);
    QVERIFY(control<QRadioButton>(u"Option1(0)"_qs)->isChecked());
    QTest::mouseClick(control<QPushButton>(u"cmdCancel"_qs), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Cancel drops what Esc showed. The confirmed region 17 stays in force, and so does the second
    // option, which reads as OptionAutoSelect off.
    QCOMPARE(m_window->session().search().options().OptionRegionIndex, 17);
    QVERIFY(!m_window->session().search().options().OptionAutoSelect);
    QVERIFY(window.statusText().endsWith(u" - IGI Region: Sweden (17)"_qs));
}

// The set changes what the commands open and the tool tips that name a stand-in service; the
// menus, the status line and the selection stay as they are.
void TestSearchWindow::optionsSwitchTheAddressSet()
{
    // A null text leaves the address set at its default, which the dialog below shows as current
    // sites.
    MainWindow& window = start(QString());
    item(u"mnuSearchUsingAltaVista"_qs)->trigger();
    // Kept so the test can show that the status line does not change with the address set.
    const QString status = window.statusText();
    const QString bing = u"AltaVista is gone: this searches Bing."_qs;
    QCOMPARE(item(u"mnuSearchUsingAltaVista"_qs)->toolTip(), bing);
    // The combo entry at index 1 carries the same tool tip as the menu item.
    QCOMPARE(combo().itemData(1, Qt::ToolTipRole).toString(), bing);
    QVERIFY(item(u"mnuSearchAustralianResourcesGeneral"_qs)->toolTip().contains(u"Trove"_qs));
    // The web search menu must show tool tips, or these notes would never be seen in it.
    QVERIFY(m_window->findChild<QMenu*>(u"mnuSearchWebUsingSearchEngine"_qs)->toolTipsVisible());
    item(u"mnuSearchBirth"_qs)->trigger();
    // Under the current set, Birth opens the address from the current listing.
    QCOMPARE(searchNavigations().last(), listed(u"701 Birth"_qs, true));

    QVERIFY(openOptions());
    QVERIFY(control<QRadioButton>(u"optCurrentSites"_qs)->isChecked());
    control<QRadioButton>(u"optClassic"_qs)->click();
    // The region options are a pair of their own.
    QVERIFY(control<QRadioButton>(u"Option1(0)"_qs)->isChecked());
    QTest::mouseClick(control<QPushButton>(u"cmdOK"_qs), Qt::LeftButton);
    // OK stores the set as "Classic" under the SearchAddresses key of Settings.
    QCOMPARE(m_fake.settings.value(u"Settings", u"SearchAddresses", u""), u"Classic"_qs);
    // Switching sets leaves the status line, the selection at 701 and the Birth caption as they
    // were.
    QCOMPARE(window.statusText(), status);
    QCOMPARE(selectedCode(), 701);
    QCOMPARE(item(u"mnuSearchBirth"_qs)->text(), u"AltaVista Search Using Birth Name"_qs);
    // Classic addresses drop the tool tips that name the service searched instead.
    QVERIFY(!item(u"mnuSearchUsingAltaVista"_qs)->toolTip().contains(u"Bing"_qs));
    QVERIFY(combo().itemData(1, Qt::ToolTipRole).toString().isEmpty());
    item(u"mnuSearchBirth"_qs)->trigger();
    // The same command now opens the address from the classic listing.
    QCOMPARE(searchNavigations().last(), listed(u"701 Birth"_qs));

    // Esc shows the default, Cancel keeps the set as it was.
    QDialog* dialog = openOptions();
    QVERIFY(control<QRadioButton>(u"optClassic"_qs)->isChecked());
    // Esc shows the default set, current sites, without applying it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(control<QRadioButton>(u"optCurrentSites"_qs)->isChecked());
    QTest::mouseClick(control<QPushButton>(u"cmdCancel"_qs), Qt::LeftButton);
    // Cancel leaves the controller on the classic set confirmed before.
    QCOMPARE(m_window->session().search().addressSet(), AddressSet::Classic);

    QVERIFY(openOptions());
    control<QRadioButton>(u"optCurrentSites"_qs)->click();
    QTest::mouseClick(control<QPushButton>(u"cmdOK"_qs), Qt::LeftButton);
    QCOMPARE(window.statusText(), status);
    QCOMPARE(item(u"mnuSearchUsingAltaVista"_qs)->toolTip(), bing);
    // Under the current set, the Search Individual action opens the same 701 Birth address as the
    // Birth item.
    item(u"Search Individual"_qs)->trigger();
    QCOMPARE(searchNavigations().last(), listed(u"701 Birth"_qs, true));
}

// A note of the user's file of current sites shows as written, markup characters and all.
void TestSearchWindow::notesShowAsWritten()
{
    start(u"Current"_qs);
    // The directory and the file inside it are removed when the slot ends.
    const QTemporaryDir dir;
    const QString note = u"<b>Bing</b> stands in: <a href=\"https://evil.example\">more</a>"_qs;
    QFile file(dir.filePath(u"current-sites.txt"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes two notes in the file's line format of note, key and text: one for code 701 and one
    // for the UKGeneral group, both with markup characters.
    file.write("note 701 " + note.toUtf8() + "\nnote UKGeneral <h1>War dead</h1>\n");
    file.close();
    SearchController& searches = m_window->session().search();
    // The path is set after start() cleared it, so only this file is read.
    searches.currentSites().setPath(file.fileName());
    item(u"mnuSearchUsingAltaVista"_qs)->trigger();
    // The round trip through Classic applies the current set again with the file at its path, so
    // the tool tips checked below are set with the file in place.
    searches.setAddressSet(AddressSet::Classic);
    searches.setAddressSet(AddressSet::Current);
    // toolTipShows renders the tip as Qt would. Getting the note back character for character
    // means its markup was shown as text, not applied.
    QCOMPARE(toolTipShows(item(u"mnuSearchUsingAltaVista"_qs)->toolTip()), note);
    QCOMPARE(toolTipShows(combo().itemData(1, Qt::ToolTipRole).toString()), note);
    // The group's note reaches the UK resources item the same way.
    QCOMPARE(toolTipShows(item(u"mnuSearchCommonwealthWarGravesGeneral"_qs)->toolTip()),
             u"<h1>War dead</h1>"_qs);
}

// QTEST_MAIN supplies main, which creates the application object before the slots run.
QTEST_MAIN(TestSearchWindow)
#include "test_search_window.moc"
