// The research log's controls: the Research menu with its outcome keys, the Research panel, the
// grid's research marks and filter, the export and the guard's setting. Each routes to the
// session's research commands and shows the state they keep.

#include "shell/qt_ownership.h"
#include "shell/settings_store.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/research_panel.h"

#include <QActionGroup>
#include <QMenu>

namespace kinscope {
namespace {

// Builds the research log's shortcuts, dock panel and menu, all routed to the session's
// ResearchCommands. buildResearchPanel makes the outcome, note and cite actions once. It hands
// those same objects to the panel, and the Research menu fetches them by name, so
// buildResearchPanel must run before buildResearchMenu and buildViewMenu. The panel and the grid's
// marks follow the session's highlighted person and the log's changes. The filter checks are
// synced again whenever the commands report a new filter.
struct OutcomeItem
{
    const char16_t* name;
    const char16_t* caption;
    Outcome outcome;
    QKeyCombination key;
};

// Each row gives an action's name, its caption, the outcome it marks and its shortcut: Ctrl+1 to
// Ctrl+3 mark an outcome and Ctrl+0 clears it. Note and Cite below take Ctrl+4 and Ctrl+5.
const OutcomeItem kOutcomeItems[] = {
    {u"mnuResearchFound", u"Mark &Found", Outcome::Found, Qt::CTRL | Qt::Key_1},
    {u"mnuResearchNothingFound", u"Mark &Nothing Found", Outcome::NothingFound,
     Qt::CTRL | Qt::Key_2},
    {u"mnuResearchRevisit", u"Mark &Revisit", Outcome::Revisit, Qt::CTRL | Qt::Key_3},
    {u"mnuResearchClear", u"&Clear Mark", Outcome::None, Qt::CTRL | Qt::Key_0},
};

// Each action is parented to the window and given an object name, so buildResearchMenu can find it
// later by name.
QAction* newAction(QObject* parent, const QString& name, const QString& caption)
{
    auto* item = makeChild<QAction>(caption, parent);
    item->setObjectName(name);
    return item;
}

} // namespace

void MainWindow::buildResearchPanel()
{
    ResearchCommands& research = m_session.research();
    QList<QAction*> panelActions;
    // The outcome is copied into each lambda, so every action keeps its own outcome after the loop
    // ends.
    for (const OutcomeItem& item : kOutcomeItems) {
        QAction* action =
            newAction(this, QString::fromUtf16(item.name), QString::fromUtf16(item.caption));
        action->setShortcut(item.key);
        connect(action, &QAction::triggered, &research,
                [&research, outcome = item.outcome] { research.markOutcome(outcome); });
        panelActions << action;
    }
    QAction* note = newAction(this, u"mnuResearchNote"_qs, u"&Note..."_qs);
    note->setShortcut(Qt::CTRL | Qt::Key_4);
    connect(note, &QAction::triggered, &research, &ResearchCommands::editNote);
    QAction* cite = newAction(this, u"mnuResearchCite"_qs, u"C&ite Browser Page"_qs);
    cite->setShortcut(Qt::CTRL | Qt::Key_5);
    cite->setToolTip(u"Keep the browser window's page title and address with the outcome"_qs);
    connect(cite, &QAction::triggered, &research, &ResearchCommands::citeBrowserPage);
    panelActions << note << cite;
    // The shortcuts work wherever the focus is in the main window, the panel included.
    addActions(panelActions);

    // The panel receives the same action objects, so enabling or disabling one affects its menu
    // item, its shortcut and the panel's copy together.
    m_researchPanel = makeChild<ResearchPanel>(research.log(), m_session.search(), m_session.grid(),
                                               panelActions, this);
    // Person 0 is passed while no file is open, and the second argument is true whenever the
    // session has living text. This runs on each highlight, file-state or living change, and once
    // now so the panel starts in step.
    const auto showHighlighted = [this] {
        m_researchPanel->showPerson(m_session.fileOpen() ? m_session.highlightedPerson() : 0,
                                    !m_session.livingText().isEmpty());
    };
    connect(&m_session, &Session::highlightedPersonChanged, m_researchPanel, showHighlighted);
    connect(&m_session, &Session::fileStateChanged, m_researchPanel, showHighlighted);
    connect(&m_session, &Session::livingChanged, m_researchPanel, showHighlighted);
    showHighlighted();
    // The panel docks on the right but starts hidden. Its toggle action is renamed so the View
    // menu item can be found as mnuViewResearch.
    addDockWidget(Qt::RightDockWidgetArea, m_researchPanel);
    m_researchPanel->hide();
    m_researchPanel->toggleViewAction()->setObjectName(u"mnuViewResearch"_qs);
    m_researchPanel->toggleViewAction()->setText(u"&Research Panel"_qs);

    // The grid asks this callback for each person's marks. A log change for any person repaints
    // the whole viewport, so the marks stay current.
    m_view->setResearchMarks(
        [&research](int person) { return research.log().marks().marks(person); });
    connect(&research.log(), &ResearchLog::personChanged, m_view->viewport(),
            qOverload<>(&QWidget::update));
    connect(&research, &ResearchCommands::filterChanged, this, &MainWindow::showResearchFilter);
}

QMenu* MainWindow::buildResearchMenu()
{
    auto* menu = makeChild<QMenu>(u"&Research"_qs, this);
    menu->setObjectName(u"mnuResearch"_qs);
    for (const OutcomeItem& item : kOutcomeItems)
        menu->addAction(action(QString::fromUtf16(item.name)));
    menu->addAction(action(u"mnuResearchNote"_qs));
    menu->addAction(action(u"mnuResearchCite"_qs));
    menu->addSeparator();

    ResearchCommands& research = m_session.research();
    // This group is exclusive: Show Everyone starts checked, and choosing another filter unchecks
    // it.
    m_researchFilters = makeChild<QActionGroup>(this);
    const std::tuple<const char16_t*, const char16_t*, ResearchFilter> filters[] = {
        {u"mnuResearchShowAll", u"Show &Everyone", ResearchFilter::All},
        {u"mnuResearchOnlyRevisit", u"Only People with Revisit &Marks", ResearchFilter::Revisit},
        {u"mnuResearchOnlyNotSearched", u"Only People Not Yet &Searched on the Selected Resource",
         ResearchFilter::NotSearchedOn},
    };
    for (const auto& [name, caption, filter] : filters) {
        QAction* item = menu->addAction(QString::fromUtf16(caption));
        item->setObjectName(QString::fromUtf16(name));
        item->setCheckable(true);
        item->setChecked(filter == ResearchFilter::All);
        m_researchFilters->addAction(item);
        connect(item, &QAction::triggered, &research,
                [&research, chosen = filter] { research.setFilter(chosen); });
    }
    menu->addSeparator();

    // The bool chooses between the whole file's log and the tagged people's log.
    const std::tuple<const char16_t*, const char16_t*, ExportFormat, bool> exports[] = {
        {u"mnuResearchExportCsv", u"Export the File's Log as &CSV...", ExportFormat::Csv, false},
        {u"mnuResearchExportHtml", u"Export the File's Log as &HTML...", ExportFormat::Html, false},
        {u"mnuResearchExportTaggedCsv", u"Export the Tagged People's Log as C&SV...",
         ExportFormat::Csv, true},
        {u"mnuResearchExportTaggedHtml", u"Export the Tagged People's Log as H&TML...",
         ExportFormat::Html, true},
    };
    for (const auto& [name, caption, format, tagged] : exports) {
        QAction* item = menu->addAction(QString::fromUtf16(caption));
        item->setObjectName(QString::fromUtf16(name));
        connect(
            item, &QAction::triggered, &research,
            [&research, format = format, tagged = tagged] { research.exportLog(format, tagged); });
    }
    return menu;
}

QAction* MainWindow::buildGuardItem(QMenu* tools)
{
    ResearchCommands& research = m_session.research();
    QAction* guard = tools->addAction(u"Ask Before Searching for the &Possibly Living"_qs);
    guard->setObjectName(u"mnuToolsResearchGuard"_qs);
    guard->setCheckable(true);
    // The item starts checked to match the commands' stored guard setting. Each click passes the
    // new checked state to setGuardEnabled.
    guard->setChecked(research.guardEnabled());
    connect(guard, &QAction::triggered, &research, &ResearchCommands::setGuardEnabled);
    return guard;
}

void MainWindow::updateResearchCommands()
{
    const bool open = m_session.fileOpen();
    // Every action in the Research menu, separators included, follows whether a file is open.
    // Since the outcome, note and cite actions are shared, this also switches the panel's copies
    // and their shortcuts. The lookup relies on the object name set in buildResearchMenu.
    for (QAction* item : findChild<QMenu*>(u"mnuResearch"_qs)->actions())
        item->setEnabled(open);
}

// The filter items are checked again by name from the commands' current filter, so a filter set in
// any other way also shows here.
void MainWindow::showResearchFilter()
{
    const ResearchFilter filter = m_session.research().filter();
    const std::pair<const char16_t*, ResearchFilter> items[] = {
        {u"mnuResearchShowAll", ResearchFilter::All},
        {u"mnuResearchOnlyRevisit", ResearchFilter::Revisit},
        {u"mnuResearchOnlyNotSearched", ResearchFilter::NotSearchedOn},
    };
    for (const auto& [name, value] : items)
        action(QString::fromUtf16(name))->setChecked(value == filter);
}

} // namespace kinscope
