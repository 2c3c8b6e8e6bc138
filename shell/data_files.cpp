/*
 * Finds Kinscope's bundled files, looking in the program folder before the data folders.
 */
#include "shell/data_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kinscope {

QString findDataFile(const QString& name, const QString& programFolder)
{
    QString beside = QDir(programFolder).filePath(name);
    // An empty programFolder would leave beside as a bare relative name, looked up in the current
    // directory, so that case is skipped.
    if (!programFolder.isEmpty() && QFileInfo(beside).isFile())
        return beside;
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, u"kinscope/"_qs + name);
}

QString helpPagePath(const QString& programFolder)
{
    return findDataFile(u"Kinscope - HELP.htm"_qs, programFolder);
}

QString samplePath(const QString& programFolder)
{
    return findDataFile(u"sample-family.ged"_qs, programFolder);
}

} // namespace kinscope
