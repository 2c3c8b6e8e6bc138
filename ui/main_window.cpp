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
constexpr int kToolbarComboTwips = 3375;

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

QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool enabled = true)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

QAction* addSeparator(QMenu* menu, const QString& name = {})
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption, bool enabled = true)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->setEnabled(enabled);
    return menu;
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

void MainWindow::buildMenus()
{
    menuBar()->addMenu(buildFileMenu());
    menuBar()->addMenu(buildViewMenu());
    menuBar()->addMenu(buildSearchMenu());
    menuBar()->addMenu(buildToolsMenu());
    menuBar()->addMenu(buildHelpMenu());
}

QMenu* MainWindow::buildFileMenu()
{
    m_fileMenu = new QMenu(u"&File"_qs, this);
    m_fileMenu->setObjectName(u"mnuFile"_qs);
    QAction* open = addItem(m_fileMenu, u"mnuFileOpen"_qs, u"&Open..."_qs);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &MainWindow::openCommand);
    connect(addItem(m_fileMenu, u"mnuFileClose"_qs, u"&Close"_qs, false), &QAction::triggered, this,
            &MainWindow::closeCommand);
    addSeparator(m_fileMenu);
    connect(addItem(m_fileMenu, u"mnuFileProperties"_qs, u"Propert&ies"_qs, false),
            &QAction::triggered, this, &MainWindow::showProperties);
    connect(addItem(m_fileMenu, u"mnuFileViewGEDCOM"_qs, u"&View Raw GEDCOM File"_qs, false),
            &QAction::triggered, this, &MainWindow::viewRawFile);
    addSeparator(m_fileMenu);
    addItem(m_fileMenu, u"mnuFileSaveOUP"_qs, u"&Save Ordinance Update (OUP) File"_qs, false);
    addSeparator(m_fileMenu, u"mnuMRUsep1"_qs);
    m_recentSeparator = addSeparator(m_fileMenu, u"mnuMRUsep2"_qs);
    m_recentSeparator->setVisible(false);
    QAction* exit = addItem(m_fileMenu, u"mnuFileExit"_qs, u"E&xit"_qs);
    connect(exit, &QAction::triggered, this, &MainWindow::exitCommand);
    rebuildRecentMenu();
    return m_fileMenu;
}

void MainWindow::rebuildRecentMenu()
{
    if (m_recentActions.isEmpty()) {
        for (int i = 0; i < RecentFiles::kCapacity; ++i) {
            auto* item = new QAction(m_fileMenu);
            item->setObjectName(u"mnuMRU"_qs + QString::number(i));
            connect(item, &QAction::triggered, this, [this, i] { openRecentFile(i); });
            m_fileMenu->insertAction(m_recentSeparator, item);
            m_recentActions << item;
        }
    }
    const QStringList& entries = m_recent.entries();
    for (int i = 0; i < m_recentActions.size(); ++i) {
        m_recentActions[i]->setText(entries.value(i));
        m_recentActions[i]->setVisible(i < entries.size());
    }
    m_recentSeparator->setVisible(m_recent.separatorVisible());
}

QMenu* MainWindow::buildViewMenu()
{
    auto* view = new QMenu(u"&View"_qs, this);
    view->setObjectName(u"mnuView"_qs);
    QAction* toolbar = addItem(view, u"mnuViewToolbar"_qs, u"&Toolbar"_qs);
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    connect(toolbar, &QAction::triggered, this, &MainWindow::toggleToolbar);
    QAction* statusBarItem = addItem(view, u"mnuViewStatusBar"_qs, u"Status &Bar"_qs);
    statusBarItem->setCheckable(true);
    statusBarItem->setChecked(true);
    connect(statusBarItem, &QAction::triggered, this, &MainWindow::toggleStatusBar);
    QMenu* sizes = addMenu(view, u"mnuTextSize"_qs, u"&Text Size"_qs);
    m_textSizes = new QActionGroup(this);
    for (const TextSizeItem& size : kTextSizes) {
        QAction* item = addItem(sizes, size.menuName.toString(), size.caption.toString());
        item->setCheckable(true);
        item->setChecked(size.points == 11);
        m_textSizes->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, points = size.points] { setTextSize(points); });
    }
    addSeparator(view, u"mnuViewsep"_qs);
    // The split arrangements place the browser window, which comes with the web searches.
    QMenu* split = addMenu(view, u"mnuViewSplitScreen"_qs, u"&Split Screen"_qs);
    addItem(split, u"mnuSplitScreenHoriz"_qs, u"&Horizontal Split"_qs, false);
    addItem(split, u"mnuSplitScreenVert"_qs, u"&Vertical Split"_qs, false);
    QAction* none = addItem(split, u"mnuSplitScreenNone"_qs, u"&No Split"_qs, false);
    none->setCheckable(true);
    none->setChecked(true);
    addSeparator(view, u"mnuViewsep2"_qs);
    addItem(view, u"mnuViewFamilyDetails"_qs, u"View Family Details"_qs, false);
    return view;
}

QMenu* MainWindow::buildSearchMenu()
{
    auto* search = new QMenu(u"&Search"_qs, this);
    search->setObjectName(u"mnuSearch"_qs);
    addItem(search, u"mnuSearchBirth"_qs, u"FamilySearch IGI - &Birth/Chr"_qs, false);
    addItem(search, u"mnuSearchMarriage"_qs, u"FamilySearch IGI - &Marriage"_qs, false);
    addItem(search, u"mnuSearchChildren"_qs, u"FamilySearch IGI - &Children"_qs, false);
    addItem(search, u"mnuSearchGeneral"_qs, u"FamilySearch IGI - &Any Event"_qs, false);
    addSeparator(search, u"mnuSearchsep1"_qs);
    // Choosing a resource comes with the searches; the catalogue is in place already.
    QMenu* resources = addMenu(search, u"mnuSearchResource"_qs, u"Search &Resource"_qs);
    for (const GroupMenu& group : groupMenus()) {
        QMenu* menu = addMenu(resources, toUnicode(group.menuName), toUnicode(group.caption));
        for (const SearchResource& resource : resourcesOf(group.group)) {
            QAction* item =
                addItem(menu, toUnicode(resource.menuName), toUnicode(resource.caption), false);
            item->setCheckable(true);
            item->setChecked(resource.code == m_state.resource.CurrentResourceCode);
        }
    }
    addSeparator(search, u"mnuSearchsep2"_qs);
    const std::pair<const char16_t*, const char16_t*> groups[] = {
        {u"mnuSearchFSGeneral", u"&FamilySearch.org - General"},
        {u"mnuSearchAncestryGeneral", u"&Ancestry.com - General"},
        {u"mnuSearchRootswebGeneral", u"&RootsWeb.com - General"},
        {u"mnuSearchUSAResourcesGeneral", u"&USA Resources"},
        {u"mnuSearchCommonwealthWarGravesGeneral", u"U&K Resources"},
        {u"mnuSearchAustralianResourcesGeneral", u"Australia&n Resources"},
        {u"mnuSearchFamilyHistoryLibraryCatalogGeneral", u"Family History &Library Catalog"},
        {u"mnuSearchWebUsingSearchEngineGeneral", u"Search Web Using &Search Engine"},
    };
    for (const auto& [name, caption] : groups)
        addItem(search, QString::fromUtf16(name), QString::fromUtf16(caption), false);
    return search;
}

QMenu* MainWindow::buildToolsMenu()
{
    auto* tools = new QMenu(u"&Tools"_qs, this);
    tools->setObjectName(u"mnuTools"_qs);
    QMenu* tagging = addMenu(tools, u"mnuNameTagging"_qs, u"Name &Tagging"_qs);
    addItem(tagging, u"mnuTagToggleHighlightedName"_qs, u"&Toggle Tag On Highlighted Name"_qs,
            false);
    addItem(tagging, u"mnuTagAllNames"_qs, u"Tag &All Names"_qs, false);
    addItem(tagging, u"mnuTagClearAll"_qs, u"&Clear All Name Tags"_qs, false);
    QMenu* doubleClick =
        addMenu(tools, u"mnuToolsConfigureDoubleClick"_qs, u"&Configure Double-Click Action"_qs);
    const std::pair<const char16_t*, const char16_t*> actions[] = {
        {u"mnuToolsDCBirthChr", u"FamilySearch &Birth or Christening Event"},
        {u"mnuToolsDCMarriage", u"FamilySearch &Marriage Event"},
        {u"mnuToolsDCParentSearch", u"FamilySearch &Children of Couple"},
        {u"mnuToolsDCAnyEvent", u"FamilySearch &Any Event Search"},
        {u"mnuToolsSep1", nullptr},
        {u"mnuToolsDCGeneral", u"FamilySearch &General Search"},
        {u"mnuToolsDCAncestry", u"A&ncestry.com General Search"},
        {u"mnuToolsDCRootsweb", u"&RootsWeb.com General Search"},
        {u"mnuToolsDCEllisIsland", u"&EllisIsland.org Arrivals Search"},
        {u"mnuToolsDCWarGraves", u"&Commonwealth War Graves Search"},
        {u"mnuToolsDCAustralianResources", u"Aus&tralian Resources Search"},
        {u"mnuToolsDCFHLC", u"Family History &Library Catalog Search"},
        {u"mnuToolsDCWeb", u"Internet &Web Search"},
    };
    for (const auto& [name, caption] : actions) {
        if (!caption) {
            addSeparator(doubleClick, QString::fromUtf16(name));
            continue;
        }
        QAction* item =
            addItem(doubleClick, QString::fromUtf16(name), QString::fromUtf16(caption), false);
        item->setCheckable(true);
        item->setChecked(name == std::u16string_view(u"mnuToolsDCBirthChr"));
    }
    addItem(tools, u"mnuToolsOptions"_qs, u"Search &Options..."_qs, false);
    addItem(tools, u"mnuToolsLogin"_qs, u"&Login to FamilySearch.org"_qs, false);
    addItem(tools, u"mnuToolsLoginOptions"_qs, u"FamilySearch.org Login Options..."_qs, false);
    connect(addItem(tools, u"mnuClear"_qs, u"&Clear Most Recently Used File List"_qs),
            &QAction::triggered, this, &MainWindow::clearRecentFiles);
    addItem(tools, u"mnuPAF"_qs, u"Launch &Personal Ancestral File 5"_qs, false);
    return tools;
}

QMenu* MainWindow::buildHelpMenu()
{
    auto* help = new QMenu(u"&Help"_qs, this);
    help->setObjectName(u"mnuHelp"_qs);
    addItem(help, u"mnuHelpOpenHTML"_qs, u"&Help"_qs, false);
    addSeparator(help);
    addItem(help, u"mnuHelpKinscopeWebSite"_qs, u"&Kinscope Web Site"_qs, false);
    addItem(help, u"mnuHelpCheckForWebUpdate"_qs, u"Check For Newer Version"_qs, false);
    addSeparator(help);
    addItem(help, u"mnuHelpAbout"_qs, u"&About "_qs, false);
    return help;
}

void MainWindow::buildToolBar()
{
    m_toolBar = addToolBar(u"Toolbar"_qs);
    m_toolBar->setObjectName(u"tbToolBar"_qs);
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.kind == ToolbarButton::Separator) {
            m_toolBar->addSeparator();
            continue;
        }
        if (button.kind == ToolbarButton::Placeholder) {
            m_resourceCombo = new QComboBox(m_toolBar);
            m_resourceCombo->setObjectName(u"cbxSearchResource"_qs);
            for (const SearchResource& resource : resourcesOf(ResourceGroup::FamilySearch))
                m_resourceCombo->addItem(toUnicode(resource.comboText));
            m_resourceCombo->setCurrentIndex(1);
            m_resourceCombo->setFont(QFont(u"Arial"_qs, 9));
            m_resourceCombo->setMinimumWidth(m_view->twipsToPixelsX(kToolbarComboTwips));
            m_resourceCombo->setEnabled(false); // selecting resources comes with the searches
            m_toolBar->addWidget(m_resourceCombo);
            continue;
        }
        QAction* item = m_toolBar->addAction(toolbarIcon(button.image), button.key);
        item->setObjectName(button.key);
        item->setToolTip(button.toolTip);
        item->setEnabled(false);
    }
    const auto wire = [this](const QString& key, auto slot) {
        QAction* item = action(key);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, slot);
        return item;
    };
    wire(u"Open"_qs, &MainWindow::openCommand);
    wire(u"Find"_qs, &MainWindow::findCommand)->setShortcut(QKeySequence::Find);
    wire(u"Sort Ascending"_qs, [this] { m_interaction.toolbarSort(Qt::AscendingOrder); });
    wire(u"Sort Descending"_qs, [this] { m_interaction.toolbarSort(Qt::DescendingOrder); });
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
    SelectGridRow(m_view->Row());
    // Name tags and the Family Detail dialog come with their own commands.
    Q_UNUSED(m_interaction.mouseUp(button, mask, xTwips, row));
}

void MainWindow::onHeaderClicked(int col, int xTwips)
{
    m_view->setScrollBars(2);
    m_interaction.headerClick(xTwips, col);
    const int row = m_view->Row();
    if (row > 0)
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
    m_properties = filePropertiesOf(path, result, *m_tables);
    m_propertiesDialog->setProperties(m_properties);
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
