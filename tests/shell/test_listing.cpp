/*
 * Runs the built program as a child process and checks its command-line modes byte for byte: the
 * tab-separated --list of a GEDCOM file, --research, --help and --version. It also checks the
 * messages and exit status 1 the program gives when its input cannot be opened or read, or its
 * output cannot be written. runKinscope starts the binary in a chosen environment, waits up to a
 * minute and returns the exit code and both captured streams in a Run. Tests that need a shell, a
 * closed descriptor, a memory limit or another working folder drive QProcess themselves. Each
 * data-driven slot pairs a _data function that adds columns and rows with a test that fetches
 * them.
 */
#include "research/research_log.h"
#include "shell/document.h"
#include "shell/research_commands.h"
#include "tests/support/fake_research_prompts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// The sanitizers reserve more address space than a limit on it leaves a program.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
// Clang reports its sanitizers through __has_feature instead of the macros GCC defines, so both
// spellings are checked.
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

namespace {

// The exit code and the whole of standard output and standard error of one finished run.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The system environment is the default, so only tests that redirect a folder or a variable pass
// their own.
Run runKinscope(const QStringList& args,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KINSCOPE_BINARY), args);
    // The result of the wait is not checked here; callers find a hung or failed start through the
    // exit code and output they compare.
    process.waitForFinished(60'000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestListing : public QObject
{
    Q_OBJECT

private slots:
    void listsEveryRow();
    void escapesAndConverts();
    void headerWithoutDate();
    void namesInEveryScript_data();
    void namesInEveryScript();
    void unreadableFile_data();
    void unreadableFile();
    void helpAndVersion();
    void researchLog();
    void windowAsRootSaysWhy();
    void namesAsTheSystemSpellsThem();
    void writeFailures_data();
    void writeFailures();
    void namedPipe_data();
    void namedPipe();
};

void TestListing::listsEveryRow()
{
    // The fixture has 3010 individuals, so the listing runs from ID 1 to ID 3010, and the trailing
    // row after them takes ID 3011.
    const Run run = runKinscope({u"--list"_qs, QStringLiteral(KINSCOPE_FIXTURES "/royal92.ged")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    // Splitting on LF leaves an empty last element when the output ends with LF, and the line
    // count below relies on that.
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.size(), 3010 + 2 + 1); // header, individuals, trailing row, and the final LF
    QCOMPARE(lines.first(),
             QByteArray("ID #\tFull Name\tSex\tBirth Date\tBirth Place\tSpouse Full Name\t"
                        "Marriage Date\tMarriage Place"));
    // The first individual's row: surname first and upper-cased, then the given names, with the
    // spouse's name and the marriage cells filled from the family.
    QCOMPARE(lines[1],
             QByteArray("1\tHANOVER, Victoria  \tF\t24 May 1819\tKensington,Palace,London,England\t"
                        ", Albert Augustus Charles\t10 FEB 1840\t"));
    // The trailing row has only its ID number and seven empty cells, so it still holds eight
    // columns.
    QCOMPARE(lines[3011], QByteArray("3011\t\t\t\t\t\t\t"));
    QVERIFY(lines.last().isEmpty());
}

void TestListing::escapesAndConverts()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"escapes.ged"_qs);
    QFile file(path);
    // The file is written raw, so its bytes reach the program unchanged, with CR, LF, tab and
    // backslash inside field values.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second individual's name would retitle a terminal and ring it; its place holds U+0081
    // and U+009D (the C1 OSC), the characters of two bytes that Windows-1252 leaves undefined.
    file.write(
        "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jos\xE9\tA\\B /N\xF6\nrd/\r\n1 BIRT\r\n2 PLAC a\rb\r\n"
        "0 @I2@ INDI\r\n1 NAME \x1B]0;owned\x07 /Del\x7F/\r\n1 BIRT\r\n2 PLAC \x81[31m\x9D\r\n");
    file.close();
    const Run run = runKinscope({u"--list"_qs, path});
    QCOMPARE(run.exitCode, 0);
    // The expected line shows tab, backslash, the lone LF and the lone CR inside values written as
    // backslash escapes, so that no value can split a row or a cell.
    QCOMPARE(run.out.split('\n').value(1),
             QString::fromUtf8("1\tNÖ\\nRD, José\\tA\\\\b \t\t\ta\\rb\t\t\t").toUtf8());
    // ESC, BEL, DEL and the two C1 characters come out as \x escapes, so the listing never passes
    // a terminal control sequence through.
    QCOMPARE(run.out.split('\n').value(2),
             QByteArray("2\tDEL\\x7F, \\x1B]0;owned\\x07 \t\t\t\\x81[31m\\x9D\t\t\t"));
}

void TestListing::headerWithoutDate()
{
    // Every date of the records stays with its event when the header gives none of its own.
    const Run run =
        runKinscope({u"--list"_qs, QStringLiteral(KINSCOPE_TEST_FILES "/header-without-date.ged")});
    QCOMPARE(run.exitCode, 0);
    // The output is decoded as UTF-8 because the expected names hold non-ASCII letters.
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
    // mid(1) drops the header; the final empty string is the element after the last LF.
    QCOMPARE(lines.mid(1),
             (QStringList{u"1\tHANSEN, Ole \tM\t2 Feb 1850\tBergen, Norge\tBERG, Åse \t"
                          "14 JUN 1875\tBergen, Norge"_qs,
                          u"2\tBERG, Åse \tF\t3 Mar 1852\tVoss, Norge\tHANSEN, Ole \t"
                          "14 JUN 1875\tBergen, Norge"_qs,
                          u"3\t\t\t\t\t\t\t"_qs, QString()}));
}

void TestListing::namesInEveryScript_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("UTF-8")
        << u"scripts-utf8.ged"_qs << 4
        << u"4\tДОСТОЕВСКИЙ, Фёдор Михайлович \tM\t11 Nov 1821\tМосква, Россия\t\t\t"_qs;
    QTest::newRow("UTF-16")
        << u"scripts-utf16le.ged"_qs << 5
        << u"5\tΠΑΠΑΔΌΠΟΥΛΟΣ, Γεώργιος \tM\tAbt 1900\tΘεσσαλονίκη, Ελλάδα\t\t\t"_qs;
    QTest::newRow("ANSEL") << u"scripts-ansel.ged"_qs << 3
                           << u"3\tWAŁĘSA, Danuta \tF\t29 Jan 1949\tKrępa, Polska\t\t\t"_qs;
    QTest::newRow("Windows-1252") << u"scripts-windows1252.ged"_qs << 2
                                  << u"2\tO’BRIEN, Edward “the Aged” \tM\t\t\t\t\t"_qs;
}

void TestListing::namesInEveryScript()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    const Run run = runKinscope({u"--list"_qs, QStringLiteral(KINSCOPE_TEST_FILES "/") + file});
    QCOMPARE(run.exitCode, 0);
    // QTEST compares the decoded line with the row's "expected" column, and value() returns an
    // empty string when the output is shorter than expected.
    QTEST(QString::fromUtf8(run.out.split('\n').value(line)), "expected");
}

// What unreadableFile writes into the file before it runs the program; None writes nothing, so the
// path either does not exist or is the folder.
enum class Content
{
    None,
    Picture,
    TooManyIndividuals,
    TooLargeForMemory,
};

void TestListing::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Content>("content");
    // The path is filled in later by arg(), once ESC and tab in it have been replaced.
    QTest::addColumn<QString>("message"); // %1: the path, its control characters escaped
    const QString opening = u"Error opening file: %1\n"_qs;
    QTest::newRow("missing") << u"missing.ged"_qs << Content::None << opening;
    QTest::newRow("a folder") << u"."_qs << Content::None << opening;
    QTest::newRow("not a GEDCOM file") << u"picture.ged"_qs << Content::Picture << opening;
    QTest::newRow("control characters in the name")
        << u"a\x1B[31mred\t.ged"_qs << Content::None << opening;
    // Files that open, with more than Kinscope can take.
    QTest::newRow("too many individuals")
        << u"many.ged"_qs << Content::TooManyIndividuals
        << u"Error reading file: %1\nThe file holds more than 500,000 individuals, the most "
           "Kinscope can hold.\n"_qs;
    QTest::newRow("too large for the memory")
        << u"large.ged"_qs << Content::TooLargeForMemory
        << u"Error reading file: %1\nKinscope ran out of memory reading the file.\n"_qs;
}

void TestListing::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(Content, content);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    // The "." row uses the temporary folder itself, so the program is given a folder in place of a
    // file.
    const QString path = name == u"." ? dir.path() : dir.filePath(name);
    QFile file(path);
    // Only rows with content create the file; a None row leaves the path missing, which is also
    // what the control-character name relies on.
    if (content != Content::None)
        QVERIFY(file.open(QIODevice::WriteOnly));
    QStringList command = {QStringLiteral(KINSCOPE_BINARY), u"--list"_qs, path};
    switch (content) {
    case Content::None:
        break;
    case Content::Picture:
        // An explicit length of 16 keeps the embedded zero bytes, which the const char*
        // constructor would cut off.
        file.write(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
        break;
    case Content::TooManyIndividuals:
        // 500,001 records, one more than the limit the expected message names.
        file.write("0 HEAD\n" + QByteArray("0 @I@ INDI\n").repeated(500'001));
        break;
    case Content::TooLargeForMemory:
        if (kSanitized)
            QSKIP("the sanitizers reserve more address space than the limit allows");
        // 1.5 GB of which only the header is on the disk, read by a program allowed 1 GB
        file.write("0 HEAD\n1 CHAR UTF-8\n");
        // 1536 << 20 is 1,610,612,736 bytes; the resize makes the file that long without writing
        // the rest.
        QVERIFY(file.resize(qint64(1536) << 20));
        // The shell sets the limit on virtual memory and then execs the program in its own place;
        // "sh" fills $0, so "$@" is exactly the original command.
        command =
            QStringList{u"/bin/sh"_qs, u"-c"_qs, u"ulimit -v 1000000 && exec \"$@\""_qs, u"sh"_qs} +
            command;
        break;
    }
    // Closing flushes what was written before the child opens the file.
    file.close();
    QProcess process;
    process.start(command.first(), command.mid(1));
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitCode(), 1);
    // A failed read must not leave a partial listing on standard output.
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QString shown = path;
    // The expected path is escaped the way the listing escapes control characters, so ESC and tab
    // show as \x1B and \t in the message.
    shown.replace(u'\x1B', u"\\x1B"_qs).replace(u'\t', u"\\t"_qs);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), message.arg(shown));
}

void TestListing::helpAndVersion()
{
    const Run version = runKinscope({u"--version"_qs});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("Kinscope 2.2.0\n"));
    const Run help = runKinscope({u"--help"_qs});
    QCOMPARE(help.exitCode, 0);
    // Only the two option lines are checked, so the rest of the help text can change without
    // breaking the test.
    QVERIFY(help.out.contains("--list FILE"));
    QVERIFY(help.out.contains("--research FILE"));
    QVERIFY(version.err.isEmpty() && help.err.isEmpty());
}

// The log the window keeps in the user's data folder, for the file as the window logs it.
void TestListing::researchLog()
{
    using namespace kinscope;
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child looks for its data folder under XDG_DATA_HOME, so pointing that at the temporary
    // folder makes it read the database path built just below.
    environment.insert(u"XDG_DATA_HOME"_qs, home.path());
    const QString database = home.filePath(u"Kinscope/Kinscope/research.sqlite"_qs);
    const QString sample = QDir::cleanPath(QStringLiteral(KINSCOPE_SAMPLES "/sample-family.ged"));
    const QByteArray header =
        "ID\tName\tBirth year\tTime\tCode\tResource\tKind\tAddress set\tSent\tOutcome\tNote\n";

    // No log yet: the header alone, and no database made for it.
    const Run empty = runKinscope({u"--research"_qs, sample}, environment);
    QCOMPARE(empty.exitCode, 0);
    QCOMPARE(empty.out, header);
    // Listing with no log must not create an empty database as a side effect.
    QVERIFY(!QFile::exists(database));

    {
        // The braces destroy the document, the store and the log before the child process reads
        // the database.
        Document document;
        QCOMPARE(document.load(sample), ReadOutcome::Loaded);
        std::unique_ptr<ResearchStore> store = ResearchStore::open(database).store;
        QVERIFY(store);
        test::FakeResearchPrompts prompts;
        ResearchLog log(store.get(), prompts);
        // The log is opened for the file's identity as the window would compute it, so the child
        // finds the same entries for the same GEDCOM file.
        log.openFile(fileIdentityOf(document), document.tables());
        const QDateTime time(QDate(2024, 5, 1), QTime(9, 30), Qt::UTC);
        // Individual 3 gets one search with code 400, logged at a fixed UTC time so the output
        // does not depend on the clock.
        QVERIFY(log.logSearch(3, {400, u"FreeBMD Births"_qs, u"Current"_qs,
                                  u"last_name=Lindqvist\nfirst_name=Johan"_qs, time}));
        QVERIFY(log.setOutcome(3, 400, Outcome::Found));
        QVERIFY(log.setNote(3, 400, u"Q2\t1851"_qs));
    }
    const Run run = runKinscope({u"--research"_qs, sample}, environment);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QList<QByteArray> lines = run.out.split('\n');
    // The header, one log row, and the empty element after the final LF.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0] + '\n', header);
    const QList<QByteArray> cells = lines[1].split('\t');
    QCOMPARE(cells.size(), 11);
    // The ID column shows the GEDCOM record ID, @I3@, not the row number 3 used to log the search.
    QCOMPARE(cells[0], QByteArray("@I3@"));
    QCOMPARE(cells[1], QByteArray("Johan Peter LINDQVIST"));
    QCOMPARE(cells[4], QByteArray("400"));
    QCOMPARE(cells[6], QByteArray("FreeBMD Births"));
    // The LF in the address set and the tab in the note come out as \n and \t, so each log entry
    // stays on one line with 11 cells.
    QCOMPARE(cells[8], QByteArray("last_name=Lindqvist\\nfirst_name=Johan"));
    QCOMPARE(cells[9], QByteArray("Found"));
    QCOMPARE(cells[10], QByteArray("Q2\\t1851"));
}

void TestListing::windowAsRootSaysWhy()
{
    // The program refuses its window only when run as root, so the check below cannot happen as an
    // ordinary user.
    if (::geteuid() != 0)
        QSKIP("needs root");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables removed, nothing in the environment turns the web engine's sandbox off,
    // so the program has to explain why it stops.
    environment.remove(u"QTWEBENGINE_DISABLE_SANDBOX"_qs);
    environment.remove(u"QTWEBENGINE_CHROMIUM_FLAGS"_qs);
    // The offscreen platform lets the window start without a display.
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    process.setProcessEnvironment(environment);
    // Starting with no arguments opens the window instead of a command-line mode.
    process.start(QStringLiteral(KINSCOPE_BINARY), {});
    QVERIFY(process.waitForFinished(60'000));
    const QByteArray err = process.readAllStandardError();
    // A build without windows prints its own message, and the sandbox message can never appear.
    if (err.contains("built without windows"))
        QSKIP("a build without windows");
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.contains("sandbox") && err.contains("ordinary user") &&
                 err.contains("QTWEBENGINE_DISABLE_SANDBOX=1"),
             err.constData());
}

void TestListing::namesAsTheSystemSpellsThem()
{
    const QTemporaryDir dir;
    QFile sample(QStringLiteral(KINSCOPE_FIXTURES "/bronte.ged"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QByteArray content = sample.readAll();
    // A Latin-1 name, which is not UTF-8, and names that look like options.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    for (const QByteArray& name :
         {QByteArray("latin1-\xE9.ged"), QByteArray("-h"), QByteArray("--version")}) {
        std::FILE* out = std::fopen((folder + name).constData(), "wb");
        QVERIFY(out);
        QCOMPARE(std::fwrite(content.constData(), 1, content.size(), out),
                 std::size_t(content.size()));
        std::fclose(out);
    }
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // QProcess passes arguments as UTF-8, so the Latin-1 name goes through a shell.
    process.start(u"/bin/sh"_qs,
                  {u"-c"_qs, u"exec \"$0\" --list \"$(printf 'latin1-\\351.ged')\""_qs,
                   QStringLiteral(KINSCOPE_BINARY)});
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitCode(), 0);
    // The fixture has 14 individuals, plus the header and the trailing row, each ending with LF.
    QCOMPARE(process.readAllStandardOutput().count('\n'), 14 + 2);

    // Gone, the file's name shows readably in the error.
    QCOMPARE(::unlink((folder + "latin1-\xE9.ged").constData()), 0);
    process.start(u"/bin/sh"_qs,
                  {u"-c"_qs, u"exec \"$0\" --list \"$(printf 'latin1-\\351.ged')\""_qs,
                   QStringLiteral(KINSCOPE_BINARY)});
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitCode(), 1);
    // After the unlink the same command fails to open the file, and the message shows the byte
    // that is not UTF-8 as a readable é.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             u"Error opening file: latin1-é.ged\n"_qs);

    for (const QString& name : {u"-h"_qs, u"--version"_qs}) {
        QProcess listing;
        listing.setWorkingDirectory(dir.path());
        // The argument after --list is always taken as the file, even when it looks like an
        // option, so these runs print a listing rather than help or a version.
        listing.start(QStringLiteral(KINSCOPE_BINARY), {u"--list"_qs, name});
        QVERIFY(listing.waitForFinished(60'000));
        QCOMPARE(listing.exitCode(), 0);
        QVERIFY2(listing.readAllStandardOutput().startsWith("ID #\t"), qPrintable(name));
    }
}

// Which way the program's standard output fails in writeFailures.
enum class Output
{
    FullDisk,
    Closed,
    BrokenPipe,
};

void TestListing::writeFailures_data()
{
    QTest::addColumn<Output>("output");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>(
        "message"); // the whole of standard error; empty: "Error writing output" first
    // /dev/full fails every write with "no space left", so only the message's opening words are
    // checked.
    QTest::newRow("full disk") << Output::FullDisk << u"--list"_qs << QString();
    // The descriptor Qt would otherwise take for a descriptor of its own.
    QTest::newRow("standard output closed")
        << Output::Closed << u"--list"_qs << u"Error writing output: the output is closed\n"_qs;
    QTest::newRow("pipe closed, SIGPIPE ignored")
        << Output::BrokenPipe << u"--list"_qs << QString();
    QTest::newRow("help, full disk") << Output::FullDisk << u"--help"_qs << QString();
    QTest::newRow("version, full disk") << Output::FullDisk << u"--version"_qs << QString();
    QTest::newRow("version, standard output closed")
        << Output::Closed << u"--version"_qs << u"Error writing output: the output is closed\n"_qs;
}

void TestListing::writeFailures()
{
    QFETCH(Output, output);
    QFETCH(QString, option);
    QFETCH(QString, message);
    const QString binary = QStringLiteral(KINSCOPE_BINARY);
    const QString royal = QStringLiteral(KINSCOPE_FIXTURES "/royal92.ged");
    // Only --list takes the fixture as its file; --help and --version take no file.
    const QStringList arguments =
        option == u"--list" ? QStringList{option, royal} : QStringList{option};
    QProcess process;
    if (output == Output::BrokenPipe) {
        // The listing is larger than a pipe holds, so the program is still writing when the
        // reader goes away; with SIGPIPE ignored, as a service manager may start it, the write
        // fails instead of ending the program.
        process.start(u"/bin/sh"_qs,
                      {u"-c"_qs,
                       u"trap '' PIPE; { \"$0\" --list \"$1\"; echo \"status $?\" >&2; }"
                       " | head -c 10 >/dev/null"_qs,
                       binary, royal});
    } else {
        // The file and the closed descriptor are set up in the child, so the test's own standard
        // output is untouched.
        if (output == Output::FullDisk)
            process.setStandardOutputFile(u"/dev/full"_qs);
        else
            process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        process.start(binary, arguments);
    }
    QVERIFY(process.waitForFinished(60'000));
    const QByteArray messages = process.readAllStandardError();
    QVERIFY2(messages.startsWith("Error writing output"), messages.constData());
    if (!message.isEmpty())
        QCOMPARE(QString::fromUtf8(messages), message);
    // In the pipeline the exit code is the shell's, so the program's own status comes from the
    // echoed line.
    if (output == Output::BrokenPipe)
        QVERIFY(messages.endsWith("status 1\n"));
    else
        QCOMPARE(process.exitCode(), 1);
}

void TestListing::namedPipe_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("list") << QStringList{u"--list"_qs};
    // --addresses also reads the file and takes one more argument, added below.
    QTest::newRow("addresses") << QStringList{u"--addresses"_qs};
}

// A pipe that nobody writes to is no file: the command says so at once instead of waiting.
void TestListing::namedPipe()
{
    QFETCH(QStringList, arguments);
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"family.ged"_qs);
    // A FIFO with no writer; opening it for reading would block, which the finish timeout below
    // would catch.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    arguments << path;
    if (arguments.first() == u"--addresses")
        arguments << u"1"_qs;
    QProcess process;
    process.start(QStringLiteral(KINSCOPE_BINARY), arguments);
    // Ten seconds is far longer than a prompt refusal needs; a program still waiting is killed, so
    // no child is left behind when the check fails.
    const bool finished = process.waitForFinished(10'000);
    if (!finished)
        process.kill();
    QVERIFY(finished);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(
        process.readAllStandardError().startsWith((u"Error opening file: "_qs + path).toUtf8()));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestListing)
#include "test_listing.moc"
