/*
 * Drives a Session end to end under Qt Test, using a temporary folder that holds an INI settings
 * file wrapped in a QSettingsStore, and FakeSessionServices for file dialogs, prompts, browsers,
 * secrets and the desktop. init gives each test row a fresh folder, settings and fakes. start
 * builds the Session from the fakes' services, calls start and then finishStart with an optional
 * command line, and waits for loading to end. Tests then act through commands and read back the
 * title, status text, grid, tables and what the fakes recorded. restart rebuilds the session over
 * the same settings to check what persists, and a few slots call the large-file and memory
 * functions directly.
 */
#include "shell/session.h"
#include "shell/settings_store.h"
#include "shell/sign_on.h"
#include "tests/support/bounds.h"
#include "tests/support/file_system.h"
#include "tests/support/session_services.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// Opened as "the file already open" in several tests; once loaded it gives 3010 individuals in
// 3012 grid rows, the numbers those tests compare against.
const QString kRoyal = QStringLiteral(KINSCOPE_FIXTURES "/royal92.ged");

QString fixture(const QString& name)
{
    // Joins the fixtures folder from the build macro and the given name with a slash.
    return QStringLiteral(KINSCOPE_FIXTURES "/") + name;
}

// Returns the written path, or an empty string if the file cannot be opened or the write comes up
// short. Callers that pass the result straight on therefore see an empty path rather than a
// failure here.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // WriteOnly replaces earlier content, which memoryFollowsTheFile relies on when it writes
    // small.ged twice. An empty content writes 0 bytes, matches its size of 0, and still returns
    // the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// Enough individuals for many progress steps.
QByteArray manyPeople(int count)
{
    // For example, manyPeople(3) gives the head line plus records @I1@ to @I3@, four lines each,
    // 13 lines in all, with no trailer record.
    QByteArray text = "0 HEAD\n";
    for (int i = 1; i <= count; ++i)
        text += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME A /B/\n1 BIRT\n2 DATE 1900\n";
    return text;
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private:
    // Temporary folder holding the INI file and every file a test writes; it is replaced in init.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QSettingsStore> m_store;
    // Held by value and reset to a fresh object in init, so recorded prompts, answers and browsers
    // never carry over from an earlier row.
    FakeSessionServices m_fake;
    // Declared after the store and fakes, so it is destroyed before them; it was built from
    // services made over both.
    std::unique_ptr<Session> m_session;

    // The steps run in this order: construct, start, finishStart with the command line (empty
    // means no file), then wait for the load. A path wrapped in double quotes is passed as in
    // failedOpenKeepsTheFile.
    Session& start(const QString& commandLine = {})
    {
        m_session = std::make_unique<Session>(m_fake.services(*m_store));
        m_session->start();
        m_session->finishStart(commandLine);
        waitForLoad();
        return *m_session;
    }
    // Shuts down before destroying, then starts with no command line over the same store. Whatever
    // the session saved to settings is read back by the new one.
    void restart()
    {
        m_session->shutdown();
        m_session.reset();
        start();
    }
    // Polls with the event loop until no load is running, and fails the test once
    // test::kEventBound passes.
    void waitForLoad() { QTRY_VERIFY_WITH_TIMEOUT(!m_session->isLoading(), test::kEventBound); }
    // Gives the fake dialog exactly one path to return, replacing any earlier one, then runs the
    // Open command and waits for its load.
    void open(const QString& path)
    {
        m_fake.files.paths = {path};
        m_session->openCommand();
        waitForLoad();
    }
    // Reads a grid cell and converts it with toUnicode, so it can be compared with QString text.
    QString cell(int row, int col) const { return toUnicode(m_session->grid().cellText(row, col)); }

private slots:
    void init();
    void cleanup();
    void firstStart();
    void signOnPageAtStart_data();
    void signOnPageAtStart();
    void openShowsTheFile();
    void oneIndividual();
    void failedOpenKeepsTheFile_data();
    void failedOpenKeepsTheFile();
    void largeFileRule_data();
    void largeFileRule();
    void availableMemory_data();
    void availableMemory();
    void largeFileQuestion();
    void cancelLeavesNoFile_data();
    void cancelLeavesNoFile();
    void recentFiles();
    void searchOptionsKept();
    void unreadableRecentFileKeepsTheFile_data();
    void unreadableRecentFileKeepsTheFile();
    void closeReleasesTheFile();
    void memoryFollowsTheFile();
    void findNames();
    void sortsKeepTheHighlightedPerson_data();
    void sortsKeepTheHighlightedPerson();
};

// Runs before every test function and every data row, so each starts with empty settings.
void TestSession::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings =
        std::make_unique<QSettings>(m_dir->filePath(u"kinscope.ini"_qs), QSettings::IniFormat);
    m_store = std::make_unique<QSettingsStore>(*m_settings);
    // Clears everything the fakes recorded or were told to answer.
    m_fake = {};
}

// Drops the session after each test, before the next init replaces the store and settings it was
// built over.
void TestSession::cleanup()
{
    m_session.reset();
}

void TestSession::firstStart()
{
    Session& session = start();
    QCOMPARE(session.title(), u"Kinscope"_qs);
    // With no file, the grid still has 101 rows and the tables count 100 individuals.
    // cancelLeavesNoFile and closeReleasesTheFile compare against this same empty state.
    QCOMPARE(session.grid().gridRows(), 101);
    QCOMPARE(session.tables().IndividualCount, 100);
    QCOMPARE(
        session.statusText(),
        u"Status: Individual 1 of 100   Resource: FamilySearch.org - IGI Region: World Misc. (18)"_qs);
    QCOMPARE(session.highlightedPerson(), 1);
    QVERIFY(!session.fileOpen());
    QVERIFY(session.recentFiles().entries().isEmpty());
    // Region 18 is the number shown in the status text above for the highlighted person.
    QCOMPARE(session.search().region(session.highlightedPerson()).number, 18);
}

void TestSession::signOnPageAtStart_data()
{
    // The "default" row leaves the key unset, so the session's own default is what gets tested.
    QTest::addColumn<QString>("stored"); // empty: never set
    QTest::addColumn<bool>("opened");
    QTest::newRow("default") << QString() << true;
    QTest::newRow("on") << u"1"_qs << true;
    QTest::newRow("off") << u"0"_qs << false;
}

void TestSession::signOnPageAtStart()
{
    QFETCH(QString, stored);
    QFETCH(bool, opened);
    // Writes the setting only when the row gives a value.
    if (!stored.isEmpty())
        m_store->setValue(u"Login Details", u"SignOnAtStart", stored);
    // Automatic sign-on has everything it needs, but types only into the page opened at start
    m_store->setValue(u"Login Details", u"AutoLoginEnabled", u"1"_qs);
    m_store->setValue(u"Login Details", u"UserName", u"ann"_qs);
    // Puts the password under passwordSecretKey in the fake secret store, so automatic sign-on has
    // a user name and a password.
    m_fake.secrets.secrets.insert(passwordSecretKey(), u"pw"_qs);
    Session& session = start();
    // A browser is created only when the page is meant to open at start.
    QCOMPARE(m_fake.browsers.created, opened ? 1 : 0);
    QCOMPARE(session.web().browser().isOpen(), opened);
    if (opened) {
        // Exactly one navigation happens, to the sign-on page, and nothing else.
        QCOMPARE(m_fake.browsers.last->navigations.size(), 1);
        QVERIFY(m_fake.browsers.last->navigations.first().contains(u"/ENG/Login/signon.asp"_qs));
    } else {
        // Nothing is waiting for a page that was never asked for
        QVERIFY(!session.web().browser().pageLoading());
    }
}

void TestSession::openShowsTheFile()
{
    Session& session = start();
    // Attached after start, so only title changes caused by the open are counted.
    QSignalSpy titles(&session, &Session::titleChanged);
    open(kRoyal);
    QCOMPARE(session.title(), u"Kinscope - ["_qs + kRoyal + u']');
    QCOMPARE(titles.size(), 1);
    QCOMPARE(session.grid().gridRows(), 3012);
    QCOMPARE(
        session.statusText(),
        u"Status: Individual 1 of 3010   Resource: FamilySearch.org - IGI Region: British Isles (2)"_qs);
    QVERIFY(session.fileOpen());
    QCOMPARE(session.document().properties().individuals, u"3010"_qs);
    QCOMPARE(session.recentFiles().entries(), QStringList{kRoyal});
    QVERIFY(session.recentFiles().separatorVisible());
    QCOMPARE(m_fake.files.filter, u"GEDCOM files (*.ged *.GED);;All files (*)"_qs);
    // The fake dialog records the folder it was offered. The first open offers the home folder.
    QCOMPARE(m_fake.files.folder, QDir::homePath()); // the first time
    open(fixture(u"bach.ged"_qs));
    QCOMPARE(m_fake.files.folder, QFileInfo(kRoyal).path()); // then the last file's folder
    // The royal file is reopened so that viewRawFile acts on it; the fake desktop records the path
    // it was asked to show.
    open(kRoyal);
    session.viewRawFile();
    QCOMPARE(m_fake.desktop.opened, QStringList{kRoyal});
    // None of the three opens raised a prompt.
    QVERIFY(m_fake.prompts.shown.isEmpty());
}

void TestSession::oneIndividual()
{
    // One individual: no row is highlighted and the one-row status shows.
    Session& session = start();
    // One person with a birth place. The status line switches to its one-row form and takes the
    // region from the place, and highlightedPerson reports 0.
    open(writeFile(*m_dir, u"one.ged"_qs,
                   "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n1 BIRT\n2 PLAC Oslo, Norway\n"));
    QCOMPARE(session.statusText(), u"One Row Status: Individual 1 of 1   Region: Norway (12)"_qs);
    QCOMPARE(session.highlightedPerson(), 0);
}

void TestSession::failedOpenKeepsTheFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("file");
    // The %1 is filled in at the check below with the full path that was opened.
    QTest::addColumn<QString>("message"); // %1: the path
    const QString opening = u"Error opening file: %1\r\n"_qs;
    // A missing file gives the same message whether it came from the command line or the dialog.
    QTest::newRow("missing, command line")
        << u"command line"_qs << u"gone.ged"_qs << opening + systemReason(ENOENT);
    QTest::newRow("missing, open dialog")
        << u"open"_qs << u"gone.ged"_qs << opening + systemReason(ENOENT);
    QTest::newRow("a picture") << u"open"_qs << u"picture.ged"_qs
                               << opening + u"not a GEDCOM file"_qs;
    QTest::newRow("empty") << u"open"_qs << u"empty.ged"_qs << opening + u"not a GEDCOM file"_qs;
    QTest::newRow("a folder") << u"open"_qs << u"folder.ged"_qs << opening + systemReason(EISDIR);
    QTest::newRow("a named pipe") << u"open"_qs << u"pipe.ged"_qs
                                  << opening + u"Is a named pipe (FIFO), not a regular file"_qs;
    // An absolute path, used as it stands rather than placed under the temporary folder.
    QTest::newRow("a device") << u"open"_qs << u"/dev/null"_qs
                              << opening + u"Is a device, not a regular file"_qs;
    // The file opened; what it holds is more than the tables take.
    QTest::newRow("a submitter record too long")
        << u"open"_qs << u"submitter.ged"_qs
        << u"Error reading file: %1\r\nThe file's submitter record has more than 51 lines, the "
           "most Kinscope can hold."_qs;
}

void TestSession::failedOpenKeepsTheFile()
{
    QFETCH(QString, how);
    QFETCH(QString, file);
    QFETCH(QString, message);
    // 16 bytes that are not GEDCOM text. The length is given explicitly because the bytes include
    // zeros that would end a C string early.
    writeFile(*m_dir, u"picture.ged"_qs, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    writeFile(*m_dir, u"submitter.ged"_qs,
              "0 HEAD\n0 @SUB1@ SUBM\n" + QByteArray("1 NOTE x\n").repeated(60) + "0 TRLR\n");
    writeFile(*m_dir, u"empty.ged"_qs, {});
    // A folder with a .ged name, to reach the EISDIR case.
    QDir(m_dir->path()).mkdir(u"folder.ged"_qs);
    // Opened the ordinary way, a pipe would keep the reader waiting, and Quit with it.
    const NamedPipe pipe(m_dir->filePath(u"pipe.ged"_qs));
    // Relative names go under the temporary folder; /dev/null is kept as is.
    const QString path = file.startsWith(u'/') ? file : m_dir->filePath(file);
    // The dialog rows load the royal file first, so the test can see that the failed open leaves
    // it loaded. The command-line row starts with nothing loaded.
    if (how == u"open") {
        start();
        open(kRoyal);
        open(path);
    } else {
        // The path goes in double quotes, as a command line would give it.
        start(u'"' + path + u'"');
    }
    // The fake records each prompt as title, a bar, then text.
    QCOMPARE(m_fake.prompts.shown.last(), u"Kinscope File Open Error|"_qs + message.arg(path));
    // The file that was open stays open, with its status line; the list gains nothing.
    const bool royal = how == u"open";
    QCOMPARE(m_session->recentFiles().entries(), royal ? QStringList{kRoyal} : QStringList{});
    QCOMPARE(m_session->grid().gridRows(), royal ? 3012 : 101);
    QCOMPARE(m_session->fileOpen(), royal);
    QCOMPARE(m_session->title(), royal ? u"Kinscope - ["_qs + kRoyal + u']' : u"Kinscope"_qs);
    QVERIFY(m_session->statusText().startsWith(royal ? u"Status: Individual 1 of 3010"_qs
                                                     : u"Status: Individual 1 of 100"_qs));
    QVERIFY(!pipe.readerWasStuck());
}

void TestSession::largeFileRule_data()
{
    // 450,000 × 150 = 67,500,000 bytes. The two rows that follow show that this size passes and
    // one byte more gives NearIndividualLimit.
    constexpr std::int64_t nearLimit = std::int64_t{450'000} * 150;
    constexpr std::int64_t mb = 1024 * 1024;
    QTest::addColumn<std::int64_t>("bytes");
    QTest::addColumn<std::optional<std::int64_t>>("memory");
    QTest::addColumn<LargeFileReason>("reason");
    QTest::newRow("a large file, plenty of memory")
        << 20 * mb << std::optional{8000 * mb} << LargeFileReason::None;
    QTest::newRow("just short of the limit's size")
        << nearLimit << std::optional{8000 * mb} << LargeFileReason::None;
    QTest::newRow("beyond the limit's size")
        << nearLimit + 1 << std::optional{8000 * mb} << LargeFileReason::NearIndividualLimit;
    // 2 MiB is exactly a quarter of 8 MiB and passes; the next row, one byte larger, gives
    // ScarceMemory.
    QTest::newRow("a quarter of the memory")
        << 2 * mb << std::optional{8 * mb} << LargeFileReason::None;
    QTest::newRow("more than a quarter")
        << 2 * mb + 1 << std::optional{8 * mb} << LargeFileReason::ScarceMemory;
    // With zero bytes free, even a one-byte file counts as scarce memory.
    QTest::newRow("no memory free")
        << std::int64_t{1} << std::optional<std::int64_t>{0} << LargeFileReason::ScarceMemory;
    // With memory unknown, only the size rule can apply, and nearLimit itself passes it.
    QTest::newRow("memory unknown")
        << nearLimit << std::optional<std::int64_t>{} << LargeFileReason::None;
}

void TestSession::largeFileRule()
{
    QFETCH(std::int64_t, bytes);
    QFETCH(std::optional<std::int64_t>, memory);
    QFETCH(LargeFileReason, reason);
    // largeFileReason is a pure function of size and free memory, so no session is needed.
    QCOMPARE(largeFileReason(bytes, memory), reason);
}

void TestSession::availableMemory_data()
{
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<std::optional<std::int64_t>>("bytes");
    // Only MemAvailable counts; MemFree is ignored. 8,000,000 kB × 1024 = 8,192,000,000 bytes.
    QTest::newRow("listed") << QByteArray("MemTotal:       16314000 kB\n"
                                          "MemFree:         1000000 kB\n"
                                          "MemAvailable:    8000000 kB\n")
                            << std::optional<std::int64_t>{std::int64_t{8'000'000} * 1024};
    QTest::newRow("an old kernel without the line")
        << QByteArray("MemTotal:       16314000 kB\n") << std::optional<std::int64_t>{};
    QTest::newRow("not a number") << QByteArray("MemAvailable:    lots kB\n")
                                  << std::optional<std::int64_t>{};
    // The largest int64 value in kB cannot be multiplied by 1024 without overflow, so no value
    // comes back.
    QTest::newRow("too many kilobytes to count in bytes")
        << QByteArray("MemAvailable: 9223372036854775807 kB\n") << std::optional<std::int64_t>{};
}

void TestSession::availableMemory()
{
    QFETCH(QByteArray, meminfo);
    QFETCH(std::optional<std::int64_t>, bytes);
    QCOMPARE(availableMemoryBytes(writeFile(*m_dir, u"meminfo"_qs, meminfo)), bytes);
    // A file that does not exist also gives no value.
    QCOMPARE(availableMemoryBytes(m_dir->filePath(u"missing"_qs)), std::optional<std::int64_t>{});
}

void TestSession::largeFileQuestion()
{
    // With 8 MB free, a file of 2 MB opens without a question; one byte more asks first.
    const QByteArray small = "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n";
    // Padded with newlines to exactly 2 × 1024 × 1024 = 2,097,152 bytes.
    const QString path =
        writeFile(*m_dir, u"big.ged"_qs, small + QByteArray(2 * 1024 * 1024 - small.size(), '\n'));
    Session& session = start();
    // Fixes free memory at 8 MiB, which puts the 2 MiB file exactly at the quarter that still
    // passes.
    session.setMemoryProbe([] { return std::optional<std::int64_t>{8 * 1024 * 1024}; });
    open(path);
    QVERIFY(m_fake.prompts.shown.isEmpty());
    QCOMPARE(session.tables().IndividualCount, 1);

    // Appending one newline makes the file 2,097,153 bytes, one byte over the quarter.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write("\n");
    file.close();
    // Loads the royal file, so declining the question can be seen to leave it in place.
    open(kRoyal);
    // The fake answers the large-file question "no".
    m_fake.prompts.answers = {false};
    open(path);
    QCOMPARE(m_fake.prompts.shown.size(), 1);
    QVERIFY(m_fake.prompts.shown.last().startsWith(u"GEDCOM File May Be Too Large: big.ged|"_qs));
    QVERIFY(m_fake.prompts.shown.last().contains(u"rather large (2048KB).\r\nIt is larger than a "
                                                 "quarter of the memory your computer has free "
                                                 "(8 MB)"_qs));
    QCOMPARE(session.tables().IndividualCount, 3010); // declined: nothing changes
}

void TestSession::cancelLeavesNoFile_data()
{
    QTest::addColumn<int>("people");
    QTest::addColumn<bool>("atOnce");
    // Three people are cancelled right after readGedcomFile returns. 300,000 people are cancelled
    // at the first progress step, during the load.
    QTest::newRow("small file, at once") << 3 << true;
    QTest::newRow("large file, at a progress step") << 300'000 << false;
}

void TestSession::cancelLeavesNoFile()
{
    QFETCH(int, people);
    QFETCH(bool, atOnce);
    Session& session = start();
    open(kRoyal);
    const QString path = writeFile(*m_dir, u"many.ged"_qs, manyPeople(people));
    if (atOnce) {
        session.readGedcomFile(path);
        session.cancelLoad();
    } else {
        // Wiring cancelLoad to progressChanged makes the cancel land in the middle of reading.
        connect(&session, &Session::progressChanged, &session, &Session::cancelLoad);
        session.readGedcomFile(path);
    }
    waitForLoad();
    // The royal file loaded before the cancel is gone as well; the session ends in the no-file
    // state.
    QCOMPARE(session.statusText(), u"Status: No File Loaded"_qs);
    QCOMPARE(session.grid().gridRows(), 101);
    QCOMPARE(session.tables().IndividualCount, 100);
    // Caption and commands agree with the empty grid.
    QCOMPARE(session.title(), u"Kinscope"_qs);
    QVERIFY(!session.fileOpen());
    // A cancel is never reported as an open error.
    QVERIFY(!m_fake.prompts.shown.join(u'\n').contains(openErrorTitle()));
}

void TestSession::recentFiles()
{
    // Five files are opened but the list keeps four, newest first, so bach.ged, the first opened,
    // drops off.
    const QStringList files = {u"bach.ged"_qs, u"bronte.ged"_qs, u"kennedy.ged"_qs,
                               u"TGC551LF.ged"_qs, u"555SAMPLE.GED"_qs};
    Session& session = start();
    for (const QString& name : files)
        open(fixture(name));
    const QStringList expected = {fixture(files[4]), fixture(files[3]), fixture(files[2]),
                                  fixture(files[1])};
    QCOMPARE(session.recentFiles().entries(), expected);

    // Choosing the third moves it to the top and opens it.
    session.openRecentFile(2);
    waitForLoad();
    QCOMPARE(session.recentFiles().entries(),
             (QStringList{expected[2], expected[0], expected[1], expected[3]}));
    QCOMPARE(session.title(), u"Kinscope - ["_qs + expected[2] + u']');

    // A listed file that has gone: the message, the entry kept (further cases below).
    const QString gone = m_dir->filePath(u"gone.ged"_qs);
    QFile::copy(fixture(u"bach.ged"_qs), gone);
    open(gone);
    QFile::remove(gone);
    session.openRecentFile(0);
    QCOMPARE(m_fake.prompts.shown.last(),
             fileNotFoundTitle() + u'|' + fileNotFoundText(gone, systemReason(ENOENT)));
    // The missing file stays at the top of the list instead of being dropped.
    QCOMPARE(session.recentFiles().entries().first(), gone);

    // After restart the list is read back from settings: four entries, with the missing file still
    // first.
    restart();
    QCOMPARE(m_session->recentFiles().entries().size(), 4);
    QCOMPARE(m_session->recentFiles().entries().first(), gone);
    // Clearing hides the menu separator, and after the next restart the MRUFiles group is gone
    // from the INI file.
    m_session->clearRecentFiles();
    QVERIFY(!m_session->recentFiles().separatorVisible());
    restart();
    QVERIFY(m_session->recentFiles().entries().isEmpty());
    QVERIFY(!m_settings->childGroups().contains(u"MRUFiles"_qs));
}

void TestSession::searchOptionsKept()
{
    start();
    SearchOptions options = m_session->search().options();
    // Year range index 3 and double-click action 2 are both changed from their defaults, so the
    // restart shows they were saved and read back.
    options.OptionYearRangeIndex = 3;
    m_session->search().setOptions(options);
    m_session->search().setDoubleClickAction(2);
    restart();
    QCOMPARE(m_session->search().options().OptionYearRangeIndex, 3);
    QCOMPARE(m_session->search().doubleClickAction(), 2);

    // A hand-edited value beyond either list starts from its first item.
    m_settings->setValue(u"Settings/YearRange"_qs, 9);
    m_settings->setValue(u"Settings/DoubleClickAction"_qs, -1);
    restart();
    QCOMPARE(m_session->search().options().OptionYearRangeIndex, 0);
    QCOMPARE(m_session->search().doubleClickAction(), 0);
}

void TestSession::unreadableRecentFileKeepsTheFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("gone") << u"gone"_qs << systemReason(ENOENT);
    QTest::newRow("not readable by the user") << u"unreadable"_qs << systemReason(EACCES);
    QTest::newRow("a folder") << u"folder"_qs << systemReason(EISDIR);
    QTest::newRow("a named pipe") << u"pipe"_qs << u"Is a named pipe (FIFO), not a regular file"_qs;
}

// A recent file that cannot be read is found out before anything closes: the open file stays
// open, and the list as it was.
void TestSession::unreadableRecentFileKeepsTheFile()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    // A file with one individual that can later be made unreadable in each row's way.
    const QString path = writeFile(*m_dir, u"family.ged"_qs, "0 HEAD\n0 @I1@ INDI\n");
    Session& session = start();
    // Opened before the royal file, so it sits at recent index 1.
    open(path);
    open(kRoyal);
    std::optional<NamedPipe> pipe;
    if (how == u"unreadable") {
        // Leaves only the owner's write permission, so reading is refused.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else {
        // For the other rows the file is removed and, unless the row is "gone", replaced by a
        // folder or a named pipe of the same name.
        QVERIFY(QFile::remove(path));
        if (how == u"folder")
            QVERIFY(QDir(m_dir->path()).mkdir(u"family.ged"_qs));
        else if (how == u"pipe")
            QVERIFY(pipe.emplace(path).made());
    }
    {
        // An OrdinaryUser object exists only in the unreadable row, and the braces end its life
        // right after openRecentFile.
        const std::optional<OrdinaryUser> user =
            how == u"unreadable" ? std::make_optional<OrdinaryUser>() : std::nullopt;
        session.openRecentFile(1);
    }
    waitForLoad();
    // Exactly one prompt appears, with the reason matching the row.
    QCOMPARE(m_fake.prompts.shown,
             QStringList{fileNotFoundTitle() + u'|' + fileNotFoundText(path, reason)});
    // The order is unchanged: the failed entry was not moved to the top.
    QCOMPARE(session.recentFiles().entries(), (QStringList{kRoyal, path}));
    QVERIFY(session.fileOpen());
    QCOMPARE(session.grid().gridRows(), 3012);
    QCOMPARE(session.title(), u"Kinscope - ["_qs + kRoyal + u']');
    QVERIFY(session.statusText().startsWith(u"Status: Individual 1 of 3010"_qs));
    if (pipe)
        QVERIFY(!pipe->readerWasStuck());
}

void TestSession::closeReleasesTheFile()
{
    // The path is passed unquoted on the command line.
    Session& session = start(kRoyal);
    // closeCommand reports true when the file is closed.
    QVERIFY(session.closeCommand());
    QCOMPARE(session.title(), u"Kinscope"_qs);
    QCOMPARE(session.grid().gridRows(), 101);
    QCOMPARE(session.statusText(), u"Status: No File Loaded"_qs);
    QCOMPARE(session.tables().IndividualCount, 100);
    QVERIFY(!session.fileOpen());
    // The closed file's tables are gone, not kept for the next load to overwrite.
    QVERIFY(session.tables().individuals.Surname[1].empty());
    QVERIFY(session.tables().memoryUsed() < 64 * 1024);
}

void TestSession::memoryFollowsTheFile()
{
    Session& session = start();
    // 100,000 people, four lines each, give the large memory figure to compare against.
    open(writeFile(*m_dir, u"large.ged"_qs, manyPeople(100'000)));
    QCOMPARE(session.tables().IndividualCount, 100'000);
    const std::size_t large = session.tables().memoryUsed();
    // A small file after a large one holds what the small one needs, and so does a file with
    // many lines to few people, whose room was first reserved by its line count.
    QByteArray notes = "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n1 NOTE x\n";
    // One person with 100,000 continuation lines: a file with many lines and few people.
    for (int i = 0; i < 100'000; ++i)
        notes += "2 CONT a line of the note\n";
    // Both small contents are written to the same small.ged; WriteOnly replaces the earlier one.
    for (const QByteArray& content : {manyPeople(10), notes}) {
        open(writeFile(*m_dir, u"small.ged"_qs, content));
        QVERIFY(session.fileOpen());
        const std::size_t small = session.tables().memoryUsed();
        // Memory used, minus the file's own size, must stay under a twentieth of what the large
        // file used.
        QVERIFY2(small - static_cast<std::size_t>(content.size()) < large / 20,
                 qPrintable(QString::number(small)));
    }
}

void TestSession::findNames()
{
    Session& session = start(kRoyal);
    // The fake answers the three Find prompts in this order; the first two differ only in case.
    m_fake.prompts.texts = {u"VICTORIA"_qs, u"victoria"_qs, u"no such person"_qs};
    session.findCommand(); // from row 1, Victoria herself, to the next Victoria
    QCOMPARE(session.highlightedPerson(), 3);
    QVERIFY(session.statusText().startsWith(u"Status: Individual 3 of 3010"_qs));
    session.findCommand();
    const int second = session.highlightedPerson();
    QVERIFY(second > 3);
    QVERIFY(cell(second, 1).contains(u"Victoria"_qs));
    // Find Next and Find Previous go on with the last text without asking; Find offers it again.
    session.findNext();
    const int third = session.highlightedPerson();
    QVERIFY(third > second);
    session.findPrevious();
    QCOMPARE(session.highlightedPerson(), second);
    session.findPrevious();
    QCOMPARE(session.highlightedPerson(), 3);
    // The first Find offered an empty text and the second offered the first text; Find Next and
    // Find Previous asked nothing.
    QCOMPARE(m_fake.prompts.offered, QStringList({QString(), u"VICTORIA"_qs}));
    session.findCommand();
    QCOMPARE(session.highlightedPerson(), 3);
    QVERIFY(m_fake.prompts.shown.last().contains(u"no such person"_qs));
    // The third Find offered the second text, the one last searched.
    QCOMPARE(m_fake.prompts.offered.last(), u"victoria"_qs);
    session.findNext(); // the text that found nobody is the one Find Next goes on with
    QCOMPARE(session.highlightedPerson(), 3);
    // All three answers were used up, so no later command asked for text.
    QVERIFY(m_fake.prompts.texts.empty());
}

// LEFÈVRE stays highlighted through any sort, and the commands after it act on her, not on
// whoever took over her row.
void TestSession::sortsKeepTheHighlightedPerson_data()
{
    QTest::addColumn<QList<int>>("headerClicks"); // columns clicked, in turn; none: the tool bar
    // Set to -1 when the row uses header clicks instead of the tool bar.
    QTest::addColumn<int>("toolbarOrder");
    // Sorts that move her row; sorted by name ascending she happens to keep row 23.
    QTest::newRow("tool bar, descending") << QList<int>{} << int(Qt::DescendingOrder);
    QTest::newRow("Full Name header twice") << QList<int>{1, 1} << -1;
    QTest::newRow("Birth Date header") << QList<int>{3} << -1;
    QTest::newRow("Birth Place header") << QList<int>{4} << -1;
}

void TestSession::sortsKeepTheHighlightedPerson()
{
    QFETCH(QList<int>, headerClicks);
    QFETCH(int, toolbarOrder);
    // The person number; the family-detail check below also expects record number 23.
    constexpr int kLefevre = 23;
    const QString ged = m_dir->filePath(u"sample-family.ged"_qs);
    // Copied into the temporary folder so the test works on its own copy of the sample.
    QVERIFY(QFile::copy(QStringLiteral(KINSCOPE_SAMPLES "/sample-family.ged"), ged));
    Session& session = start(ged);
    session.highlight(kLefevre);
    // Attached after highlight, so only signals caused by the sorts are counted.
    QSignalSpy highlighted(&session, &Session::personHighlighted);
    if (headerClicks.isEmpty())
        session.toolbarSort(Qt::SortOrder(toolbarOrder));
    for (const int col : headerClicks)
        session.headerClick(2000, col);

    // Her row moved; she is still the one highlighted, and shown where she went.
    QVERIFY(session.grid().rowOf(kLefevre) != kLefevre);
    QCOMPARE(session.highlightedPerson(), kLefevre);
    // One personHighlighted signal for each sort: one for the tool bar, or one per header click.
    QCOMPARE(highlighted.size(), headerClicks.isEmpty() ? 1 : headerClicks.size());
    QCOMPARE(highlighted.last().at(0).toInt(), kLefevre);
    QVERIFY2(session.statusText().startsWith(u"Status: Individual 23 of 40 "_qs),
             qPrintable(session.statusText()));
    QVERIFY2(session.statusText().endsWith(u" - IGI Region: Continental Europe (5)"_qs),
             qPrintable(session.statusText()));

    // Toggles the tag through highlightedPerson, so it must land on her person number and not on
    // whoever now holds row 23.
    session.tags().toggle(session.highlightedPerson());
    QCOMPARE(session.grid().markedPersons(), std::vector<int>{kLefevre});
    QVERIFY(session.ordinances().showFamilyDetail());
    // The family detail appears later through the event loop, so the test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(session.ordinances().showing(), test::kEventBound);
    const FamilyDetailShowing* showing = session.ordinances().showing();
    QCOMPARE(showing->individual, kLefevre);
    QCOMPARE(toUnicode(showing->gedcom.rin), u"23"_qs);
    session.search().search(GeneralSearch::Web);
    // The last address the fake browser navigated to, percent-decoded, so it can be checked for
    // her given name with its accented letter.
    const QString address =
        QUrl::fromPercentEncoding(m_fake.browsers.last->navigations.last().toUtf8());
    QVERIFY2(address.contains(u"Zo\u00e9"_qs), qPrintable(address));
}

// Runs the tests with a core application only, without any GUI.
QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
