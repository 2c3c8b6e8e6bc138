#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run kinscope(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(KINSCOPE_BINARY), args);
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
    void unreadableFile_data();
    void unreadableFile();
    void helpAndVersion();
};

void TestListing::listsEveryRow()
{
    const Run run = kinscope({u"--list"_qs, QStringLiteral(KINSCOPE_FIXTURES "/royal92.ged")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.size(), 3010 + 2 + 1); // header, individuals, trailing row, and the final LF
    QCOMPARE(lines.first(),
             QByteArray("ID #\tFull Name\tSex\tBirth Date\tBirth Place\tSpouse Full Name\t"
                        "Marriage Date\tMarriage Place"));
    QCOMPARE(lines[1],
             QByteArray("1\tHANOVER, Victoria  \tF\t24 May 1819\tKensington,Palace,London,England\t"
                        ", Albert Augustus Charles\t10 FEB 1840\t"));
    QCOMPARE(lines[3011], QByteArray("3011\t\t\t\t\t\t\t"));
    QVERIFY(lines.last().isEmpty());
}

void TestListing::escapesAndConverts()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"escapes.ged"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jos\xE9\tA\\B /N\xF6\nrd/\r\n1 BIRT\r\n2 PLAC a\rb\r\n");
    file.close();
    const Run run = kinscope({u"--list"_qs, path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.split('\n').value(1),
             QString::fromUtf8("1\tNÖ\\nRD, José\\tA\\\\b \t\t\ta\\rb\t\t\t").toUtf8());
}

void TestListing::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << u"missing.ged"_qs;
    QTest::newRow("a folder") << u"."_qs;
}

void TestListing::unreadableFile()
{
    QFETCH(QString, name);
    const QTemporaryDir dir;
    const QString path = name == u"." ? dir.path() : dir.filePath(name);
    const Run run = kinscope({u"--list"_qs, path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err, (u"Error opening file: "_qs + path + u'\n').toUtf8());
}

void TestListing::helpAndVersion()
{
    const Run version = kinscope({u"--version"_qs});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("Kinscope 2.2.0\n"));
    const Run help = kinscope({u"--help"_qs});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("--list FILE"));
}

QTEST_GUILESS_MAIN(TestListing)
#include "test_listing.moc"
