/*
 * Links the research log to the open document, the browser window, the settings and the user's
 * prompts. The constructor opens the research store, or none for an empty database path, and hands
 * it to the log; start shows any opening message. fileLoaded and fileClosed attach and detach the
 * log as files come and go, asking the user to place people the log cannot match. The per-person
 * commands read the highlighted person and resource through two callbacks and act only when ready
 * agrees; export writes files, and the filter decides the grid's selection.
 */
#include "shell/research_commands.h"

#include "data/native_path.h"
#include "research/research_export.h"
#include "shell/browser.h"
#include "shell/document.h"
#include "shell/prompts.h"
#include "shell/settings_store.h"

#include <QFileInfo>

namespace kinscope {
namespace {

const QString kTitle = u"Research Log"_qs;

// The submitter's name from the submitter record's NAME line.
QString submitterNameOf(const GedcomTables& tables)
{
    constexpr TextView kName = "1 NAME ";
    // Index 0 is skipped, so only the lines after it are searched, and the first "1 NAME " line
    // wins; without one the name is empty.
    for (int i = 1; i < tables.SubmitterLineCount; ++i) {
        const TextView line = tables.text(tables.SubmitterLines[static_cast<std::size_t>(i)]);
        if (line.starts_with(kName))
            return toUnicode(line.substr(kName.size())).trimmed();
    }
    return {};
}

// An ID # as the user types it; 0 for anything else.
int numberOf(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are allowed; "12x" or an empty answer gives 0.
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

QString personText(const PersonKey& key)
{
    // The xref stands in when the key has no name, and a birth year of 0 adds nothing. The name
    // "Ann Lee" with 1850 gives "Ann Lee, born 1850".
    QString text = key.name.isEmpty() ? key.xref : key.name;
    if (key.birthYear != 0)
        text += u", born "_qs + QString::number(key.birthYear);
    return text;
}

} // namespace

FileIdentity fileIdentityOf(const Document& document)
{
    const FileProperties& properties = document.properties();
    // The file's identity for the log: its path, the header's source, version and date, and the
    // submitter's name.
    return {document.path(), properties.source, properties.version, properties.headerDate,
            submitterNameOf(document.tables())};
}

ResearchCommands::ResearchCommands(Services services, const QString& databasePath,
                                   std::function<int()> person, std::function<int()> resource,
                                   QObject* parent)
    : QObject(parent), m_services(services),
      m_opening(databasePath.isEmpty() ? StoreOpening{} : ResearchStore::open(databasePath)),
      m_log(m_opening.store.get(), services.questions), m_person(std::move(person)),
      m_resource(std::move(resource))
{
    // The log starts with the guard setting from settings; setGuardEnabled keeps the two in step
    // afterwards.
    m_log.setGuardEnabled(guardEnabled());
}

ResearchCommands::~ResearchCommands() = default;

void ResearchCommands::start()
{
    // The opening message is shown here, not in the constructor; an empty message shows nothing.
    if (!m_opening.message.isEmpty())
        m_services.questions.warn(kTitle, m_opening.message);
}

void ResearchCommands::fileLoaded()
{
    const Document& document = m_services.document;
    // openFile returns the log's people that it could not match in this file.
    const std::vector<PersonMatch::Unmatched> unmatched =
        m_log.openFile(fileIdentityOf(document), document.tables());
    // Any filter is dropped on each load, so the selection starts unfiltered for the new file.
    clearFilter();
    // With no unmatched people, or on Cancel, their logs stay apart and no one is asked about.
    if (unmatched.empty() ||
        !m_services.prompts.confirm(
            kTitle, QString::number(unmatched.size()) +
                        u" people of this file's research log are not in the file as the log"
                        u" knows them: a new export may have numbered them afresh.\r\n"
                        u"Find them by their ID # now? Cancel keeps their logs apart."_qs))
        return;
    for (const PersonMatch::Unmatched& person : unmatched) {
        const std::optional<QString> answer =
            m_services.prompts.askText(kTitle,
                                       u"The ID # of "_qs + personText(person.person.key) +
                                           u" in this file (empty if they are not in it):"_qs,
                                       {});
        // Cancelling one question ends the loop and leaves the rest unmatched; an empty answer
        // skips only this person.
        if (!answer)
            break;
        if (answer->trimmed().isEmpty())
            continue;
        const int k = numberOf(*answer);
        // Both the grid and the log must accept k; either refusal gives the same warning, quoting
        // the answer as it was typed.
        if (!document.grid().isIndividual(k) || !m_log.attachPerson(person.person.id, k))
            m_services.prompts.warn(kTitle, u"No one of this file has the ID # "_qs + *answer +
                                                u"; the log stays apart."_qs);
    }
}

void ResearchCommands::fileClosed()
{
    m_log.closeFile();
    clearFilter();
}

bool ResearchCommands::guardEnabled() const
{
    // Any nonzero stored number means the guard is on.
    return readWholeNumber(m_services.settings, Setting::ResearchGuard) != 0;
}

void ResearchCommands::setGuardEnabled(bool enabled)
{
    // Settings, log and listeners are updated in that order, even when the value is unchanged.
    writeWholeNumber(m_services.settings, Setting::ResearchGuard, enabled ? 1 : 0);
    m_log.setGuardEnabled(enabled);
    emit guardChanged(enabled);
}

bool ResearchCommands::ready(int person, int resource)
{
    const Document& document = m_services.document;
    // Every per-person command checks this: an open file, an individual in the grid, and a
    // resource code that resourceByCode knows.
    return document.isOpen() && document.grid().isIndividual(person) && resourceByCode(resource);
}

void ResearchCommands::markOutcome(Outcome outcome)
{
    const int person = m_person();
    const int resource = m_resource();
    if (ready(person, resource))
        m_log.setOutcome(person, resource, outcome);
}

void ResearchCommands::editNote()
{
    const int person = m_person();
    const int resource = m_resource();
    if (!ready(person, resource))
        return;
    QString note;
    // The last panel row for the resource gives the starting note; with none, the note starts
    // empty.
    for (const PanelRow& row : m_log.panel(person)) {
        if (row.resource == resource)
            note = row.note;
    }
    const std::optional<QString> text = m_services.prompts.askText(
        u"Research Note"_qs, u"Note on "_qs + resourceText(resource) + u':', note);
    // Cancel leaves the note as it was; an accepted answer is trimmed first, so a blank one stores
    // an empty note.
    if (text)
        setNote(person, resource, *text);
}

void ResearchCommands::setNote(int person, int resource, const QString& note)
{
    if (ready(person, resource))
        m_log.setNote(person, resource, note.trimmed());
}

void ResearchCommands::citeBrowserPage()
{
    const Browser& browser = m_services.browser;
    // A window that exists but is not open counts as no window.
    const BrowserWindow* window = browser.isOpen() ? browser.window() : nullptr;
    const QUrl address = window ? window->url() : QUrl();
    if (address.isEmpty()) {
        m_services.prompts.warn(kTitle, u"The browser window shows no page to cite."_qs);
        return;
    }
    // Person and resource are read only after the page is found, when the citation is made.
    cite(m_person(), m_resource(), window->pageTitle(), address);
}

void ResearchCommands::cite(int person, int resource, const QString& title, const QUrl& address)
{
    // The address is stored fully encoded and the time in UTC.
    if (ready(person, resource))
        m_log.cite(person, resource,
                   {title, address.toString(QUrl::FullyEncoded), QDateTime::currentDateTimeUtc()});
}

void ResearchCommands::exportLog(ExportFormat format, bool taggedOnly)
{
    const Document& document = m_services.document;
    if (!document.isOpen())
        return;
    // With taggedOnly and no one marked, the user is told and no save dialog opens.
    if (taggedOnly && document.grid().markedPersons().empty()) {
        m_services.prompts.inform(kTitle, u"No one is tagged."_qs);
        return;
    }
    const QFileInfo gedcom(document.path());
    const bool csv = format == ExportFormat::Csv;
    // For "/home/x/tree.v2.ged" this proposes "/home/x/tree.v2-research.csv", since
    // completeBaseName keeps every dot but the last.
    const QString proposal = gedcom.path() + u'/' + gedcom.completeBaseName() +
                             (csv ? u"-research.csv"_qs : u"-research.html"_qs);
    const QString path = m_services.files.saveFileName(u"Export Research Log"_qs, proposal,
                                                       csv ? u"CSV files (*.csv)"_qs
                                                           : u"HTML files (*.html *.htm)"_qs);
    if (!path.isEmpty())
        writeExport(path, format, taggedOnly);
}

bool ResearchCommands::confirmTarget(const QString& path)
{
    const NativeFileInfo info = nativeFileInfo(path);
    // A link is refused outright here, unlike for the ordinance file, as is anything else that is
    // not a regular file.
    if (info.isLink || (info.exists && !info.isFile)) {
        m_services.prompts.warn(kTitle, displayPath(path) +
                                            u"\r\nis not a regular file: choose another name."_qs);
        return false;
    }
    return !info.exists ||
           m_services.prompts.confirm(kTitle, u"OK to overwrite the existing file?\r\n"_qs +
                                                  displayPath(path));
}

bool ResearchCommands::writeExport(const QString& path, ExportFormat format, bool taggedOnly)
{
    if (!confirmTarget(path))
        return false;
    const Document& document = m_services.document;
    const std::vector<PersonLog> logs =
        taggedOnly ? m_log.personLogs(document.grid().markedPersons()) : m_log.personLogs();
    const QByteArray content = format == ExportFormat::Csv
                                   ? researchCsv(logs)
                                   : researchHtml(fileNameOf(document.path()), logs);
    // The error text from writeWholeFile is shown to the user as it comes.
    if (const QString error = writeWholeFile(path, content); !error.isEmpty()) {
        m_services.prompts.warn(kTitle, u"The log could not be written to "_qs + displayPath(path) +
                                            u":\r\n"_qs + error);
        return false;
    }
    return true;
}

void ResearchCommands::setFilter(ResearchFilter filter)
{
    m_filter = filter;
    // Only the not-searched-on filter keeps a resource: the one highlighted when the filter was
    // set, which later highlights do not change.
    m_filterResource = filter == ResearchFilter::NotSearchedOn ? m_resource() : 0;
    emit filterChanged();
}

void ResearchCommands::clearFilter()
{
    // The filter is set, and its signal sent, only when a filter other than All was in force.
    if (m_filter != ResearchFilter::All)
        setFilter(ResearchFilter::All);
}

std::vector<bool> ResearchCommands::filterSelection() const
{
    // An empty result means no filtering: the All filter, or no open file.
    if (m_filter == ResearchFilter::All || !m_services.document.isOpen())
        return {};
    return m_log.marks().select(m_filter, m_filterResource);
}

} // namespace kinscope
