#include "research/research_schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <span>

namespace kinscope {
namespace {

// The statements of step v lead from version v - 1 to version v.
constexpr std::array<const char16_t*, 6> kVersion1 = {
    u"CREATE TABLE files (id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE,"
    u" source TEXT NOT NULL, version TEXT NOT NULL, date TEXT NOT NULL,"
    u" submitter TEXT NOT NULL)",
    // A person whose identifier came to name someone else keeps a null xref: their log stays
    // until the user attaches it again.
    u"CREATE TABLE persons (id INTEGER PRIMARY KEY,"
    u" file_id INTEGER NOT NULL REFERENCES files (id), xref TEXT, name TEXT NOT NULL,"
    u" birth_year INTEGER NOT NULL, UNIQUE (file_id, xref))",
    u"CREATE TABLE searches (id INTEGER PRIMARY KEY,"
    u" person_id INTEGER NOT NULL REFERENCES persons (id), resource INTEGER NOT NULL,"
    u" kind TEXT NOT NULL, address_set TEXT NOT NULL, sent TEXT NOT NULL, time INTEGER NOT NULL)",
    u"CREATE INDEX searches_of_person ON searches (person_id, resource, time)",
    u"CREATE TABLE outcomes (person_id INTEGER NOT NULL REFERENCES persons (id),"
    u" resource INTEGER NOT NULL, status INTEGER NOT NULL, note TEXT NOT NULL,"
    u" time INTEGER NOT NULL, PRIMARY KEY (person_id, resource))",
    u"CREATE TABLE citations (id INTEGER PRIMARY KEY,"
    u" person_id INTEGER NOT NULL REFERENCES persons (id), resource INTEGER NOT NULL,"
    u" title TEXT NOT NULL, address TEXT NOT NULL, time INTEGER NOT NULL)",
};
// The guard's "Always for this file".
constexpr std::array<const char16_t*, 2> kVersion2 = {
    u"ALTER TABLE files ADD COLUMN search_living INTEGER NOT NULL DEFAULT 0",
    u"CREATE INDEX citations_of_person ON citations (person_id, resource)",
};

// Entry v - 1 holds step v, so kVersion2 runs when a database at version 1 moves to 2; the array's
// size is kResearchSchemaVersion, the target that prepare passes to migrateSchema.
constexpr std::array<std::span<const char16_t* const>, kResearchSchemaVersion> kSteps = {kVersion1,
                                                                                         kVersion2};

// On failure the driver's message is written through error, which must point to a string.
bool run(QSqlDatabase& db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    *error = query.lastError().text();
    return false;
}

// One step inside the transaction that began it; false when it failed.
bool runStep(QSqlDatabase& db, int version, QString* error)
{
    // For version 2 this reads kSteps[1] and runs kVersion2's two statements in order; the first
    // statement that fails stops the step.
    for (const char16_t* statement : kSteps[static_cast<std::size_t>(version - 1)]) {
        if (!run(db, QString::fromUtf16(statement), error))
            return false;
    }
    // The version is stamped inside the same transaction as the step's statements, so a rollback
    // undoes both and the next open runs the whole step again.
    return run(db, u"PRAGMA user_version = "_qs + QString::number(version), error);
}

} // namespace

// A database SQLite has just created reports 0 here, so it receives every step from 1.
int schemaVersionOf(QSqlDatabase& db, QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(u"PRAGMA user_version"_qs) || !query.next()) {
        *error = query.lastError().text();
        return -1;
    }
    return query.value(0).toInt();
}

// Trace from 0 to target 2: the first pass reads 0, runs step 1 and commits; the second reads 1,
// runs step 2 and commits; the third reads 2 and returns true.
bool migrateSchema(QSqlDatabase& db, int target, QString* error)
{
    for (;;) {
        if (!run(db, u"BEGIN IMMEDIATE"_qs, error))
            return false;
        const int version = schemaVersionOf(db, error);
        // The transaction begun above is ended in both cases; a version below 0 means the read
        // failed, and the result is false.
        if (version < 0 || version >= target) {
            run(db, u"COMMIT"_qs, error);
            return version >= 0;
        }
        if (!runStep(db, version + 1, error)) {
            // The rollback's own error goes to a throwaway string, so error keeps the reason the
            // step failed.
            QString ignored;
            run(db, u"ROLLBACK"_qs, &ignored);
            return false;
        }
        if (!run(db, u"COMMIT"_qs, error))
            return false;
    }
}

} // namespace kinscope
