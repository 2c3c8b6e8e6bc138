/*
 * Keeps the research log in an SQLite database behind a Qt connection of its own name. open checks
 * the file before anything writes to it, moves a damaged file aside once, then configures the
 * connection and migrates the tables before handing out a ResearchStore. Every write passes
 * through change, which runs a lambda inside a BEGIN IMMEDIATE transaction and rolls back whenever
 * the lambda or the commit fails. The logging calls reach their persons row through personId,
 * which finds or creates it. Reads reset m_readStatus when they start and record any failure
 * there, and readDetails builds the PersonLog entries that fileLog and personLog return.
 */
#include "research/research_store.h"

#include "research/research_schema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <map>

namespace kinscope {
namespace {

// SQLite's primary result codes that decide what becomes of a database that fails.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteNotADatabase = 26;

// The native code may be an extended one whose low byte is the primary code, as in 261 & 0xFF = 5,
// kSqliteBusy; text that is not a number gives -1, which matches none of the codes above.
int primaryCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xFF : -1;
}

// Only a full disk gets a fixed message and a true second field; every other error passes on the
// driver's text.
StoreStatus failureOf(const QSqlError& error)
{
    const bool full = primaryCode(error) == kSqliteFull;
    return {full ? u"The disk is full."_qs : error.text(), full};
}

// On success status is left as it was, so several runs in a row share one status that keeps the
// first failure.
bool run(QSqlQuery& query, StoreStatus& status)
{
    if (query.exec())
        return true;
    status = failureOf(query.lastError());
    return false;
}

bool run(const QSqlDatabase& db, const QString& statement, StoreStatus& status)
{
    QSqlQuery query(db);
    query.prepare(statement);
    return run(query, status);
}

// Values bind in the order of the statement's ? marks. Forward-only suits every caller, since each
// reads its rows once, from the start.
QSqlQuery prepared(const QSqlDatabase& db, const QString& statement, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(statement);
    // A null text would go in as SQL's NULL, which the text columns refuse.
    for (const QVariant& value : values) {
        // A default-constructed QString, such as an unset submitter, is stored as '' and so
        // satisfies NOT NULL.
        const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        query.addBindValue(nullText ? QVariant(u""_qs) : value);
    }
    return query;
}

// An invalid time stands for now: setOutcome and setNote pass msecs({}) to stamp the current UTC
// moment.
qint64 msecs(const QDateTime& time)
{
    return (time.isValid() ? time : QDateTime::currentDateTimeUtc()).toMSecsSinceEpoch();
}

QDateTime timeOf(const QVariant& value)
{
    // Times are stored as UTC milliseconds since the epoch, so timeOf(msecs(t)) returns the same
    // instant as t.
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

QString nextConnectionName()
{
    // Each store gets a fresh name, because addDatabase with a name already in use would replace
    // the connection that holds it.
    static std::atomic<int> count = 0;
    return u"kinscope-research-"_qs + QString::number(++count);
}

enum class Readiness
{
    Ready,
    Damaged,  // not a database, or its pages fail the check
    Unusable, // cannot be opened or changed, for a reason that moving it would not mend
    Newer,    // written by a later Kinscope, whose tables this one must not touch
};

struct Prepared
{
    Readiness readiness;
    QString reason;
};

// Only corrupt and not-a-database codes count as Damaged, and only Damaged leads open to move the
// file; a permission error, for example, leaves the file where it is.
Readiness readinessAfter(const QSqlError& error)
{
    const int code = primaryCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase ? Readiness::Damaged
                                                                 : Readiness::Unusable;
}

// SQLite answers "locked" at once, without waiting, when another window has the new database open
// while this one turns it to write-ahead logging; only the first opening of a new log meets this.
bool switchToWriteAheadLog(QSqlQuery& setup, int busyTimeoutMs)
{
    // Retries every 20 ms until busyTimeoutMs has passed; with 5000 ms that is about 250 tries.
    // Any error other than busy fails at once.
    const QDeadlineTimer deadline(busyTimeoutMs);
    for (;;) {
        if (setup.exec(u"PRAGMA journal_mode = WAL"_qs))
            return true;
        if (primaryCode(setup.lastError()) != kSqliteBusy || deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

// Checks the database before anything is written to it, then sets the connection up and brings
// the tables to the current version.
Prepared prepare(QSqlDatabase& db, const StoreOptions& options)
{
    // A path with no file behind it opens as a new empty database, which passes the check and
    // reads version 0.
    if (!db.open())
        return {readinessAfter(db.lastError()), db.lastError().text()};
    QSqlQuery check(db);
    if (!check.exec(u"PRAGMA quick_check"_qs))
        return {readinessAfter(check.lastError()), check.lastError().text()};
    // A sound database gives the single row "ok"; otherwise the first row describes a problem and
    // becomes the reason.
    if (!check.next() || check.value(0).toString() != u"ok"_qs)
        return {Readiness::Damaged, check.value(0).toString()};
    check.finish();
    QString error;
    const int version = schemaVersionOf(db, &error);
    if (version < 0)
        return {readinessAfter(db.lastError()), error};
    // Returns before the journal-mode switch and the migration, both of which would write to the
    // file.
    if (version > kResearchSchemaVersion)
        return {Readiness::Newer, {}};
    QSqlQuery setup(db);
    if (!switchToWriteAheadLog(setup, options.busyTimeoutMs))
        return {readinessAfter(setup.lastError()), setup.lastError().text()};
    // FULL makes a commit wait for the disk: a commit the user saw stays after a power cut too.
    QStringList pragmas = {u"PRAGMA busy_timeout = "_qs + QString::number(options.busyTimeoutMs),
                           u"PRAGMA synchronous = FULL"_qs, u"PRAGMA foreign_keys = ON"_qs};
    // With maxPages at 0 or below there is no page limit; a database that reaches the limit fails
    // with SQLite's full code, which failureOf reports as a full disk.
    if (options.maxPages > 0)
        pragmas << u"PRAGMA max_page_count = "_qs + QString::number(options.maxPages);
    for (const QString& pragma : pragmas) {
        if (!setup.exec(pragma))
            return {readinessAfter(setup.lastError()), setup.lastError().text()};
    }
    setup.finish();
    // A failed migration counts as Unusable rather than Damaged, so the file keeps its name.
    if (!migrateSchema(db, kResearchSchemaVersion, &error))
        return {Readiness::Unusable, error};
    return {Readiness::Ready, {}};
}

// The database with its write-ahead log and shared memory, moved to a name of its own beside it.
// The moved files stay a database SQLite can open, for whoever wants to rescue what they hold.
std::optional<QString> moveAside(const QString& path)
{
    // The stamp uses local time to the second, so two moves within one second need the numbered
    // names below.
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_qs);
    QString target = path + u".damaged-"_qs + stamp;
    // If research.sqlite.damaged-<stamp> is taken, -2 is tried, then -3. A leftover -wal under a
    // name also marks that name as taken.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + u"-wal"_qs); ++n)
        target = path + u".damaged-"_qs + stamp + u'-' + QString::number(n);
    // Only the main file's rename decides the result; the log and shared-memory files follow it
    // when they exist.
    if (!QFile::rename(path, target))
        return std::nullopt;
    for (const QString& suffix : {u"-wal"_qs, u"-shm"_qs}) {
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, target + suffix);
    }
    return target;
}

QString notLoggedText(const QString& path, const QString& why)
{
    return u"Searches are not logged: the research log "_qs + QDir::toNativeSeparators(path) +
           u" "_qs + why;
}

} // namespace

// The folder may not exist yet; open creates it with mkpath.
QString ResearchStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           u"/research.sqlite"_qs;
}

// Makes at most two passes. Trace for a damaged file: the first pass returns Damaged, moveAside
// succeeds and movedTo is set, and the second pass creates a new empty log and returns it with the
// moved-to message. A second Damaged result finds movedTo already set and gives up.
StoreOpening ResearchStore::open(const QString& path, const StoreOptions& options)
{
    const QFileInfo info(path);
    // For example, a folder at the path; a path that does not exist yet passes this test.
    if (info.exists() && !info.isFile())
        return {nullptr, notLoggedText(path, u"is not a regular file."_qs)};
    if (!QDir().mkpath(info.absolutePath()))
        return {nullptr, notLoggedText(path, u"cannot be created in its folder."_qs)};
    QString movedTo;
    for (;;) {
        const QString connection = nextConnectionName();
        Prepared prepared{Readiness::Unusable, {}};
        {
            // The block ends the life of db before removeDatabase below, so no handle to the
            // connection is still open when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, connection);
            // Not valid when the QSQLITE driver cannot be loaded, which is reported like any other
            // Unusable reason.
            if (!db.isValid()) {
                prepared.reason = u"Qt's SQLite driver is not installed."_qs;
            } else {
                db.setDatabaseName(path);
                // The check and the version read come before the pragmas; another window
                // writing at that moment must make them wait, not fail.
                db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT="_qs +
                                     QString::number(options.busyTimeoutMs));
                prepared = prepare(db, options);
            }
            if (prepared.readiness == Readiness::Ready) {
                const QString message =
                    movedTo.isEmpty() ? QString()
                                      : u"The research log "_qs + QDir::toNativeSeparators(path) +
                                            u" was damaged. It was moved to "_qs +
                                            QDir::toNativeSeparators(movedTo) +
                                            u", and a new, empty log was started."_qs;
                // The store takes over the connection name, and its destructor closes and removes
                // it; the message is empty unless a damaged file was moved on this call.
                return {std::unique_ptr<ResearchStore>(new ResearchStore(connection, path)),
                        message};
            }
            db.close();
        }
        // Each failed pass drops its connection, so the next pass starts from a new name.
        QSqlDatabase::removeDatabase(connection);
        switch (prepared.readiness) {
        case Readiness::Damaged:
            // A file is moved only once per open; if moving fails, or the new file is damaged too,
            // the reason is reported.
            if (movedTo.isEmpty()) {
                if (const auto target = moveAside(path)) {
                    movedTo = *target;
                    continue;
                }
            }
            return {nullptr, notLoggedText(path, u"is damaged and could not be moved aside ("_qs +
                                                     prepared.reason + u")."_qs)};
        case Readiness::Newer:
            return {nullptr, notLoggedText(path, u"was written by a newer Kinscope."_qs)};
        // Reached only by Unusable, since Ready has already returned.
        default:
            return {nullptr, notLoggedText(path, u"cannot be opened: "_qs + prepared.reason)};
        }
    }
}

ResearchStore::ResearchStore(QString connection, QString path)
    : m_connection(std::move(connection)), m_path(std::move(path))
{}

// false fetches the connection without trying to open it.
ResearchStore::~ResearchStore()
{
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

// work returns false to ask for a rollback and writes its reason into status; a failed COMMIT is
// rolled back too. For example, if personId refuses an empty xref inside logSearch, nothing the
// lambda wrote stays.
template <class Change> StoreStatus ResearchStore::change(Change&& work)
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    StoreStatus status;
    // IMMEDIATE takes the write lock now: a transaction that read first and then found another
    // window writing could not wait for it, only fail.
    if (!run(db, u"BEGIN IMMEDIATE"_qs, status))
        return status;
    if (work(db, status) && run(db, u"COMMIT"_qs, status))
        return status;
    StoreStatus ignored;
    // The rollback's own error is discarded, so the caller sees what made the change fail.
    run(db, u"ROLLBACK"_qs, ignored);
    return status;
}

std::optional<StoredFile> ResearchStore::fileAt(const QString& path)
{
    QSqlQuery query =
        prepared(QSqlDatabase::database(m_connection, false),
                 u"SELECT id, source, version, date, submitter, search_living FROM files"
                 u" WHERE path = ?"_qs,
                 {path});
    // Reset before the query so that a nullopt with an ok status means no file has this path, and
    // a failed read is told apart from it.
    m_readStatus = {};
    if (!run(query, m_readStatus) || !query.next())
        return std::nullopt;
    return StoredFile{query.value(0).toLongLong(),
                      {path, query.value(1).toString(), query.value(2).toString(),
                       query.value(3).toString(), query.value(4).toString()},
                      query.value(5).toBool()};
}

// Files whose identity matches every field but the path, oldest id first.
std::vector<StoredFile> ResearchStore::filesLike(const FileIdentity& identity)
{
    QSqlQuery query = prepared(
        QSqlDatabase::database(m_connection, false),
        u"SELECT id, path, search_living FROM files WHERE source = ? AND"
        u" version = ? AND date = ? AND submitter = ? AND path <> ?"
        u" ORDER BY id"_qs,
        {identity.source, identity.version, identity.date, identity.submitter, identity.path});
    m_readStatus = {};
    std::vector<StoredFile> files;
    if (!run(query, m_readStatus))
        return files;
    while (query.next()) {
        // Only the path can differ from identity, because the WHERE clause matched all the other
        // fields.
        FileIdentity found = identity;
        found.path = query.value(1).toString();
        files.push_back({query.value(0).toLongLong(), found, query.value(2).toBool()});
    }
    return files;
}

// The upsert keeps an existing row's id when the path is already known, and it is read back with a
// SELECT rather than the last insert id, since an update inserts nothing. Both run in one
// transaction, so the id belongs to the row just written.
StoreStatus ResearchStore::addFile(const FileIdentity& identity, qint64* id)
{
    return change([&](const QSqlDatabase& db, StoreStatus& status) {
        QSqlQuery upsert = prepared(
            db,
            u"INSERT INTO files (path, source, version, date, submitter) VALUES (?, ?, ?, ?, ?)"
            u" ON CONFLICT (path) DO UPDATE SET source = excluded.source,"
            u" version = excluded.version, date = excluded.date, submitter = excluded.submitter"_qs,
            {identity.path, identity.source, identity.version, identity.date, identity.submitter});
        // Prepared here but executed only after the upsert, in the condition below.
        QSqlQuery select = prepared(db, u"SELECT id FROM files WHERE path = ?"_qs, {identity.path});
        if (!run(upsert, status) || !run(select, status) || !select.next())
            return false;
        *id = select.value(0).toLongLong();
        return true;
    });
}

StoreStatus ResearchStore::reattachFile(qint64 id, const QString& path)
{
    return change([&](const QSqlDatabase& db, StoreStatus& status) {
        // path is UNIQUE, so moving onto a path another file row already holds fails the statement
        // and change rolls it back.
        QSqlQuery update = prepared(db, u"UPDATE files SET path = ? WHERE id = ?"_qs, {path, id});
        return run(update, status);
    });
}

StoreStatus ResearchStore::setSearchLiving(qint64 file, bool always)
{
    return change([&](const QSqlDatabase& db, StoreStatus& status) {
        QSqlQuery update =
            prepared(db, u"UPDATE files SET search_living = ? WHERE id = ?"_qs, {always, file});
        return run(update, status);
    });
}

// Includes detached persons, whose NULL xref reads back as a null QString.
std::vector<StoredPerson> ResearchStore::persons(qint64 file)
{
    QSqlQuery query = prepared(QSqlDatabase::database(m_connection, false),
                               u"SELECT id, xref, name, birth_year FROM persons WHERE file_id = ?"
                               u" ORDER BY id"_qs,
                               {file});
    m_readStatus = {};
    std::vector<StoredPerson> people;
    if (!run(query, m_readStatus))
        return people;
    while (query.next()) {
        people.push_back(
            {query.value(0).toLongLong(),
             {query.value(1).toString(), query.value(2).toString(), query.value(3).toInt()}});
    }
    return people;
}

// Works in two passes so that identifiers can change hands. Trace: A holds @I1@ and B holds @I2@,
// and keys give A @I2@ and B @I1@. The first pass sets both to NULL, and the second gives A @I2@
// and then B @I1@ without breaking UNIQUE (file_id, xref).
StoreStatus ResearchStore::assignKeys(qint64 file,
                                      const std::vector<std::pair<qint64, PersonKey>>& keys)
{
    return change([&](const QSqlDatabase& db, StoreStatus& status) {
        for (const auto& [person, key] : keys) {
            QSqlQuery release =
                prepared(db, u"UPDATE persons SET xref = NULL WHERE id = ?"_qs, {person});
            if (!run(release, status))
                return false;
        }
        // detach takes the new xref from anyone else in the file who still holds it, and that
        // person keeps their log under a NULL xref. The file_id test leaves a person id from
        // another file untouched.
        for (const auto& [person, key] : keys) {
            QSqlQuery detach =
                prepared(db, u"UPDATE persons SET xref = NULL WHERE file_id = ? AND xref = ?"_qs,
                         {file, key.xref});
            QSqlQuery assign = prepared(db,
                                        u"UPDATE persons SET xref = ?, name = ?, birth_year = ?"
                                        u" WHERE id = ? AND file_id = ?"_qs,
                                        {key.xref, key.name, key.birthYear, person, file});
            if (!run(detach, status) || !run(assign, status))
                return false;
        }
        return true;
    });
}

// Runs inside the caller's transaction, so a row it creates or detaches is undone with the rest of
// the change.
std::optional<qint64> ResearchStore::personId(qint64 file, const PersonKey& person,
                                              StoreStatus& status)
{
    if (person.xref.isEmpty()) {
        status.error = u"The person has no identifier in the file."_qs;
        return std::nullopt;
    }
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery find =
        prepared(db, u"SELECT id, name, birth_year FROM persons WHERE file_id = ? AND xref = ?"_qs,
                 {file, person.xref});
    if (!run(find, status))
        return std::nullopt;
    if (find.next()) {
        const qint64 id = find.value(0).toLongLong();
        // The same identifier with the same name and birth year counts as the same person, and the
        // row is reused.
        if (find.value(1).toString() == person.name && find.value(2).toInt() == person.birthYear)
            return id;
        // The identifier now names someone else. For example, if @I5@ was Ann, born 1850, and is
        // now John, born 1862, Ann's row loses its xref but keeps its log, and a new row is added
        // for John.
        QSqlQuery detach = prepared(db, u"UPDATE persons SET xref = NULL WHERE id = ?"_qs, {id});
        if (!run(detach, status))
            return std::nullopt;
    }
    QSqlQuery add = prepared(
        db, u"INSERT INTO persons (file_id, xref, name, birth_year) VALUES (?, ?, ?, ?)"_qs,
        {file, person.xref, person.name, person.birthYear});
    if (!run(add, status))
        return std::nullopt;
    // The new row's id is the INTEGER PRIMARY KEY that SQLite assigned.
    return add.lastInsertId().toLongLong();
}

// Finding or creating the person and inserting the search share one transaction, so a failed
// insert also removes a person row created for it.
StoreStatus ResearchStore::logSearch(qint64 file, const PersonKey& person,
                                     const SearchRecord& search)
{
    return change([&](const QSqlDatabase& db, StoreStatus& status) {
        const auto id = personId(file, person, status);
        if (!id)
            return false;
        QSqlQuery add = prepared(db,
                                 u"INSERT INTO searches (person_id, resource, kind, address_set,"
                                 u" sent, time) VALUES (?, ?, ?, ?, ?, ?)"_qs,
                                 {*id, search.resource, search.kind, search.addressSet, search.sent,
                                  msecs(search.time)});
        return run(add, status);
    });
}

StoreStatus ResearchStore::setOutcome(qint64 file, const PersonKey& person, int resource,
                                      Outcome outcome)
{
    return change([&](const QSqlDatabase& db, StoreStatus& status) {
        const auto id = personId(file, person, status);
        if (!id)
            return false;
        // A new row gets an empty note, while an existing row keeps its note; only the status and
        // the time change.
        QSqlQuery upsert =
            prepared(db,
                     u"INSERT INTO outcomes (person_id, resource, status, note, time) VALUES (?, "
                     u"?, ?, '', ?)"
                     u" ON CONFLICT (person_id, resource) DO UPDATE SET status = excluded.status,"
                     u" time = excluded.time"_qs,
                     {*id, resource, static_cast<int>(outcome), msecs({})});
        return run(upsert, status);
    });
}

StoreStatus ResearchStore::setNote(qint64 file, const PersonKey& person, int resource,
                                   const QString& note)
{
    return change([&](const QSqlDatabase& db, StoreStatus& status) {
        const auto id = personId(file, person, status);
        if (!id)
            return false;
        // A new row gets status 0, which readDetails reads as Outcome::None and markRows skips; an
        // existing row keeps its status.
        QSqlQuery upsert = prepared(
            db,
            u"INSERT INTO outcomes (person_id, resource, status, note, time) VALUES (?, ?, 0, ?, ?)"
            u" ON CONFLICT (person_id, resource) DO UPDATE SET note = excluded.note,"
            u" time = excluded.time"_qs,
            {*id, resource, note, msecs({})});
        return run(upsert, status);
    });
}

StoreStatus ResearchStore::addCitation(qint64 file, const PersonKey& person, int resource,
                                       const Citation& citation)
{
    return change([&](const QSqlDatabase& db, StoreStatus& status) {
        const auto id = personId(file, person, status);
        if (!id)
            return false;
        QSqlQuery add =
            prepared(db,
                     u"INSERT INTO citations (person_id, resource, title, address,"
                     u" time) VALUES (?, ?, ?, ?, ?)"_qs,
                     {*id, resource, citation.title, citation.address, msecs(citation.time)});
        return run(add, status);
    });
}

namespace {

// The reference stays valid only until the next push_back on log.outcomes, so each caller uses it
// at once.
ResourceOutcome& outcomeFor(PersonLog& log, int resource)
{
    for (ResourceOutcome& outcome : log.outcomes) {
        if (outcome.resource == resource)
            return outcome;
    }
    log.outcomes.push_back({.resource = resource});
    return log.outcomes.back();
}

// The searches, outcomes and citations of the people in logs (by person id), read in three
// passes over the file's rows rather than three queries per person.
bool readDetails(const QSqlDatabase& db, qint64 file, const QString& onePerson,
                 std::map<qint64, PersonLog>& logs, StoreStatus& status)
{
    // An xref narrows all three queries to that one person; an empty one covers the whole file.
    // The values list must match the number of ? marks in scope.
    const QString scope =
        onePerson.isEmpty() ? u"p.file_id = ?"_qs : u"p.file_id = ? AND p.xref = ?"_qs;
    const QVariantList values =
        onePerson.isEmpty() ? QVariantList{file} : QVariantList{file, onePerson};
    QSqlQuery searches = prepared(
        db,
        u"SELECT s.person_id, s.resource, s.kind, s.address_set, s.sent, s.time FROM searches s"
        u" JOIN persons p ON p.id = s.person_id WHERE "_qs +
            scope + u" ORDER BY s.time, s.id"_qs,
        values);
    if (!run(searches, status))
        return false;
    while (searches.next()) {
        // Ordering by time and then id keeps searches with equal times in the order they were
        // logged.
        logs[searches.value(0).toLongLong()].searches.push_back(
            {searches.value(1).toInt(), searches.value(2).toString(), searches.value(3).toString(),
             searches.value(4).toString(), timeOf(searches.value(5))});
    }
    QSqlQuery outcomes =
        prepared(db,
                 u"SELECT o.person_id, o.resource, o.status, o.note, o.time FROM outcomes o"
                 u" JOIN persons p ON p.id = o.person_id WHERE "_qs +
                     scope + u" ORDER BY o.resource"_qs,
                 values);
    if (!run(outcomes, status))
        return false;
    while (outcomes.next()) {
        ResourceOutcome& outcome =
            outcomeFor(logs[outcomes.value(0).toLongLong()], outcomes.value(1).toInt());
        const int mark = outcomes.value(2).toInt();
        // Statuses 1 to 3 map to Outcome values; 0, which setNote writes for a new row, and any
        // other number become Outcome::None.
        outcome.outcome = mark >= 1 && mark <= 3 ? static_cast<Outcome>(mark) : Outcome::None;
        outcome.note = outcomes.value(3).toString();
        outcome.time = timeOf(outcomes.value(4));
    }
    QSqlQuery citations =
        prepared(db,
                 u"SELECT c.person_id, c.resource, c.title, c.address, c.time FROM citations c"
                 u" JOIN persons p ON p.id = c.person_id WHERE "_qs +
                     scope + u" ORDER BY c.time, c.id"_qs,
                 values);
    if (!run(citations, status))
        return false;
    while (citations.next()) {
        // A citation on a resource that has no outcome row still gets a ResourceOutcome, with its
        // default outcome.
        outcomeFor(logs[citations.value(0).toLongLong()], citations.value(1).toInt())
            .citations.push_back({citations.value(2).toString(), citations.value(3).toString(),
                                  timeOf(citations.value(4))});
    }
    return true;
}

} // namespace

// Returns nullopt both when no attached person has the xref and when a read fails; m_readStatus
// tells the two apart.
std::optional<PersonLog> ResearchStore::personLog(qint64 file, const QString& xref)
{
    m_readStatus = {};
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery find =
        prepared(db, u"SELECT id, name, birth_year FROM persons WHERE file_id = ? AND xref = ?"_qs,
                 {file, xref});
    // An empty xref returns before any query runs.
    if (xref.isEmpty() || !run(find, m_readStatus) || !find.next())
        return std::nullopt;
    std::map<qint64, PersonLog> logs;
    const qint64 id = find.value(0).toLongLong();
    logs[id].key = {xref, find.value(1).toString(), find.value(2).toInt()};
    if (!readDetails(db, file, xref, logs, m_readStatus))
        return std::nullopt;
    return std::move(logs[id]);
}

std::vector<PersonLog> ResearchStore::fileLog(qint64 file, const std::optional<QStringList>& xrefs)
{
    m_readStatus = {};
    std::map<qint64, PersonLog> logs;
    // Seeding from persons lets people with no searches, outcomes or citations appear too,
    // detached ones included. persons resets m_readStatus itself, which is why ok() is checked
    // next.
    for (const StoredPerson& person : persons(file))
        logs[person.id].key = person.key;
    if (!m_readStatus.ok() ||
        !readDetails(QSqlDatabase::database(m_connection, false), file, {}, logs, m_readStatus))
        return {};
    std::optional<QSet<QString>> wanted;
    // Without a list every person is returned; with one, only attached persons whose xref is in
    // it, so an empty list returns no one. The order is by person id, from the map.
    if (xrefs)
        wanted = QSet<QString>(xrefs->begin(), xrefs->end());
    std::vector<PersonLog> result;
    for (auto& [id, log] : logs) {
        if (!wanted || (!log.key.xref.isEmpty() && wanted->contains(log.key.xref)))
            result.push_back(std::move(log));
    }
    return result;
}

// Gives one row per distinct person and resource searched, flagged as searched, and one row per
// outcome with status 1 to 3, each under the person's xref. Rows of other files and of detached
// persons are dropped through the xrefs lookup. Any failure returns no rows, with m_readStatus
// saying why.
std::vector<MarkRow> ResearchStore::markRows(qint64 file)
{
    m_readStatus = {};
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Three plain scans in index order, the other files' rows dropped here: grouping, joining
    // or a list of the file's people in SQL cost several times more on a log of many people.
    QSqlQuery people = prepared(
        db, u"SELECT id, xref FROM persons WHERE file_id = ? AND xref IS NOT NULL"_qs, {file});
    // DISTINCT turns three searches of one resource by one person into a single row.
    QSqlQuery searches = prepared(db, u"SELECT DISTINCT person_id, resource FROM searches"_qs, {});
    QSqlQuery outcomes =
        prepared(db, u"SELECT person_id, resource, status FROM outcomes WHERE status <> 0"_qs, {});
    std::vector<MarkRow> rows;
    if (!run(people, m_readStatus))
        return rows;
    QHash<qint64, QString> xrefs;
    while (people.next())
        xrefs.insert(people.value(0).toLongLong(), people.value(1).toString());
    if (!run(searches, m_readStatus))
        return rows;
    while (searches.next()) {
        const auto xref = xrefs.constFind(searches.value(0).toLongLong());
        if (xref != xrefs.constEnd())
            rows.push_back({*xref, searches.value(1).toInt(), true, Outcome::None});
    }
    // Returns an empty vector rather than the search rows gathered so far, so a caller never
    // receives marks with the outcomes missing.
    if (!run(outcomes, m_readStatus))
        return {};
    while (outcomes.next()) {
        const auto xref = xrefs.constFind(outcomes.value(0).toLongLong());
        const int mark = outcomes.value(2).toInt();
        if (xref != xrefs.constEnd() && mark >= 1 && mark <= 3)
            rows.push_back({*xref, outcomes.value(1).toInt(), false, static_cast<Outcome>(mark)});
    }
    return rows;
}

} // namespace kinscope
