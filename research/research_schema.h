#pragma once

// The research log's tables, and the steps that bring a database of any earlier version to the
// current one. A step once released never changes: a database written by it may be on a user's
// disk, and only the steps after it may alter what it made.

#include <QString>

class QSqlDatabase;

namespace kinscope {

inline constexpr int kResearchSchemaVersion = 2;

// The database's version as its user_version holds it; -1 when it cannot be read.
int schemaVersionOf(QSqlDatabase& db, QString* error);

// Runs the steps from the database's version up to target, each in a transaction of its own,
// which also holds the write lock while the version is read, so two windows opening one new
// database do not both run a step. False, with the database at the last version reached, when a
// step fails.
bool migrateSchema(QSqlDatabase& db, int target, QString* error);

} // namespace kinscope
