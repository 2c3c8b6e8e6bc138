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

QTEST_GUILESS_MAIN(TestAddressListing)
#include "test_address_listing.moc"
