// The split screen, help, the product's web page, the version check, the genealogy program
// and the system information viewer.

#include "shell/browser_commands.h"
#include "shell/data_files.h"
#include "shell/network_downloader.h"
#include "shell/session.h"
#include "shell/split_screen.h"
#include "shell/version_check.h"
#include "tests/support/bounds.h"
#include "tests/support/fake_browser.h"
#include "tests/support/fake_services.h"
#include "tests/support/fixture_server.h"
#include "tests/support/session_services.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace kinscope;
using namespace std::chrono_literals;

namespace {

// Each test builds its own Rig, so every fake starts with nothing recorded. Members are built in
// declaration order, so all the fakes and the program folder exist before commands is built from
// them; moving commands above them would hand it unbuilt objects.
struct Rig
{
    test::MemorySettings settings;
    test::FakePrompts prompts;
    test::FakeDesktop desktop;
    test::FakeBrowserFactory browsers;
    test::FakeSecretStore secrets;
    test::FakeDownloader downloader;
    // A fresh empty folder stands as the program's folder. Help looks for its page here, and the
    // genealogy test writes its program here.
    QTemporaryDir programFolder;
    BrowserCommands commands{{settings, prompts, desktop, browsers, secrets, downloader},
                             {},
                             programFolder.path(),
                             {1ms, 1ms}};

    Rig() { settings.setValue(u"Hosts", u"Kinscope", u"https://kin.example"_qs); }
};

// True only when the file opens and every byte is written. The default one-byte contents serve
// tests where only the file's existence matters.
bool writeFile(const QString& path, const QByteArray& contents = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// The desktop's data folders (XDG_DATA_HOME, then XDG_DATA_DIRS) become home, usr and local
// under root, so that a Kinscope installed on the machine stays out of the tests.
void pointDataFoldersAt(const QString& root)
{
    // home becomes XDG_DATA_HOME. usr and local become the two entries of XDG_DATA_DIRS, in that
    // order.
    const QDir dir(root);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(u"home"_qs)));
    // XDG_DATA_DIRS is a colon-separated list. The "second data folder" row shows that a copy
    // under local is still found.
    qputenv("XDG_DATA_DIRS",
            QFile::encodeName(dir.filePath(u"usr"_qs) + u':' + dir.filePath(u"local"_qs)));
}

} // namespace

class TestWebCommands : public QObject
{
    Q_OBJECT

private slots:
    // For the whole run the data folders point under an empty temporary folder, so nothing
    // installed on the machine can be found by helpPagePath.
    void initTestCase()
    {
        QVERIFY(m_noDataFolders.isValid());
        pointDataFoldersAt(m_noDataFolders.path());
    }

    // Worked numbers for the vertical row: 1280 / 2 gives the main window the left 640 and the
    // browser the right 640, both full height.
    void splitPlacements_data()
    {
        QTest::addColumn<ScreenSplit>("split");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("browser");
        QTest::addColumn<QRect>("mainWindow");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("vertical") << ScreenSplit::Vertical << screen << QRect(640, 0, 640, 1024)
                                  << QRect(0, 0, 640, 1024);
        // The main window takes the top third, 1024 / 3 = 341 truncated. The browser gets the 683
        // rows below it, starting at y = 341.
        QTest::newRow("horizontal") << ScreenSplit::Horizontal << screen << QRect(0, 341, 1280, 683)
                                    << QRect(0, 0, 1280, 341);
        // Main window 200, 300, SW - 400, SH - 300 twips at 15 twips a pixel
        QTest::newRow("none") << ScreenSplit::None << screen << QRect(100, 0, 1130, 974)
                              << QRect(13, 20, 1253, 1004);
        // Both halves of 1281 are 640, so the browser starts at 640 and the last column is left
        // over. The odd height 1025 is kept as it is.
        QTest::newRow("odd width, halves to even")
            << ScreenSplit::Vertical << QRect(0, 0, 1281, 1025) << QRect(640, 0, 640, 1025)
            << QRect(0, 0, 640, 1025);
        // Placement is relative to the screen's own left edge: the browser sits at 1920 + 640 =
        // 2560.
        QTest::newRow("second screen") << ScreenSplit::Vertical << QRect(1920, 0, 1280, 1024)
                                       << QRect(2560, 0, 640, 1024) << QRect(1920, 0, 640, 1024);
    }
    void splitPlacements()
    {
        QFETCH(ScreenSplit, split);
        QFETCH(QRect, screen);
        QFETCH(QRect, browser);
        QFETCH(QRect, mainWindow);
        // The two 15s are the twips per pixel across and down, used by the None placement.
        const SplitPlacement placement = splitPlacement(split, screen, 15, 15);
        QCOMPARE(placement.browser, browser);
        QCOMPARE(placement.mainWindow, mainWindow);
    }

    // Only a stored number that names a split maps to one: 2 is Horizontal, while 3 and -1 give
    // nullopt. Mapping opens no window. applySplit is the first step that creates the browser
    // window.
    void splitOpensTheBrowserAndIgnoresUnknownValues()
    {
        Rig rig;
        // A stored number that names no split opens nothing.
        QCOMPARE(screenSplitOf(3), std::nullopt);
        QCOMPARE(screenSplitOf(-1), std::nullopt);
        QCOMPARE(screenSplitOf(2), ScreenSplit::Horizontal);
        QCOMPARE(rig.browsers.created, 0);
        // applySplit returns the main window's rectangle. On 800×600 split vertically, each side
        // is 400 wide, and the browser takes the right half.
        const QRect main =
            rig.commands.applySplit(ScreenSplit::Vertical, QRect(0, 0, 800, 600), 15, 15);
        QCOMPARE(main, QRect(0, 0, 400, 600));
        QCOMPARE(rig.browsers.created, 1);
        QCOMPARE(rig.browsers.last->frame, QRect(400, 0, 400, 600));
        QVERIFY(rig.browsers.last->visible);
    }

    // Start-up applies the split while it holds the browser back: a window opened then, or any
    // time later, goes where the split puts it; the split alone opens none.
    void splitAtStartPlacesTheWindowToCome_data()
    {
        QTest::addColumn<bool>("signOnPage");
        QTest::newRow("sign-on page at start") << true;
        QTest::newRow("no page at start") << false;
    }
    // The order is hold, an optional sign-on page, the split, then release. The window is created
    // at release only if the sign-on page asked for one. A window opened later still gets the
    // split's frame.
    void splitAtStartPlacesTheWindowToCome()
    {
        QFETCH(bool, signOnPage);
        Rig rig;
        rig.commands.holdBrowser();
        if (signOnPage)
            rig.commands.openSignOnPage();
        rig.commands.applySplit(ScreenSplit::Vertical, QRect(0, 0, 800, 600), 15, 15);
        rig.commands.releaseBrowser();
        QCOMPARE(rig.browsers.created, signOnPage ? 1 : 0);
        rig.commands.browser().openWindow();
        QCOMPARE(rig.browsers.last->frame, QRect(400, 0, 400, 600));
    }

    // The user moves the window and closes it; it comes back where the split puts it, or
    // without a split where the user left it.
    void closedWindowComesBack_data()
    {
        QTest::addColumn<ScreenSplit>("split");
        QTest::addColumn<QRect>("expected");
        const QRect moved(30, 40, 500, 300);
        QTest::newRow("vertical") << ScreenSplit::Vertical << QRect(400, 0, 400, 600);
        QTest::newRow("horizontal") << ScreenSplit::Horizontal << QRect(0, 200, 800, 400);
        QTest::newRow("none") << ScreenSplit::None << moved;
    }
    // close leaves the browser with no window, so openWindow creates a second one. With a split,
    // the frame is recomputed; horizontal on 800×600 gives a top 200 for the main window and the
    // lower 400 for the browser. With None, the moved geometry is kept.
    void closedWindowComesBack()
    {
        QFETCH(ScreenSplit, split);
        QFETCH(QRect, expected);
        Rig rig;
        rig.commands.applySplit(split, QRect(0, 0, 800, 600), 15, 15);
        rig.browsers.last->setGeometry(QRect(30, 40, 500, 300));
        rig.browsers.last->close();
        QVERIFY(!rig.commands.browser().window());
        rig.commands.browser().openWindow();
        QCOMPARE(rig.browsers.created, 2);
        QCOMPARE(rig.browsers.last->frame, expected);
    }

    // What the browser window asks for in the system browser: web pages only.
    void systemBrowserTakesWebPagesOnly_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::addColumn<bool>("browserStarts");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<bool>("warned");
        const QUrl page(u"https://www.familysearch.org/search?q=Dvo%C5%99%C3%A1k"_qs);
        QTest::newRow("https") << page << true << true << false;
        QTest::newRow("http") << QUrl(u"http://freebmd.org.uk/"_qs) << true << true << false;
        QTest::newRow("no browser") << page << false << true << true;
        QTest::newRow("file") << QUrl(u"file:///etc/passwd"_qs) << true << false << false;
        QTest::newRow("script") << QUrl(u"javascript:alert(1)"_qs) << true << false << false;
    }
    // Only http and https addresses reach the desktop's browser. When the browser fails to start,
    // the address is still recorded as handed on and one warning is shown. file and javascript
    // addresses are dropped silently.
    void systemBrowserTakesWebPagesOnly()
    {
        QFETCH(QUrl, address);
        QFETCH(bool, browserStarts);
        QFETCH(bool, handedOn);
        QFETCH(bool, warned);
        Rig rig;
        rig.desktop.browserStarts = browserStarts;
        // As the window's button reports it
        rig.commands.browser().systemBrowserAsked(address);
        QCOMPARE(rig.desktop.browsed, handedOn ? QList<QUrl>{address} : QList<QUrl>{});
        QCOMPARE(rig.prompts.shown.size(), warned ? 1 : 0);
    }

    // Prompts are recorded as title and text joined by '|'. Once the page exists in the program
    // folder, help opens its file URL in a separate window and creates no in-app browser window.
    void helpOpensThePageOrSaysItIsMissing()
    {
        Rig rig;
        rig.commands.help();
        QCOMPARE(rig.prompts.shown,
                 QStringList{u"Kinscope Help File Not Found|An Error Occurred Loading the Kinscope "
                             u"Help File\r\nPlease reinstall Kinscope to fix this Problem"_qs});
        QVERIFY(rig.browsers.separate.isEmpty());

        const QString page = rig.programFolder.filePath(u"Kinscope - HELP.htm"_qs);
        QVERIFY(writeFile(page));
        rig.commands.help();
        QCOMPARE(rig.browsers.separate, QStringList{QUrl::fromLocalFile(page).toString()});
        QCOMPARE(rig.browsers.created, 0);
    }

    // Where copies of a file lie (folders under a root: program is the program's folder, the
    // others the data folders of pointDataFoldersAt) and which of them is found.
    void dataFilesAreFoundBuiltOrInstalled_data()
    {
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QString>("found");
        QTest::newRow("build tree") << QStringList{u"program"_qs} << u"program"_qs;
        QTest::newRow("installed") << QStringList{u"usr/kinscope"_qs} << u"usr/kinscope"_qs;
        QTest::newRow("installed, second data folder")
            << QStringList{u"local/kinscope"_qs} << u"local/kinscope"_qs;
        QTest::newRow("installed by the user")
            << QStringList{u"home/kinscope"_qs} << u"home/kinscope"_qs;
        QTest::newRow("a build before an installed copy")
            << QStringList{u"program"_qs, u"usr/kinscope"_qs} << u"program"_qs;
        QTest::newRow("not in a folder of Kinscope's own") << QStringList{u"usr"_qs} << QString();
        QTest::newRow("nowhere") << QStringList{} << QString();
    }
    // Each row gets its own root and re-points the data folders there. The program folder is
    // always created, even when no copy goes in it.
    void dataFilesAreFoundBuiltOrInstalled()
    {
        QFETCH(QStringList, copies);
        QFETCH(QString, found);
        const QTemporaryDir root;
        pointDataFoldersAt(root.path());
        // The guard restores the empty data folders when the test leaves, including an early
        // return from a failed QVERIFY, so later tests do not see this row's folders.
        const auto restore = qScopeGuard([this] { pointDataFoldersAt(m_noDataFolders.path()); });
        const QDir dir(root.path());
        QVERIFY(dir.mkpath(u"program"_qs));
        for (const QString& folder : copies) {
            QVERIFY(dir.mkpath(folder));
            QVERIFY(writeFile(dir.filePath(folder + u"/Kinscope - HELP.htm"_qs)));
        }
        const QString expected =
            found.isEmpty() ? QString() : dir.filePath(found + u"/Kinscope - HELP.htm"_qs);
        // cleanPath removes any "." or doubled separators from the found path, so it compares
        // equal to the path built with dir.filePath. Expected order: the program folder first,
        // then a kinscope folder under a data folder. A page directly in usr is not found.
        QCOMPARE(QDir::cleanPath(helpPagePath(dir.filePath(u"program"_qs))), expected);
    }

    void buildTreeHoldsTheHelpPageAndTheSample()
    {
        // KINSCOPE_PROGRAM_DIR is a path defined at build time, so this checks the real files the
        // build places there.
        QVERIFY(QFileInfo(helpPagePath(QStringLiteral(KINSCOPE_PROGRAM_DIR))).isFile());
        QVERIFY(QFileInfo(samplePath(QStringLiteral(KINSCOPE_PROGRAM_DIR))).isFile());
    }

    // The download's RIN is the highlighted person's, whatever the grid's order.
    void highlightedRinFollowsThePerson()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"two.ged"_qs);
        // Zed comes first in the file with id I7, and Ann second with id I123. The RIN is read
        // from these ids: 7 and 123.
        QVERIFY(writeFile(path, "0 HEAD\r\n1 CHAR ASCII\r\n0 @I7@ INDI\r\n1 NAME Zed /Last/\r\n"
                                "0 @I123@ INDI\r\n1 NAME Ann /First/\r\n0 TRLR\r\n"));
        test::FakeSessionServices fakes;
        Session session(fakes.services());
        // The lambda re-reads the document and the highlight at each call, so every comparison
        // sees the current state.
        const auto rin = [&] { return rinOf(session.document(), session.highlightedPerson()); };
        // Before a file is opened, there is no highlighted person and the RIN is empty.
        QCOMPARE(rin(), Text());
        session.openFile(path);
        // openFile loads asynchronously, so the RIN is only read after loading ends.
        QTRY_VERIFY_WITH_TIMEOUT(!session.isLoading(), test::kEventBound);
        QCOMPARE(rin(), Text("7"));
        // Ann's row goes to the top; Zed stays highlighted.
        session.toolbarSort(Qt::AscendingOrder);
        // After sorting by surname, row 1 holds individual 2 (Ann). The highlight stays on Zed,
        // and so does the RIN.
        QCOMPARE(session.grid().individualAt(1), 2);
        QCOMPARE(rin(), Text("7"));
        // highlight(2) gives Ann's RIN, 123, although row 2 now holds Zed.
        session.highlight(2);
        QCOMPARE(rin(), Text("123"));
    }

    void webSiteOpensASeparateWindow()
    {
        Rig rig;
        rig.commands.webSite();
        QCOMPARE(rig.browsers.separate, QStringList{u"https://kin.example/"_qs});
    }

    void firstItemOfTheVersionFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("item");
        QTest::newRow("a line") << QByteArray("2.2.0\r\n") << u"2.2.0"_qs;
        QTest::newRow("no line end") << QByteArray("2.3.1") << u"2.3.1"_qs;
        QTest::newRow("comma") << QByteArray("2.3.1,2008-01-01\n") << u"2.3.1"_qs;
        QTest::newRow("quoted") << QByteArray("\"2.3.1\",x") << u"2.3.1"_qs;
        QTest::newRow("quoted comma") << QByteArray("\"2,3\"") << u"2,3"_qs;
        QTest::newRow("spaces") << QByteArray("  2.3.1  \n") << u"2.3.1"_qs;
        QTest::newRow("second line ignored") << QByteArray("2.2.0\n9.9.9\n") << u"2.2.0"_qs;
        QTest::newRow("empty first line") << QByteArray("\n2.2.0") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }
    // One line, then up to the first comma outside quotes, with quotes removed and spaces trimmed.
    // value_or maps a missing item to an empty string, so these rows do not tell nullopt from an
    // empty item.
    void firstItemOfTheVersionFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, item);
        QCOMPARE(firstItem(contents).value_or(QString()), item);
    }

    // The available version is compared with the installed 2.2.0 as text. Any difference, whether
    // older or with a suffix, gives the visit message as a warning. Only an exact match is the
    // quiet "latest" notice.
    void versionCheckMessages_data()
    {
        QTest::addColumn<DownloadOutcome>("outcome");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("text");
        const QString current =
            u"Current Installed Version: 2.2.0      Internet Version Available: "_qs;
        constexpr DownloadOutcome done = DownloadOutcome::Done;
        QTest::newRow("latest") << done << QByteArray("2.2.0\r\n") << false
                                << current + u"2.2.0\r\nYou are using the latest version of "
                                             u"Kinscope\r\nNo further action required"_qs;
        const QString visit = u"\r\nPlease visit the Kinscope Web Site To Download the Latest "
                              u"Version\r\nhttps://kin.example/"_qs;
        QTest::newRow("newer") << done << QByteArray("2.3.0") << true
                               << current + u"2.3.0"_qs + visit;
        QTest::newRow("older") << done << QByteArray("2.1.9") << true
                               << current + u"2.1.9"_qs + visit;
        QTest::newRow("case differs")
            << done << QByteArray("2.2.0b") << true << current + u"2.2.0b"_qs + visit;
        const QString offline =
            u"No Active Internet Connection Available\r\nPlease try again later"_qs;
        const QString unreadable = u"The version file on the Kinscope web site could not be "
                                   "read\r\nPlease try again later"_qs;
        QTest::newRow("no answer")
            << DownloadOutcome::NoAnswer << QByteArray("2.2.0") << true << offline;
        QTest::newRow("an error status")
            << DownloadOutcome::BadAnswer << QByteArray("<html>") << true << unreadable;
        QTest::newRow("empty file") << done << QByteArray() << true << unreadable;
        // The first item trims to nothing. It is read as unreadable, and the 2.2.0 after the comma
        // is not used.
        QTest::newRow("blank item") << done << QByteArray(" ,2.2.0") << true << unreadable;
    }
    void versionCheckMessages()
    {
        QFETCH(DownloadOutcome, outcome);
        QFETCH(QByteArray, contents);
        QFETCH(bool, warning);
        QFETCH(QString, text);
        Rig rig;
        rig.downloader.outcome = outcome;
        rig.downloader.contents = contents;
        QList<bool> busy;
        // The busy callback is called with true before the download ends, then with false once the
        // message is shown. The QTRY waits for that second call.
        rig.commands.checkForNewerVersion([&](bool on) { busy << on; });
        QCOMPARE(busy, QList<bool>{true});
        QTRY_COMPARE_WITH_TIMEOUT(busy.size(), 2, test::kEventBound);
        QCOMPARE(rig.prompts.shown, QStringList{u"Checking For Kinscope Web Update|"_qs + text});
        // Every outcome shows exactly one message. Only the "latest" case also records a
        // notification.
        QCOMPARE(rig.prompts.notified.size(), warning ? 0 : 1);
        QCOMPARE(busy, (QList<bool>{true, false}));
        QCOMPARE(rig.downloader.addresses, QStringList{u"https://kin.example/version.txt"_qs});
    }

    void versionFileIsATemporaryFileOfTheUserAlwaysDeleted()
    {
        // Both a completed and a failed download are checked, each with a fresh Rig.
        for (const DownloadOutcome outcome : {DownloadOutcome::Done, DownloadOutcome::NoAnswer}) {
            Rig rig;
            rig.downloader.outcome = outcome;
            rig.downloader.contents = "2.2.0";
            rig.commands.checkForNewerVersion();
            QTRY_COMPARE_WITH_TIMEOUT(rig.prompts.shown.size(), 1, test::kEventBound);
            const QFileInfo file(rig.downloader.lastFile);
            // Both sides go through QFileInfo so the folder forms compare equal. The file must be
            // directly in the system temporary folder.
            QCOMPARE(file.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
            QVERIFY(file.fileName().startsWith(u"Kinscope Version"));
            // The file must already be gone once the message has been shown.
            QVERIFY2(!file.exists(), qPrintable(file.filePath()));
        }
    }

    // Uses the real NetworkDownloader against a local fixture server. /big.txt's 5000 bytes exceed
    // the 4096 given to the downloader and read as Unreadable. /silent.txt never answers and reads
    // as NoConnection.
    void networkDownloadsIntoTheFile()
    {
        test::FixtureServer server;
        QVERIFY(server.listening());
        server.answer(u"/version.txt"_qs, {200, "2.3.0\r\n", "text/plain"});
        // The 302 is followed to /version.txt, so the moved address reads the same 2.3.0.
        server.answer(u"/moved.txt"_qs, {302, {}, "text/plain", "/version.txt"});
        server.answer(u"/big.txt"_qs, {200, QByteArray(5000, 'x'), "text/plain"});
        server.answer(u"/silent.txt"_qs, {200, {}, {}, {}, true});
        NetworkDownloader downloader(500ms, 4096);
        const auto fetchFrom = [&](const QUrl& address) {
            std::optional<AvailableVersion> fetched;
            fetchAvailableVersion(downloader, address,
                                  [&](const AvailableVersion& version) { fetched = version; });
            // A timed-out wait is ignored on purpose. fetched then stays empty, and the default
            // AvailableVersion fails the comparison instead.
            static_cast<void>(
                QTest::qWaitFor([&] { return fetched.has_value(); }, test::kEventBound));
            return fetched.value_or(AvailableVersion{});
        };
        const auto fetch = [&](const QString& path) { return fetchFrom(server.address(path)); };
        using Status = AvailableVersion::Status;
        const AvailableVersion unreadable{Status::Unreadable, {}};
        QCOMPARE(fetch(u"/version.txt"_qs), (AvailableVersion{Status::Read, u"2.3.0"_qs}));
        QCOMPARE(fetch(u"/moved.txt"_qs), (AvailableVersion{Status::Read, u"2.3.0"_qs}));
        // A path with no answer set up on the server reads as Unreadable, not as NoConnection.
        QCOMPARE(fetch(u"/missing.txt"_qs), unreadable);
        QCOMPARE(fetch(u"/big.txt"_qs), unreadable);
        QCOMPARE(fetch(u"/silent.txt"_qs), (AvailableVersion{Status::NoConnection, {}}));
        // Nothing listens on the port of a server that has stopped.
        const QUrl closed = server.address(u"/version.txt"_qs);
        server.close();
        QCOMPARE(fetchFrom(closed), (AvailableVersion{Status::NoConnection, {}}));
    }

    // The command is split into a program and its arguments and never run through a shell:
    // a ';' is an argument like any other.
    void genealogyProgramChosenAndStarted()
    {
        Rig rig;
        QVERIFY(rig.commands.genealogyProgram().isEmpty());
        const QString program = rig.programFolder.filePath(u"my program"_qs);
        QVERIFY(writeFile(program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        const QString command = u'"' + program + u"\" --open \"a b.ged\"; touch x"_qs;
        // These are the answers for four choices in order: a name that is not found, the command,
        // a cancel (null string), and a blank that clears the program.
        rig.prompts.texts = {u"no-such-genealogy-program"_qs, command, QString(), u" "_qs};

        rig.commands.chooseGenealogyProgram();
        QVERIFY(rig.commands.genealogyProgram().isEmpty());
        QCOMPARE(rig.prompts.shown.size(), 1);
        QVERIFY(rig.prompts.shown[0].contains(u"no-such-genealogy-program was not found"_qs));

        rig.commands.chooseGenealogyProgram();
        rig.commands.launchGenealogyProgram();
        // Quotes keep "my program" and "a b.ged" whole. The ';' right after a closing quote joins
        // that argument, and "touch" and "x" become plain arguments.
        const QStringList split{program, u"--open"_qs, u"a b.ged;"_qs, u"touch"_qs, u"x"_qs};
        QCOMPARE(rig.desktop.commands, QList<QStringList>{split});

        // A start that fails is still recorded in desktop.commands, which is why the count later
        // is 2.
        rig.desktop.programsStart = false;
        rig.commands.launchGenealogyProgram();
        QVERIFY(rig.prompts.shown.last().endsWith(u"could not be started."_qs));

        // The dialog is offered the stored command, and a cancel leaves the split command
        // unchanged.
        rig.commands.chooseGenealogyProgram(); // cancelled: the command stays
        QCOMPARE(rig.prompts.offered.last(), command);
        QCOMPARE(rig.commands.genealogyProgram(), split);
        rig.commands.chooseGenealogyProgram(); // emptied: no program any more
        QVERIFY(rig.commands.genealogyProgram().isEmpty());
        // With no program chosen, launching starts nothing, so the count stays at the two earlier
        // attempts.
        rig.commands.launchGenealogyProgram();
        QCOMPARE(rig.desktop.commands.size(), 2);
    }

    void systemInformationViewer()
    {
        Rig rig;
        QTemporaryDir bin;
        // The list names the folders searched for a viewer. An empty folder finds none and shows
        // the unavailable message.
        rig.commands.startSysInfo({bin.path()});
        QCOMPARE(rig.prompts.shown,
                 QStringList{u"Kinscope|System Information Is Unavailable At This Time"_qs});

        const QString viewer = bin.filePath(u"kinfocenter"_qs);
        QVERIFY(writeFile(viewer, "#!/bin/sh\n"));
        QFile::setPermissions(viewer, QFile::ReadOwner | QFile::ExeOwner);
        rig.commands.startSysInfo({bin.path()});
        // The viewer is started by its full path in the searched folder.
        QCOMPARE(rig.desktop.started, QStringList{viewer});
    }

private:
    // This folder stays empty and lives as long as the test object. The home, usr and local paths
    // under it do not exist, so no data files can be found there.
    QTemporaryDir m_noDataFolders;
};

QTEST_GUILESS_MAIN(TestWebCommands)
#include "test_web_commands.moc"
