/*
 * Owns the Document and the controllers built around it, giving each one the services and lambdas
 * that read the highlighted person (m_person) at call time. readGedcomFile starts an asynchronous
 * load. onProgress rewrites the status line at each new stage, and onLoadFinished either finishes
 * the load, clears everything on a cancel, or reports a failure while the old file stays open. It
 * then updates the recent files from m_recentIndex. highlight keeps m_person, the status line and
 * the living note in step and emits the signals the windows follow. The tag file is saved before
 * each new read, on Close and at shutdown.
 */
#include "shell/session.h"

#include "data/native_path.h"
#include "shell/settings_store.h"
#include "shell/status_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kinscope {
namespace {

const QString kAppTitle = u"Kinscope"_qs;

QString openFilter()
{
    // Both cases, so that the filter matches whatever case the file system holds; TempleReady's
    // .sub, .xxx and .bac files are GEDCOM too, under All files.
    return u"GEDCOM files (*.ged *.GED);;All files (*)"_qs;
}

// The status prefix that the path being read is appended to; a stage the switch does not list
// gives an empty prefix.
QString stageStatus(ReadStage stage)
{
    switch (stage) {
    case ReadStage::Reading:
        return u"Status: Reading GEDCOM File - "_qs;
    case ReadStage::MarriageLinkages:
        return u"Status: Establishing Marriage Linkages - "_qs;
    case ReadStage::ParentLinkages:
        return u"Status: Establishing Parent Linkages - "_qs;
    }
    return {};
}

} // namespace

QString openErrorTitle()
{
    return u"Kinscope File Open Error"_qs;
}

QString openErrorText(const QString& path)
{
    return u"Error opening file: "_qs + displayPath(path);
}

QString readErrorText(const QString& path)
{
    return u"Error reading file: "_qs + displayPath(path);
}

// Members are built in declaration order. m_filter uses the document's grid, m_web's browser feeds
// the ordinances, the research log and the searches, and m_research's log feeds m_search, so the
// header must declare each before its users. m_research's lambda reads m_search, which is built
// after it; the lambda touches m_search only when called.
Session::Session(Services services, QObject* parent)
    : QObject(parent), m_services(services), m_document(this), m_filter(m_document.grid()),
      m_web(
          {services.settings, services.prompts, services.desktop, services.browsers,
           services.secrets, services.downloader},
          [this] { return rinOf(m_document, m_person); }, QCoreApplication::applicationDirPath()),
      m_interaction(m_document.grid()), m_tags(m_document, services.prompts),
      m_ordinances(m_document, m_web.browser(), services.prompts, services.files,
                   [this] { return m_person; }),
      m_research(
          {m_document, services.settings, services.prompts, services.files, services.research,
           m_web.browser()},
          services.researchPath, [this] { return m_person; },
          [this] { return m_search.selection().CurrentResourceCode; }),
      m_search(m_document, services.settings, services.prompts, m_web.browser(), m_research.log(),
               [this] { return m_person; }),
      m_title(kAppTitle)
{
    // The status line follows the selected resource and the options, and a filter change from the
    // research log moves the highlight onto a shown row.
    connect(&m_research, &ResearchCommands::filterChanged, this, &Session::applyFilter);
    connect(&m_document, &Document::loadFinished, this, &Session::onLoadFinished);
    connect(&m_document, &Document::progressChanged, this, &Session::onProgress);
    connect(&m_search, &SearchController::resourceSelected, this, &Session::updateStatusLine);
    connect(&m_search, &SearchController::optionsChanged, this, &Session::updateStatusLine);
    // Before the windows that follow the highlight, so that they find the fits made.
    connect(this, &Session::highlightedPersonChanged, &m_search, &SearchController::refreshFit);
}

QString Session::title() const
{
    return m_title;
}

void Session::setStatus(const QString& text)
{
    // Setting the same text again emits nothing.
    if (text == m_status)
        return;
    m_status = text;
    emit statusChanged(m_status);
}

void Session::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

// The search defaults are reset before highlight(1), because highlight rebuilds the status line
// from m_search's selection and region.
void Session::start()
{
    resetGrid();
    m_search.resetOptions();
    m_search.resetSelection();
    highlight(1);
    m_recent.load(m_services.settings);
    m_research.start();
    m_web.openSignOnPageAtStart();
}

void Session::finishStart(const QString& commandLine)
{
    // Strips one pair of surrounding quotes, so "\"C:/a b.ged\"" becomes C:/a b.ged; a lone quote
    // character is left as it is.
    QString path = commandLine;
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    // The recent-file list outlives the folder the program was started in.
    if (!path.isEmpty())
        openFile(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    // Automatic sign-on comes after the command-line file has started reading.
    m_web.autoLogin();
}

void Session::resetGrid()
{
    // The status and the research log are told first, then the document closes; gridReset lets the
    // window restore its empty grid.
    setStatus(QString::fromUtf8(kNoFileStatus));
    // The log lets go of the tables before they go.
    m_research.fileClosed();
    m_document.close();
    emit gridReset();
}

void Session::openCommand()
{
    // The folder of the last file opened, or the user's home the first time.
    const QString last = m_recent.entries().value(0);
    // The folder is used only while it still exists, so a moved or deleted last file falls back to
    // the home folder.
    const QString folder = !last.isEmpty() && nativeFileInfo(QFileInfo(last).path()).exists
                               ? QFileInfo(last).path()
                               : QDir::homePath();
    const QString path =
        m_services.files.openFileName(u"Open GEDCOM File"_qs, openFilter(), folder);
    if (!path.isEmpty())
        openFile(path);
}

void Session::openFile(const QString& path)
{
    // -1 marks the path as a new recent entry, added at the top once the read is known not to have
    // failed.
    m_recentIndex = -1;
    readGedcomFile(path);
}

void Session::readGedcomFile(const QString& path)
{
    const NativeFileInfo info = nativeFileInfo(path);
    // A declined large file changes nothing: the open file stays open and the recent list is not
    // touched.
    if (info.isFile &&
        declinesLargeFile(path, info.size, m_availableMemory(), m_services.prompts)) {
        m_recentIndex.reset();
        return;
    }
    // The open file's rows give way to the new file's: their tags are saved first, as Close
    // saves them.
    m_tags.saveTagFile();
    // The path is kept because the outcome arrives later, through onLoadFinished, which needs it
    // for the error text and the recent list.
    m_loadingPath = path;
    m_stage = ReadStage::Reading;
    setStatus(stageStatus(m_stage) + displayPath(path));
    m_document.startLoad(path);
    emit loadingChanged(true);
}

void Session::cancelLoad()
{
    m_document.cancelLoad();
}

void Session::onProgress()
{
    const ReadStage stage = m_document.progress().stage;
    // Only a change of stage during a load rewrites the status; progressChanged is emitted for
    // every report.
    if (stage != m_stage && m_document.isLoading()) {
        m_stage = stage;
        setStatus(stageStatus(stage) + displayPath(m_loadingPath));
    }
    emit progressChanged();
}

void Session::onLoadFinished(ReadOutcome outcome)
{
    switch (outcome) {
    // The old file's tags are forgotten before the research log and finishLoad see the new tables,
    // and the new tag file is loaded last, once the highlight and title are set.
    case ReadOutcome::Loaded:
        m_tags.forget();
        m_research.fileLoaded();
        finishLoad();
        m_tags.loadTagFile();
        // The commands follow the file, its tag file's included.
        emit fileStateChanged();
        break;
    case ReadOutcome::Cancelled:
        // Cancelled part-way, nothing is open any more: the caption and the commands say so
        // together with the grid.
        m_tags.forget();
        setTitle(kAppTitle);
        setStatus(QString::fromUtf8(kNoFileStatus));
        emit gridReset();
        emit fileStateChanged();
        break;
    case ReadOutcome::Failed: {
        // The file that was open stays open, and its status line with it; the recent files
        // list only files that could be read.
        m_recentIndex.reset();
        updateStatusLine();
        const QString& reason = m_document.failure();
        const QString& limit = m_document.limit();
        m_services.prompts.confirm(openErrorTitle(),
                                   !limit.isEmpty()
                                       ? readErrorText(m_loadingPath) + u"\r\n"_qs + limit
                                       : openErrorText(m_loadingPath) +
                                             (reason.isEmpty() ? QString() : u"\r\n"_qs + reason));
        break;
    }
    }
    // A failure reset the index above, so only Loaded and Cancelled reach here with a recent
    // index. -1 adds the path at the top; any other index moves that entry to the front.
    if (m_recentIndex) {
        m_recent.showSeparator();
        if (*m_recentIndex < 0)
            m_recent.add(m_loadingPath);
        else
            m_recent.moveToFront(m_loadingPath, *m_recentIndex);
        m_recentIndex.reset();
    }
    emit loadingChanged(false);
}

void Session::finishLoad()
{
    const GedcomTables& tables = m_document.tables();
    // With IndividualCount below 2 no row is highlighted: m_person becomes 0 and the status comes
    // from oneRowStatus instead of the usual status line.
    if (tables.IndividualCount < 2) {
        m_person = 0;
        setStatus(toUnicode(oneRowStatus(tables.IndividualCount, m_search.region(1))));
        emit personHighlighted(0);
        emit highlightedPersonChanged(0);
    } else {
        highlight(1);
    }
    setTitle(kAppTitle + u" - ["_qs + displayPath(m_document.path()) + u']');
}

bool Session::confirmLosingUpdates(const QString& question)
{
    // The question is asked only while ordinance updates are pending; otherwise the answer is yes
    // without asking.
    return !tables().OrdinanceUpdatesPending ||
           m_services.prompts.confirm(u"Ordinance Update File Not Yet Saved"_qs,
                                      u"All Ordinance Updates Will Be Lost\r\n"_qs + question);
}

bool Session::confirmExit()
{
    return confirmLosingUpdates(u"Are you sure you want to Quit?"_qs);
}

bool Session::confirmClose()
{
    return confirmLosingUpdates(u"Are you sure you want to Close?"_qs);
}

bool Session::closeCommand()
{
    // Tags are saved before they are forgotten, and resetGrid tells the research log before the
    // document closes.
    if (!confirmClose())
        return false;
    m_tags.saveTagFile();
    m_tags.forget();
    setTitle(kAppTitle);
    resetGrid();
    emit fileStateChanged();
    return true;
}

void Session::openRecentFile(int index)
{
    // QStringList::value gives an empty string for an index out of range, so a bad index does
    // nothing.
    const QString path = m_recent.entries().value(index);
    if (path.isEmpty())
        return;
    // A file that cannot be read is found out while the open file is still open: it stays so.
    QFile file;
    if (const QString reason = openForReading(file, path); !reason.isEmpty()) {
        m_services.prompts.warn(fileNotFoundTitle(), fileNotFoundText(path, reason));
        return;
    }
    file.close();
    // If the user keeps the open file at the updates question, nothing is read. The index is set
    // only after a successful close, so a successful read moves that entry to the front.
    if (!closeCommand())
        return;
    m_recentIndex = index;
    readGedcomFile(path);
}

void Session::clearRecentFiles()
{
    m_recent.clear(m_services.settings);
}

void Session::viewRawFile()
{
    if (m_document.isOpen())
        m_services.desktop.showRawFile(m_document.path());
}

void Session::findCommand()
{
    if (askFindText())
        findFrom(false);
}

void Session::findNext()
{
    // Uses the last text when there is one; askFindText returns false on a cancelled or empty
    // answer, and then nothing is searched.
    if (!m_findText.isEmpty() || askFindText())
        findFrom(false);
}

void Session::findPrevious()
{
    if (!m_findText.isEmpty() || askFindText())
        findFrom(true);
}

bool Session::askFindText()
{
    const std::optional<QString> text = m_services.prompts.askText(
        u"Find"_qs, u"Find the next person whose name contains:"_qs, m_findText);
    if (!text || text->isEmpty())
        return false;
    m_findText = *text;
    return true;
}

void Session::findFrom(bool backwards)
{
    // Find looks among the people the filter shows, as the user sees the grid.
    std::function<bool(int)> shown;
    // With the filter off, shown stays an empty function.
    if (m_filter.active())
        shown = [this](int person) { return m_filter.shows(person); };
    const int person = findNextByName(grid(), m_person, m_findText, backwards, shown);
    // findNextByName returns 0 when no name matches; the highlight then stays where it was.
    if (person == 0) {
        m_services.prompts.inform(kAppTitle, u"No name contains \""_qs + m_findText + u"\"."_qs);
        return;
    }
    highlight(person);
}

std::vector<SiteProbe> Session::siteProbes()
{
    // Uses the sites and options the searches currently use, for the highlighted person.
    return kinscope::siteProbes(tables(), m_person, m_search.currentSites().addresses(),
                                siteOrigins(m_services.settings), m_search.options());
}

void Session::shutdown()
{
    // The recent files and the tag file are written before the browser window closes.
    m_recent.save(m_services.settings);
    m_tags.saveTagFile();
    if (m_web.browser().isOpen())
        m_web.browser().closeWindow();
}

void Session::updateStatusLine()
{
    // The last argument tells the status line that no file is open.
    setStatus(toUnicode(statusLineText(numberText(m_person), tables().IndividualCount,
                                       m_search.selection(), m_search.region(m_person),
                                       !m_document.isOpen())));
    // livingChanged is emitted only when the text actually changes.
    const QString living = m_research.log().livingReason(m_person) != LivingReason::None
                               ? u"possibly living"_qs
                               : QString();
    if (living != m_living) {
        m_living = living;
        emit livingChanged(m_living);
    }
}

void Session::applyFilter()
{
    m_filter.setShown(m_research.filterSelection());
    // The highlight stays on a person the grid shows: the first one when it lost its own.
    if (m_filter.shows(m_person))
        highlight(m_person);
    else if (const int first = m_filter.personAt(0); grid().isIndividual(first))
        highlight(first);
    else
        emit personHighlighted(0);
}

void Session::highlight(int person)
{
    // personHighlighted comes before the status update, and highlightedPersonChanged comes last.
    // refreshFit was connected to that last signal first in the constructor, so it runs before the
    // windows that follow it.
    m_person = person;
    emit personHighlighted(person);
    updateStatusLine();
    emit highlightedPersonChanged(person);
}

void Session::enterPerson(int person)
{
    // While a sort is running, entering a row changes nothing. Otherwise the person becomes
    // current without personHighlighted, leaving the row highlight to the window.
    if (m_interaction.sortInProgress())
        return;
    m_person = person;
    updateStatusLine();
    emit highlightedPersonChanged(person);
}

MouseUpAction Session::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int column,
                               int person)
{
    // The clicked row is highlighted before the interaction decides the action, so a name-tag
    // toggle acts on that person.
    highlight(person);
    const MouseUpAction action = m_interaction.mouseUp(button, modifiers, column, person);
    if (action.toggleNameTag)
        m_tags.toggle(person);
    return action;
}

void Session::headerClick(int xTwips, int col)
{
    // A negative column means the click sorted nothing; value() expects lastHeaderSort to hold an
    // order for any column just sorted.
    const int sortedColumn = m_interaction.headerClick(xTwips, col);
    if (sortedColumn >= 0)
        emit sorted(sortedColumn, m_interaction.lastHeaderSort(sortedColumn).value());
    // The same person stays highlighted, wherever the sort put their row.
    if (m_person != 0)
        highlight(m_person);
}

void Session::toolbarSort(Qt::SortOrder order)
{
    m_interaction.toolbarSort(order);
    // The tool bar always sorts by the full-name column.
    emit sorted(columnIndex(Column::FullName), order);
    if (m_person != 0)
        highlight(m_person);
}

} // namespace kinscope
