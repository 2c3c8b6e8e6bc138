/*
 * Ties the open file to its log in ResearchStore: openFile finds or reattaches the log, rematches
 * the logged people and loads the grid marks, and closeFile clears that state. Each write turns
 * index k into a PersonKey through the current tables and creates the file's log on first use
 * through ensureFile. It writes to the store, and only on success updates the marks and emits
 * personChanged. Store failures go through report, which warns the user and returns false.
 */
#include "research/research_log.h"

#include "data/individual_tables.h"

#include <QDir>

#include <algorithm>

namespace kinscope {
namespace {

const QString kTitle = u"Research Log"_qs;

bool hasHeader(const FileIdentity& identity)
{
    return !identity.source.isEmpty() || !identity.version.isEmpty() || !identity.date.isEmpty() ||
           !identity.submitter.isEmpty();
}

} // namespace

ResearchLog::ResearchLog(ResearchStore* store, ResearchPrompts& prompts, QObject* parent)
    : QObject(parent), m_store(store), m_prompts(prompts)
{}

std::vector<PersonMatch::Unmatched> ResearchLog::openFile(const FileIdentity& identity,
                                                          const GedcomTables& tables)
{
    closeFile();
    m_tables = &tables;
    m_identity = identity;
    // The marks are sized to the file with no rows first, so the grid has a blank mark per person
    // even with no store or no log for the file.
    m_marks.load(tables.IndividualCount, {}, [](const QString&) { return 0; });
    if (!m_store)
        return {};
    std::optional<StoredFile> file = m_store->fileAt(identity.path);
    // A file without header values would look like every other such file.
    if (!file && hasHeader(identity)) {
        const std::vector<StoredFile> copies = m_store->filesLike(identity);
        QStringList paths;
        for (const StoredFile& copy : copies)
            paths << QDir::toNativeSeparators(copy.identity.path);
        // The question is asked only when the store has a file with the same header; the returned
        // index is checked against paths before use.
        const auto chosen =
            paths.isEmpty()
                ? std::nullopt
                : m_prompts.chooseFile(kTitle,
                                       u"The research log holds a file whose header is the same"
                                       u" as that of "_qs +
                                           QDir::toNativeSeparators(identity.path) +
                                           u". Is it this file, moved or renamed?"_qs,
                                       paths);
        if (chosen && *chosen >= 0 && *chosen < paths.size()) {
            const StoredFile& copy = copies[static_cast<std::size_t>(*chosen)];
            // file is read again only after the reattach succeeds; on failure it stays empty and
            // the file is treated as one without a log.
            if (report(m_store->reattachFile(copy.id, identity.path),
                       u"The log could not be moved to this file"_qs))
                file = m_store->fileAt(identity.path);
        }
    }
    if (!file)
        return {};
    m_fileId = file->id;
    m_searchLiving = file->searchLiving;
    // matchPersons returns early when every logged identifier still names the same key, so
    // reopening an unchanged file costs one lookup per logged person.
    PersonMatch match = matchPersons(m_store->persons(m_fileId), tables);
    if (!match.moved.empty())
        report(m_store->assignKeys(m_fileId, match.moved),
               u"The logged people could not be matched to this file"_qs);
    // Marks are read only after the keys are reassigned, since load maps each row's identifier
    // through the current file's table.
    m_marks.load(tables, m_store->markRows(m_fileId));
    return std::move(match.unmatched);
}

void ResearchLog::closeFile()
{
    m_tables = nullptr;
    m_identity = {};
    m_fileId = 0;
    m_searchLiving = false;
    m_marks.clear();
}

std::optional<PersonKey> ResearchLog::keyOf(int k) const
{
    if (!m_tables || k < 1 || k > m_tables->IndividualCount)
        return std::nullopt;
    return personKeyOf(*m_tables, k);
}

bool ResearchLog::attachPerson(qint64 loggedPerson, int k)
{
    const auto key = keyOf(k);
    if (!key || !m_store || m_fileId == 0)
        return false;
    if (!report(m_store->assignKeys(m_fileId, {{loggedPerson, *key}}),
                u"The person could not be attached"_qs))
        return false;
    // All marks are reloaded rather than patched, because the attached person's rows now map to k.
    m_marks.load(*m_tables, m_store->markRows(m_fileId));
    emit personChanged(k);
    return true;
}

LivingReason ResearchLog::livingReason(int k) const
{
    if (!m_tables || k < 1 || k > m_tables->IndividualCount)
        return LivingReason::None;
    return possiblyLiving(*m_tables, k, today());
}

bool ResearchLog::allowSearch(int k, const std::vector<std::pair<QString, QString>>& values,
                              const QString& host)
{
    const LivingReason reason = livingReason(k);
    // The question is skipped when the guard is off, when the user already chose always for this
    // file, or when no reason is found. That last case includes an index outside the file, so
    // keyOf below always has a key.
    if (!m_guardEnabled || m_searchLiving || reason == LivingReason::None)
        return true;
    const GuardQuestion question{keyOf(k)->name, reason, values, host};
    switch (m_prompts.askLiving(u"Possibly Living"_qs, guardText(question))) {
    case GuardAnswer::SearchOnce:
        return true;
    case GuardAnswer::AlwaysForFile:
        m_searchLiving = true;
        // The answer holds for this session even when the log cannot keep it.
        if (m_store && ensureFile())
            report(m_store->setSearchLiving(m_fileId, true),
                   u"The answer could not be kept for this file"_qs);
        return true;
    case GuardAnswer::Cancel:
        break;
    }
    return false;
}

bool ResearchLog::ensureFile()
{
    if (m_fileId != 0)
        return true;
    if (!m_tables)
        return false;
    // m_fileId is passed by address for addFile to fill, so later writes skip this step once it is
    // nonzero.
    return report(m_store->addFile(m_identity, &m_fileId), u"The file could not be logged"_qs);
}

bool ResearchLog::report(const StoreStatus& status, const QString& what)
{
    if (status.ok())
        return true;
    // Only called with a status from m_store, so the store is there to name its path; a full disk
    // gets its own message without the raw error.
    const QString where = QDir::toNativeSeparators(m_store->path());
    m_prompts.warn(kTitle, status.diskFull
                               ? what + u": the disk that holds "_qs + where + u" is full."_qs
                               : what + u" in "_qs + where + u": "_qs + status.error);
    return false;
}

bool ResearchLog::logSearch(int k, const SearchRecord& search)
{
    // The key check comes first, the file's log is created only then, and the marks and signal
    // follow only a successful store write.
    const auto key = keyOf(k);
    if (!key || !m_store || !ensureFile() ||
        !report(m_store->logSearch(m_fileId, *key, search), u"The search was not logged"_qs))
        return false;
    m_marks.noteSearch(k, search.resource);
    emit personChanged(k);
    return true;
}

bool ResearchLog::setOutcome(int k, int resource, Outcome outcome)
{
    const auto key = keyOf(k);
    if (!key || !m_store || !ensureFile() ||
        !report(m_store->setOutcome(m_fileId, *key, resource, outcome),
                u"The outcome was not saved"_qs))
        return false;
    m_marks.noteOutcome(k, resource, outcome);
    emit personChanged(k);
    return true;
}

bool ResearchLog::setNote(int k, int resource, const QString& note)
{
    const auto key = keyOf(k);
    if (!key || !m_store || !ensureFile() ||
        !report(m_store->setNote(m_fileId, *key, resource, note), u"The note was not saved"_qs))
        return false;
    // Notes and citations leave the marks alone, which track only searches, Found and Revisit, but
    // the panel rows still need the signal.
    emit personChanged(k);
    return true;
}

bool ResearchLog::cite(int k, int resource, const Citation& citation)
{
    const auto key = keyOf(k);
    if (!key || !m_store || !ensureFile() ||
        !report(m_store->addCitation(m_fileId, *key, resource, citation),
                u"The citation was not saved"_qs))
        return false;
    emit personChanged(k);
    return true;
}

std::vector<PanelRow> ResearchLog::panel(int k)
{
    std::vector<PanelRow> rows;
    // Rows for the whole catalogue come first, so the panel shows every resource even for a person
    // with no log.
    for (const SearchResource& resource : searchResources())
        rows.push_back({resource.code, toUnicode(resource.comboText), resource.group});
    const auto key = keyOf(k);
    if (!key || !m_store || m_fileId == 0)
        return rows;
    const std::optional<PersonLog> log = m_store->personLog(m_fileId, key->xref);
    // Someone else's log under the identifier is not this person's.
    if (!log || log->key != *key)
        return rows;
    for (PanelRow& row : rows) {
        for (const SearchRecord& search : log->searches) {
            // The latest search per resource wins; with >= a later entry of the same time replaces
            // an earlier one.
            if (search.resource == row.resource && search.time >= row.lastSearch) {
                row.lastSearch = search.time;
                row.lastKind = search.kind;
            }
        }
        for (const ResourceOutcome& outcome : log->outcomes) {
            if (outcome.resource == row.resource) {
                row.outcome = outcome.outcome;
                row.note = outcome.note;
                row.citations = outcome.citations;
            }
        }
    }
    return rows;
}

std::vector<PersonLog> ResearchLog::personLogs(const std::optional<std::vector<int>>& people)
{
    if (!m_store || m_fileId == 0 || !m_tables)
        return {};
    std::optional<QStringList> xrefs;
    if (people) {
        xrefs.emplace();
        for (const int k : *people) {
            if (const auto key = keyOf(k))
                xrefs->push_back(key->xref);
        }
    }
    std::vector<PersonLog> logs = m_store->fileLog(m_fileId, xrefs);
    const auto order = [&](const PersonLog& log) {
        const int k =
            log.key.xref.isEmpty() ? 0 : m_tables->individualById(fromUnicode(log.key.xref));
        // People whose identifier is empty or no longer in the file sort after every individual;
        // stable_sort keeps the store's order among them and among equal indices.
        return k == 0 ? kMaxIndex + 1 : k;
    };
    std::stable_sort(logs.begin(), logs.end(),
                     [&](const PersonLog& a, const PersonLog& b) { return order(a) < order(b); });
    return logs;
}

} // namespace kinscope
