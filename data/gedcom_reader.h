#pragma once

// Reads a GEDCOM file into the tables and the grid. The reader does not parse the GEDCOM
// hierarchy: it tests each line for a fixed list of fragments in a fixed order and keeps a few
// running flags that tell which event a following date or place belongs to.

#include "data/individual_tables.h"
#include "data/read_host.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kinscope {

// Header values the Properties dialog shows.
struct GedcomHeader
{
    Text source;
    Text version;
    Text date; // the header's first DATE
    Text destination;
    Text characterSet;
};

enum class ReadOutcome
{
    Loaded,    // read and linked
    Cancelled, // the host asked the load to stop
    Failed,    // the file could not be opened or read, or it broke a limit of the tables
};

struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::Failed;
    // The file's tables, complete when the outcome is Loaded. A load fills tables of its own, so
    // whatever was loaded before stays whole until the caller takes these.
    std::unique_ptr<GedcomTables> tables;
    GedcomHeader header;
    std::int64_t lastLine = -1; // U, the number of the file's last line
    std::int64_t sizeInBytes = 0;
    QDateTime lastModified;
    // Why a file could not be opened or read, in the system's words; empty when the file was
    // read but its content broke a limit.
    QString failure;
    // What ended a read of a file that did open: the limit of the tables that its content broke,
    // a record cut off by the end of the file, or memory running out. Empty otherwise.
    QString limit;
};

// A file is read in pieces of this size, and a Cancel is heard between them.
inline constexpr std::size_t kReadPieceBytes = std::size_t{4} << 20;

// The file's size in kilobytes as the large-file question and the Properties dialog show it:
// bytes / 1024 rounded to the nearest whole number, halves to even.
std::int64_t fileSizeKB(std::int64_t bytes);

// Reads the file at path into new tables and links its families. Runs on any thread, and starts
// one of its own for the duration of the read where the process may use a second core; the host
// hears the progress, always on the calling thread, and can cancel.
ReadResult readGedcomFile(const QString& path, ReadHost& host);

// The same read over bytes already in memory: for tests and fuzzing.
ReadResult readGedcomBytes(TextView bytes, ReadHost& host);

// The submitter record as the Properties dialog lists it: every line after the first, from
// its eighth character on, less one leading blank.
std::vector<Text> submitterDetail(const GedcomTables& tables);

} // namespace kinscope
