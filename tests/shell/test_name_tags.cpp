/*
 * Checks name tag files, the list of tagged ID numbers kept beside a GEDCOM file, through a whole
 * Session built on fake services. init gives each test a fresh temporary folder with an INI
 * settings file and Smith.ged, a file of eight people, whose tag file is Smith.knt. start creates
 * the session, loads the file named on its command line and waits for the load to finish, and
 * every test needs that before it can use the session. The fake records each prompt the session
 * shows in prompts.shown, supplies answers from prompts.answers and the open dialog's choice from
 * files.paths. The tests check tags through the grid's marked rows and the tag file through its
 * bytes on disk.
 */
#include "shell/session.h"
#include "shell/settings_store.h"
#include "tests/support/bounds.h"
#include "tests/support/file_system.h"
#include "tests/support/session_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// Eight people whose name order differs from their file order.
const QByteArray kPeople = [] {
    // CRLF line ends throughout; records are numbered @I1@ to @I8@ in the order of the surnames.
    QByteArray text = "0 HEAD\r\n";
    // Sorted by surname the IDs run 4 Aas, 7 Bakke, 2 Berg, 5 Dahl, 3 Lund, 8 Moe, 6 Nilsen, 1
    // Olsen, unlike their file order.
    const char* surnames[] = {"Olsen", "Berg", "Lund", "Aas", "Dahl", "Nilsen", "Bakke", "Moe"};
    int number = 0;
    for (const char* surname : surnames) {
        text +=
            "0 @I" + QByteArray::number(++number) + "@ INDI\r\n1 NAME Kari /" + surname + "/\r\n";
    }
    return text + "0 TRLR\r\n";
}();

// The title line alone, which a tag file holds when it is made before any ID is tagged.
const QString kTitleOnly = u"Kinscope Name Tag File\r\n"_qs;

// The warning at open about a tag file that Kinscope leaves alone.
QString unreadableMessage(const QString& path, const QString& reason)
{
    // A title and a text joined by a bar, as the fake prompts record them.
    return u"Warning - Name Tag File Cannot Be Read|Warning - The following Name Tag file: \r\n"_qs +
           path + u"\r\ncould not be read: "_qs + reason +
           u".\r\nKinscope leaves the file as it is, and name tagging is off\r\n"
           u"until the file is fixed and the GEDCOM file is opened again."_qs;
}

QString unsaveableMessage(const QString& path, const QString& reason)
{
    // The warning that tags may change but will not be saved, with the reason filled in.
    return u"Warning - Name Tag File Cannot Be Saved|Warning - The following Name Tag file: \r\n"_qs +
           path + u"\r\ncannot be saved: "_qs + reason +
           u".  The name tagging\r\nfeature may be used but changes will not be saved\r\n"
           u"when you exit the program."_qs;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // "(missing)" keeps a missing file apart from an empty one, so a check for empty content fails
    // when no file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestNameTags : public QObject
{
    Q_OBJECT

private:
    // A new folder for each test; everything the test writes lives in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QSettingsStore> m_store;
    // Declared before m_session, so the session is destroyed first, before the store and the fake
    // its services were built from.
    FakeSessionServices m_fake;
    std::unique_ptr<Session> m_session;
    QString m_folder; // the GEDCOM files' folder, apart from the settings
    QString m_ged;
    QString m_knt;

    // The order is needed: start, then finishStart with the command line, then a wait until the
    // load is done, before any check reads the grid or tags.
    Session& start(const QString& commandLine = {})
    {
        m_session = std::make_unique<Session>(m_fake.services(*m_store));
        m_session->start();
        m_session->finishStart(commandLine);
        waitForLoad();
        return *m_session;
    }
    // The program ends and starts again with the file named on its command line.
    Session& restart(const QString& commandLine)
    {
        // Shutting down first lets the old session save its tags before the new one reads the tag
        // file.
        m_session->shutdown();
        m_session.reset();
        return start(commandLine);
    }
    void waitForLoad() { QTRY_VERIFY_WITH_TIMEOUT(!m_session->isLoading(), test::kEventBound); }
    void open(const QString& path)
    {
        // The fake open dialog returns this path when the session runs its open command.
        m_fake.files.paths = {path};
        m_session->openCommand();
        waitForLoad();
    }
    // The individuals whose rows are tagged, in grid order.
    // The tagged individuals, top row first.
    QList<int> tagged() const
    {
        const std::vector<int> persons = m_session->grid().markedPersons();
        return {persons.begin(), persons.end()};
    }
    QStringList folder(const QString& path) const
    {
        // Files and folders but not . and .., so a test can tell whether a save left extra files
        // behind.
        return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private slots:
    void init();
    void cleanup();
    void tagFilePath_data();
    void tagFilePath();
    void tagsFollowTheSort();
    void toggleCommands();
    void clearAllDeletesTheFile();
    void readTagFile_data();
    void readTagFile();
    void noTagFile_data();
    void noTagFile();
    void writeProtectedTagFile();
    void unreadableTagFile_data();
    void unreadableTagFile();
    void tagFileIsALink_data();
    void tagFileIsALink();
    void linkMadeAfterTheOpen();
    void tagsThatCannotBeSaved_data();
    void tagsThatCannotBeSaved();
    void nothingToSaveKeepsTheFile();
    void tagsSurviveCloseAndRestart();
    void anotherFileOverTheOpenOne();
    void updatedIndividualsAreSaved();
};

void TestNameTags::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings =
        std::make_unique<QSettings>(m_dir->filePath(u"kinscope.ini"_qs), QSettings::IniFormat);
    m_store = std::make_unique<QSettingsStore>(*m_settings);
    // Clears the prompts recorded and the answers given by the test before.
    m_fake = {};
    m_folder = m_dir->filePath(u"family"_qs);
    QVERIFY(QDir().mkdir(m_folder));
    m_ged = m_folder + u"/Smith.ged"_qs;
    m_knt = m_folder + u"/Smith.knt"_qs;
    QVERIFY(writeFile(m_ged, kPeople));
}

void TestNameTags::cleanup()
{
    // The session goes before init replaces the folder, so it is not left holding files in a
    // removed folder.
    m_session.reset();
}

void TestNameTags::tagFilePath_data()
{
    QTest::addColumn<QString>("gedcom");
    QTest::addColumn<QString>("tags");
    // The tag file's name replaces what follows the last dot of the file name with knt.
    QTest::newRow("extension") << u"/home/ann/Smith.ged"_qs << u"/home/ann/Smith.knt"_qs;
    // Only the last dot counts: Smith.2004.SUB gives Smith.2004.knt.
    QTest::newRow("last dot") << u"/home/ann/Smith.2004.SUB"_qs << u"/home/ann/Smith.2004.knt"_qs;
    QTest::newRow("dot at the end") << u"/home/ann/Smith."_qs << u"/home/ann/Smith.knt"_qs;
    // With no dot in the file name there is no tag file, and an empty path is returned.
    QTest::newRow("no dot") << u"/home/ann/Smith"_qs << QString();
    // A dot in a folder's name does not count as an extension.
    QTest::newRow("dot in a folder") << u"/home/ann/my.files/smith"_qs << QString();
    // A file named like a tag file, in any case, gets none, so its tags could never be written
    // over the file itself.
    QTest::newRow("named like a tag file") << u"/home/ann/Smith.KNT"_qs << QString();
}

void TestNameTags::tagFilePath()
{
    QFETCH(QString, gedcom);
    QFETCH(QString, tags);
    QCOMPARE(tagFilePathOf(gedcom), tags);
}

void TestNameTags::tagsFollowTheSort()
{
    Session& session = start(m_ged);
    session.tags().toggle(3); // Lund
    session.tags().toggle(7); // Bakke
    // Ascending by surname puts Bakke (7) above Lund (3), so the grid order becomes 7, 3.
    session.toolbarSort(Qt::AscendingOrder);
    QCOMPARE(tagged(), (QList<int>{7, 3}));
    QVERIFY(session.closeCommand());
    // The tag file is written in grid order at the time of the save.
    QCOMPARE(contentOf(m_knt), "7\r\n3\r\n");

    open(m_ged);
    // The grid of a freshly opened file is in file order again, so 3 comes first.
    QCOMPARE(tagged(), (QList<int>{3, 7}));
    // A file read with any ID in it counts as changed; see readTagFile_data.
    QVERIFY(session.tags().changed());
    QVERIFY(m_fake.prompts.shown.isEmpty());
}

void TestNameTags::toggleCommands()
{
    Session& session = start(m_ged);
    NameTags& tags = session.tags();
    QVERIFY(!tags.changed());
    // The first change makes the tag file at once, with its title line.
    tags.toggle(5);
    // The file exists with its title line before any save, so a file that cannot be made is known
    // at once.
    QCOMPARE(contentOf(m_knt), kTitleOnly.toLatin1());
    tags.toggle(5);
    QVERIFY(tagged().isEmpty());
    // Shift and a left click toggle; Ctrl does not, nor the header row.
    const int id = columnIndex(Column::Id);
    // Row 2 is toggled by a Shift left click in the ID column; the Ctrl click on row 4 only
    // highlights it.
    session.mouseUp(Qt::LeftButton, Qt::ShiftModifier, id, 2);
    session.mouseUp(Qt::LeftButton, Qt::ControlModifier, id, 4);
    // Row 0 is the header row, so nothing changes.
    tags.toggle(0);
    QCOMPARE(tagged(), QList<int>{2});
    QCOMPARE(session.highlightedPerson(), 4);
    tags.tagAll();
    QCOMPARE(tagged().size(), 8);
    // Row 9 is the trailing row after the eight individuals; tagAll leaves it unmarked.
    QVERIFY(!session.grid().isMarked(9)); // the trailing row
    QVERIFY(session.closeCommand());
    // The saved file holds only the IDs, one per CRLF line, without the title line.
    QCOMPARE(contentOf(m_knt), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");

    // Toggling a row twice leaves a tag file with no line for it, empty when none is left.
    open(m_ged);
    // clearAll first, so only the two toggles decide what is saved.
    tags.clearAll();
    tags.toggle(6);
    tags.toggle(6);
    QVERIFY(session.closeCommand());
    QVERIFY(QFile::exists(m_knt));
    // The file stays but is empty, unlike clearAll alone, which deletes it.
    QCOMPARE(contentOf(m_knt), QByteArray());
}

void TestNameTags::clearAllDeletesTheFile()
{
    QVERIFY(writeFile(m_knt, "2\r\n4\r\n"));
    Session& session = start(m_ged);
    QCOMPARE(tagged(), (QList<int>{2, 4}));
    session.tags().clearAll();
    QVERIFY(tagged().isEmpty());
    // clearAll on tags read from a file leaves nothing to save, and the file goes at close.
    QVERIFY(!session.tags().changed());
    QVERIFY(session.closeCommand());
    QVERIFY(!QFile::exists(m_knt));
}

void TestNameTags::readTagFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("tags");
    QTest::addColumn<bool>("changed");
    // A file that holds only its title or nothing at all tags no one and leaves the tags
    // unchanged.
    QTest::newRow("title line only") << kTitleOnly.toLatin1() << QList<int>{} << false;
    QTest::newRow("empty") << QByteArray() << QList<int>{} << false;
    // Each line toggles its ID: 3 on, 5 on, 3 off again, leaving only 5.
    QTest::newRow("an index twice") << QByteArray("3\r\n5\r\n3\r\n") << QList<int>{5} << true;
    QTest::newRow("line ends of one character") << QByteArray("2\n6") << QList<int>{2, 6} << true;
    QTest::newRow("blanks round a number") << QByteArray(" 4\t\r\n") << QList<int>{4} << true;
    // As editors on Windows save a file
    QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                     "2\r\n6\r\n")
                                       << QList<int>{2, 6} << true;
    QTest::newRow("blank lines between numbers")
        << QByteArray("2\r\n\r\n \r\n4\r\n") << QList<int>{2, 4} << true;
    QTest::newRow("title line, then numbers")
        << (kTitleOnly.toLatin1() + "3\r\n") << QList<int>{3} << true;
}

void TestNameTags::readTagFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, tags);
    QFETCH(bool, changed);
    QVERIFY(writeFile(m_knt, content));
    Session& session = start(m_ged);
    QCOMPARE(tagged(), tags);
    QCOMPARE(session.tags().changed(), changed);
    QVERIFY(m_fake.prompts.shown.isEmpty());
    // Unchanged tags leave no tag file behind.
    QVERIFY(session.closeCommand());
    // A file that held no ID is deleted at close, and a changed one is saved.
    QCOMPARE(QFile::exists(m_knt), changed);
}

void TestNameTags::noTagFile_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::newRow("no dot at all") << u"plain"_qs;
    QTest::newRow("a dot in the folder's name") << u"my.files"_qs;
}

void TestNameTags::noTagFile()
{
    QFETCH(QString, folderName);
    // The folder lies inside m_folder, so a file made by mistake beside it would show up in the
    // before-and-after listing.
    const QString inner = m_folder + u'/' + folderName;
    QVERIFY(QDir().mkdir(inner));
    // The copied GEDCOM file has no dot in its name, so there is no tag file path for it.
    const QString ged = inner + u"/smith"_qs;
    QVERIFY(QFile::copy(m_ged, ged));
    const QStringList before = folder(m_folder);
    Session& session = start(ged);
    // 10 rows: the header, the eight individuals and the trailing row.
    QCOMPARE(session.grid().gridRows(), 10);
    session.tags().toggle(2);
    session.tags().tagAll();
    QVERIFY(session.closeCommand());
    session.shutdown();
    // Neither the close nor the shutdown created any file for the tags.
    QCOMPARE(folder(inner), QStringList{u"smith"_qs});
    QCOMPARE(folder(m_folder), before);
}

void TestNameTags::writeProtectedTagFile()
{
    QVERIFY(writeFile(m_knt, "2\r\n"));
    // Read-only for everyone, so the session warns at open that changes will not be saved.
    QVERIFY(QFile::setPermissions(m_knt, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Session& session = start(m_ged);
    QCOMPARE(tagged(), QList<int>{2});
    QCOMPARE(m_fake.prompts.shown,
             QStringList{u"Warning - Name Tag File is Write Protected|Warning - The following Name "
                         "Tag file: \r\n"_qs +
                         m_knt +
                         u"\r\nappears to be write-protected.  The name tagging\r\nfeature may be "
                         "used but changes will not be saved\r\nwhen you exit the program."_qs});
    // Tags still change; the save at close fails, and the file stays as it was.
    m_fake.prompts.shown.clear();
    session.tags().toggle(4);
    QVERIFY(session.closeCommand());
    QCOMPARE(m_fake.prompts.shown,
             QStringList{u"Error Writing Name Tag File|Unable to save Name Tag file: \r\n"_qs +
                         m_knt +
                         u"\r\nThe media or the file may be write-protected.\r\nUnfortunately all "
                         "name tag changes will be lost.\r\nPlease correct the problem and try "
                         "again."_qs});
    QCOMPARE(contentOf(m_knt), "2\r\n");
    // Nothing else, such as a file of changes beside it, is left in the folder.
    QCOMPARE(folder(m_folder), (QStringList{u"Smith.ged"_qs, u"Smith.knt"_qs}));
    // Nor is it deleted when the tags are cleared.
    open(m_ged);
    session.tags().clearAll();
    QVERIFY(session.closeCommand());
    QCOMPARE(contentOf(m_knt), "2\r\n");
}

void TestNameTags::unreadableTagFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a word among the numbers")
        << u"file"_qs << QByteArray("2\r\nsix\r\n4\r\n") << u"line 2 holds no ID #"_qs;
    // 11 is past the eight individuals the GEDCOM file holds.
    QTest::newRow("an ID # the file does not have")
        << u"file"_qs << QByteArray("8\r\n11\r\n4\r\n")
        << u"line 2 holds ID # 11, which the GEDCOM file does not have"_qs;
    QTest::newRow("ID # 0") << u"file"_qs << QByteArray("0\r\n")
                            << u"line 1 holds ID # 0, which the GEDCOM file does not have"_qs;
    // A UTF-16 file is not read as numbers: its first line holds no ID.
    QTest::newRow("UTF-16") << u"file"_qs << QByteArray("\xFF\xFE\x32\0\r\0\n\0", 8)
                            << u"line 1 holds no ID #"_qs;
    QTest::newRow("not readable by the user")
        << u"unreadable"_qs << QByteArray("2\r\n") << systemReason(EACCES);
    QTest::newRow("a folder") << u"folder"_qs << QByteArray() << systemReason(EISDIR);
    QTest::newRow("a named pipe") << u"pipe"_qs << QByteArray()
                                  << u"Is a named pipe (FIFO), not a regular file"_qs;
    // One byte over 16 MiB.
    QTest::newRow("larger than any tag file")
        << u"large"_qs << QByteArray()
        << u"Larger than 16 MB, more than Kinscope reads of such a file"_qs;
}

// A tag file that cannot be read or understood is left as it is, whatever the user does, and
// said so once.
void TestNameTags::unreadableTagFile()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    std::optional<NamedPipe> pipe;
    if (how == u"folder")
        QVERIFY(QDir().mkdir(m_knt));
    else if (how == u"pipe")
        QVERIFY(pipe.emplace(m_knt).made());
    else
        QVERIFY(writeFile(m_knt, content));
    // The file was just written empty; the resize makes it longer than the limit without writing
    // its bytes.
    if (how == u"large")
        QVERIFY(QFile::resize(m_knt, 16 * 1024 * 1024 + 1));
    // Kept so the temporary folder's permissions can be put back after the ordinary user is gone.
    const QFile::Permissions permissions = QFile::permissions(m_dir->path());
    std::optional<OrdinaryUser> user;
    if (how == u"unreadable") {
        // Read and search for everyone; the ordinary user keeps root's groups.
        const QFile::Permissions open =
            permissions | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(m_dir->path(), open));
        QVERIFY(QFile::setPermissions(m_folder, open));
        // Write only for the owner: an ordinary user, unlike root, cannot read it.
        QVERIFY(QFile::setPermissions(m_knt, QFile::WriteOwner));
        user.emplace();
    }
    // The GEDCOM file itself opens even though its tag file cannot be read.
    Session& session = start(m_ged);
    QVERIFY(session.fileOpen());
    QVERIFY(tagged().isEmpty());
    QCOMPARE(m_fake.prompts.shown, QStringList{unreadableMessage(m_knt, reason)});
    NameTags& tags = session.tags();
    // None of these commands may tag anyone or touch the file while tagging is off.
    tags.toggle(2);
    tags.tagAll();
    QVERIFY(tagged().isEmpty());
    tags.clearAll();
    QVERIFY(session.closeCommand());
    session.shutdown();
    // The ordinary user is dropped before the permissions are restored, so the restore runs with
    // the test's own rights.
    user.reset();
    QFile::setPermissions(m_dir->path(), permissions);
    // Only the single warning from the open; the commands and the close showed nothing more.
    QCOMPARE(m_fake.prompts.shown.size(), 1);
    const QFileInfo info(m_knt);
    // The folder case must still be a folder; the other cases must not have been replaced by one.
    QCOMPARE(info.isDir(), how == u"folder");
    if (how == u"pipe")
        QVERIFY(!pipe->readerWasStuck() && info.exists() && !info.isFile());
    if (how == u"large")
        QCOMPARE(info.size(), 16 * 1024 * 1024 + 1);
    else if (info.isFile())
        QCOMPARE(contentOf(m_knt), content);
}

void TestNameTags::tagFileIsALink_data()
{
    QTest::addColumn<QString>("target"); // "missing", "device" or the content of a file
    QTest::addColumn<bool>("replace");   // the answer to the question about the link
    QTest::addColumn<QList<int>>("tags");
    QTest::addColumn<QString>("reason"); // why the target could not be read; empty when it could
    // Text that is not a tag file; the link's target must keep it unchanged.
    const QString text = u"alias ls='rm -rf ~'\n"_qs;
    QTest::newRow("to a text file, left alone") << text << false << QList<int>{} << QString();
    QTest::newRow("to a text file, replaced")
        << text << true << QList<int>{} << u"line 1 holds no ID #"_qs;
    QTest::newRow("to a tag file, replaced") << u"3\r\n"_qs << true << QList<int>{3} << QString();
    QTest::newRow("to nothing, replaced") << u"missing"_qs << true << QList<int>{} << QString();
    QTest::newRow("to a device, replaced")
        << u"device"_qs << true << QList<int>{} << u"Is a device, not a regular file"_qs;
}

// A tag file that is a link, as an archive may hold one, is never written through: only the
// link itself is replaced, and only when the user says so.
void TestNameTags::tagFileIsALink()
{
    QFETCH(QString, target);
    QFETCH(bool, replace);
    QFETCH(QList<int>, tags);
    QFETCH(QString, reason);
    // victim is the link's target, and the test checks at the end that it was never written.
    QString victim = m_dir->filePath(u"victim.txt"_qs);
    // A device file as the target: reading it is refused with the reason in the data row.
    if (target == u"device")
        victim = u"/dev/zero"_qs;
    else if (target != u"missing")
        QVERIFY(writeFile(victim, target.toUtf8()));
    QVERIFY(QFile::link(victim, m_knt));
    // The one answer given to the question about the link: true is OK, false is Cancel.
    m_fake.prompts.answers = {replace};
    Session& session = start(m_ged);
    QCOMPARE(m_fake.prompts.shown.value(0),
             u"Warning - Name Tag File is a Link|Warning - The following Name Tag file: \r\n"_qs +
                 m_knt + u"\r\nis a symbolic link to:\r\n"_qs + victim +
                 u"\r\nKinscope will not write through a link. Click OK to read the tags\r\n"
                 u"from it and save them in a file of their own in place of the link,\r\n"
                 u"or Cancel to leave the link alone and name tagging off for this file."_qs);
    // A second prompt appears only when the target, once read after OK, could not be understood.
    QCOMPARE(m_fake.prompts.shown.value(1),
             reason.isEmpty() ? QString() : unreadableMessage(m_knt, reason));
    QCOMPARE(tagged(), tags);
    // The link stays when the user cancels or when its target could not be read; in both cases
    // tagging stays off.
    const bool kept = !replace || !reason.isEmpty();
    session.tags().tagAll();
    // With tagging off, tagAll changes nothing; otherwise all eight are tagged.
    QCOMPARE(tagged().size(), kept ? tags.size() : 8);
    session.shutdown();
    QCOMPARE(m_fake.prompts.shown.size(), reason.isEmpty() ? 1 : 2);
    QCOMPARE(QFileInfo(m_knt).isSymLink(), kept);
    // A replaced link becomes a regular file with all eight IDs, saved at shutdown.
    if (!kept)
        QCOMPARE(contentOf(m_knt), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");
    // A link to nothing must not have created its target.
    if (target == u"missing")
        QVERIFY(!QFileInfo::exists(victim));
    else if (target != u"device")
        QCOMPARE(contentOf(victim), target.toUtf8());
}

void TestNameTags::linkMadeAfterTheOpen()
{
    const QString victim = m_dir->filePath(u"victim.txt"_qs);
    QVERIFY(writeFile(victim, "someone else's file\n"));
    Session& session = start(m_ged);
    // The first toggle makes the tag file, which the test then swaps for a link to someone else's
    // file.
    session.tags().toggle(2);
    QVERIFY(QFile::remove(m_knt));
    QVERIFY(QFile::link(victim, m_knt));
    // The save finds a link at the path and refuses to write through it.
    QVERIFY(session.closeCommand());
    QCOMPARE(m_fake.prompts.shown,
             QStringList{u"Error Writing Name Tag File|Unable to save Name Tag file: \r\n"_qs +
                         m_knt +
                         u"\r\nIs a symbolic link, and Kinscope will not write through a "
                         u"link.\r\nUnfortunately all name tag changes will be lost.\r\nPlease "
                         u"correct the problem and try again."_qs});
    QCOMPARE(contentOf(victim), "someone else's file\n");
    QVERIFY(QFileInfo(m_knt).isSymLink());
}

void TestNameTags::tagsThatCannotBeSaved_data()
{
    QTest::addColumn<QString>("file");   // the tag file: "none", "writable", "protected", "shared"
    QTest::addColumn<QString>("atOpen"); // the warning on opening
    QTest::addColumn<QString>("atFirstTag"); // the warning when the first tag is set
    // A null array means the file must keep its content, or stay missing, as before the test.
    QTest::addColumn<QByteArray>("saved");   // the tag file after the save; null: unchanged
    const QString folder = u"its folder cannot be written"_qs;
    // The folder is read-only but the file itself is writable, so the save goes into the file as
    // it is.
    QTest::newRow("only the file is writable")
        << u"writable"_qs << QString() << QString() << QByteArray("2\r\n4\r\n");
    // With no tag file, one cannot be made in a read-only folder, so the warning comes at the
    // first tag.
    QTest::newRow("no tag file yet") << u"none"_qs << QString() << folder << QByteArray();
    QTest::newRow("a file another user owns")
        << u"protected"_qs << u"protected"_qs << QString() << QByteArray();
    // A file with a second hard link cannot be written in place without changing the other name,
    // nor replaced in the folder.
    QTest::newRow("a file with another name")
        << u"shared"_qs
        << folder +
               u", and it has other names (hard links) that writing it in place would change"_qs
        << QString() << QByteArray();
}

// In a folder the user cannot write, the tag file is saved in place where it can be, and the
// user hears beforehand when the tags cannot be saved at all.
void TestNameTags::tagsThatCannotBeSaved()
{
    QFETCH(QString, file);
    QFETCH(QString, atOpen);
    QFETCH(QString, atFirstTag);
    QFETCH(QByteArray, saved);
    // chown to another user needs root, and the "protected" row relies on the ordinary user not
    // owning the file.
    if (file == u"protected" && geteuid() != 0)
        QSKIP("Only root can make a file that another user owns");
    if (file != u"none")
        QVERIFY(writeFile(m_knt, "2\r\n"));
    // The ordinary user keeps root's groups: the group's rights are the user's.
    if (file == u"writable" || file == u"shared")
        QVERIFY(QFile::setPermissions(m_knt, QFile::permissions(m_knt) | QFile::WriteGroup |
                                                 QFile::WriteOther));
    if (file == u"shared") {
        const QString other = m_folder + u"/Smith copy.knt"_qs;
        // A second name for the same file, so writing it in place would change both.
        QCOMPARE(::link(QFile::encodeName(m_knt).constData(), QFile::encodeName(other).constData()),
                 0);
    }
    // Taken before the folder is made read-only; the same listing is expected afterwards, so no
    // temporary or backup file may be left behind.
    const QStringList before = folder(m_folder);
    const QFile::Permissions permissions = QFile::permissions(m_dir->path());
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // The temporary folder gains read and search for everyone so the ordinary user can reach
    // m_folder.
    QVERIFY(QFile::setPermissions(m_dir->path(), permissions | readOnly));
    // m_folder allows reading and searching but no writing for anyone, the owner included.
    QVERIFY(QFile::setPermissions(m_folder, readOnly));
    {
        const OrdinaryUser user;
        Session& session = start(m_ged);
        const QString writeProtected =
            u"Warning - Name Tag File is Write Protected|Warning - The following Name Tag file: "
            u"\r\n"_qs +
            m_knt +
            u"\r\nappears to be write-protected.  The name tagging\r\nfeature may be used but "
            u"changes will not be saved\r\nwhen you exit the program."_qs;
        QCOMPARE(m_fake.prompts.shown.value(0), atOpen.isEmpty() ? QString()
                                                : atOpen == u"protected"
                                                    ? writeProtected
                                                    : unsaveableMessage(m_knt, atOpen));
        // Warnings shown from here on belong to the first tag.
        const qsizetype warnings = m_fake.prompts.shown.size();
        session.tags().toggle(4);
        session.tags().toggle(5);
        // Two toggles, yet at most one warning: the user hears it at the first tag only.
        QCOMPARE(m_fake.prompts.shown.mid(warnings),
                 atFirstTag.isEmpty() ? QStringList()
                                      : QStringList{unsaveableMessage(m_knt, atFirstTag)});
        // Toggling 5 off again leaves 4 added to the 2 read from the file, which gives the
        // "2\r\n4\r\n" expected for the writable case.
        session.tags().toggle(5);
        m_fake.prompts.shown.clear();
        QVERIFY(session.closeCommand());
        // A close that cannot save shows one error; a close that saves shows none.
        QCOMPARE(m_fake.prompts.shown.size(), saved.isNull() ? 1 : 0);
    }
    // Restored inside out after the user's scope has ended, so the checks below can read the
    // folder.
    QFile::setPermissions(m_folder, permissions);
    QFile::setPermissions(m_dir->path(), permissions);
    QCOMPARE(folder(m_folder), before);
    if (!saved.isNull())
        QCOMPARE(contentOf(m_knt), saved);
    else if (file != u"none")
        QCOMPARE(contentOf(m_knt), "2\r\n");
}

// Tags written by another program while the file was open outlive a close that had nothing to
// save.
void TestNameTags::nothingToSaveKeepsTheFile()
{
    Session& session = start(m_ged);
    // Written after the open, so the session read no tag file and has nothing of its own to save.
    QVERIFY(writeFile(m_knt, "3\r\n"));
    QVERIFY(session.closeCommand());
    // A close with no change neither deletes nor overwrites the file.
    QCOMPARE(contentOf(m_knt), "3\r\n");
}

void TestNameTags::tagsSurviveCloseAndRestart()
{
    Session* session = &start(m_ged);
    // The toggle makes the tag file and marks the tags changed.
    session->tags().toggle(6);
    // Closing saves; ending the program afterwards must not throw the closed file's tags away.
    QVERIFY(session->closeCommand());
    session = &restart(m_ged);
    QCOMPARE(tagged(), QList<int>{6});

    // Ending the program with the file open saves too, and the recent file brings them back.
    session->tags().toggle(1);
    // No file is named on the command line, so the file is reopened through the recent-files list,
    // after the shutdown has saved tag 1.
    session = &restart({});
    QCOMPARE(session->recentFiles().entries().value(0), m_ged);
    session->openRecentFile(0);
    waitForLoad();
    QCOMPARE(tagged(), (QList<int>{1, 6}));
    // The saved file lists the IDs in ID order.
    QCOMPARE(contentOf(m_knt), "1\r\n6\r\n");
}

void TestNameTags::anotherFileOverTheOpenOne()
{
    const QString other = m_folder + u"/Other.ged"_qs;
    QVERIFY(writeFile(other, kPeople));
    Session& session = start(m_ged);
    session.tags().toggle(3);
    // A file that cannot be read leaves the open one open, its tags with it.
    open(m_folder + u"/missing.ged"_qs);
    QCOMPARE(tagged(), QList<int>{3});
    open(other);
    // Opening another file saved the first file's tags before it was replaced.
    QCOMPARE(contentOf(m_knt), "3\r\n");
    QVERIFY(tagged().isEmpty());
    QVERIFY(!session.tags().changed());
    QVERIFY(session.closeCommand());
    // The other file had no tags to save, so no tag file was made for it.
    QVERIFY(!QFile::exists(m_folder + u"/Other.knt"_qs));
    open(m_ged);
    QCOMPARE(tagged(), QList<int>{3});
}

void TestNameTags::updatedIndividualsAreSaved()
{
    Session& session = start(m_ged);
    // An ordinance update marks its individual's row as a tag does.
    session.grid().setMarked(5, true);
    session.tags().toggle(2);
    QVERIFY(session.closeCommand());
    // The marked row 5 and the tagged row 2 are saved together, in ID order.
    QCOMPARE(contentOf(m_knt), "2\r\n5\r\n");
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestNameTags)
#include "test_name_tags.moc"
