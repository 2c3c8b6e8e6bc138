/*
 * Drives the main window end to end: each test builds a MainWindow over fake session services and
 * a fresh INI file, then acts through its menu actions found by object name, its grid view, and
 * the session behind them. init gives every test a new temporary directory, settings store and
 * fake services; start shows the window, loads the given command line and waits until loading ends
 * and the browser window is released; cleanup destroys the window. restart closes, flushes the
 * settings to disk and starts again, so settings that must persist are read back from the file
 * rather than from memory. Grid rows are counted from 1 in the session and from 0 in the view's
 * model.
 */
#include "shell/grid_settings.h"
#include "shell/settings_store.h"
#include "tests/support/bounds.h"
#include "tests/support/session_services.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/research_panel.h"
#include "ui/search_controls.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// This fixture holds 3010 individuals, so once it is loaded the grid has 3011 rows counting the
// trailing row.
const QString kRoyal = QStringLiteral(KINSCOPE_FIXTURES "/royal92.ged");

QString fixture(const QString& name)
{
    return QStringLiteral(KINSCOPE_FIXTURES "/") + name;
}

// A file that cannot be read yields a marker text rather than an empty array, so a failed
// comparison shows that the file was missing.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the window, declared last, goes before the fakes,
    // store, settings and directory it uses.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QSettingsStore> m_store;
    FakeSessionServices m_fake;
    std::unique_ptr<MainWindow> m_window;

    // Each call replaces any previous window. The command line is passed to load() after show(),
    // as the window itself would receive it.
    MainWindow& start(const QString& commandLine = {})
    {
        m_window = std::make_unique<MainWindow>(m_fake.services(*m_store));
        m_window->show();
        m_window->load(commandLine);
        waitForLoad();
        // The browser window follows once the main window is on screen
        [&] {
            // QTRY_VERIFY returns from its enclosing function on failure, which cannot compile in
            // a function returning a reference, so it runs inside a lambda returning void; a
            // timeout is still recorded as a failure.
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->session().web().holdingBrowser(),
                                     test::kEventBound);
        }();
        return *m_window;
    }
    // Loading runs through events, so this polls isLoading() until it turns false or the bound
    // runs out.
    void waitForLoad()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->session().isLoading(), test::kEventBound);
    }
    void read(const QString& path)
    {
        m_window->session().readGedcomFile(path);
        waitForLoad();
    }
    Session& session() { return m_window->session(); }
    // Closing first lets the window save its settings, reset() destroys it, and sync() writes the
    // QSettings to the file before start() builds a new window that reads them.
    void restart()
    {
        m_window->close();
        m_window.reset();
        m_settings->sync();
        start();
    }
    // Returns null when no action has that object name; callers dereference it directly, so a
    // renamed action crashes the test.
    QAction* item(const QString& name) const { return m_window->findChild<QAction*>(name); }
    QString cell(int row, int col) const
    {
        // Rows and columns as the session's grid counts them, converted to Unicode text.
        return toUnicode(m_window->session().grid().cellText(row, col));
    }
    void clickHeader(int col)
    {
        // Clicks the middle of the section, in viewport coordinates, so the click lands on the
        // title and not on a divider.
        QHeaderView* header = m_window->gridView().horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // The tool bar's Find, with text typed into the box and Enter.
    void find(const QString& text)
    {
        // The box must already be visible after Find; setting the text and pressing Return runs
        // the search.
        item(u"Find"_qs)->trigger();
        auto* box = m_window->findChild<QLineEdit*>(u"txtFind"_qs);
        QVERIFY(box && box->isVisible());
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        GridView& view = m_window->gridView();
        // The model row is the grid row less one; column 2 is used as a cell that any row has.
        const QRect cellRect = view.visualRect(view.model()->index(row - 1, 2));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cellRect.center());
    }

private slots:
    void init();
    void cleanup();
    void firstStart();
    void storedGridSettings();
    void openShowsTheFile();
    void headerSortsAlternate();
    void toolbarSorts();
    void clicksWithModifiers();
    void cancelDuringRead();
    void closeDuringRead();
    void recentFileMenu();
    void closeCommand();
    void findAndTheShortcuts();
    void namesInEveryScript();
    void textSizes();
    void columnsFitTheirContent();
    void cutTextShowsWholeInATip();
    void layout();
    void wheelScrollsOneRow();
    void keysMoveTheHighlight_data();
    void keysMoveTheHighlight();
    void settingsSurviveRestart();
    void restoresTheWindowInsideTheScreen_data();
    void restoresTheWindowInsideTheScreen();
    void nameTags();
    void unreadableTagFileTurnsTaggingOff();
    void researchPanelFollowsTheHighlight();
    void resourcesShowHowTheyFit();
};

// Runs before every test, so each starts from an empty settings file in a new directory and fake
// services with nothing recorded.
void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings =
        std::make_unique<QSettings>(m_dir->filePath(u"kinscope.ini"_qs), QSettings::IniFormat);
    m_store = std::make_unique<QSettingsStore>(*m_settings);
    m_fake = {};
}

void TestMainWindow::cleanup()
{
    // Destroys the window while the store and fakes it uses are still alive.
    m_window.reset();
}

void TestMainWindow::firstStart()
{
    MainWindow& window = start();
    GridView& view = window.gridView();
    QCOMPARE(window.windowTitle(), u"Kinscope"_qs);
    QCOMPARE(session().grid().gridRows(), 101);
    QCOMPARE(cell(100, 0), u"100"_qs);
    QCOMPARE(
        window.statusText(),
        u"Status: Individual 1 of 100   Resource: FamilySearch.org - IGI Region: World Misc. (18)"_qs);
    // The first individual is highlighted from the start.
    QCOMPARE(view.currentRow(), 1);
    // The default widths are the least a column gets; its content may ask for more.
    const int defaults[] = {500, 2500, 450, 1200, 3000, 2500, 1400, 3000};
    for (int col = 0; col < 8; ++col)
        QVERIFY2(view.columnWidthTwips(col) >= defaults[col] - 15,
                 qPrintable(QString::number(col)));
    QVERIFY(item(u"mnu11pt"_qs)->isChecked());
    // At the default 11 pt size a row is 285 twips high.
    QCOMPARE(view.verticalHeader()->defaultSectionSize(), view.twipsToPixelsY(285));
    QVERIFY(!item(u"mnuMRU0"_qs)->isVisible());
    QVERIFY(!item(u"mnuMRUsep2"_qs)->isVisible());
    for (const QString& name : {u"mnuFileClose"_qs, u"mnuFileProperties"_qs,
                                u"mnuFileViewGEDCOM"_qs, u"mnuFileSaveOUP"_qs})
        QVERIFY2(!item(name)->isEnabled(), qPrintable(name));
    QCOMPARE(window.findChild<QToolBar*>(u"tbToolBar"_qs)->actions().size(), 23);
    // Every resource of the catalogue has its menu item.
    QSet<QString> resourceItems;
    // Every catalogue resource must have an enabled item, and only resource code 1 starts checked.
    for (const SearchResource& resource : searchResources()) {
        const QString name = resourceItemName(resource.code);
        resourceItems << name;
        QAction* resourceItem = item(name);
        QVERIFY2(resourceItem && resourceItem->isEnabled(), qPrintable(name));
        QCOMPARE(resourceItem->isChecked(), resource.code == 1);
    }
    // The names are collected in a set, so equal sizes mean no two resources share an item name.
    QCOMPARE(resourceItems.size(), static_cast<qsizetype>(searchResources().size()));
    QCOMPARE(session().search().region(session().highlightedPerson()).number, 18);
    // The stored split, horizontal by default, puts the window over the top third of the
    // screen and the browser window below it.
    const QRect screen = window.screen()->geometry();
    // With a 1080-pixel-high screen, the window gets the top 360 pixels and the browser window the
    // remaining 720.
    const int third = qRound(screen.height() / 3.0);
    QCOMPARE(window.frameGeometry(), QRect(screen.x(), screen.y(), screen.width(), third));
    QCOMPARE(m_fake.browsers.last->frame, QRect(screen.x(), screen.y() + third, screen.width(),
                                                qRound(screen.height() * 2 / 3.0)));
    QVERIFY(item(u"mnuSplitScreenHoriz"_qs)->isChecked());
    QVERIFY(!item(u"mnuSplitScreenNone"_qs)->isChecked());
}

void TestMainWindow::storedGridSettings()
{
    // Column 0 keeps its stored 800 twips; a negative width for column 1 is not applied and the
    // 2500 default stays; a zero for column 2 leaves the larger of its default and its header's
    // size hint.
    m_store->setValue(u"GridSettings", u"0", u"800"_qs);
    m_store->setValue(u"GridSettings", u"1", u"-40"_qs);
    m_store->setValue(u"GridSettings", u"2", u"0"_qs);
    m_store->setValue(u"GridSettings", u"FontSize", u"13.25"_qs);
    MainWindow& window = start();
    GridView& view = window.gridView();
    QVERIFY(qAbs(view.columnWidthTwips(0) - 800) <= 15);
    QVERIFY(qAbs(view.columnWidthTwips(1) - 2500) <= 15);
    // The default is the least a column gets: Sex is as wide as its title and the sort arrow.
    QCOMPARE(view.columnWidth(2),
             std::max(view.twipsToPixelsX(450), view.horizontalHeader()->sectionSizeHint(2)));
    // A stored 13.25 checks the 13 pt item and gives a row height of 330 twips.
    QVERIFY(item(u"mnu13pt"_qs)->isChecked());
    QCOMPARE(view.verticalHeader()->defaultSectionSize(), view.twipsToPixelsY(330));

    // A size outside the menu applies none and keeps the check mark on Medium.
    m_window.reset();
    // The window is destroyed before the store is changed, so the new value is read by the next
    // start().
    m_store->setValue(u"GridSettings", u"FontSize", u"15"_qs);
    start();
    QVERIFY(item(u"mnu11pt"_qs)->isChecked());
}

void TestMainWindow::openShowsTheFile()
{
    MainWindow& window = start();
    // The fake open dialog returns these paths when Open is triggered.
    m_fake.files.paths = {kRoyal};
    item(u"mnuFileOpen"_qs)->trigger();
    // Checked straight after the trigger, before waiting, because the menu bar is disabled only
    // while the load runs.
    QVERIFY(!window.menuBar()->isEnabled()); // the load runs with the commands off
    waitForLoad();
    QVERIFY(window.menuBar()->isEnabled());
    QCOMPARE(window.windowTitle(), u"Kinscope - ["_qs + kRoyal + u']');
    QCOMPARE(window.statusText(), session().statusText());
    // 3010 individuals plus the trailing row.
    QCOMPARE(window.gridView().model()->rowCount(), 3011);
    QCOMPARE(window.gridView().currentRow(), 1);
    for (const QString& name :
         {u"mnuFileClose"_qs, u"mnuFileProperties"_qs, u"mnuFileViewGEDCOM"_qs})
        QVERIFY2(item(name)->isEnabled(), qPrintable(name));
    // Save stays disabled after opening a file.
    QVERIFY(!item(u"mnuFileSaveOUP"_qs)->isEnabled());
    // The recent-file item shows its number as a mnemonic, then the full path.
    QCOMPARE(item(u"mnuMRU0"_qs)->text(), u"&1 "_qs + kRoyal);
    QVERIFY(item(u"mnuMRUsep2"_qs)->isVisible());
    QVERIFY(!window.progressWindow().isVisible());
    item(u"mnuFileViewGEDCOM"_qs)->trigger();
    // Viewing the GEDCOM hands the loaded file to the fake desktop to open.
    QCOMPARE(m_fake.desktop.opened, QStringList{kRoyal});
    QVERIFY(m_fake.prompts.shown.isEmpty());
}

void TestMainWindow::headerSortsAlternate()
{
    MainWindow& window = start(kRoyal);
    // Collects the names of rows 1 to 3010, the individuals only, leaving out the trailing row.
    const auto rowNames = [&] {
        QStringList names;
        for (int row = 1; row <= 3010; ++row)
            names << cell(row, 1);
        return names;
    };
    clickHeader(1);
    QStringList ascending = rowNames();
    // Each click on the same header switches the order: ascending, descending, ascending.
    QCOMPARE(session().interaction().lastHeaderSort(1), Qt::AscendingOrder);
    // The first individual is still the one highlighted, in the row the sort gave them, and
    // that row is in view.
    GridView& view = window.gridView();
    // After the sort person 1 sits in a later row, which must be current and scrolled into view.
    const int row = session().grid().rowOf(1);
    QVERIFY(row > 1);
    QCOMPARE(view.currentRow(), row);
    QVERIFY(view.viewport()->rect().contains(view.visualRect(view.currentIndex())));
    QVERIFY(window.statusText().startsWith(u"Status: Individual 1 of 3010"_qs));
    // Empty surnames sort first, so the full name starts with the comma.
    QVERIFY(cell(1, 1).startsWith(u", "_qs)); // empty surnames first
    clickHeader(1);
    QCOMPARE(session().interaction().lastHeaderSort(1), Qt::DescendingOrder);
    QHeaderView* header = window.gridView().horizontalHeader();
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QStringList descending = rowNames();
    std::reverse(descending.begin(), descending.end());
    // Compared as sets, so only the names present must match, not the order among equal names.
    QCOMPARE(QSet<QString>(descending.begin(), descending.end()),
             QSet<QString>(ascending.begin(), ascending.end()));
    QCOMPARE(cell(3011, 0), u"3011"_qs); // the trailing row stays last
    clickHeader(1);
    QCOMPARE(session().interaction().lastHeaderSort(1), Qt::AscendingOrder);
    QCOMPARE(rowNames(), ascending);

    // Near the left edge the header sorts by ID #, whatever column is there.
    window.gridView().setColumnWidthTwips(0, 300);
    clickHeader(1); // the middle of column 1 lies beyond 700 twips
    // The fourth click on column 1, after ascending, sorts descending.
    QCOMPARE(session().interaction().lastHeaderSort(1), Qt::DescendingOrder);
    // 650 twips from the view's left, less the header's offset in it, is a point inside column 1,
    // yet the click sorts by ID # ascending.
    const int x650 = window.gridView().twipsToPixelsX(650) - header->geometry().left();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x650, header->height() / 2));
    QCOMPARE(session().interaction().lastHeaderSort(0), Qt::AscendingOrder);
    QCOMPARE(header->sortIndicatorSection(), 0);
    // Sorting by ID # puts person 1 first and 3010 last.
    QCOMPARE(cell(1, 0), u"1"_qs);
    QCOMPARE(cell(3010, 0), u"3010"_qs);
    // The first individual stayed highlighted through every sort.
    QCOMPARE(window.gridView().currentPerson(), 1);
    QCOMPARE(window.gridView().currentRow(), 1);
    QVERIFY(window.statusText().startsWith(u"Status: Individual 1 of 3010"_qs));
}

void TestMainWindow::toolbarSorts()
{
    MainWindow& window = start(kRoyal);
    window.findChild<QAction*>(u"Sort Descending"_qs)->trigger();
    // Neighbouring names are compared case-insensitively, as the locale orders them.
    QVERIFY(QString::localeAwareCompare(cell(1, 1).toLower(), cell(2, 1).toLower()) >= 0);
    QCOMPARE(cell(3011, 0), u"3011"_qs);
    // A tool bar sort records no header sort for column 1.
    QVERIFY(!session().interaction().lastHeaderSort(1));
    window.findChild<QAction*>(u"Sort Ascending"_qs)->trigger();
    QVERIFY(QString::localeAwareCompare(cell(1, 1).toLower(), cell(2, 1).toLower()) <= 0);

    // Sorting an empty grid keeps the numbered rows and the last one last.
    m_window.reset();
    MainWindow& empty = start();
    empty.findChild<QAction*>(u"Sort Descending"_qs)->trigger();
    // Even after a sort the empty grid still has 101 rows with row 100 numbered 100.
    QCOMPARE(session().grid().gridRows(), 101);
    QCOMPARE(cell(100, 0), u"100"_qs);
}

void TestMainWindow::clicksWithModifiers()
{
    MainWindow& window = start();
    GridView& view = window.gridView();
    // Clicks with a modifier held move the highlight and the status line with them.
    clickRow(5, Qt::ShiftModifier);
    // A Shift click moves the highlight to the clicked row.
    QCOMPARE(view.currentRow(), 5);
    QVERIFY(window.statusText().startsWith(u"Status: Individual 5 of 100"_qs));
    clickRow(7, Qt::ControlModifier);
    QCOMPARE(view.currentRow(), 7);
    // A Ctrl click leaves a single selected row rather than adding to the selection.
    QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
}

void TestMainWindow::cancelDuringRead()
{
    // A file large enough to be read over many progress steps.
    const QString path = m_dir->filePath(u"many.ged"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0 HEAD\n");
    // 300,000 individuals keep the read running long enough to be cancelled.
    for (int i = 1; i <= 300'000; ++i)
        file.write("0 @I" + QByteArray::number(i) +
                   "@ INDI\n1 NAME A /B/\n1 BIRT\n2 DATE 1 JAN 1900\n");
    file.close();
    MainWindow& window = start(kRoyal);
    session().readGedcomFile(path);
    // readGedcomFile returns while the read goes on, so the progress window is already up and the
    // menus are off.
    QVERIFY(window.progressWindow().isVisible());
    QVERIFY(!window.menuBar()->isEnabled());
    // Cancelling drops the earlier file as well: afterwards there is no file loaded, and the model
    // shows 100 empty rows.
    window.progressWindow().findChild<QPushButton*>(u"Command1"_qs)->click();
    waitForLoad();
    QCOMPARE(window.statusText(), u"Status: No File Loaded"_qs);
    QCOMPARE(window.gridView().model()->rowCount(), 100);
    QCOMPARE(window.windowTitle(), u"Kinscope"_qs);
    QVERIFY(!item(u"mnuFileClose"_qs)->isEnabled());
    QVERIFY(!item(u"mnuFileProperties"_qs)->isEnabled());
    QVERIFY(!window.progressWindow().isVisible());
    QVERIFY(window.menuBar()->isEnabled());
}

void TestMainWindow::closeDuringRead()
{
    // Closing the window while a file loads cancels the load first, then closes.
    const QString path = m_dir->filePath(u"many.ged"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0 HEAD\n");
    for (int i = 1; i <= 300'000; ++i)
        file.write("0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME A /B/\n");
    file.close();
    MainWindow& window = start();
    session().readGedcomFile(path);
    // close() is refused while the load runs; the window hides later, once the load has been
    // cancelled.
    QVERIFY(!window.close());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), test::kEventBound);
    QCOMPARE(session().grid().gridRows(), 101);
    // The split setting is written on the way out even though the close had to wait.
    QCOMPARE(m_store->value(u"Settings", u"ScreenSplit", {}), u"2"_qs); // saved on the way out
}

void TestMainWindow::recentFileMenu()
{
    const QStringList files = {u"bach.ged"_qs, u"bronte.ged"_qs, u"kennedy.ged"_qs,
                               u"TGC551LF.ged"_qs, u"555SAMPLE.GED"_qs};
    MainWindow& window = start();
    // Five files are opened in turn through the fake open dialog.
    for (const QString& name : files) {
        m_fake.files.paths = {fixture(name)};
        item(u"mnuFileOpen"_qs)->trigger();
        waitForLoad();
    }
    // The list keeps four, newest first, so the first file opened drops off.
    const QStringList expected = {fixture(files[4]), fixture(files[3]), fixture(files[2]),
                                  fixture(files[1])};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(item(u"mnuMRU"_qs + QString::number(i))->text(),
                 u'&' + QString::number(i + 1) + u' ' + expected[i]);

    // Choosing the third moves it to the top and opens it.
    item(u"mnuMRU2"_qs)->trigger();
    waitForLoad();
    QCOMPARE(item(u"mnuMRU0"_qs)->text(), u"&1 "_qs + expected[2]);
    QCOMPARE(window.windowTitle(), u"Kinscope - ["_qs + expected[2] + u']');

    // Clearing hides the entries and the separator, and the cleared list survives a restart.
    item(u"mnuClear"_qs)->trigger();
    QVERIFY(!item(u"mnuMRU0"_qs)->isVisible());
    QVERIFY(!item(u"mnuMRUsep2"_qs)->isVisible());
    restart();
    QVERIFY(!item(u"mnuMRU0"_qs)->isVisible());
}

void TestMainWindow::closeCommand()
{
    MainWindow& window = start(kRoyal);
    // Scrolled far down, so the check below shows that closing returns to the top.
    window.gridView().setTopRow(2000);
    item(u"mnuFileClose"_qs)->trigger();
    QCOMPARE(window.gridView().topRow(), 1); // the empty grid from its top
    QCOMPARE(window.windowTitle(), u"Kinscope"_qs);
    QCOMPARE(window.gridView().model()->rowCount(), 100);
    QCOMPARE(window.statusText(), u"Status: No File Loaded"_qs);
    QVERIFY(!item(u"mnuFileClose"_qs)->isEnabled());
}

void TestMainWindow::findAndTheShortcuts()
{
    MainWindow& window = start(kRoyal);
    // The desktop's usual keys, shown in the menus.
    const std::pair<const char16_t*, QKeySequence::StandardKey> keys[] = {
        {u"mnuFileOpen", QKeySequence::Open},
        {u"mnuFileClose", QKeySequence::Close},
        {u"mnuFileExit", QKeySequence::Quit},
        {u"mnuEditFind", QKeySequence::Find},
        {u"mnuEditFindNext", QKeySequence::FindNext},
        {u"mnuEditFindPrevious", QKeySequence::FindPrevious},
        {u"mnuHelpOpenHTML", QKeySequence::HelpContents}};
    // Each menu action uses the platform's standard key for its command.
    for (const auto& [name, key] : keys)
        QCOMPARE(item(QString::fromUtf16(name))->shortcut(), QKeySequence(key));

    // F3 with nothing to go on with opens the Find box, as the tool bar's Find does.
    QApplication::setActiveWindow(&window);
    window.gridView().setFocus();
    QTest::keyClick(&window.gridView(), Qt::Key_F3);
    auto* box = window.findChild<QDialog*>(u"frmFind"_qs);
    QVERIFY(box && box->isVisible());
    box->hide();
    // Opening the box does not move the highlight.
    QCOMPARE(window.gridView().currentRow(), 1);

    // Find from the tool bar; Enter again in the box finds the next one.
    find(u"victoria"_qs); // from Victoria to the next Victoria
    // Starting from row 1, the next match is in row 3.
    QCOMPARE(window.gridView().currentRow(), 3);
    QVERIFY(window.statusText().startsWith(u"Status: Individual 3 of 3010"_qs));
    auto* text = box->findChild<QLineEdit*>(u"txtFind"_qs);
    // Return in the box finds the next match after row 3.
    QTest::keyClick(text, Qt::Key_Return);
    const int second = window.gridView().currentRow();
    QVERIFY(second > 3);
    QVERIFY(box->isVisible());
    box->hide();

    // With the tool bar hidden, Ctrl+F opens the box again with the last text.
    item(u"mnuViewToolbar"_qs)->trigger();
    QApplication::setActiveWindow(&window);
    window.gridView().setFocus();
    QTest::keyClick(&window.gridView(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(box->isVisible());
    QCOMPARE(text->text(), u"victoria"_qs);
    // The last text is kept and selected, so typing replaces it.
    QCOMPARE(text->selectedText(), u"victoria"_qs);
    box->hide();
    QApplication::setActiveWindow(&window);
    window.gridView().setFocus();
    // With a search remembered, F3 finds the next match without showing the box, and Shift+F3 goes
    // back to the previous one.
    QTest::keyClick(&window.gridView(), Qt::Key_F3);
    QVERIFY(window.gridView().currentRow() > second);
    QTest::keyClick(&window.gridView(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(window.gridView().currentRow(), second);
    QVERIFY(!box->isVisible());
}

void TestMainWindow::namesInEveryScript()
{
    // A UTF-16 big-endian file holding names in several scripts.
    MainWindow& window = start(QStringLiteral(KINSCOPE_TEST_FILES "/scripts-utf16be.ged"));
    const QAbstractItemModel& model = *window.gridView().model();
    // Model row 3 is grid row 4; full names show as the surname, a comma, the given names and a
    // trailing space.
    QCOMPARE(model.index(3, 1).data().toString(), u"ДОСТОЕВСКИЙ, Фёдор Михайлович "_qs);
    QCOMPARE(model.index(0, 4).data().toString(), u"Nelahozeves, Čechy"_qs);
    find(u"παπαδόπουλος"_qs);
    // Find matches a Greek name with its accent.
    QCOMPARE(window.gridView().currentRow(), 5);
    QVERIFY(window.statusText().startsWith(u"Status: Individual 5 of 6"_qs));
    const auto* submitter = window.findChild<QListWidget*>(u"lstSubmitterDetail"_qs);
    // The submitter's name keeps its letters with diacritics.
    QCOMPARE(submitter->item(0)->text(), u"Zdeňka Šťastná"_qs);
}

void TestMainWindow::textSizes()
{
    MainWindow& window = start();
    clickRow(4);
    // At 14 pt a row is 345 twips high, and the highlighted row stays where it was.
    item(u"mnu14pt"_qs)->trigger();
    QVERIFY(item(u"mnu14pt"_qs)->isChecked());
    QVERIFY(!item(u"mnu11pt"_qs)->isChecked());
    QCOMPARE(window.gridView().verticalHeader()->defaultSectionSize(),
             window.gridView().twipsToPixelsY(345));
    QCOMPARE(window.gridView().currentRow(), 4);
    // The size applies to rows loaded later too.
    read(kRoyal);
    // Rows loaded after the change take the new height and font.
    QCOMPARE(window.gridView().rowHeight(2000), window.gridView().twipsToPixelsY(345));
    QCOMPARE(window.gridView().font().pointSizeF(), 14.0);
}

void TestMainWindow::columnsFitTheirContent()
{
    // Five-digit ID numbers, a full date of the widest month, and the headers, at every size.
    QByteArray people = "0 HEAD\n1 DATE 1 JAN 2000\n";
    // 10,010 individuals make the trailing row's number 10011, five digits wide.
    for (int i = 1; i <= 10'010; ++i)
        people +=
            "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME A /B/\n1 BIRT\n2 DATE 28 MAY 1888\n";
    const QString path = m_dir->filePath(u"many.ged"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(people);
    file.close();
    MainWindow& window = start(path);
    GridView& view = window.gridView();
    QHeaderView* header = view.horizontalHeader();
    for (const TextSizeItem& size : kTextSizes) {
        item(size.menuName.toString())->trigger();
        const QString at = size.menuName.toString();
        // Column 0 must fit the five-digit number, and the two date columns the date with the
        // widest month, at every size in the menu.
        QVERIFY2(view.columnWidth(0) >= view.cellWidthFor(u"10011"_qs), qPrintable(at));
        for (const int col : {3, 6})
            QVERIFY2(view.columnWidth(col) >= view.cellWidthFor(u"28 May 1888"_qs), qPrintable(at));
        // No header section may be narrower than its title needs.
        for (int col = 0; col < IndividualGrid::kCols; ++col)
            QVERIFY2(header->sectionSize(col) >= header->sectionSizeHint(col), qPrintable(at));
    }
    // A width the user dragged stays as it is, through another file and the next start.
    header->resizeSection(3, 30);
    read(kRoyal);
    QCOMPARE(view.columnWidth(3), 30);
    restart();
    QCOMPARE(m_window->gridView().columnWidth(3), 30);
    // The other columns still size themselves; column 0 is wider than 400 twips.
    QVERIFY(m_window->gridView().columnWidth(0) > m_window->gridView().twipsToPixelsX(400));
}

void TestMainWindow::cutTextShowsWholeInATip()
{
    const QString name = u"ASHDOWN-WETHERINGTON, Maximiliana Josefa "_qs;
    const QString place = u"Salt Lake City, Salt Lake County, Utah Territory, United States"_qs;
    const QString path = m_dir->filePath(u"long.ged"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0 HEAD\n1 DATE 1 JAN 2000\n0 @I1@ INDI\n1 NAME Maximiliana Josefa "
               "/Ashdown-Wetherington/\n1 SEX F\n1 BIRT\n2 DATE BET 1831 AND 1835\n2 PLAC " +
               place.toUtf8() + "\n0 TRLR\n");
    file.close();
    MainWindow& window = start(path);
    GridView& view = window.gridView();
    QHeaderView* header = view.horizontalHeader();
    // Text of row 1 in the given column.
    const auto text = [&](Column col) { return cell(1, columnIndex(col)); };
    QCOMPARE(text(Column::FullName), name);
    QCOMPARE(text(Column::BirthPlace), place);

    // With room to spare, every column shows its text whole.
    window.resize(2400, 600);
    // The resize applies through events, so the viewport width is polled.
    QTRY_VERIFY_WITH_TIMEOUT(view.viewport()->width() > 2000, test::kEventBound);
    for (const Column col : {Column::FullName, Column::BirthDate, Column::BirthPlace})
        QVERIFY2(view.columnWidth(columnIndex(col)) >= view.cellWidthFor(text(col)),
                 qPrintable(text(col)));

    // Narrower, the place is cut and its tool tip shows it whole, as plain text; a cell that
    // is not cut has none.
    window.resize(700, 600);
    QTRY_VERIFY_WITH_TIMEOUT(view.viewport()->width() < 700, test::kEventBound);
    const int placeColumn = columnIndex(Column::BirthPlace);
    // Scrolls the place column into view so its cell has a visible rectangle for the tip.
    view.scrollTo(view.model()->index(0, placeColumn));
    QVERIFY(view.columnWidth(placeColumn) < view.cellWidthFor(place));
    // Sends a tool tip request at the cell's centre and turns the tip's HTML into plain text; no
    // tip shown gives an empty string.
    const auto tipAt = [&](Column col) {
        const QPoint at = view.visualRect(view.model()->index(0, columnIndex(col))).center();
        QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view.viewport(), &help);
        return QToolTip::isVisible()
                   ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                   : QString();
    };
    QCOMPARE(tipAt(Column::Sex), QString());
    QCOMPARE(tipAt(Column::BirthPlace), place);

    // A click on a column's divider resizes, never sorts; a sort's arrow squeezes no title.
    const QPoint divider(header->sectionViewportPosition(columnIndex(Column::Sex)),
                         header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, divider);
    QCOMPARE(header->sortIndicatorSection(), -1);
    // Each column is scrolled into view, clicked in its middle, and must then show the sort arrow
    // without becoming narrower than its title needs.
    for (int col = 0; col < IndividualGrid::kCols; ++col) {
        view.scrollTo(view.model()->index(0, col));
        clickHeader(col);
        QCOMPARE(header->sortIndicatorSection(), col);
        QVERIFY2(header->sectionSize(col) >= header->sectionSizeHint(col),
                 qPrintable(QString::number(col)));
    }
}

void TestMainWindow::layout()
{
    MainWindow& window = start();
    GridView& view = window.gridView();
    // Asking for 5000 by 2000 twips is below the minimum of 6000 by 2500, so the window ends at
    // least 6000 twips wide.
    window.resize(view.twipsToPixelsX(5000), view.twipsToPixelsY(2000));
    QCOMPARE(window.minimumSize(), QSize(view.twipsToPixelsX(6000), view.twipsToPixelsY(2500)));
    QVERIFY(window.width() >= view.twipsToPixelsX(6000));
    QLabel* date = window.findChild<QLabel*>(u"sbStatusBarPanel2"_qs);
    window.resize(1000, 600);
    // The date panel in the status bar shows at 1000 pixels wide and hides at 800.
    QVERIFY(date->isVisible());
    window.resize(800, 600);
    QVERIFY(!date->isVisible());
    item(u"mnuViewToolbar"_qs)->trigger();
    QVERIFY(!window.findChild<QToolBar*>(u"tbToolBar"_qs)->isVisible());
    // The search resource box lives in the tool bar, so it hides with it.
    QVERIFY(!window.findChild<QWidget*>(u"cbxSearchResource"_qs)->isVisible());
    item(u"mnuViewStatusBar"_qs)->trigger();
    QVERIFY(!window.statusBar()->isVisible());
}

void TestMainWindow::wheelScrollsOneRow()
{
    MainWindow& window = start(kRoyal);
    GridView& view = window.gridView();
    const QPoint at = view.viewport()->rect().center();
    // Sends one wheel event over the middle of the viewport; 120 is one notch.
    const auto wheel = [&](int delta) {
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &event);
    };
    QCOMPARE(view.topRow(), 1);
    // Scrolling up at the top stays on row 1.
    wheel(120);
    QCOMPARE(view.topRow(), 1);
    // Three notches down move only one row.
    wheel(-360);
    QCOMPARE(view.topRow(), 2);
    // An eighth of a notch still moves a full row.
    wheel(-15);
    QCOMPARE(view.topRow(), 3);
    wheel(120);
    QCOMPARE(view.topRow(), 2);
}

void TestMainWindow::keysMoveTheHighlight_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const Qt::KeyboardModifiers none;
    // Rows 1 to 3010 hold the file's individuals, row 3011 is the trailing row.
    QTest::newRow("Home") << int(Qt::Key_Home) << none << 500 << 1;
    QTest::newRow("End") << int(Qt::Key_End) << none << 1 << 3010;
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << 500 << 1;
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier) << 1
                              << 3010;
    // Down on the last person stays there and does not move onto the trailing row 3011.
    QTest::newRow("Down at the last person") << int(Qt::Key_Down) << none << 3010 << 3010;
    // Page Down from row 3008 stops at the last person, 3010.
    QTest::newRow("Page Down near the end") << int(Qt::Key_PageDown) << none << 3008 << 3010;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << 3010 << 3009;
}

void TestMainWindow::keysMoveTheHighlight()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, from);
    QFETCH(int, to);
    MainWindow& window = start(kRoyal);
    // The highlight starts on the row under test before the key is sent.
    session().highlight(from);
    QTest::keyClick(&window.gridView(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(window.gridView().currentRow(), to);
    QCOMPARE(session().highlightedPerson(), to);
    QVERIFY(window.statusText().startsWith(u"Status: Individual "_qs + QString::number(to) +
                                           u" of 3010"_qs));
}

void TestMainWindow::settingsSurviveRestart()
{
    MainWindow& window = start();
    GridView& view = window.gridView();
    // Widths are stored in twips, so 4000 twips is read back within one pixel.
    view.horizontalHeader()->resizeSection(4, view.twipsToPixelsX(4000)); // as a drag does
    item(u"mnu9pt"_qs)->trigger();
    window.move(view.twipsToPixelsX(1500), view.twipsToPixelsY(1200));
    window.resize(view.twipsToPixelsX(9000), view.twipsToPixelsY(7000));
    restart();
    QVERIFY(qAbs(m_window->gridView().columnWidthTwips(4) - 4000) <= 15);
    QVERIFY(item(u"mnu9pt"_qs)->isChecked());
    // The split was never changed, so the value stored on close is the default 2 rather than the
    // fallback "x".
    QCOMPARE(m_store->value(u"Settings", u"ScreenSplit", u"x"), u"2"_qs);
    // The stored width is in twips and must be within two pixels (30 twips) of 9000.
    QVERIFY2(qAbs(m_store->value(u"Settings", u"MainWidth", {}).toDouble() - 9000) <= 30,
             qPrintable(m_store->value(u"Settings", u"MainWidth", {})));

    // The Launch item shows only once a genealogy program is chosen, and is named for it.
    QVERIFY(!item(u"mnuPAF"_qs)->isVisible());
    // A quoted path with spaces, followed by an argument, names the item after the file name
    // alone: "ftree".
    m_store->setValue(u"Settings", u"GenealogyProgram", u"\"/opt/Family & Tree/ftree\" -x"_qs);
    restart();
    QVERIFY(item(u"mnuPAF"_qs)->isVisible());
    QCOMPARE(item(u"mnuPAF"_qs)->text(), u"&Launch ftree"_qs);

    // Closing while minimised keeps the stored geometry.
    m_store->setValue(u"Settings", u"MainWidth", u"7777"_qs);
    m_window->showMinimized();
    // Some platforms, such as the offscreen one, may not minimise; the test then stops here.
    if (!m_window->isMinimized())
        QSKIP("this platform does not minimise windows");
    m_window->close();
    QCOMPARE(m_store->value(u"Settings", u"MainWidth", {}), u"7777"_qs);
}

void TestMainWindow::restoresTheWindowInsideTheScreen_data()
{
    // The place and size stored, as shares of the screen's free area.
    QTest::addColumn<int>("split");
    QTest::addColumn<QRectF>("stored");
    QTest::addColumn<bool>("fits");
    // Three stored rectangles for each of the three splits, nine rows in all.
    for (const int split : {0, 1, 2}) {
        QTest::addRow("as left, split %d", split) << split << QRectF(0.1, 0.1, 0.5, 0.5) << true;
        QTest::addRow("taller than the screen, split %d", split)
            << split << QRectF(0, 0.05, 0.6, 1.2) << false;
        QTest::addRow("past the right edge, split %d", split)
            << split << QRectF(0.9, 0, 0.4, 0.4) << false;
    }
}

void TestMainWindow::restoresTheWindowInsideTheScreen()
{
    QFETCH(int, split);
    QFETCH(QRectF, stored);
    QFETCH(bool, fits);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // With an available area of 1920 by 1040 at the origin, the first row's shares give 192, 104,
    // 960 by 520 pixels.
    const QRect left(
        area.x() + qRound(stored.x() * area.width()), area.y() + qRound(stored.y() * area.height()),
        qRound(stored.width() * area.width()), qRound(stored.height() * area.height()));
    // Twips per pixel at the logical dpi: 15 at 96 dpi. The settings store the rectangle in twips.
    const double twips = 1440.0 / QWidget().logicalDpiX();
    const std::pair<const char16_t*, int> values[] = {{u"MainLeft", left.x()},
                                                      {u"MainTop", left.y()},
                                                      {u"MainWidth", left.width()},
                                                      {u"MainHeight", left.height()}};
    for (const auto& [key, pixels] : values)
        m_store->setValue(u"Settings", key, QString::number(pixels * twips));
    m_store->setValue(u"Settings", u"ScreenSplit", QString::number(split));
    MainWindow& window = start();
    // In every row the frame must lie inside the available area.
    QVERIFY2(area.contains(window.frameGeometry()), qPrintable(u"%1,%2 %3x%4"_qs.arg(window.x())
                                                                   .arg(window.y())
                                                                   .arg(window.width())
                                                                   .arg(window.height())));
    // Where it fits, the window is exactly where the user left it, whatever the split; the
    // split places the browser window alone.
    // (The place is the frame's, the size the window's inside it, as they are kept.)
    if (fits) {
        QCOMPARE(window.pos(), left.topLeft());
        QCOMPARE(window.size(), left.size());
    }
    // For splits other than 0 the browser window must be placed inside the area as well.
    if (split != 0)
        QVERIFY(area.contains(m_fake.browsers.last->frame));
}

void TestMainWindow::nameTags()
{
    const QString ged = m_dir->filePath(u"bach.ged"_qs);
    // Copied into the temporary directory, so the tag file is written beside it there and not
    // beside the fixture.
    QVERIFY(QFile::copy(fixture(u"bach.ged"_qs), ged));
    MainWindow& window = start(ged);
    GridView& view = window.gridView();
    // What the grid paints in the ID # cell of a row, beside its right-aligned number.
    const auto idCell = [&](int row) {
        const QRect cell = view.visualRect(view.model()->index(row - 1, 0));
        // The numbers are right-aligned, so two pixels in from the cell's left edge at its centre
        // height shows the tag colour without the digits.
        return view.viewport()->grab().toImage().pixelColor(cell.left() + 2, cell.center().y());
    };
    const QColor green(0, 255, 0);
    QVERIFY(idCell(3) != green);

    // The mark shows through the highlight of the row just clicked.
    clickRow(3, Qt::ShiftModifier);
    QCOMPARE(view.currentRow(), 3);
    QCOMPARE(idCell(3), green);
    clickRow(5, Qt::ControlModifier);
    // A Ctrl click leaves row 5 unmarked.
    QVERIFY(idCell(5) != green);
    clickRow(3);
    // The ninth tool bar action is the name tag toggle, enabled while a file is loaded.
    QAction* button = m_window->findChild<QToolBar*>(u"tbToolBar"_qs)->actions().at(8);
    QCOMPARE(button->objectName(), u"Toggle Name Tag"_qs);
    QVERIFY(button->isEnabled());
    // The button unmarks the highlighted row 3, and the menu item marks it again.
    button->trigger();
    QVERIFY(idCell(3) != green);
    item(u"mnuTagToggleHighlightedName"_qs)->trigger();
    QCOMPARE(idCell(3), green);

    item(u"mnuTagAllNames"_qs)->trigger();
    // Tagging all names marks row 1 too and leaves the highlight on row 3.
    QCOMPARE(idCell(1), green);
    QCOMPARE(view.currentRow(), 3);
    item(u"mnuTagClearAll"_qs)->trigger();
    QVERIFY(idCell(1) != green && idCell(3) != green);
    // After clearing, only person 3 is tagged again, so the tag file written on close holds just 3
    // with a CRLF line end.
    item(u"mnuTagToggleHighlightedName"_qs)->trigger();
    m_window->close();
    QCOMPARE(contentOf(m_dir->filePath(u"bach.knt"_qs)), "3\r\n");
}

void TestMainWindow::unreadableTagFileTurnsTaggingOff()
{
    const QString ged = m_dir->filePath(u"bach.ged"_qs);
    QVERIFY(QFile::copy(fixture(u"bach.ged"_qs), ged));
    const QString knt = m_dir->filePath(u"bach.knt"_qs);
    {
        QFile file(knt);
        // "3\r\n" is 3 bytes and "three\r\n" 7, so 10 bytes; the second line is not a number.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("3\r\nthree\r\n") == 10);
    }
    start(ged);
    QVERIFY(
        m_fake.prompts.shown.value(0).startsWith(u"Warning - Name Tag File Cannot Be Read|"_qs));
    const QStringList commands{u"mnuTagToggleHighlightedName"_qs, u"Toggle Name Tag"_qs,
                               u"mnuTagAllNames"_qs, u"mnuTagClearAll"_qs};
    for (const QString& name : commands)
        QVERIFY2(!item(name)->isEnabled(), qPrintable(name));
    // With tagging off, a Shift click marks nothing.
    clickRow(2, Qt::ShiftModifier);
    QVERIFY(!session().grid().isMarked(2));
    // The next file, or none, has tags of its own.
    item(u"mnuFileClose"_qs)->trigger();
    // Closing the file turns tagging back on, and the unreadable tag file is left exactly as it
    // was.
    for (const QString& name : commands)
        QVERIFY2(item(name)->isEnabled(), qPrintable(name));
    m_window->close();
    QCOMPARE(contentOf(knt), "3\r\nthree\r\n");
}

// The panel shows the highlighted person's research as soon as the highlight moves, by
// command or by key; the outcome keys and a double-click in the panel act on that person.
void TestMainWindow::researchPanelFollowsTheHighlight()
{
    MainWindow& window = start();
    const QString sample = m_dir->filePath(u"sample-family.ged"_qs);
    // Copied into the temporary directory so research stored beside the file stays out of the
    // samples.
    QVERIFY(QFile::copy(QStringLiteral(KINSCOPE_SAMPLES "/sample-family.ged"), sample));
    read(sample);
    auto* dock = window.findChild<QDockWidget*>(u"dockResearch"_qs);
    QVERIFY(dock);
    // The research dock starts hidden and is shown from the View menu.
    QVERIFY(dock->isHidden());
    item(u"mnuViewResearch"_qs)->trigger();
    QVERIFY(dock->isVisible());
    ResearchPanel& panel = window.researchPanel();
    const ResearchPanelModel& rows = panel.model();
    // Text of the panel's cell in the row for the given resource code.
    const auto cellOf = [&](int resource, int col) {
        return rows.index(rows.rowOf(resource), col).data().toString();
    };

    session().highlight(3);
    QCOMPARE(panel.person(), 3);
    // The outcome is recorded for the resource currently selected in the search settings.
    const int selected = session().search().selection().CurrentResourceCode;
    item(u"mnuResearchRevisit"_qs)->trigger();
    QCOMPARE(cellOf(selected, ResearchPanelModel::Outcome), u"Revisit"_qs);

    window.gridView().setFocus();
    QTest::keyClick(&window.gridView(), Qt::Key_Down);
    QCOMPARE(session().highlightedPerson(), 4);
    QCOMPARE(panel.person(), 4);
    // Person 4 has no outcome recorded for that resource.
    QCOMPARE(cellOf(selected, ResearchPanelModel::Outcome), QString());

    // A click on a row selects its resource; a double-click runs its search for the person.
    QTableView& table = panel.table();
    // The panel row for resource 700, scrolled into view before it is clicked.
    const QModelIndex web = rows.index(rows.rowOf(700), ResearchPanelModel::Resource);
    table.scrollTo(web);
    const QPoint at = table.visualRect(web).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(session().search().selection().CurrentResourceCode, 700);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
    // The double-click ran the search, so the last-search cell is filled in.
    QVERIFY(!cellOf(700, ResearchPanelModel::LastSearch).isEmpty());

    // The Revisit filter leaves person 3 and the trailing row; the highlight goes with them.
    item(u"mnuResearchOnlyRevisit"_qs)->trigger();
    // One row for person 3 and the trailing row.
    QCOMPARE(window.gridView().model()->rowCount(), 2);
    QCOMPARE(window.gridView().currentPerson(), 3);
    QCOMPARE(panel.person(), 3);
}

// Mary of the couple was born in Copenhagen: FreeBMD cannot hold her. The panel puts it after
// the resources that fit, the combo box greys it and the menu slants it, each with the reason;
// its search runs all the same, after a notice. The classic set shows no marks.
void TestMainWindow::resourcesShowHowTheyFit()
{
    MainWindow& window = start();
    const QString couple = m_dir->filePath(u"search_couple.ged"_qs);
    QVERIFY(QFile::copy(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"), couple));
    read(couple);
    item(u"mnuViewResearch"_qs)->trigger();
    session().highlight(1);
    const ResearchPanelModel& rows = window.researchPanel().model();
    const auto fitAt = [&](int row) {
        return rows.index(row, ResearchPanelModel::Resource).data(ResearchPanelModel::FitRole);
    };
    const QString reason = u"FreeBMD covers England and Wales, 1837\u20131992; born in "
                           u"Copenhagen, Denmark"_qs;
    // Resource 400 cannot hold this person, and its tool tip gives the reason.
    QCOMPARE(fitAt(rows.rowOf(400)).toInt(), static_cast<int>(Fit::CannotHold));
    QCOMPARE(rows.index(rows.rowOf(400), ResearchPanelModel::Resource).data(Qt::ToolTipRole),
             reason);
    QCOMPARE(fitAt(rows.rowOf(1)).toInt(), static_cast<int>(Fit::Fits));
    // Fit values never decrease down the rows, so resources that fit come first and those that
    // cannot hold the person last.
    for (int row = 1; row < rows.rowCount(); ++row)
        QVERIFY2(fitAt(row - 1).toInt() <= fitAt(row).toInt(), qPrintable(QString::number(row)));
    QCOMPARE(fitAt(rows.rowCount() - 1).toInt(), static_cast<int>(Fit::CannotHold));

    session().search().selectResource(400);
    auto* combo = window.findChild<QComboBox*>(u"cbxSearchResource"_qs);
    QVERIFY(combo);
    // The combo box's first entry is coloured and its tool tip names the birthplace.
    QVERIFY(combo->itemData(0, Qt::ForegroundRole).isValid());
    QVERIFY(combo->itemData(0, Qt::ToolTipRole).toString().contains(u"Copenhagen"_qs));
    QVERIFY(!combo->itemData(1, Qt::ForegroundRole).isValid()); // the war graves
    // The menu item for resource 400 is italic and its status tip is the reason; resource 401's is
    // not italic.
    QVERIFY(item(resourceItemName(400))->font().italic());
    QCOMPARE(item(resourceItemName(400))->statusTip(), reason);
    QVERIFY(!item(resourceItemName(401))->font().italic());

    item(u"mnuSearchBirth"_qs)->trigger();
    // The search still runs, and the status bar says why it may not fit.
    QCOMPARE(window.statusBar()->currentMessage(),
             u"Searched all the same, though "_qs + reason + u"."_qs);
    QVERIFY(
        !rows.index(rows.rowOf(400), ResearchPanelModel::LastSearch).data().toString().isEmpty());

    // With the classic set, the panel has no fit data and neither the combo box nor the menu shows
    // marks.
    session().search().setAddressSet(AddressSet::Classic);
    QVERIFY(!fitAt(0).isValid());
    QVERIFY(!combo->itemData(0, Qt::ForegroundRole).isValid());
    QVERIFY(!item(resourceItemName(400))->font().italic());
}

int main(int argc, char* argv[])
{
    // Tests run offscreen unless the environment already chooses a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication, not QGuiApplication, because the window is built from widgets.
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
