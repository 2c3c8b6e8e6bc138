#pragma once

// Reads a GEDCOM file into the tables and the grid. The reader does not parse the GEDCOM
// hierarchy: it tests each line for a fixed list of fragments in a fixed order and keeps a few
// running flags that tell which event a following date or place belongs to.

#include "data/individual_tables.h"
#include "data/read_host.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace kinscope {

class IndividualGrid;

// Header values the Properties dialog shows.
struct GedcomHeader
{
    Text source;
    Text version;
    Text destination;
    Text characterSet;
};

enum class ReadOutcome
{
    Loaded,    // read and linked (a linkage pass may still have been cancelled)
    Declined,  // the user chose not to load a large file; nothing changed
    Cancelled, // cancelled while reading; the caller returns the grid to the no-file state
    Failed,    // the caller shows the open error; what was stored until then remains
};

struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::Failed;
    // A linkage pass was cancelled: the grid is back in the no-file state.
    bool linkageCancelled = false;
    GedcomHeader header;
    std::int64_t lastLine = -1; // U, the number of the file's last line
    std::int64_t sizeInBytes = 0;
    QDateTime lastModified;
};

// The file's size in kilobytes as the large-file question and the Properties dialog show it:
// bytes / 1024 rounded to the nearest whole number, halves to even.
std::int64_t fileSizeKB(std::int64_t bytes);
// True when the user declines to load a file of more than 3000 KB.
bool CheckFileSize(const QString& path, std::int64_t bytes, ReadHost& host);

QString openErrorTitle();
QString openErrorText(const QString& path);
// The part of a path after its last separator.
QString fileNameOf(const QString& path);

ReadResult ReadGedcomFile(const QString& path, GedcomTables& tables, IndividualGrid& grid,
                          ReadHost& host);

// The submitter record as the Properties dialog lists it: every line after the first, from
// its eighth character on, less one leading blank.
std::vector<Text> submitterDetail(const GedcomTables& tables);

// The same read over bytes already in memory, with no size question: for tests and fuzzing.
ReadResult readGedcomBytes(TextView bytes, GedcomTables& tables, IndividualGrid& grid,
                           ReadHost& host);

// Grid and counter back to the no-file state: 100 numbered rows, IndividualCount 100.
void resetGridToNoFile(IndividualGrid& grid, GedcomTables& tables, ReadHost& host);

} // namespace kinscope
