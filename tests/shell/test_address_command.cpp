/*
 * Tests the address listing twice: in process through `writeAddresses`, and as a separate run of
 * the built program. The in-process test sends standard output and standard error to temporary
 * files, then compares the exit code, the exact error line and the output with a golden file. The
 * command-line test starts the binary with `XDG_CONFIG_HOME` pointing at a temporary folder, which
 * may hold a `current-sites.txt`, and compares its exit code, output and the start of its error
 * text. A success exits with 0, a bad or missing ID or usage with 2, and an unreadable file with
 * 1.
 */
#include "shell/listing.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

class TestAddressCommand : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
    void commandLine_data();
    void commandLine();
};

void TestAddressCommand::addresses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString couple = QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged");
    QTest::newRow("an individual") << couple << u"1"_qs << 0 << QString();
    // ID 3 is the trailing row of the two-person file, so it names no individual and is rejected
    // with exit code 2.
    QTest::newRow("the trailing row")
        << couple << u"3"_qs << 2 << u"No individual with ID # 3 in "_qs + couple;
    QTest::newRow("not a number") << couple << u"I1"_qs << 2
                                  << u"No individual with ID # I1 in "_qs + couple;
    // Only the digits the grid shows name an individual.
    for (const QString& id : {u" 1"_qs, u"+1"_qs, u"01"_qs, u"1 "_qs})
        QTest::newRow(qPrintable(u"ID # \""_qs + id + u'"'))
            << couple << id << 2 << u"No individual with ID # "_qs + id + u" in "_qs + couple;
    // Control characters in the ID are written back as `\x` escapes, so the error line carries
    // them as plain text rather than raw bytes.
    QTest::newRow("control characters in the ID")
        << couple << u"1\x1B]0;x\x07"_qs << 2
        << u"No individual with ID # 1\\x1B]0;x\\x07 in "_qs + couple;
    const QString missing = QStringLiteral(KINSCOPE_TEST_FILES "/missing.ged");
    QTest::newRow("unreadable file")
        << missing << u"1"_qs << 1 << u"Error opening file: "_qs + missing;
}

namespace {

QByteArray contents(std::FILE* file)
{
    // The listing leaves the file position at its end, so the file is rewound before reading.
    // Reading stops when `fread` returns 0.
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(read));
    return bytes;
}

} // namespace

// The lines themselves are the address listing's; here they must come out as they are.
void TestAddressCommand::addresses()
{
    QFETCH(QString, file);
    QFETCH(QString, id);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Each temporary file is closed by `fclose` when its pointer leaves scope.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    QCOMPARE(kinscope::writeAddresses(file, id, out.get(), err.get()), exitCode);
    // An empty expected message means nothing at all was written to standard error. Otherwise the
    // line is expected as UTF-8 followed by one newline.
    QCOMPARE(contents(err.get()), message.isEmpty() ? QByteArray() : (message + u'\n').toUtf8());
    QByteArray expected;
    // Only a success has a golden listing; every failure must leave standard output empty.
    if (exitCode == 0) {
        QFile golden(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple_1.addresses"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        expected = golden.readAll();
    }
    QCOMPARE(contents(out.get()), expected);
}

void TestAddressCommand::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("golden"); // the expected output; empty: none
    QTest::addColumn<QString>("errorStart");
    QTest::addColumn<QByteArray>("userFile"); // the configuration folder's current-sites.txt
    const QString couple = QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged");
    const QString files = QStringLiteral(KINSCOPE_TEST_FILES "/");
    // The same user file is given to a run without `--current`, which must still print its golden
    // output with an empty standard error, and to a run with `--current`, which must warn that a
    // line was not used.
    const QByteArray broken = "note 701 Bing.\n700 Birth Google + /search?q={Surnam}\n";
    QTest::newRow("Mary") << QStringList{u"--addresses"_qs, couple, u"1"_qs} << 0
                          << files + u"search_couple_1.addresses"_qs << QString() << broken;
    QTest::newRow("Peter") << QStringList{u"--addresses"_qs, couple, u"2"_qs} << 0
                           << files + u"search_couple_2.addresses"_qs << QString() << QByteArray();
    QTest::newRow("no such ID") << QStringList{u"--addresses"_qs, couple, u"0"_qs} << 2 << QString()
                                << u"No individual with ID # 0 in "_qs + couple << QByteArray();
    QTest::newRow("no ID given") << QStringList{u"--addresses"_qs, couple} << 2 << QString()
                                 << u"Usage: kinscope"_qs << QByteArray();
    QTest::newRow("Mary, current sites")
        << QStringList{u"--addresses"_qs, u"--current"_qs, couple, u"1"_qs} << 0
        << files + u"search_couple_1.current.addresses"_qs << QString() << QByteArray();
    QTest::newRow("Peter, current sites, a broken line of the user's file")
        << QStringList{u"--addresses"_qs, u"--current"_qs, couple, u"2"_qs} << 0
        << files + u"search_couple_2.current.addresses"_qs << u"kinscope: not used: "_qs << broken;
    QTest::newRow("current sites, no such ID")
        << QStringList{u"--addresses"_qs, u"--current"_qs, couple, u"3"_qs} << 2 << QString()
        << u"No individual with ID # 3 in "_qs + couple << QByteArray();
}

// The program as a script runs it, with a configuration folder of its own.
void TestAddressCommand::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, golden);
    QFETCH(QString, errorStart);
    QFETCH(QByteArray, userFile);
    const QTemporaryDir config;
    // The `Kinscope/Kinscope` folder is created even when no user file is written, so every run
    // gets the same layout.
    QVERIFY(QDir(config.path()).mkpath(u"Kinscope/Kinscope"_qs));
    if (!userFile.isEmpty()) {
        QFile file(config.filePath(u"Kinscope/Kinscope/current-sites.txt"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userFile);
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing `XDG_CONFIG_HOME` at the temporary folder makes the program look for its
    // configuration there rather than in the user's own.
    environment.insert(u"XDG_CONFIG_HOME"_qs, config.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KINSCOPE_BINARY), arguments);
    // A run that takes longer than sixty seconds fails here instead of hanging the suite.
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitCode(), exitCode);
    QByteArray expected;
    if (!golden.isEmpty()) {
        QFile file(golden);
        QVERIFY(file.open(QIODevice::ReadOnly));
        expected = file.readAll();
    }
    QCOMPARE(process.readAllStandardOutput(), expected);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    // An empty prefix demands a silent standard error. Otherwise only the start is checked, and
    // the full error text is printed if the check fails.
    QVERIFY2(errorStart.isEmpty() ? error.isEmpty() : error.startsWith(errorStart),
             qPrintable(error));
}

QTEST_GUILESS_MAIN(TestAddressCommand)
#include "test_address_command.moc"
