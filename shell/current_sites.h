#pragma once

// The current sites' address set as the program uses it: the built-in set amended by the
// user's file in the configuration folder. The file is read again whenever it changes, so that
// a fix takes effect at the next search.

#include "search/address_set.h"

#include <QDateTime>

namespace kinscope {

// current-sites.txt in Kinscope's configuration folder.
QString defaultCurrentSitesPath();

class CurrentSitesFile
{
public:
    // An empty path: the built-in set alone.
    explicit CurrentSitesFile(QString path);

    const QString& path() const { return m_path; }
    void setPath(const QString& path);

    // The set as the file stands now.
    const Addresses& addresses();
    // The lines of the file that could not be used, the first time they are asked for after
    // the file was read; nothing afterwards until the file changes.
    QStringList takeProblems();

private:
    struct Stamp
    {
        bool exists = false;
        QDateTime modified;
        qint64 size = 0;

        bool operator==(const Stamp&) const = default;
    };
    Stamp stampNow() const;
    void refresh();

    QString m_path;
    std::optional<Stamp> m_readStamp;
    LoadedAddresses m_loaded;
    bool m_problemsTaken = false;
};

} // namespace kinscope
