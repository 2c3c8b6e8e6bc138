// The main window's menus and tool bar, every item under the name tests and help refer to.

#include "search/search_menus.h"
#include "shell/grid_settings.h"
#include "shell/qt_ownership.h"
#include "shell/split_screen.h"
#include "shell/web_hosts.h"
#include "ui/find_box.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/research_panel.h"
#include "ui/search_controls.h"
#include "ui/site_check_dialog.h"
#include "ui/toolbar_icons.h"

#include <QActionGroup>
#include <QComboBox>
#include <QMenuBar>
#include <QToolBar>

namespace kinscope {
namespace {

// Builds the main window's menu bar and tool bar, giving each item an object name so other code
// can find it again by name. buildMenus calls one builder per menu in bar order. Most items start
// disabled and are enabled later, either by the wiring at the end of buildToolBar or by other
// window code such as buildOrdinanceCommands. The View and Research builders read the actions and
// the dock panel that buildResearchPanel makes, so it must run first, and buildToolBar needs
// m_view for its pixel sizes. The recent-file items and the Find box are made on first use and
// reused afterwards.
constexpr int kToolbarComboTwips = 3375;
// 16 pixels at 96 DPI, and as much more as the screen's DPI is.
constexpr int kToolbarPictureTwips = 240;

// Every item gets an object name so later code can look it up by that name. Enabled defaults to
// true, but most menu items here pass false so they stay greyed until something else enables them.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool enabled = true)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

// A separator may be named so it can be found again, as the recent-file separators are; an unnamed
// one gets an empty object name.
QAction* addSeparator(QMenu* menu, const QString& name = {})
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

// Both the submenu and the action that opens it in the parent carry the name, so a lookup by name
// finds whichever of the two the caller asks for. Disabling the menu also greys its entry in the
// parent.
QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption, bool enabled = true)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->setEnabled(enabled);
    return menu;
}

} // namespace

// Menus appear on the bar in the order added here. buildViewMenu and buildResearchMenu use what
// buildResearchPanel made, so buildResearchPanel must have run before this.
void MainWindow::buildMenus()
{
    menuBar()->addMenu(buildFileMenu());
    menuBar()->addMenu(buildEditMenu());
    menuBar()->addMenu(buildViewMenu());
    menuBar()->addMenu(buildSearchMenu());
    menuBar()->addMenu(buildResearchMenu());
    menuBar()->addMenu(buildToolsMenu());
    menuBar()->addMenu(buildHelpMenu());
}

QMenu* MainWindow::buildFileMenu()
{
    m_fileMenu = makeChild<QMenu>(u"&File"_qs, this);
    m_fileMenu->setObjectName(u"mnuFile"_qs);
    QAction* open = addItem(m_fileMenu, u"mnuFileOpen"_qs, u"&Open..."_qs);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, &m_session, &Session::openCommand);
    // Close and the items below it, apart from Exit and the recent files, start disabled.
    QAction* close = addItem(m_fileMenu, u"mnuFileClose"_qs, u"&Close"_qs, false);
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, &m_session, &Session::closeCommand);
    addSeparator(m_fileMenu);
    connect(addItem(m_fileMenu, u"mnuFileProperties"_qs, u"Propert&ies"_qs, false),
            &QAction::triggered, this, &MainWindow::showProperties);
    connect(addItem(m_fileMenu, u"mnuFileViewGEDCOM"_qs, u"&View Raw GEDCOM File"_qs, false),
            &QAction::triggered, &m_session, &Session::viewRawFile);
    addSeparator(m_fileMenu);
    // This item has no handler here; buildOrdinanceCommands finds it by name, connects it and
    // keeps its enabled state.
    addItem(m_fileMenu, u"mnuFileSaveOUP"_qs, u"&Save Ordinance Update (OUP) File"_qs, false);
    // The recent-file items go between these two separators. They are inserted just before the
    // second one, so they sit above Exit. The second separator starts hidden, and
    // rebuildRecentMenu shows it when the recent-file list says so.
    addSeparator(m_fileMenu, u"mnuMRUsep1"_qs);
    m_recentSeparator = addSeparator(m_fileMenu, u"mnuMRUsep2"_qs);
    m_recentSeparator->setVisible(false);
    QAction* exit = addItem(m_fileMenu, u"mnuFileExit"_qs, u"E&xit"_qs);
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &MainWindow::exitCommand);
    // This call needs m_fileMenu and m_recentSeparator, both set above, and on this first call it
    // creates the recent-file items.
    rebuildRecentMenu();
    return m_fileMenu;
}

void MainWindow::rebuildRecentMenu()
{
    // The items are made once, on the first call, all RecentFiles::kCapacity of them. Later calls
    // only change their text and visibility, so the menu never gains duplicates.
    if (m_recentActions.isEmpty()) {
        for (int i = 0; i < RecentFiles::kCapacity; ++i) {
            auto* item = makeChild<QAction>(m_fileMenu);
            item->setObjectName(u"mnuMRU"_qs + QString::number(i));
            // The lambda holds a position rather than a path, so a click opens whatever entry sits
            // at that position when clicked.
            connect(item, &QAction::triggered, this, [this, i] { m_session.openRecentFile(i); });
            m_fileMenu->insertAction(m_recentSeparator, item);
            m_recentActions << item;
        }
    }
    const QStringList& entries = m_session.recentFiles().entries();
    // Every item's text is set, but an item shows only while its position has an entry. With three
    // entries, items 0 to 2 show and the rest hide.
    for (int i = 0; i < m_recentActions.size(); ++i) {
        m_recentActions[i]->setText(m_session.recentFiles().menuText(i));
        m_recentActions[i]->setVisible(i < entries.size());
    }
    m_recentSeparator->setVisible(m_session.recentFiles().separatorVisible());
}

QMenu* MainWindow::buildEditMenu()
{
    auto* edit = makeChild<QMenu>(u"&Edit"_qs, this);
    edit->setObjectName(u"mnuEdit"_qs);
    QAction* find = addItem(edit, u"mnuEditFind"_qs, u"&Find..."_qs);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, &MainWindow::showFindBox);
    QAction* next = addItem(edit, u"mnuEditFindNext"_qs, u"Find &Next"_qs);
    next->setShortcut(QKeySequence::FindNext);
    connect(next, &QAction::triggered, this, [this] { findAgain(false); });
    QAction* previous = addItem(edit, u"mnuEditFindPrevious"_qs, u"Find &Previous"_qs);
    previous->setShortcut(QKeySequence::FindPrevious);
    connect(previous, &QAction::triggered, this, [this] { findAgain(true); });
    return edit;
}

void MainWindow::showFindBox()
{
    // The box is made on first use and kept. Its findRequested handler stores the text in the
    // session before searching, so later Find Next and Find Previous go on with that text.
    if (!m_findBox) {
        m_findBox = makeChild<FindBox>(this);
        connect(m_findBox, &FindBox::findRequested, this,
                [this](const QString& text, bool backwards) {
                    m_session.setFindText(text);
                    findAgain(backwards);
                });
    }
    // Each showing starts with the session's current find text, so the text of the last search
    // reappears.
    m_findBox->showWithText(m_session.findText());
}

// An empty find text opens the Find box instead of searching; otherwise the direction picks
// findPrevious or findNext.
void MainWindow::findAgain(bool backwards)
{
    if (m_session.findText().isEmpty())
        showFindBox();
    else if (backwards)
        m_session.findPrevious();
    else
        m_session.findNext();
}

QMenu* MainWindow::buildViewMenu()
{
    auto* view = makeChild<QMenu>(u"&View"_qs, this);
    view->setObjectName(u"mnuView"_qs);
    // The tool bar and status bar items start checked, to match bars that are shown.
    QAction* toolbar = addItem(view, u"mnuViewToolbar"_qs, u"&Toolbar"_qs);
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    connect(toolbar, &QAction::triggered, this, &MainWindow::toggleToolbar);
    QAction* statusBarItem = addItem(view, u"mnuViewStatusBar"_qs, u"Status &Bar"_qs);
    statusBarItem->setCheckable(true);
    statusBarItem->setChecked(true);
    connect(statusBarItem, &QAction::triggered, this, &MainWindow::toggleStatusBar);
    QMenu* sizes = addMenu(view, u"mnuTextSize"_qs, u"&Text Size"_qs);
    // A QActionGroup is exclusive by default, so checking one size unchecks the others. 11 points
    // starts checked, the same as m_textSize's starting value.
    m_textSizes = makeChild<QActionGroup>(this);
    for (const TextSizeItem& size : kTextSizes) {
        QAction* item = addItem(sizes, size.menuName.toString(), size.caption.toString());
        item->setCheckable(true);
        item->setChecked(size.points == 11);
        m_textSizes->addAction(item);
        // The points value is copied into the lambda, so each item keeps its own size after the
        // loop ends.
        connect(item, &QAction::triggered, this,
                [this, points = size.points] { setTextSize(points); });
    }
    addSeparator(view, u"mnuViewsep"_qs);
    // No Split starts checked, and each item calls applySplit with its own arrangement.
    QMenu* split = addMenu(view, u"mnuViewSplitScreen"_qs, u"&Split Screen"_qs);
    const std::tuple<const char16_t*, const char16_t*, ScreenSplit> splits[] = {
        {u"mnuSplitScreenHoriz", u"&Horizontal Split", ScreenSplit::Horizontal},
        {u"mnuSplitScreenVert", u"&Vertical Split", ScreenSplit::Vertical},
        {u"mnuSplitScreenNone", u"&No Split", ScreenSplit::None},
    };
    for (const auto& [name, caption, value] : splits) {
        QAction* item = addItem(split, QString::fromUtf16(name), QString::fromUtf16(caption));
        item->setCheckable(true);
        item->setChecked(value == ScreenSplit::None);
        connect(item, &QAction::triggered, this,
                [this, arrangement = value] { applySplit(arrangement); });
    }
    addSeparator(view, u"mnuViewsep2"_qs);
    // This item is added disabled with no handler; buildOrdinanceCommands enables and connects it
    // by name.
    addItem(view, u"mnuViewFamilyDetails"_qs, u"View Family Details"_qs, false);
    // This uses the dock panel's own toggle action, which buildResearchPanel renamed and
    // recaptioned, so m_researchPanel must already exist here.
    view->addAction(m_researchPanel->toggleViewAction());
    return view;
}

QMenu* MainWindow::buildSearchMenu()
{
    auto* search = makeChild<QMenu>(u"&Search"_qs, this);
    search->setObjectName(u"mnuSearch"_qs);
    // The IGI items, the resource items and the general search items all start disabled and get no
    // handler here.
    addItem(search, u"mnuSearchBirth"_qs, u"FamilySearch IGI - &Birth/Chr"_qs, false);
    addItem(search, u"mnuSearchMarriage"_qs, u"FamilySearch IGI - &Marriage"_qs, false);
    addItem(search, u"mnuSearchChildren"_qs, u"FamilySearch IGI - &Children"_qs, false);
    addItem(search, u"mnuSearchGeneral"_qs, u"FamilySearch IGI - &Any Event"_qs, false);
    addSeparator(search, u"mnuSearchsep1"_qs);
    QMenu* resources = addMenu(search, u"mnuSearchResource"_qs, u"Search &Resource"_qs);
    // There is one submenu per group, each holding that group's resources. A resource starts
    // checked when its code equals the search selection's current resource code at build time.
    for (const GroupMenu& group : groupMenus()) {
        QMenu* menu = addMenu(resources, groupMenuName(group.group), toUnicode(group.caption));
        for (const SearchResource& resource : resourcesOf(group.group)) {
            QAction* item =
                addItem(menu, resourceItemName(resource.code), toUnicode(resource.caption), false);
            item->setCheckable(true);
            item->setChecked(resource.code == m_session.search().selection().CurrentResourceCode);
        }
    }
    addSeparator(search, u"mnuSearchsep2"_qs);
    for (const GeneralSearchItem& item : generalSearchItems())
        addItem(search, generalSearchItemName(item.search), toUnicode(item.caption), false);
    return search;
}

QMenu* MainWindow::buildToolsMenu()
{
    auto* tools = makeChild<QMenu>(u"&Tools"_qs, this);
    tools->setObjectName(u"mnuTools"_qs);
    QMenu* tagging = addMenu(tools, u"mnuNameTagging"_qs, u"Name &Tagging"_qs);
    addItem(tagging, u"mnuTagToggleHighlightedName"_qs, u"&Toggle Tag On Highlighted Name"_qs,
            false);
    addItem(tagging, u"mnuTagAllNames"_qs, u"Tag &All Names"_qs, false);
    addItem(tagging, u"mnuTagClearAll"_qs, u"&Clear All Name Tags"_qs, false);
    QMenu* doubleClick =
        addMenu(tools, u"mnuToolsConfigureDoubleClick"_qs, u"&Configure Double-Click Action"_qs);
    // The first four items name the kinds of the selected group; a separator follows them.
    const auto items = doubleClickItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes in before the item at index kSearchKinds.size(). It splits the
        // per-kind items from the rest.
        if (i == kSearchKinds.size())
            addSeparator(doubleClick, u"mnuToolsSep1"_qs);
        QAction* item =
            addItem(doubleClick, doubleClickItemName(i), toUnicode(items[i].caption), false);
        item->setCheckable(true);
    }
    addItem(tools, u"mnuToolsOptions"_qs, u"Search &Options..."_qs, false);
    // The guard item is appended at this point in the menu, between Search Options and the login
    // items.
    buildGuardItem(tools);
    connect(addItem(tools, u"mnuToolsLogin"_qs, u"&Login to FamilySearch.org"_qs),
            &QAction::triggered, this, [this] { m_session.web().openSignOnPage(); });
    connect(addItem(tools, u"mnuToolsLoginOptions"_qs, u"FamilySearch.org Login Options..."_qs),
            &QAction::triggered, this, &MainWindow::showLoginOptions);
    connect(addItem(tools, u"mnuCheckSites"_qs, u"Check &Sites..."_qs), &QAction::triggered, this,
            &MainWindow::showSiteCheck);
    connect(addItem(tools, u"mnuClear"_qs, u"&Clear Most Recently Used File List"_qs),
            &QAction::triggered, &m_session, &Session::clearRecentFiles);
    connect(addItem(tools, u"mnuChooseProgram"_qs, u"Choose &Genealogy Program..."_qs),
            &QAction::triggered, this, [this] {
                m_session.web().chooseGenealogyProgram();
                // After the choice, this renames or hides the Launch item to match it.
                showGenealogyProgram();
            });
    connect(addItem(tools, u"mnuPAF"_qs, u"Launch Genealogy Program"_qs), &QAction::triggered, this,
            [this] { m_session.web().launchGenealogyProgram(); });
    return tools;
}

void MainWindow::showSiteCheck()
{
    // The dialog is made on the first call only. The browser, the page-wait limit read from the
    // settings and the sites path it gets are those of that moment, and later calls reuse it.
    if (!m_siteCheck)
        m_siteCheck = makeChild<SiteCheckDialog>(
            m_session.web().browser(),
            SiteCheck::Timing{.limit = pageWaitLimit(m_session.services().settings)},
            m_session.search().currentSites().path(), this);
    // Calling this again while a check is under way only brings the dialog forward. Otherwise a
    // new check starts with the session's current site probes.
    if (!m_siteCheck->running())
        m_siteCheck->start(m_session.siteProbes());
    m_siteCheck->show();
    m_siteCheck->raise();
}

QMenu* MainWindow::buildHelpMenu()
{
    auto* help = makeChild<QMenu>(u"&Help"_qs, this);
    help->setObjectName(u"mnuHelp"_qs);
    QAction* helpPage = addItem(help, u"mnuHelpOpenHTML"_qs, u"&Help"_qs);
    helpPage->setShortcut(QKeySequence::HelpContents);
    connect(helpPage, &QAction::triggered, this, [this] { m_session.web().help(); });
    addSeparator(help);
    connect(addItem(help, u"mnuHelpKinscopeWebSite"_qs, u"&Kinscope Web Site"_qs),
            &QAction::triggered, this, [this] { m_session.web().webSite(); });
    connect(addItem(help, u"mnuHelpCheckForWebUpdate"_qs, u"Check For Newer Version"_qs),
            &QAction::triggered, this, &MainWindow::checkForNewerVersion);
    addSeparator(help);
    connect(addItem(help, u"mnuHelpAbout"_qs, u"&About "_qs), &QAction::triggered, this,
            &MainWindow::showAbout);
    return help;
}

void MainWindow::buildToolBar()
{
    // The tool bar cannot be moved. The icon size is the twips value converted separately for each
    // axis by the grid view, so m_view must exist first.
    m_toolBar = addToolBar(u"Toolbar"_qs);
    m_toolBar->setObjectName(u"tbToolBar"_qs);
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(m_view->twipsToPixelsX(kToolbarPictureTwips),
                                 m_view->twipsToPixelsY(kToolbarPictureTwips)));
    // Buttons come in the order toolbarButtons() gives them. A separator entry adds a divider, and
    // the placeholder entry becomes the resource combo box. Each other entry becomes a disabled
    // action whose text and object name are its key.
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.kind == ToolbarButton::Separator) {
            m_toolBar->addSeparator();
            continue;
        }
        if (button.kind == ToolbarButton::Placeholder) {
            // The combo box holds only the FamilySearch group's resources, with the second entry
            // selected, and it stays disabled.
            m_resourceCombo = makeChild<QComboBox>(m_toolBar);
            m_resourceCombo->setObjectName(u"cbxSearchResource"_qs);
            for (const SearchResource& resource : resourcesOf(ResourceGroup::FamilySearch))
                m_resourceCombo->addItem(toUnicode(resource.comboText));
            m_resourceCombo->setCurrentIndex(1);
            m_resourceCombo->setFont(QFont(u"Arial"_qs, 9));
            // The width is at least 3375 twips, converted like the icons. At the 15 twips per
            // pixel that 240 twips to 16 pixels implies, this is 225 pixels at 96 DPI.
            m_resourceCombo->setMinimumWidth(m_view->twipsToPixelsX(kToolbarComboTwips));
            m_resourceCombo->setEnabled(false);
            m_toolBar->addWidget(m_resourceCombo);
            continue;
        }
        // The key doubles as the object name, so later lookups by key, here and in other files,
        // find the button.
        QAction* item = m_toolBar->addAction(toolbarIcon(button.image), button.key);
        item->setObjectName(button.key);
        item->setToolTip(button.toolTip);
        item->setEnabled(false);
    }
    // wire enables a button found by its key and connects it to the session, taking either a
    // Session member or a lambda. The session is the connection's receiver, so the connection ends
    // when the session is destroyed.
    const auto wire = [this](const QString& key, auto slot) {
        QAction* item = action(key);
        item->setEnabled(true);
        connect(item, &QAction::triggered, &m_session, slot);
        return item;
    };
    wire(u"Open"_qs, &Session::openCommand);
    // Find opens the window's Find box rather than calling the session, so it is enabled and
    // connected by hand.
    action(u"Find"_qs)->setEnabled(true);
    connect(action(u"Find"_qs), &QAction::triggered, this, &MainWindow::showFindBox);
    wire(u"Sort Ascending"_qs, [this] { m_session.toolbarSort(Qt::AscendingOrder); });
    wire(u"Sort Descending"_qs, [this] { m_session.toolbarSort(Qt::DescendingOrder); });
}

} // namespace kinscope
