#include "data/gedcom_reader.h"
#include "search/address_listing.h"

#include <QFile>
#include <QTest>

using namespace kinscope;

class TestAddressListing : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheGoldenListing_data();
    void matchesTheGoldenListing();
    void valuesCannotBreakALine();
};

void TestAddressListing::matchesTheGoldenListing_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("golden");
    QTest::newRow("married woman born in Denmark") << 1 << false << u"search_couple_1.addresses"_qs;
    QTest::newRow("man with a reserved character") << 2 << false << u"search_couple_2.addresses"_qs;
    QTest::newRow("current sites, married woman")
        << 1 << true << u"search_couple_1.current.addresses"_qs;
    QTest::newRow("current sites, man") << 2 << true << u"search_couple_2.current.addresses"_qs;
}

void TestAddressListing::matchesTheGoldenListing()
{
    QFETCH(int, id);
    QFETCH(bool, current);
    QFETCH(QString, golden);
    SilentReadHost host;
    const ReadResult result =
        ReadGedcomFile(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"), host);
    QCOMPARE(result.outcome, ReadOutcome::Loaded);
    const std::string listing =
        current ? addressListing(*result.tables, id, SiteOrigins(), builtInCurrentAddresses())
                : addressListing(*result.tables, id, SiteOrigins());

    QFile file(QStringLiteral(KINSCOPE_TEST_FILES "/") + golden);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    const QByteArray actual = QByteArray::fromStdString(listing);
    if (actual != expected) {
        // Line by line, so that a failure names the search.
        const QList<QByteArray> want = expected.split('\n');
        const QList<QByteArray> got = actual.split('\n');
        for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
            QCOMPARE(got[i], want[i]);
        QCOMPARE(got.size(), want.size());
    }
    QCOMPARE(actual.count('\n'), 33 * 4 + 7);
}

// A name that would retitle a terminal, with a TAB, quotes, a backslash and the C1 control
// sequence introducer, in a family file of any site's making.
void TestAddressListing::valuesCannotBreakALine()
{
    SilentReadHost host;
    const ReadResult result =
        readGedcomBytes("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n"
                        "1 NAME Ann\tB\x1B]0;x\x07 Mary /O\"Hare \\ Co\xC2\x9B/\n"
                        "1 BIRT\n2 DATE 1850\n2 PLAC London, England\n0 TRLR\n",
                        host);
    QCOMPARE(result.outcome, ReadOutcome::Loaded);
    QByteArray lines;
    for (const bool current : {false, true}) {
        lines += QByteArray::fromStdString(
            current ? addressListing(*result.tables, 1, SiteOrigins(), builtInCurrentAddresses())
                    : addressListing(*result.tables, 1, SiteOrigins()));
    }
    for (const QByteArray& line : lines.split('\n')) {
        if (line.isEmpty())
            continue;
        QCOMPARE(line.count('\t'), 2);
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            const bool c1 = byte == 0xC2 && i + 1 < line.size() &&
                            static_cast<unsigned char>(line[i + 1]) < 0xA0;
            QVERIFY2((byte >= 0x20 && byte != 0x7F && !c1) || byte == '\t', line.constData());
        }
    }
    QVERIFY(lines.contains("400\tBirth\tFreeBMD Type=1 Surname=\"O\\\"HARE \\\\ CO\\x9B\" "
                           "given=Ann\\tB\\x1B]0;x\\x07 start=1849 sq=0 End=1851\n"));
    QVERIFY(lines.contains(" last_name=\"O\\\"HARE \\\\ CO\\x9B\" "
                           "first_name=\"Ann B\\x1B]0;x\\x07\" from_year=1849 "));
}

QTEST_GUILESS_MAIN(TestAddressListing)
#include "test_address_listing.moc"
