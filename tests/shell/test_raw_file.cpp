/*
 * Checks that RawFileLines turns a file's bytes into its lines as they stand, and that it refuses
 * anything that is not a regular file. The data rows pair raw bytes with the character set the
 * reader should report and the lines it should yield. They cover CR LF, LF and lone CR line
 * endings, a byte order mark and an empty file. read() must fail with an error text for a missing
 * path, a folder, a named pipe and a device.
 */
#include "shell/raw_file.h"
#include "tests/support/file_system.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kinscope;

class TestRawFile : public QObject
{
    Q_OBJECT

private slots:
    void linesAsTheyStand_data();
    void linesAsTheyStand();
    void unreadable();
};

void TestRawFile::linesAsTheyStand_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("characterSet");
    QTest::addColumn<QStringList>("lines");
    // The file ends with CR LF, so the expected list ends with an empty line; the UTF-8 row, whose
    // last line has no break, has none.
    QTest::newRow("ANSI, CR LF")
        << QByteArray("0 HEAD\r\n1 CHAR ANSI\r\n1 NAME Ren\xE9 /Roux/\r\n") << u"ANSI"_qs
        << QStringList{u"0 HEAD"_qs, u"1 CHAR ANSI"_qs, u"1 NAME René /Roux/"_qs, {}};
    QTest::newRow("UTF-8 with mark, LF")
        << QByteArray("\xEF\xBB\xBF"
                      "0 HEAD\n1 NAME Zeln\xC3\xAD\xC4\x8Dkov\xC3\xA1")
        << QString() << QStringList{u"0 HEAD"_qs, u"1 NAME Zelníčková"_qs};
    QTest::newRow("ANSEL, CR alone")
        << QByteArray("0 HEAD\r1 CHAR ANSEL\r1 NAME J\xE8o /X/") << u"ANSEL"_qs
        << QStringList{u"0 HEAD"_qs, u"1 CHAR ANSEL"_qs, u"1 NAME Jö /X/"_qs};
    // The explicit size 16 keeps the embedded NUL bytes: 2 for the mark, 8 for the first line and
    // 6 for the second.
    QTest::newRow("UTF-16, little-endian") << QByteArray("\xFF\xFE"
                                                         "0\0 \0H\0\n\0"
                                                         "1\0 \0\xE9\0",
                                                         16)
                                           << u"UTF-16LE"_qs << QStringList{u"0 H"_qs, u"1 é"_qs};
    // An empty file still yields one empty line, so count() is 1, not 0.
    QTest::newRow("empty file") << QByteArray() << QString() << QStringList{QString()};
}

void TestRawFile::linesAsTheyStand()
{
    QFETCH(QByteArray, bytes);
    const RawFileLines lines = RawFileLines::fromBytes(
        TextView(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QTEST(lines.characterSet(), "characterSet");
    QStringList shown;
    for (int i = 0; i < lines.count(); ++i)
        shown << lines.line(i);
    QTEST(shown, "lines");
    // An index one past the end reads as an empty string instead of failing.
    QCOMPARE(lines.line(lines.count()), QString());
}

void TestRawFile::unreadable()
{
    const QTemporaryDir dir;
    QString error;
    // A missing file and a folder both fail and leave a non-empty error text.
    QVERIFY(!RawFileLines::read(dir.filePath(u"gone.ged"_qs), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!RawFileLines::read(dir.path(), &error));
    // Neither a pipe, which would keep the window waiting, nor a device is read.
    const test::NamedPipe pipe(dir.filePath(u"pipe.ged"_qs));
    QVERIFY(pipe.made());
    QVERIFY(!RawFileLines::read(dir.filePath(u"pipe.ged"_qs), &error));
    QCOMPARE(error, u"Is a named pipe (FIFO), not a regular file"_qs);
    // A false readerWasStuck shows that read() returned without blocking on the pipe.
    QVERIFY(!pipe.readerWasStuck());
    QVERIFY(!RawFileLines::read(u"/dev/null"_qs, &error));
    QCOMPARE(error, u"Is a device, not a regular file"_qs);
}

QTEST_GUILESS_MAIN(TestRawFile)
#include "test_raw_file.moc"
