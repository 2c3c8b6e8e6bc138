/*
 * Builds the Properties dialog's text from a finished read: the header's fields converted to
 * Unicode, the counts from the tables, the size in KB and the modification time in the locale's
 * short formats.
 */
#include "shell/file_properties.h"

#include "data/gedcom_reader.h"

#include <QFileInfo>
#include <QLocale>

namespace kinscope {

namespace {

QString dateText(const QDateTime& modified)
{
    // An invalid time, such as one that was never set, shows as empty text instead of the locale's
    // text for an invalid date.
    if (!modified.isValid())
        return {};
    const QLocale locale;
    return locale.toString(modified.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(modified.time(), QLocale::ShortFormat);
}

QStringList submitterLinesOf(const GedcomTables& tables)
{
    QStringList lines;
    for (const Text& line : submitterDetail(tables))
        lines << toUnicode(line);
    return lines;
}

} // namespace

QString fileNameOf(const QString& path)
{
    // QFileInfo::fileName drops everything up to the last separator, so a path that ends in a
    // separator gives an empty name.
    return QFileInfo(path).fileName();
}

FileProperties filePropertiesOf(const QString& path, const ReadResult& result,
                                const GedcomTables& tables)
{
    return {
        .location = fileNameOf(path),
        .size = QString::number(fileSizeKB(result.sizeInBytes)) + u" KB"_qs,
        .date = dateText(result.lastModified),
        .version = toUnicode(result.header.version),
        .characterSet = toUnicode(result.header.characterSet),
        .source = toUnicode(result.header.source),
        .destination = toUnicode(result.header.destination),
        .individuals = QString::number(tables.IndividualCount),
        .marriages = QString::number(tables.FamilyCount),
        .submitterLines = submitterLinesOf(tables),
        .headerDate = toUnicode(result.header.date),
    };
}

} // namespace kinscope
