#pragma once

// The research log on disk: every search run for a person, the outcome the user gave each
// resource, notes and citations, in one SQLite database that every window of Kinscope shares.
//
// Each change is one transaction that takes the write lock at its start, so a second window
// waits its turn (up to the busy time-out) instead of failing half-way, and a crash or a kill
// keeps every change that was committed. A database that is damaged is moved aside, never
// overwritten.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kinscope {

enum class Outcome
{
    None = 0, // no mark, or the mark cleared
    Found = 1,
    NothingFound = 2,
    Revisit = 3,
};

// What identifies a GEDCOM file beyond its path: a moved or renamed copy says the same in its
// header, and can be attached to its log again.
struct FileIdentity
{
    QString path;
    QString source;
    QString version;
    QString date;
    QString submitter;
};

struct StoredFile
{
    qint64 id = 0;
    FileIdentity identity;
    bool searchLiving = false; // "Always for this file" was answered
};

// A person as the file names them. The identifier alone would follow a re-export that numbers
// people afresh to the wrong person, so the name and birth year go with it.
struct PersonKey
{
    QString xref;
    QString name;
    int birthYear = 0; // 0 when the file gives none

    bool operator==(const PersonKey&) const = default;
};

struct StoredPerson
{
    qint64 id = 0;
    PersonKey key; // key.xref is empty for a person no identifier of the file names now
};

struct SearchRecord
{
    int resource = 0;   // the catalogue's code; a general search logs the resource it belongs to
    QString kind;       // "Birth", "Marriage", "Children", "AnyEvent", "General", "FreeBMD Deaths"
    QString addressSet; // "Current" or "Classic"
    QString sent;       // the address opened, or the form's values as "element=value" lines
    QDateTime time;
};

struct Citation
{
    QString title;
    QString address;
    QDateTime time;
};

// What the user made of one resource for one person.
struct ResourceOutcome
{
    int resource = 0;
    Outcome outcome = Outcome::None;
    QString note;
    QDateTime time;
    std::vector<Citation> citations;
};

// Everything the log holds about one person, searches oldest first, outcomes by resource.
struct PersonLog
{
    PersonKey key;
    std::vector<SearchRecord> searches;
    std::vector<ResourceOutcome> outcomes;
};

// One person's research on one resource, as the grid's marks need it.
struct MarkRow
{
    QString xref;
    int resource = 0;
    bool searched = false;
    Outcome outcome = Outcome::None;
};

// Failures come back as data: the caller decides how the user hears of them.
struct StoreStatus
{
    QString error;
    bool diskFull = false;

    bool ok() const { return error.isEmpty(); }
};

struct StoreOptions
{
    int busyTimeoutMs = 10'000;
    // A cap on the database's size in pages, 0 for none: a log that grows past it reports the
    // disk full, as a full disk does.
    qint64 maxPages = 0;
};

class ResearchStore;

struct StoreOpening
{
    std::unique_ptr<ResearchStore> store; // null when the log cannot be used
    // Set when the user must hear of the opening: the old database moved aside, or why there
    // is no log.
    QString message;
};

// A store belongs to the thread that opened it, as its Qt SQL connection does; another thread
// opens a store of its own on the same path.
class ResearchStore
{
public:
    // research.sqlite in the user's data folder.
    static QString defaultPath();
    static StoreOpening open(const QString& path, const StoreOptions& options = {});

    ResearchStore(const ResearchStore&) = delete;
    ResearchStore& operator=(const ResearchStore&) = delete;
    ~ResearchStore();

    const QString& path() const { return m_path; }

    // The file logged under this path, if any.
    std::optional<StoredFile> fileAt(const QString& path);
    // Files logged under another path whose header says the same: copies the user may have
    // moved or renamed.
    std::vector<StoredFile> filesLike(const FileIdentity& identity);
    // The file's id, adding it when the path is new; the header values are brought up to date.
    StoreStatus addFile(const FileIdentity& identity, qint64* id);
    // The log of file id goes on under path, which no other logged file may have.
    StoreStatus reattachFile(qint64 id, const QString& path);
    StoreStatus setSearchLiving(qint64 file, bool always);

    std::vector<StoredPerson> persons(qint64 file);
    // Gives each logged person (by id) the key paired with them, all at once, so that
    // identifiers may pass from one person to another. Whoever else holds an identifier given
    // away is left unattached.
    StoreStatus assignKeys(qint64 file, const std::vector<std::pair<qint64, PersonKey>>& keys);

    // The writes find the person by identifier and add them when absent. An identifier that
    // now names someone with another name or birth year is taken from the person it named
    // before: their log stays, unattached.
    StoreStatus logSearch(qint64 file, const PersonKey& person, const SearchRecord& search);
    StoreStatus setOutcome(qint64 file, const PersonKey& person, int resource, Outcome outcome);
    StoreStatus setNote(qint64 file, const PersonKey& person, int resource, const QString& note);
    StoreStatus addCitation(qint64 file, const PersonKey& person, int resource,
                            const Citation& citation);

    // The log of the person the identifier names, or nothing.
    std::optional<PersonLog> personLog(qint64 file, const QString& xref);
    // The logs of the file's attached people, or of those among them whose identifiers are
    // given, in identifier order.
    std::vector<PersonLog> fileLog(qint64 file, const std::optional<QStringList>& xrefs = {});
    std::vector<MarkRow> markRows(qint64 file);

    // The failure of the last read; reads that fail return nothing.
    const StoreStatus& readStatus() const { return m_readStatus; }

private:
    ResearchStore(QString connection, QString path);

    template <class Change> StoreStatus change(Change&& work);
    std::optional<qint64> personId(qint64 file, const PersonKey& person, StoreStatus& status);
    std::optional<qint64> outcomeRow(qint64 file, const PersonKey& person, int resource,
                                     StoreStatus& status);

    // Qt SQL's name of the store's connection; the database is looked up by it, so that only
    // this library sees Qt SQL.
    QString m_connection;
    QString m_path;
    StoreStatus m_readStatus;
};

} // namespace kinscope
