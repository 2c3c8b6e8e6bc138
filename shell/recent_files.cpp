/*
 * Keeps the most-recent-first list of GEDCOM paths behind the File menu, and whether the separator
 * after it shows. It emits changed after each edit so the menu can be redrawn. Paths are compared
 * with the case rule given at construction. add moves a listed path to the top or inserts a new
 * one, capped at kCapacity, and load and save map the list to numbered keys in the settings store,
 * with key "0" the newest.
 */
#include "shell/recent_files.h"

#include "data/native_path.h"
#include "shell/settings_store.h"

namespace kinscope {

RecentFiles::RecentFiles(Qt::CaseSensitivity pathCase, QObject* parent)
    : QObject(parent), m_pathCase(pathCase)
{}

int RecentFiles::indexOf(const QString& path) const
{
    // Whole paths are compared under m_pathCase only; two spellings of one file that differ in
    // more than case stay separate entries.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].compare(path, m_pathCase) == 0)
            return i;
    }
    return -1;
}

void RecentFiles::add(const QString& path)
{
    const int index = indexOf(path);
    if (index == -1)
        insert(path);
    else
        moveToFront(path, index);
}

void RecentFiles::insert(const QString& path)
{
    // path may be one of the entries, as a menu caption is, so it is copied before the list moves
    const QString copy = path; // NOLINT(performance-unnecessary-copy-initialization)
    m_entries.prepend(copy);
    // With kCapacity 4, inserting a fifth path drops the last entry, the oldest.
    if (m_entries.size() > kCapacity)
        m_entries.removeLast();
    // Any insert shows the separator, including after clear hid it.
    m_separatorVisible = true;
    emit changed();
}

void RecentFiles::moveToFront(const QString& path, int index)
{
    if (index < 0 || index > lastIndex())
        return;
    // The chosen menu item passes its own caption, which the move below would change under it.
    const QString spelling = path; // NOLINT(performance-unnecessary-copy-initialization)
    m_entries.move(index, 0);
    // The entry takes the new spelling, so where case is ignored, opening "A.GED" over a listed
    // "a.ged" changes the shown name.
    m_entries.first() = spelling;
    emit changed();
}

void RecentFiles::load(const SettingsStore& store)
{
    QStringList stored;
    // Keys "0", "1" and on are read until the first empty value, so a gap ends the load there.
    // When more than four were stored, the reversed adds keep the four newest.
    for (int i = 0;; ++i) {
        const QString name = QString::number(i);
        const QString path = readText(store, familyMember(Setting::RecentFile, name));
        if (path.isEmpty())
            break;
        stored.append(path);
    }
    // Added oldest first, so that key "0" ends at the top.
    for (auto path = stored.crbegin(); path != stored.crend(); ++path)
        add(*path);
}

void RecentFiles::save(SettingsStore& store) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString name = QString::number(i);
        // Key i holds entry i, so the newest is written under "0", as load expects.
        writeText(store, familyMember(Setting::RecentFile, name), m_entries[i]);
    }
}

void RecentFiles::clear(SettingsStore& store)
{
    m_entries.clear();
    m_separatorVisible = false;
    // The whole section is removed, so no stored key is read by the next load.
    store.removeSection(Section::MRUFiles);
    emit changed();
}

void RecentFiles::showSeparator()
{
    if (m_separatorVisible)
        return;
    m_separatorVisible = true;
    emit changed();
}

bool fileExists(const QString& path)
{
    // A folder or any other entry that is not a regular file counts as absent.
    return nativeFileInfo(path).isFile;
}

QString fileNotFoundTitle()
{
    return u"Kinscope GEDCOM File Not Found"_qs;
}

QString fileNotFoundText(const QString& path, const QString& reason)
{
    return u"An Error Occurred Loading the selected File:\r\n"_qs + displayPath(path) +
           u"\r\nThe file is no longer available - Please correct the Problem\r\n"_qs + reason;
}

QString RecentFiles::menuText(int index) const
{
    QString path = displayPath(m_entries.value(index));
    // For index 0 and a path shown as "R&D/a.ged", this gives "&1 R&&D/a.ged"; the leading & makes
    // the digit the access key.
    return u'&' + QString::number(index + 1) + u' ' + path.replace(u'&', u"&&"_qs);
}

} // namespace kinscope
