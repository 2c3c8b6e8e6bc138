#include "ui/main_window.h"

#include "grid/grid_settings.h"
#include "grid/status_line.h"
#include "shell/settings_store.h"
#include "ui/grid_view.h"
#include "ui/progress_window.h"
#include "ui/properties_dialog.h"
#include "ui/toolbar_icons.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace kinscope {
namespace {

constexpr int kMinWidthTwips = 6000;
constexpr int kMinHeightTwips = 2500;
constexpr int kWidePanelsPixels = 800;

const QString kAppTitle = u"Kinscope"_qs;

QString openFilter()
{
    // Both cases, so that the filter matches whatever case the file system holds.
    const auto patterns = [](std::initializer_list<const char16_t*> extensions) {
        QStringList globs;
        for (const char16_t* extension : extensions) {
            const QString upper = QString::fromUtf16(extension);
            globs << u"*."_qs + upper << u"*."_qs + upper.toLower();
        }
        return globs.join(u' ');
    };
    return QStringList{
        u"All GEDCOM Files (*.GED;*.SUB;*.XXX) ("_qs + patterns({u"GED", u"SUB", u"XXX"}) + u')',
        u"GEDCOM Files (*.GED) ("_qs + patterns({u"GED"}) + u')',
        u"Temple Ready Submission Files (*.SUB) ("_qs + patterns({u"SUB"}) + u')',
        u"Temple Ready Submitted Files (*.XXX) ("_qs + patterns({u"XXX"}) + u')',
        u"Temple Ready Submission Backup Files (*.BAC) ("_qs + patterns({u"BAC"}) + u')',
    }
        .join(u";;"_qs);
}

} // namespace

// The window side of a load: progress window, status panel, the large-file question, and turns
// of the event loop frequent enough that Cancel answers but rare enough not to slow the read.
class MainWindow::ReadHostImpl : public ReadHost
{
public:
    explicit ReadHostImpl(MainWindow& window) : m_window(window) {}

    bool continueLargeFile(const QString& title, const QString& text) override
    {
        return m_window.m_services.prompts.confirm(title, text);
    }
    void showProgressWindow() override
    {
        m_window.m_progress->show();
        m_window.m_progress->raise();
        m_sinceYield.invalidate(); // the first turn of a load always runs, to show the window
    }
    void setStatus(const QString& text) override { m_window.m_statusPanel->setText(text); }
    void setCaption(const QString& text) override { m_window.m_progress->setCaption(text); }
    void showProgress(const ProgressLabels& labels) override
    {
        m_pending = merge(m_pending, labels);
    }
    void yieldToEvents() override
    {
        constexpr int kFrameMs = 15;
        if (m_sinceYield.isValid() && m_sinceYield.elapsed() < kFrameMs)
            return;
        m_window.m_progress->apply(m_pending);
        m_pending = {};
        m_window.m_grid->publishRows();
        QCoreApplication::processEvents();
        m_sinceYield.restart();
    }
    bool cancelled() const override { return m_window.m_progress->cancelled(); }

    void flush()
    {
        m_window.m_progress->apply(m_pending);
        m_pending = {};
    }

private:
    static ProgressLabels merge(ProgressLabels into, const ProgressLabels& labels)
    {
        if (labels.percent)
            into.percent = labels.percent;
        for (auto field : {&ProgressLabels::fileSize, &ProgressLabels::lines,
                           &ProgressLabels::individuals, &ProgressLabels::marriages}) {
            if (!(labels.*field).isNull())
                into.*field = labels.*field;
        }
        return into;
    }

    MainWindow& m_window;
    ProgressLabels m_pending;
    QElapsedTimer m_sinceYield;
};

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_tables(std::make_unique<GedcomTables>()),
      m_grid(new IndividualGrid(*m_tables, this)), m_interaction(*m_tables, *m_grid, m_state),
      m_readHost(std::make_unique<ReadHostImpl>(*this))
{
    setObjectName(u"frmMain"_qs);
    setWindowTitle(kAppTitle);
    QFont face(u"Times New Roman"_qs, 12);
    face.setStyleHint(QFont::Serif);
    m_view = new GridView(*m_grid, this);
    setCentralWidget(m_view);
    m_progress = new ProgressWindow(this);
    m_propertiesDialog = new PropertiesDialog(this);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    connectGrid();
    connect(&m_recent, &RecentFiles::changed, this, &MainWindow::rebuildRecentMenu);
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(u"sbStatusBar"_qs);
    m_statusPanel = new QLabel(bar);
    m_statusPanel->setObjectName(u"sbStatusBarPanel1"_qs);
    m_datePanel = new QLabel(bar);
    m_datePanel->setObjectName(u"sbStatusBarPanel2"_qs);
    m_timePanel = new QLabel(bar);
    m_timePanel->setObjectName(u"sbStatusBarPanel3"_qs);
    bar->addWidget(m_statusPanel, 1);
    bar->addPermanentWidget(m_datePanel);
    bar->addPermanentWidget(m_timePanel);
    auto* clock = new QTimer(this);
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

void MainWindow::connectGrid()
{
    connect(m_view, &GridView::rowEntered, this, &MainWindow::onRowEntered);
    connect(m_view, &GridView::rowPressed, this, &MainWindow::onRowPressed);
    connect(m_view, &GridView::rowReleased, this, &MainWindow::onRowReleased);
    connect(m_view, &GridView::headerClicked, this, &MainWindow::onHeaderClicked);
    connect(m_view, &GridView::modifierKeyDown, this,
            [this](int mask) { m_interaction.keyDown(mask); });
    connect(m_view, &GridView::modifierKeyUp, this,
            [this](int mask) { m_interaction.keyUp(mask); });
}

QString MainWindow::statusText() const
{
    return m_statusPanel->text();
}

void MainWindow::UpdateStatusLine()
{
    m_statusPanel->setText(m_interaction.UpdateStatusLine(m_view->Row()));
}

void MainWindow::SelectGridRow(int row)
{
    m_view->setHighLight(true);
    m_view->selectRow(row);
    UpdateStatusLine();
    m_view->setScrollBars(3);
}

void MainWindow::onRowEntered(int row)
{
    if (m_interaction.SortInProgress())
        return;
    m_interaction.enterRow(row);
    UpdateStatusLine();
}

void MainWindow::onRowPressed(int row, int button, int, int, int)
{
    m_view->setScrollBars(2);
    if (button == 1 && row > 0)
        m_interaction.mouseDown(row);
    m_view->setHighLight(false);
}

void MainWindow::onRowReleased(int row, int button, int mask, int xTwips, int)
{
    // A click below the last row, with no row highlighted yet, leaves the status line alone.
    if (m_view->Row() == 0)
        return;
    SelectGridRow(m_view->Row());
    // Name tags and the Family Detail dialog come with their own commands.
    Q_UNUSED(m_interaction.mouseUp(button, mask, xTwips, row));
}

void MainWindow::onHeaderClicked(int col, int xTwips)
{
    m_view->setScrollBars(2);
    m_interaction.headerClick(xTwips, col);
    const int row = m_view->Row();
    if (row == 0)
        return;
    m_interaction.mouseDown(row);
    SelectGridRow(row);
}

void MainWindow::setTextSize(int points)
{
    const auto height = rowHeightForTextSize(points);
    if (!height)
        return;
    const int row = m_view->Row();
    m_view->setTextSize(points, *height);
    for (QAction* item : m_textSizes->actions())
        item->setChecked(item->objectName() == u"mnu"_qs + QString::number(points) + u"pt"_qs);
    m_textSize = points;
    if (row > 0)
        SelectGridRow(row);
}

void MainWindow::ResetGrid()
{
    resetGridToNoFile(*m_grid, *m_tables, *m_readHost);
    if (const auto height = rowHeightForTextSize(m_textSize))
        m_view->setTextSize(m_textSize, *height);
}

void MainWindow::load(const QString& commandLine)
{
    restoreGeometry();
    const GridSettings gridSettings =
        LoadGridSettings(m_services.settings, m_view->pixelsToTwipsX(screen()->geometry().width()));
    for (int col = 0; col < IndividualGrid::kCols; ++col)
        m_view->setColWidth(col, gridSettings.ColumnWidths[static_cast<std::size_t>(col)]);
    m_textSize = gridSettings.TextSize;
    ResetGrid();
    if (rowHeightForTextSize(m_textSize))
        setTextSize(m_textSize);
    m_state.currentRegion = IgiRegion{};
    m_state.options = RegionOptions{};
    m_state.resource = ResourceSelection{};
    m_recent.LoadRecentFiles(m_services.settings);
    action(u"mnuFileSaveOUP"_qs)->setEnabled(false);
    SelectGridRow(1);

    QString path = commandLine;
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    if (!path.isEmpty()) {
        // The recent-file list outlives the folder the program was started in.
        path = QFileInfo(path).absoluteFilePath();
        m_state.GedcomPath = path;
        m_recent.showSeparator();
        m_recent.AddRecentFile(path);
        ReadGedcomFile(path);
    }
}

void MainWindow::restoreGeometry()
{
    const MainWindowSettings stored = loadMainWindowSettings(m_services.settings);
    m_screenSplit = stored.screenSplit;
    setMinimumSize(m_view->twipsToPixelsX(kMinWidthTwips), m_view->twipsToPixelsY(kMinHeightTwips));
    resize(m_view->twipsToPixelsX(qRound(stored.width)),
           m_view->twipsToPixelsY(qRound(stored.height)));
    move(m_view->twipsToPixelsX(qRound(stored.left)), m_view->twipsToPixelsY(qRound(stored.top)));
}

void MainWindow::saveSettings()
{
    if (!isMinimized()) {
        // What move() and resize() restore: the frame's position and the window's size.
        saveMainWindowSettings(m_services.settings,
                               {static_cast<float>(m_view->pixelsToTwipsX(x())),
                                static_cast<float>(m_view->pixelsToTwipsY(y())),
                                static_cast<float>(m_view->pixelsToTwipsX(width())),
                                static_cast<float>(m_view->pixelsToTwipsY(height())),
                                m_screenSplit});
    }
    m_recent.SaveRecentFiles(m_services.settings);
    std::array<int, IndividualGrid::kCols> widths{};
    for (int col = 0; col < IndividualGrid::kCols; ++col)
        widths[static_cast<std::size_t>(col)] = m_view->ColWidth(col);
    SaveGridSettings(m_services.settings, widths, m_view->textSize());
}

void MainWindow::openCommand()
{
    const QString path = m_services.files.openFileName(u"Open GEDCOM File"_qs, openFilter());
    if (path.isEmpty())
        return;
    m_state.GedcomPath = path;
    m_recent.showSeparator();
    m_recent.AddRecentFile(path);
    ReadGedcomFile(path);
}

bool MainWindow::confirmLosingUpdates(const QString& question)
{
    return !m_tables->OrdinanceUpdatesPending ||
           m_services.prompts.confirm(u"Ordinance Update File Not Yet Saved"_qs,
                                      u"All Ordinance Updates Will Be Lost\r\n"_qs + question);
}

bool MainWindow::closeCommand()
{
    if (!confirmLosingUpdates(u"Are you sure you want to Close?"_qs))
        return false;
    setWindowTitle(kAppTitle);
    ResetGrid();
    setFileCommandsEnabled(false);
    action(u"mnuFileSaveOUP"_qs)->setEnabled(false);
    return true;
}

void MainWindow::exitCommand()
{
    if (!confirmLosingUpdates(u"Are you sure you want to Quit?"_qs))
        return;
    m_exiting = true;
    if (!close())
        m_exiting = false;
}

void MainWindow::openRecentFile(int index)
{
    const QString path = m_recent.entries().value(index);
    if (path.isEmpty())
        return;
    if (!closeCommand())
        return;
    m_state.GedcomPath = path;
    if (!FileExists(path)) {
        m_services.prompts.warn(fileNotFoundTitle(), fileNotFoundText(path));
        return;
    }
    m_recent.MoveRecentFileToFront(path, index);
    ReadGedcomFile(path);
}

void MainWindow::clearRecentFiles()
{
    m_recent.clear(m_services.settings);
}

void MainWindow::setFileCommandsEnabled(bool open)
{
    for (const QString& name :
         {u"mnuFileClose"_qs, u"mnuFileProperties"_qs, u"mnuFileViewGEDCOM"_qs})
        action(name)->setEnabled(open);
}

void MainWindow::setReading(bool reading)
{
    m_reading = reading;
    menuBar()->setEnabled(!reading);
    m_toolBar->setEnabled(!reading);
    m_view->setEnabled(!reading);
}

void MainWindow::ReadGedcomFile(const QString& path)
{
    setReading(true);
    const ReadResult result = kinscope::ReadGedcomFile(path, *m_tables, *m_grid, *m_readHost);
    m_readHost->flush();
    setReading(false);
    switch (result.outcome) {
    case ReadOutcome::Declined:
        break;
    case ReadOutcome::Failed:
        m_progress->hide();
        m_grid->publishRows();
        m_services.prompts.confirm(openErrorTitle(), openErrorText(path));
        break;
    case ReadOutcome::Cancelled:
        break;
    case ReadOutcome::Loaded:
        finishLoad(path, result);
        break;
    }
    if (m_closeAfterRead)
        QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::finishLoad(const QString& path, const ReadResult& result)
{
    const TextView firstPlace = m_tables->individuals.BirthOrChrPlace[1];
    Text place(firstPlace.empty() ? TextView("United States") : firstPlace);
    m_state.currentRegion = ConvertPlaceToRegion(place, m_state.options);
    if (m_tables->IndividualCount < 2)
        m_statusPanel->setText(
            toUnicode(oneRowStatus(m_tables->IndividualCount, m_state.currentRegion)));
    else
        SelectGridRow(1);
    setWindowTitle(kAppTitle + u" - ["_qs + path + u']');
    setFileCommandsEnabled(true);
    m_propertiesDialog->setProperties(filePropertiesOf(path, result, *m_tables));
    m_progress->hide();
}

void MainWindow::showProperties()
{
    m_propertiesDialog->exec();
}

void MainWindow::viewRawFile()
{
    m_services.desktop.openInTextEditor(m_state.GedcomPath);
}

void MainWindow::findCommand()
{
    const std::optional<QString> text =
        m_services.prompts.askText(u"Find"_qs, u"Find the next person whose name contains:"_qs);
    if (!text || text->isEmpty())
        return;
    const int row = findNextByName(*m_grid, m_view->Row(), fromUnicode(*text));
    if (row == 0) {
        m_services.prompts.inform(kAppTitle, u"No name contains \""_qs + *text + u"\"."_qs);
        return;
    }
    m_interaction.enterRow(row);
    SelectGridRow(row);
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
    if (m_reading) {
        // The read is cancelled first; the window closes once it has returned.
        m_closeAfterRead = true;
        m_progress->setCaption(u"Cancelled"_qs);
        event->ignore();
        return;
    }
    if (!confirmLosingUpdates(u"Are you sure you want to Close?"_qs)) {
        event->ignore();
        return;
    }
    saveSettings();
    m_progress->hide();
    event->accept();
    // Closing other than by Exit still warns once more that the updates are gone.
    if (m_tables->OrdinanceUpdatesPending && !m_exiting)
        m_services.prompts.warn(u"Ordinance Update File Not Saved"_qs,
                                u"All Ordinance Updates Will Be Lost"_qs);
}

} // namespace kinscope
