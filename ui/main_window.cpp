/*
 * Builds the main window around a GridView of the session's grid and connects the two: Session
 * signals drive the status panels, title, menus and progress window, and the view's mouse and key
 * signals go back to the Session. load() restores the window and grid from settings, starts the
 * session, places the window and the browser by the screen split, and holds the browser back until
 * the window is on screen. Placement is made before the window manager has framed the window, so
 * moveEvent() makes it again once, when the frame's size is known. A close asked for during a load
 * is deferred: closeEvent() cancels the load and sets m_closeAfterLoad, and setLoading(false)
 * closes again.
 */
#include "ui/main_window.h"

#include "shell/grid_settings.h"
#include "shell/qt_ownership.h"
#include "shell/settings_store.h"
#include "shell/split_screen.h"
#include "ui/about_dialog.h"
#include "ui/auto_login_dialog.h"
#include "ui/grid_view.h"
#include "ui/progress_window.h"
#include "ui/properties_dialog.h"
#include "ui/splash_screen.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace kinscope {
namespace {

// Least window size, in twips; restoreGeometry() converts it, e.g. 6000 twips at 96 logical DPI is
// 6000 * 96 / 1440 = 400 pixels.
constexpr int kMinWidthTwips = 6000;
constexpr int kMinHeightTwips = 2500;
// Above this width in pixels updatePanels() shows the date and time panels; at or below it they
// are hidden.
constexpr int kWidePanelsPixels = 800;

} // namespace

// The build steps run in this order because connectSession() wires signals to m_statusPanel and
// m_progress, and updateResearchCommands() reads the actions that buildMenus() creates.
MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent), m_session(std::move(services))
{
    // Single-shot: it releases the browser once, either as the fallback after two seconds or just
    // after the first expose.
    m_browserRelease.setSingleShot(true);
    connect(&m_browserRelease, &QTimer::timeout, this, [this] {
        if (windowHandle())
            windowHandle()->removeEventFilter(this);
        m_session.web().releaseBrowser();
    });
    setObjectName(u"frmMain"_qs);
    setWindowIcon(applicationIcon());
    setWindowTitle(m_session.title());
    // Created first: restoreGeometry() and load() convert twips through the view's DPI.
    m_view = makeChild<GridView>(m_session.grid(), m_session.gridFilter(), this);
    setCentralWidget(m_view);
    m_progress = makeChild<ProgressWindow>(this);
    m_propertiesDialog = makeChild<PropertiesDialog>(this);
    buildResearchPanel();
    buildMenus();
    buildToolBar();
    connectTagCommands();
    buildStatusBar();
    buildOrdinanceCommands();
    connectSession();
    connectGrid();
    connectSearch();
    updateResearchCommands();
}

MainWindow::~MainWindow() = default;

// Finds an action by its object name; the callers dereference the result at once, so every name
// passed must be one that the menus give their actions.
QAction* MainWindow::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(u"sbStatusBar"_qs);
    m_statusPanel = makeChild<QLabel>(bar);
    m_statusPanel->setObjectName(u"sbStatusBarPanel1"_qs);
    m_statusPanel->setTextFormat(Qt::PlainText); // it shows the file's path during a load
    m_datePanel = makeChild<QLabel>(bar);
    m_datePanel->setObjectName(u"sbStatusBarPanel2"_qs);
    m_timePanel = makeChild<QLabel>(bar);
    m_timePanel->setObjectName(u"sbStatusBarPanel3"_qs);
    m_livingPanel = makeChild<QLabel>(bar);
    m_livingPanel->setObjectName(u"sbStatusBarLiving"_qs);
    m_livingPanel->setTextFormat(Qt::PlainText);
    bar->addWidget(m_statusPanel, 1);
    bar->addPermanentWidget(m_livingPanel);
    bar->addPermanentWidget(m_datePanel);
    bar->addPermanentWidget(m_timePanel);
    // Ticks each second; the direct updateClock() call fills the panels before the first tick.
    auto* clock = makeChild<QTimer>(this);
    connect(clock, &QTimer::timeout, this, &MainWindow::updateClock);
    clock->start(1000);
    updateClock();
}

void MainWindow::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_datePanel->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    m_timePanel->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

void MainWindow::connectSession()
{
    connect(&m_session, &Session::statusChanged, m_statusPanel, &QLabel::setText);
    connect(&m_session, &Session::livingChanged, m_livingPanel, &QLabel::setText);
    connect(&m_session, &Session::titleChanged, this, &QWidget::setWindowTitle);
    connect(&m_session, &Session::fileStateChanged, this, &MainWindow::updateFileCommands);
    connect(&m_session, &Session::loadingChanged, this, &MainWindow::setLoading);
    connect(&m_session, &Session::personHighlighted, this, &MainWindow::highlightPerson);
    // After a reset the text size is set again from m_textSize and the view goes back to its first
    // row.
    connect(&m_session, &Session::gridReset, this, [this] {
        applyTextSize();
        m_view->scrollToTop();
    });
    connect(&m_session, &Session::sorted, this, [this](int col, Qt::SortOrder order) {
        m_view->horizontalHeader()->setSortIndicatorShown(true);
        m_view->horizontalHeader()->setSortIndicator(col, order);
    });
    // The signal carries no value: the progress is read from the document each time.
    connect(&m_session, &Session::progressChanged, this,
            [this] { m_progress->showProgress(m_session.document().progress()); });
    connect(&m_session.recentFiles(), &RecentFiles::changed, this, &MainWindow::rebuildRecentMenu);
    connect(m_progress, &ProgressWindow::cancelRequested, &m_session, &Session::cancelLoad);
}

void MainWindow::connectGrid()
{
    connect(m_view, &GridView::personEntered, &m_session, &Session::enterPerson);
    // While a button is held on the rows the highlight and the horizontal bar are hidden;
    // highlightPerson() brings both back.
    connect(m_view, &GridView::rowPressed, this, [this] {
        m_view->setScrollBars(ScrollBars::VerticalOnly);
        m_view->setHighLight(false);
    });
    connect(m_view, &GridView::rowReleased, this, &MainWindow::onRowReleased);
    connect(m_view, &GridView::headerClicked, this, [this](int col, int xTwips) {
        m_view->setScrollBars(ScrollBars::VerticalOnly);
        // The session takes the x position first and the column second, the other way round from
        // the signal.
        m_session.headerClick(xTwips, col);
    });
}

QString MainWindow::statusText() const
{
    return m_statusPanel->text();
}

// Runs when the session highlights a person; it undoes what rowPressed set and then scrolls the
// person's row into view.
void MainWindow::highlightPerson(int person)
{
    m_view->setHighLight(true);
    m_view->showPerson(person);
    m_view->setScrollBars(ScrollBars::Both);
}

void MainWindow::onRowReleased(int person, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                               int column)
{
    // A click below the last row, with no row highlighted yet, leaves the status line alone.
    if (m_view->currentRow() == 0)
        return;
    // The session decides what the release does; here the only part acted on is whether to open
    // the family detail.
    const MouseUpAction todo = m_session.mouseUp(button, modifiers, column, person);
    if (todo.showFamilyDetail)
        showFamilyDetail();
}

// A size with no row height (an empty optional) changes nothing, not even the menu. The menu item
// checked is found by name, e.g. 10 points checks "mnu10pt".
void MainWindow::setTextSize(int points)
{
    const auto height = rowHeightForTextSize(points);
    if (!height)
        return;
    m_view->setTextSize(points, *height);
    for (QAction* item : m_textSizes->actions())
        item->setChecked(item->objectName() == u"mnu"_qs + QString::number(points) + u"pt"_qs);
    m_textSize = points;
    // Highlighting again brings the person's row back into view at the new row height.
    if (const int person = m_session.highlightedPerson(); person != 0)
        m_session.highlight(person);
}

// Sets the view's size only; unlike setTextSize() it leaves the menu checks and the highlight
// alone.
void MainWindow::applyTextSize()
{
    if (const auto height = rowHeightForTextSize(m_textSize))
        m_view->setTextSize(m_textSize, *height);
}

void MainWindow::load(const QString& commandLine)
{
    // Runs first: it sets m_screenSplit and m_startPlacement, which the placement step below
    // reads.
    restoreGeometry();
    const GridSettings gridSettings = loadGridSettings(
        m_session.services().settings, m_view->pixelsToTwipsX(screen()->geometry().width()));
    for (int col = 0; col < IndividualGrid::kCols; ++col) {
        const auto c = static_cast<std::size_t>(col);
        // A stored width that is the user's is kept as set; otherwise it only serves as that
        // column's least width.
        if (gridSettings.userSized[c])
            m_view->setColumnWidthTwips(col, gridSettings.columnWidths[c]);
        else
            m_view->setDefaultWidth(col, gridSettings.columnWidths[c]);
    }
    m_textSize = gridSettings.textSize;
    // An unusable stored size leaves the view's text size as it was.
    if (rowHeightForTextSize(m_textSize))
        setTextSize(m_textSize);
    // Held from before the session starts until releaseBrowserWhenExposed() at the end of load()
    // lets it go.
    m_session.web().holdBrowser();
    m_session.start();
    // A later start restores the window as the user left it; only the first follows the split.
    // The browser window takes its place from the split either way.
    const std::optional<ScreenSplit> split = screenSplitOf(m_screenSplit);
    if (m_startPlacement == StartPlacement::Restored) {
        if (split)
            placeBrowserWindow(*split);
    } else if (split) {
        applySplit(*split);
        m_startPlacement = StartPlacement::Split;
    }
    m_session.search().selectStartResource();
    showGenealogyProgram();
    action(u"mnuFileSaveOUP"_qs)->setEnabled(false);
    m_session.finishStart(commandLine);
    releaseBrowserWhenExposed();
}

// Hides the launch command when no program is set; otherwise it is named after the program's file,
// with each '&' doubled so that it shows as written and not as a mnemonic.
void MainWindow::showGenealogyProgram()
{
    const QStringList command = m_session.web().genealogyProgram();
    QAction* launch = action(u"mnuPAF"_qs);
    launch->setVisible(!command.isEmpty());
    if (!command.isEmpty())
        launch->setText(u"&Launch "_qs +
                        QFileInfo(command.first()).fileName().replace(u'&', u"&&"_qs));
}

// If the window is already exposed the browser is released now; if it is not visible, nothing
// happens until showEvent() calls this again; otherwise the release waits for the first expose or
// two seconds, whichever comes first.
void MainWindow::releaseBrowserWhenExposed()
{
    BrowserCommands& web = m_session.web();
    if (!web.holdingBrowser())
        return;
    if (isVisible() && windowHandle() && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        web.releaseBrowser();
        return;
    }
    if (!isVisible())
        return; // showEvent comes back here
    windowHandle()->installEventFilter(this);
    // A window that is never exposed (started minimised) must not keep the browser back
    m_browserRelease.start(std::chrono::seconds(2));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    releaseBrowserWhenExposed();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Acts only on the first expose while the browser is held, and removes itself so that later
    // exposes pass straight through.
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed() && m_session.web().holdingBrowser()) {
        windowHandle()->removeEventFilter(this);
        // After the expose has been painted: the window is on screen before the engine starts
        m_browserRelease.start(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Twips per pixel are 1440 / DPI, e.g. 15 at 96 DPI.
QRect MainWindow::placeBrowserWindow(ScreenSplit split)
{
    // Panels take part of the screen: the split shares what they leave free.
    return m_session.web().applySplit(split, screen()->availableGeometry(), 1440.0 / logicalDpiX(),
                                      1440.0 / logicalDpiY());
}

void MainWindow::applySplit(ScreenSplit split)
{
    const QRect placement = placeBrowserWindow(split);
    // The placement is the whole window, frame included, as move() and resize() take it.
    move(placement.topLeft());
    // The window's own size is the placement less the frame's extra, e.g. 800x600 with a 30-pixel
    // title bar resizes to 800x570.
    resize(placement.size() - (frameGeometry().size() - size()));
    const std::pair<const char16_t*, ScreenSplit> items[] = {
        {u"mnuSplitScreenNone", ScreenSplit::None},
        {u"mnuSplitScreenVert", ScreenSplit::Vertical},
        {u"mnuSplitScreenHoriz", ScreenSplit::Horizontal}};
    for (const auto& [name, value] : items)
        action(QString::fromUtf16(name))->setChecked(value == split);
    // Stored as an int, the form restoreGeometry() reads back and screenSplitOf() turns into a
    // ScreenSplit.
    m_screenSplit = static_cast<int>(split);
}

void MainWindow::showLoginOptions()
{
    // Created on first use and kept, so later calls show the same dialog again.
    if (!m_loginOptions)
        m_loginOptions = makeChild<AutoLoginDialog>(m_session.web().signOn(),
                                                    m_session.services().prompts, this);
    m_loginOptions->hide();
    m_loginOptions->exec();
}

void MainWindow::showAbout()
{
    AboutDialog about(
        m_session.web().webPageAddress().toString(), [this] { m_session.web().startSysInfo(); },
        this);
    about.exec();
}

void MainWindow::checkForNewerVersion()
{
    // Override cursors stack, so each busy report must be followed by one that is not busy, or the
    // wait cursor stays.
    m_session.web().checkForNewerVersion([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

void MainWindow::restoreGeometry()
{
    const MainWindowSettings stored = loadMainWindowSettings(m_session.services().settings);
    m_screenSplit = stored.screenSplit;
    setMinimumSize(m_view->twipsToPixelsX(kMinWidthTwips), m_view->twipsToPixelsY(kMinHeightTwips));
    const QSize frame = frameGeometry().size() - size();
    // Settings are twips, rounded before conversion. Before the window is framed the frame's extra
    // is zero, so this is only a first try that moveEvent() repeats.
    const QRect outer(m_view->twipsToPixelsX(qRound(stored.left)),
                      m_view->twipsToPixelsY(qRound(stored.top)),
                      m_view->twipsToPixelsX(qRound(stored.width)) + frame.width(),
                      m_view->twipsToPixelsY(qRound(stored.height)) + frame.height());
    placeInsideScreen(outer);
    // Without stored settings the window is not placed again, unless load() applies a screen
    // split.
    m_startPlacement = stored.stored ? StartPlacement::Restored : StartPlacement::Done;
}

void MainWindow::placeInsideScreen(QRect outer)
{
    const QRect area = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    // The size is made at least the minimum plus the frame and at most the free area, so the clamp
    // bounds below never cross.
    const QSize least = minimumSize().expandedTo(minimumSizeHint()) + frame;
    outer.setSize(outer.size().expandedTo(least).boundedTo(area.size()));
    // E.g. an area from 0 to 1919 and a width of 1000 pulls a left edge of 1500 back to 920.
    outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height()));
    move(outer.topLeft());
    resize(outer.size() - (frameGeometry().size() - size()));
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window manager has framed the window once its frame is larger than the window: the
    // start's placement is made again, now that the frame's size is known.
    if (m_startPlacement == StartPlacement::Done || frameGeometry().size() == size())
        return;
    // Resetting to Done makes this run only once.
    const StartPlacement placement = std::exchange(m_startPlacement, StartPlacement::Done);
    if (placement == StartPlacement::Restored)
        placeInsideScreen(frameGeometry());
    else if (const std::optional<ScreenSplit> split = screenSplitOf(m_screenSplit))
        applySplit(*split);
}

void MainWindow::saveSettings()
{
    SettingsStore& settings = m_session.services().settings;
    // A minimised window's geometry is not kept, so the last normal one stays stored.
    if (!isMinimized()) {
        // What move() and resize() restore: the frame's position and the window's size.
        saveMainWindowSettings(settings, {static_cast<float>(m_view->pixelsToTwipsX(x())),
                                          static_cast<float>(m_view->pixelsToTwipsY(y())),
                                          static_cast<float>(m_view->pixelsToTwipsX(width())),
                                          static_cast<float>(m_view->pixelsToTwipsY(height())),
                                          m_screenSplit});
    }
    m_session.shutdown();
    std::array<int, IndividualGrid::kCols> widths{};
    for (int col = 0; col < IndividualGrid::kCols; ++col)
        widths[static_cast<std::size_t>(col)] =
            m_view->isUserSized(col) ? m_view->columnWidthTwips(col) : 0;
    saveGridSettings(settings, widths, m_view->textSize());
}

void MainWindow::exitCommand()
{
    if (!m_session.confirmExit())
        return;
    // Tells closeEvent() that Exit already asked, so it skips the last warning; a refused close
    // clears it again.
    m_exiting = true;
    if (!close())
        m_exiting = false;
}

void MainWindow::updateFileCommands()
{
    const bool open = m_session.fileOpen();
    for (const QString& name :
         {u"mnuFileClose"_qs, u"mnuFileProperties"_qs, u"mnuFileViewGEDCOM"_qs})
        action(name)->setEnabled(open);
    // Closing the file also disables saving the updates; opening one does not enable it here.
    if (!open)
        action(u"mnuFileSaveOUP"_qs)->setEnabled(false);
    updateTagCommands();
    updateResearchCommands();
    m_propertiesDialog->setProperties(m_session.document().properties());
}

void MainWindow::setLoading(bool loading)
{
    // The menus, toolbar and grid take no input while a file loads; only the progress window's
    // cancel stays reachable.
    menuBar()->setEnabled(!loading);
    m_toolBar->setEnabled(!loading);
    m_view->setEnabled(!loading);
    if (loading) {
        m_progress->showProgress(m_session.document().progress());
        m_progress->show();
        m_progress->raise();
        return;
    }
    m_progress->hide();
    // The close that waited for the load: the load is over now, so it goes through.
    if (m_closeAfterLoad)
        close();
}

void MainWindow::showProperties()
{
    m_propertiesDialog->exec();
}

void MainWindow::toggleToolbar()
{
    m_toolBar->setVisible(action(u"mnuViewToolbar"_qs)->isChecked());
}

void MainWindow::toggleStatusBar()
{
    statusBar()->setVisible(action(u"mnuViewStatusBar"_qs)->isChecked());
}

void MainWindow::updatePanels()
{
    const bool wide = width() > kWidePanelsPixels;
    m_datePanel->setVisible(wide);
    m_timePanel->setVisible(wide);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    updatePanels();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_session.isLoading()) {
        // The load is cancelled first; the window closes once it has ended.
        m_closeAfterLoad = true;
        m_session.cancelLoad();
        event->ignore();
        return;
    }
    // Settings are saved only once the close is confirmed, so a cancelled close stores nothing.
    if (!m_session.confirmClose()) {
        event->ignore();
        return;
    }
    saveSettings();
    m_progress->hide();
    event->accept();
    // Closing other than by Exit still warns once more that the updates are gone.
    if (m_session.updatesLostOnExit() && !m_exiting)
        m_session.services().prompts.warn(u"Ordinance Update File Not Saved"_qs,
                                          u"All Ordinance Updates Will Be Lost"_qs);
}

} // namespace kinscope
