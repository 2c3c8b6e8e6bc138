#pragma once

// The File menu's list of recently opened GEDCOM files. The main window draws the menu items
// and the separator after them from this model whenever it changes.

#include <QObject>
#include <QStringList>

namespace kinscope {

class SettingsStore;

// How the platform's file system compares paths: two names that differ only in letter case
// are two files on Linux, and the same file on Windows and macOS.
constexpr Qt::CaseSensitivity platformPathCase()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

class RecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCapacity = 4;

    explicit RecentFiles(Qt::CaseSensitivity pathCase = platformPathCase(),
                         QObject* parent = nullptr);

    // The index of the entry naming the same file, or -1.
    int indexOf(const QString& path) const;
    // Puts path at the top: moved there when listed, inserted otherwise.
    void add(const QString& path);
    // A new top entry; with the list full, the oldest falls off.
    void insert(const QString& path);
    // The entry at index goes to the top with path's spelling; those above it move down one.
    void moveToFront(const QString& path, int index);

    void load(const SettingsStore& store);
    void save(SettingsStore& store) const;
    // The Clear command: an empty list, a hidden separator and no section in the store.
    void clear(SettingsStore& store);

    // The Open command and a command-line start show the separator before the file is read.
    void showSeparator();

    // The File menu's text for the entry at index: "&1 " and the path as the user reads it,
    // its ampersands doubled so that they show rather than mark a key.
    QString menuText(int index) const;
    // Full paths, the most recent first.
    const QStringList& entries() const { return m_entries; }
    // Index of the last entry; -1 when the list is empty.
    int lastIndex() const { return static_cast<int>(m_entries.size()) - 1; }
    // Whether the separator after the list (mnuMRUsep2) shows.
    bool separatorVisible() const { return m_separatorVisible; }

signals:
    void changed();

private:
    QStringList m_entries;
    Qt::CaseSensitivity m_pathCase;
    bool m_separatorVisible = false; // hidden at start-up until a file joins the list
};

// True when a regular file exists at path.
bool fileExists(const QString& path);

// The message shown when a chosen recent file cannot be read, with the reason in the system's
// words; the entry stays in the list.
QString fileNotFoundTitle();
QString fileNotFoundText(const QString& path, const QString& reason);

} // namespace kinscope
