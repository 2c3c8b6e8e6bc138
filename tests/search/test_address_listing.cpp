#include "data/gedcom_reader.h"
#include "search/address_listing.h"

#include <QFile>
#include <QTest>

#include <algorithm>

using namespace kinscope;

namespace {

constexpr qsizetype kLinesBefore = 33 * 4 + 7;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of a nested PAGE parameter between two of its names, each '%' of it escaped again.
QByteArray escapedOnceMore(const QByteArray& line, const QByteArray& from, const QByteArray& to)
{
    const qsizetype start = line.indexOf(from);
    const qsizetype end = line.indexOf(to, start + from.size());
    if (start < 0 || end < 0)
        return line;
    const qsizetype at = start + from.size();
    QByteArray value = line.mid(at, end - at);
    return line.left(at) + value.replace("%", "%25") + line.mid(end);
}

// A person's reference listing as it reads now: the Family History Library Catalog's general
// search, which opens what the catalogue's first Birth search opens, is listed before the web
// search; and in the classic set the names inside FamilySearch's PAGE address are encoded for
// that address as well as for the outer one.
QList<QByteArray> mended(QList<QByteArray> lines, bool classic)
{
    for (QByteArray& line : lines) {
        if (classic && line.startsWith("FSGeneral\t")) {
            line = escapedOnceMore(line, "first%5Fname%3D", "%26last%5Fname%3D");
            line = escapedOnceMore(line, "last%5Fname%3D", "%26fathers%5Ffirst");
        }
    }
    const auto locality = std::ranges::find_if(
        lines, [](const QByteArray& line) { return line.startsWith("600\tBirth\t"); });
    const auto web = std::ranges::find_if(
        lines, [](const QByteArray& line) { return line.startsWith("WebGeneral\t"); });
    if (locality != lines.end() && web != lines.end())
        lines.insert(web, "CatalogGeneral\tGeneral\t" + locality->mid(10));
    return lines;
}

} // namespace

class TestAddressListing : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheReference_data();
    void matchesTheReference();
    void valuesCannotBreakALine();
};

// The classic reference listings were written, one person after another, by the program before
// its two address sets shared one engine; they stay as they were. The current sites' listings
// were written again when their values were tidied for today's sites.
void TestAddressListing::matchesTheReference_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("classic");
    const QString files = QStringLiteral(KINSCOPE_TEST_FILES "/");
    const QString references = files + u"addresses/"_qs;
    const struct
    {
        const char* name;
        QString file;
    } sources[] = {
        {"search_couple", files + u"search_couple.ged"_qs},
        {"search_edges", files + u"search_edges.ged"_qs},
        {"sample-family", QStringLiteral(KINSCOPE_SAMPLES "/sample-family.ged")},
        {"kennedy", QStringLiteral(KINSCOPE_FIXTURES "/kennedy.ged")},
    };
    for (const auto& source : sources) {
        const QString name = QString::fromUtf8(source.name);
        QTest::addRow("%s, classic", source.name)
            << source.file << references + name + u".addresses"_qs << true;
        QTest::addRow("%s, current sites", source.name)
            << source.file << references + name + u".current.addresses"_qs << false;
    }
}

void TestAddressListing::matchesTheReference()
{
    QFETCH(QString, file);
    QFETCH(QString, reference);
    QFETCH(bool, classic);
    SilentReadHost host;
    const ReadResult result = readGedcomFile(file, host);
    QCOMPARE(result.outcome, ReadOutcome::Loaded);
    QList<QByteArray> before = readAll(reference).split('\n');
    before.removeLast(); // after the last line's LF
    QCOMPARE(before.size(), result.tables->IndividualCount * kLinesBefore);
    for (int k = 1; k <= result.tables->IndividualCount; ++k) {
        const std::string listing = classic ? addressListing(*result.tables, k, SiteOrigins())
                                            : addressListing(*result.tables, k, SiteOrigins(),
                                                             builtInAddresses(AddressSet::Current));
        QList<QByteArray> got = QByteArray::fromStdString(listing).split('\n');
        QCOMPARE(got.takeLast(), QByteArray());
        const QList<QByteArray> want =
            mended(before.mid((k - 1) * kLinesBefore, kLinesBefore), classic);
        // Line by line, so that a failure names the person and the search.
        for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
            QVERIFY2(got[i] == want[i],
                     qPrintable(u"ID # %1: %2"_qs.arg(k).arg(QString::fromUtf8(want[i]))));
        QCOMPARE(got.size(), kLinesBefore + 1);
    }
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
            current ? addressListing(*result.tables, 1, SiteOrigins(),
                                     builtInAddresses(AddressSet::Current))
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
