/*
 * Builds the Family Detail showing and saves the ordinance update file. showFamilyDetail builds a
 * showing from the document's tables and grid. It either hands the showing out at once or parks it
 * in m_pending while the browser window reads its page; pageRead, reached from that read or from
 * the window closing, finishes it. ready then stores the showing in m_showing and emits
 * showingReady, and takeOver and closeShowing act on that stored showing. An OK close after Update
 * stores the updates, marks the person and makes saving available; saveCommand proposes a name,
 * confirmTarget asks the questions, and saveOrdinanceUpdateFile writes the file and reports its
 * counts.
 */
#include "shell/ordinance_commands.h"

#include "data/native_path.h"
#include "shell/browser.h"
#include "shell/document.h"
#include "shell/file_properties.h"
#include "shell/prompts.h"

#include <QPointer>

namespace kinscope {
namespace {

// One title serves both the refusal in confirmTarget and the failed write in
// saveOrdinanceUpdateFile.
const QString kErrorTitle = u"Error Creating Ordinance Update File"_qs;

// reason: why, where it is not the usual one.
QString writeErrorText(const QString& path, const QString& reason = {})
{
    // With no reason the text falls back to the write-protection wording; a reason that is given
    // gets a full stop added. Lines break with CR LF, as in the other message texts here.
    return u"Unable to create Ordinance Update (OUP) file: \r\n"_qs + displayPath(path) +
           u"\r\n"_qs +
           (reason.isEmpty() ? u"The media or the file may be write-protected."_qs
                             : reason + u'.') +
           u"\r\nPlease correct the problem in order to use the\r\n"
           u"Ordinance Update feature of Kinscope."_qs;
}

QString linkQuestion(const QString& path)
{
    // Names both the link and where it leads, so the user can see that only the link itself would
    // be replaced.
    return u"The file:\r\n"_qs + displayPath(path) + u"\r\nis a symbolic link to:\r\n"_qs +
           displayPath(linkTarget(path)) +
           u"\r\nKinscope will not write through a link.\r\n"
           u"OK to replace the link itself with the ordinance update file?"_qs;
}

QString reportText(const OrdinanceUpdateFile& file)
{
    // The three counts come from the OrdinanceUpdateFile that was just written, not from the
    // tables.
    return u"Individuals Updated: "_qs + QString::number(file.individualsUpdated) +
           u"\r\nMarriages Update: "_qs + QString::number(file.marriagesUpdated) +
           u"\r\nOrdinances Updated : "_qs + QString::number(file.ordinancesUpdated);
}

} // namespace

QString proposedUpdateFileName(const QString& gedcomPath)
{
    // For "/data/tree.ged" this gives "/data/tree.OUP". For "/data.v2/tree" the last dot comes
    // before the last slash, so the result is empty and saveCommand opens no dialog.
    const qsizetype dot = gedcomPath.lastIndexOf(u'.');
    // A dot in a folder's name is not the file's
    if (dot < 0 || dot < gedcomPath.lastIndexOf(u'/'))
        return {};
    return gedcomPath.left(dot + 1) + u"OUP"_qs;
}

OrdinanceCommands::OrdinanceCommands(Document& document, Browser& browser, Prompts& prompts,
                                     FileDialogs& files, std::function<int()> highlightedPerson,
                                     QObject* parent)
    : QObject(parent), m_document(document), m_browser(browser), m_prompts(prompts), m_files(files),
      m_highlightedPerson(std::move(highlightedPerson))
{
    // A window closed while its page was read has no page to give: the file's side alone.
    connect(&browser, &Browser::closed, this, [this] { pageRead(m_request, std::nullopt); });
    // Another file's updates start afresh; a failed read leaves the open file as it was.
    connect(&document, &Document::loadFinished, this, [this](ReadOutcome outcome) {
        // Any outcome but Failed counts as another file loaded; setSaveAvailable emits only when
        // the flag actually changes.
        if (outcome != ReadOutcome::Failed)
            setSaveAvailable(false);
    });
}

bool OrdinanceCommands::showFamilyDetail()
{
    // Each call first drops any ready or pending showing and bumps m_request, even when it then
    // returns false, so a page read still answering an earlier call is dropped by pageRead.
    m_showing.reset();
    m_pending.reset();
    const quint64 request = ++m_request;
    const IndividualGrid& grid = m_document.grid();
    const GedcomTables& tables = m_document.tables();
    const int k = m_highlightedPerson();
    // The grid decides whether k is a person; an invalid highlight ends here with nothing shown.
    if (!grid.isIndividual(k))
        return false;
    const IndividualTable& people = tables.individuals;
    // A person with neither surname nor given name is not shown, and nothing is shown while the
    // browser still loads a page.
    if ((people.Surname.isEmpty(k) && people.GivenName.isEmpty(k)) || m_browser.pageLoading())
        return false;
    FamilyDetailShowing showing;
    showing.individual = k;
    // The marriage date and place come from the grid's cells for k, not from the tables.
    showing.gedcom = familyDetailOf(tables, k, grid.personCell(k, Column::MarriageDate),
                                    grid.personCell(k, Column::MarriagePlace));
    // The file's own ordinances start out against the updates already pending in the tables; the
    // page's ordinances are compared in only later, in pageRead.
    showing.ordinances = OrdinanceComparison(gedcomOrdinances(people, k),
                                             pendingOrdinances(tables.ordinanceUpdates, k));
    BrowserWindow* window = m_browser.window();
    // Without an open window there is no page to read, so the showing is ready at once and without
    // comparison.
    if (!window || !m_browser.isOpen()) {
        ready(std::move(showing));
        return true;
    }
    m_pending = std::move(showing);
    // The callback holds a QPointer and the request number: if this object is gone the callback
    // does nothing, and if a newer request was made, pageRead drops the answer.
    window->readPageText(
        [self = QPointer<OrdinanceCommands>(this), request](const std::optional<QString>& text) {
            if (self)
                self->pageRead(request, text);
        });
    return true;
}

void OrdinanceCommands::pageRead(quint64 request, const std::optional<QString>& text)
{
    // A stale request, or nothing pending because the read and the window's closed signal both
    // arrived, is ignored, so each showing becomes ready at most once.
    if (request != m_request || !m_pending)
        return;
    // m_pending is emptied before ready emits, so a handler that starts a new showing finds no
    // stale one.
    FamilyDetailShowing showing = std::move(*m_pending);
    m_pending.reset();
    OrdinancePageRecord page;
    // Only a page loaded while this individual was highlighted is this individual's record.
    if (text && readOrdinanceRecord(*text, page, m_busy) &&
        m_browser.rinOfPage() == showing.gedcom.rin) {
        showing.ordinances.compareWith(pageOrdinances(page));
        showing.page = std::move(page);
    }
    ready(std::move(showing));
}

void OrdinanceCommands::ready(FamilyDetailShowing showing)
{
    m_showing = std::move(showing);
    emit showingReady();
}

const FamilyDetailShowing* OrdinanceCommands::showing() const
{
    // The pointer stays valid only until showFamilyDetail, pageRead or closeShowing replaces or
    // clears m_showing.
    return m_showing ? &*m_showing : nullptr;
}

void OrdinanceCommands::takeOver(const OrdinanceChecks& checked)
{
    // Update acts only in the comparison view; without a page to compare, the checks are ignored.
    if (m_showing && m_showing->comparison())
        m_showing->ordinances.takeOver(checked);
}

void OrdinanceCommands::closeShowing(bool byOk)
{
    if (!m_showing)
        return;
    // The showing is moved out and cleared first, so it is gone whether or not its updates are
    // applied.
    const FamilyDetailShowing showing = std::move(*m_showing);
    m_showing.reset();
    // A close by the close box, or an OK without Update ever pressed, stores nothing and marks no
    // one.
    if (!byOk || !showing.ordinances.updatePressed())
        return;
    setSaveAvailable(true);
    storeOrdinanceUpdates(m_document.tables(), showing.individual, showing.ordinances);
    m_document.grid().setMarked(showing.individual, true);
}

bool OrdinanceCommands::saveAvailable() const
{
    // The flag alone outlives a closed file; isOpen hides the command then without clearing the
    // flag.
    return m_saveAvailable && m_document.isOpen();
}

void OrdinanceCommands::setSaveAvailable(bool available)
{
    // Emits only on a real change, so repeated updates send one signal.
    if (available == m_saveAvailable)
        return;
    m_saveAvailable = available;
    emit saveAvailabilityChanged();
}

void OrdinanceCommands::saveCommand()
{
    // With no proposal there is no dialog at all: a file whose name has no dot cannot be saved
    // this way.
    const QString proposal = proposedUpdateFileName(m_document.path());
    if (proposal.isEmpty())
        return;
    const QString path = m_files.saveFileName(u"Save Ordinance Update (OUP) File"_qs, proposal,
                                              u"Ordinance Update Files (*.OUP) (*.OUP *.oup)"_qs);
    if (!path.isEmpty())
        saveOrdinanceUpdateFile(path);
}

bool OrdinanceCommands::confirmTarget(const QString& path)
{
    // The link test comes first, so any link gets the replace question rather than the refusal
    // given to entries that are not regular files.
    const NativeFileInfo info = nativeFileInfo(path);
    if (info.isLink)
        return m_prompts.confirm(u"Ordinance Update File Is a Link"_qs, linkQuestion(path));
    // Something that exists but is not a regular file is refused, with the reason notRegularFile
    // gives.
    if (info.exists && !info.isFile) {
        m_prompts.warn(kErrorTitle, writeErrorText(path, notRegularFile(path)));
        return false;
    }
    // When nothing is there, no question is asked; for a regular file, the overwrite question
    // decides.
    return !info.exists ||
           m_prompts.confirm(u"Ordinance Update File Already Exists"_qs,
                             u"OK to overwrite existing ordinance update File?\r\n"_qs +
                                 displayPath(path) + u"\r\n"_qs);
}

bool OrdinanceCommands::saveOrdinanceUpdateFile(const QString& path)
{
    if (!confirmTarget(path))
        return false;
    // The user agreed to replace a link there, and only the link.
    const LinkAtPath link = nativeFileInfo(path).isLink ? LinkAtPath::Replace : LinkAtPath::Refuse;
    GedcomTables& tables = m_document.tables();
    // The header gets the bare file name as the user reads it and m_clock's time, so tests can fix
    // both.
    const OrdinanceUpdateFile file =
        writeOrdinanceUpdateFile(tables, {displayPath(fileNameOf(path)), m_clock()});
    // writeWholeFile returns error text, empty on success; the warning uses the general wording,
    // not that text.
    if (!writeWholeFile(path, file.bytes, link).isEmpty()) {
        m_prompts.warn(kErrorTitle, writeErrorText(path));
        return false;
    }
    // The pending flag is cleared only after a successful write, so it stays set when the write
    // fails.
    tables.OrdinanceUpdatesPending = false;
    m_prompts.inform(u"Ordinance Update File Created"_qs, reportText(file));
    return true;
}

} // namespace kinscope
