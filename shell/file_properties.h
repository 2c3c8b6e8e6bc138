#pragma once

#include <QString>
#include <QStringList>

namespace kinscope {

class GedcomTables;
struct ReadResult;

// What the Properties dialog shows about the open file, as it stood after its last read.
struct FileProperties
{
    QString location;     // file name without its folder
    QString size;         // "458 KB"
    QString date;         // last modified: short date, then time, in the default locale
    QString version;      // last "2 VERS"
    QString characterSet; // last "1 CHAR"
    QString source;       // first "1 SOUR"
    QString destination;  // last "1 DEST"
    QString individuals;
    QString marriages;
    // The submitter record after its first line; empty shows "No Information Provided".
    QStringList submitterLines;
    QString headerDate; // the header's first DATE
};

// The part of a path after its last separator.
QString fileNameOf(const QString& path);

FileProperties filePropertiesOf(const QString& path, const ReadResult& result,
                                const GedcomTables& tables);

} // namespace kinscope
