/*
 * Tests RecentFiles, the newest-first list of opened paths. Five opened paths leave the newest
 * four, and a path opened again moves to the top. Paths differing only in letter case count as one
 * file or two, depending on the case sensitivity the list is given. The list round-trips through
 * QSettingsStore into an INI file under the MRUFiles group, with keys "0", "1" and so on. Loading
 * stops at the first missing or empty key, and clearing emits changed once and leaves no group
 * after saving; kinscope::fileExists is true only for an existing regular file.
 */
#include "shell/recent_files.h"
#include "shell/settings_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kinscope;

namespace {

// The settings file of one test, never the user's; a QSettings opened on it twice stands for
// two runs of the program.
class IniFile
{
public:
    QString path() const { return m_dir.filePath(u"Kinscope.ini"_qs); }

private:
    // Removed with its contents when the IniFile is destroyed, so each test starts with no
    // settings file.
    QTemporaryDir m_dir;
};

// Adds the paths in turn, as opening them one after the other does.
void open(RecentFiles& recent, const QStringList& paths)
{
    for (const QString& path : paths)
        recent.add(path);
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void fiveFilesKeepFour();
    void choosingAnEntryMovesItToTheTop();
    void otherLetterCase_data();
    void otherLetterCase();
    void restartShowsTheSameList();
    void clearLeavesNoSection();
    void loadStopsAtTheFirstGap_data();
    void loadStopsAtTheFirstGap();
    void fileExists_data();
    void fileExists();
};

void TestRecentFiles::fiveFilesKeepFour()
{
    RecentFiles recent;
    QVERIFY(!recent.separatorVisible());
    QSignalSpy changed(&recent, &RecentFiles::changed);
    open(recent, {u"/g/1.ged"_qs, u"/g/2.ged"_qs, u"/g/3.ged"_qs, u"/g/4.ged"_qs, u"/g/5.ged"_qs});
    QCOMPARE(recent.entries(),
             (QStringList{u"/g/5.ged"_qs, u"/g/4.ged"_qs, u"/g/3.ged"_qs, u"/g/2.ged"_qs}));
    // lastIndex is the index of the last entry: four entries give 3, none gives -1.
    QCOMPARE(recent.lastIndex(), 3);
    QCOMPARE(recent.indexOf(u"/g/1.ged"_qs), -1);
    QVERIFY(recent.separatorVisible());
    // Each add emits changed, including the fifth, which drops the oldest path.
    QCOMPARE(changed.count(), 5);
}

void TestRecentFiles::choosingAnEntryMovesItToTheTop()
{
    RecentFiles recent;
    open(recent, {u"/g/d.ged"_qs, u"/g/c.ged"_qs, u"/g/b.ged"_qs, u"/g/a.ged"_qs});
    // After opening d, c, b, a the list reads a, b, c, d; index 2 holds c, so moving it gives c,
    // a, b, d.
    recent.moveToFront(recent.entries()[2], 2);
    QCOMPARE(recent.entries(),
             (QStringList{u"/g/c.ged"_qs, u"/g/a.ged"_qs, u"/g/b.ged"_qs, u"/g/d.ged"_qs}));
    // Opening a listed file again through Open takes the same way.
    recent.add(u"/g/d.ged"_qs);
    QCOMPARE(recent.entries(),
             (QStringList{u"/g/d.ged"_qs, u"/g/c.ged"_qs, u"/g/a.ged"_qs, u"/g/b.ged"_qs}));
}

void TestRecentFiles::otherLetterCase_data()
{
    QTest::addColumn<Qt::CaseSensitivity>("pathCase");
    QTest::addColumn<QStringList>("expected");
    // Case-sensitive, SMITH.GED becomes a third entry; case-insensitive, it replaces smith.ged and
    // takes the top with its new spelling.
    QTest::newRow("Linux: another file")
        << Qt::CaseSensitive
        << QStringList{u"/g/SMITH.GED"_qs, u"/g/jones.ged"_qs, u"/g/smith.ged"_qs};
    QTest::newRow("Windows and macOS: the same file, new spelling")
        << Qt::CaseInsensitive << QStringList{u"/g/SMITH.GED"_qs, u"/g/jones.ged"_qs};
}

void TestRecentFiles::otherLetterCase()
{
    QFETCH(Qt::CaseSensitivity, pathCase);
    QFETCH(QStringList, expected);
    RecentFiles recent(pathCase);
    open(recent, {u"/g/smith.ged"_qs, u"/g/jones.ged"_qs, u"/g/SMITH.GED"_qs});
    QCOMPARE(recent.entries(), expected);
}

void TestRecentFiles::restartShowsTheSameList()
{
    const IniFile ini;
    // Paths the INI format must quote or escape.
    const QStringList paths{u"/home/ann/Smith, Jones.ged"_qs, u"C:\\Family\\Öberg.ged"_qs,
                            u"/home/ann/\"quoted\".ged"_qs, u"/home/ann/tree.ged"_qs};
    {
        // This block ends before the reload, so its QSettings is destroyed and writes the file, as
        // the program's exit would.
        QSettings settings(ini.path(), QSettings::IniFormat);
        QSettingsStore store(settings);
        RecentFiles recent;
        open(recent, paths);
        recent.save(store);
    }
    QSettings settings(ini.path(), QSettings::IniFormat);
    QSettingsStore store(settings);
    RecentFiles recent;
    recent.load(store);
    // The last path opened comes first, so the loaded order is the reverse of paths.
    QCOMPARE(recent.entries(), (QStringList{paths[3], paths[2], paths[1], paths[0]}));
    QVERIFY(recent.separatorVisible());
}

void TestRecentFiles::clearLeavesNoSection()
{
    const IniFile ini;
    {
        QSettings settings(ini.path(), QSettings::IniFormat);
        QSettingsStore store(settings);
        RecentFiles recent;
        open(recent, {u"/g/a.ged"_qs, u"/g/b.ged"_qs});
        recent.save(store);
        QSignalSpy changed(&recent, &RecentFiles::changed);
        // After clear and the save at exit, the INI file must hold no MRUFiles group at all, and a
        // later load finds nothing.
        recent.clear(store);
        QCOMPARE(changed.count(), 1);
        QVERIFY(recent.entries().isEmpty());
        QCOMPARE(recent.lastIndex(), -1);
        QVERIFY(!recent.separatorVisible());
        recent.save(store); // at exit
    }
    QSettings settings(ini.path(), QSettings::IniFormat);
    QVERIFY(!settings.childGroups().contains(u"MRUFiles"_qs));
    QSettingsStore store(settings);
    RecentFiles recent;
    recent.load(store);
    QVERIFY(recent.entries().isEmpty());
    QVERIFY(!recent.separatorVisible());
}

void TestRecentFiles::loadStopsAtTheFirstGap_data()
{
    QTest::addColumn<QStringList>("stored"); // keys "0", "1", ...; a null string: no key
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing stored") << QStringList() << QStringList();
    QTest::newRow("missing key") << QStringList{u"/g/a.ged"_qs, u"/g/b.ged"_qs, QString(),
                                                u"/g/d.ged"_qs}
                                 << QStringList{u"/g/a.ged"_qs, u"/g/b.ged"_qs};
    QTest::newRow("empty value") << QStringList{u"/g/a.ged"_qs, u""_qs, u"/g/c.ged"_qs}
                                 << QStringList{u"/g/a.ged"_qs};
    QTest::newRow("no first key") << QStringList{QString(), u"/g/b.ged"_qs} << QStringList();
}

void TestRecentFiles::loadStopsAtTheFirstGap()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    const IniFile ini;
    QSettings settings(ini.path(), QSettings::IniFormat);
    QSettingsStore store(settings);
    // A null entry writes no key: the missing key row stores keys 0, 1 and 3, and only the first
    // two load.
    for (int i = 0; i < stored.size(); ++i) {
        if (!stored[i].isNull())
            store.setValue(u"MRUFiles", QString::number(i), stored[i]);
    }
    RecentFiles recent;
    recent.load(store);
    QCOMPARE(recent.entries(), expected);
    // The separator shows exactly when something was loaded.
    QCOMPARE(recent.separatorVisible(), !expected.isEmpty());
}

void TestRecentFiles::fileExists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("a file") << u"family.ged"_qs << true;
    QTest::newRow("a folder") << u"folder.ged"_qs << false;
    QTest::newRow("nothing") << u"gone.ged"_qs << false;
    QTest::newRow("no path") << QString() << false;
}

void TestRecentFiles::fileExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    const QTemporaryDir dir;
    QFile file(dir.filePath(u"family.ged"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(u"folder.ged"_qs));
    // An empty name is passed as it is, as an empty path; joined to the folder it would name the
    // temporary directory itself.
    QCOMPARE(kinscope::fileExists(name.isEmpty() ? name : dir.filePath(name)), exists);
}

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "test_recent_files.moc"
