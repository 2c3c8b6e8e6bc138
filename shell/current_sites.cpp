/*
 * Keeps the current sites' set in step with the user's file by stamping the file with its
 * existence, modification time and size. Both addresses and takeProblems call refresh, which reads
 * the file again only when that stamp differs from the one last read; a missing file is loaded
 * with an empty path, giving the built-in set.
 */
#include "shell/current_sites.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace kinscope {

QString defaultCurrentSitesPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : folder + u'/' + builtInFileName(AddressSet::Current);
}

CurrentSitesFile::CurrentSitesFile(QString path) : m_path(std::move(path)) {}

void CurrentSitesFile::setPath(const QString& path)
{
    m_path = path;
    // Dropping the stamp forces the next refresh to read, even when the new file's stamp equals
    // the old one's.
    m_readStamp.reset();
}

CurrentSitesFile::Stamp CurrentSitesFile::stampNow() const
{
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.exists())
        return {};
    return {true, info.lastModified(), info.size()};
}

void CurrentSitesFile::refresh()
{
    const Stamp now = stampNow();
    if (m_readStamp == now)
        return;
    m_loaded = loadCurrentAddresses(now.exists ? m_path : QString());
    m_readStamp = now;
    // A fresh read makes its problems available once more.
    m_problemsTaken = false;
}

const Addresses& CurrentSitesFile::addresses()
{
    refresh();
    return m_loaded.addresses;
}

QStringList CurrentSitesFile::takeProblems()
{
    refresh();
    if (m_problemsTaken)
        return {};
    m_problemsTaken = true;
    return m_loaded.problems;
}

} // namespace kinscope
