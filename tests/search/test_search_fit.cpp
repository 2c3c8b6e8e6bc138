// Whether a resource can hold a person: the coverage lines of the current sites, the places
// they name, the years at their edges and the reasons given.

#include "data/gedcom_reader.h"
#include "data/read_host.h"
#include "search/search_fit.h"
#include "tests/support/search_people.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace kinscope;

// Registers Fit with Qt's meta-type system so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(kinscope::Fit)

namespace {

// FreeBMD's coverage as the built-in file gives it, written out here so that the year edges
// are the test's own.
const char16_t kFreeBmd[] =
    u"covers 400 years 1837-1992 places England,Wales kinds Birth,Marriage,Death name FreeBMD\n";

// Parses coverage text under the source name "test". Problems are appended to the caller's list
// and read "test line N: ...".
Addresses parsed(const QString& text, QStringList& problems)
{
    return Addresses::parse(text, u"test"_qs, problems);
}

} // namespace

// Each slot checks ResourceFit, which is a Fit of Fits, MayFit or CannotHold plus a reason text,
// as produced by PersonFacts::fitOf from a resource's coverage lines.
class TestSearchFit : public QObject
{
    Q_OBJECT

private slots:
    void sampleFamily_data();
    void sampleFamily();
    void places_data();
    void places();
    void yearsAndPlaces_data();
    void yearsAndPlaces();
    void coverageLines_data();
    void coverageLines();
    void userFileReplacesCoverage();
    void bundledSampleFamily();
};

// Each row pairs a person ID in the couple file with a resource code, the expected fit and the
// reason. For CannotHold, the reason is the coverage wording, then "; ", then the fact that rules
// the person out. For example, Mary born 1850 against 1853–1939 ends in "; born 1850".
void TestSearchFit::sampleFamily_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("code");
    QTest::addColumn<Fit>("fit");
    QTest::addColumn<QString>("reason");
    const QString denmark = u"born in Copenhagen, Denmark"_qs;
    const QString perth = u"born in Perth, West Australia, Australia"_qs;
    // Mary: born 1850 in Copenhagen, married 1872 in Boston, died 1921. Peter: born about 1845
    // in Perth, married 1872 in Boston.
    const struct
    {
        const char* name;
        int person;
        int code;
        Fit fit;
        QString reason;
    } rows[] = {
        {"Mary, Ellis Island", 1, 300, Fit::Fits,
         u"The Ellis Island passenger search covers 1820\u20131957"_qs},
        {"Mary, West Virginia", 1, 301, Fit::CannotHold,
         u"The West Virginia births index covers West Virginia, 1853\u20131939; born 1850"_qs},
        {"Mary, FreeBMD", 1, 400, Fit::CannotHold,
         u"FreeBMD covers England and Wales, 1837\u20131992; "_qs + denmark},
        {"Mary, war graves", 1, 401, Fit::Fits,
         u"The war graves search covers 1914\u20131921 and 1939\u20131947"_qs},
        {"Mary, NSW", 1, 501, Fit::CannotHold,
         u"The NSW births index covers New South Wales, 1788\u20131926; "_qs + denmark},
        {"Peter, Ellis Island", 2, 300, Fit::Fits,
         u"The Ellis Island passenger search covers 1820\u20131957"_qs},
        {"Peter, West Virginia", 2, 301, Fit::CannotHold,
         u"The West Virginia births index covers West Virginia, 1853\u20131939; born 1845"_qs},
        {"Peter, FreeBMD", 2, 400, Fit::CannotHold,
         u"FreeBMD covers England and Wales, 1837\u20131992; "_qs + perth},
        {"Peter, war graves", 2, 401, Fit::MayFit,
         u"The war graves search covers 1914\u20131921 and 1939\u20131947; too little is known "
         u"of this person to tell"_qs},
        {"Peter, NSW", 2, 501, Fit::CannotHold,
         u"The NSW births index covers New South Wales, 1788\u20131926; "_qs + perth},
    };
    // Peter's war-graves row is MayFit: with no death year for him, the reason ends "too little is
    // known of this person to tell". Mary's death year of 1921 falls within the first range, so
    // she fits.
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.person << row.code << row.fit << row.reason;
    // The resources that cover every place and year fit everyone.
    const struct
    {
        const char* name;
        std::vector<int> codes;
    } everywhere[] = {
        {"FamilySearch", {0, 1, 2, 3, 4, 5, 201}},
        {"Ancestry", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}},
        {"The family trees", {200, 202}},
        {"Find a Grave", {302, 500}},
        {"The FamilySearch Catalog", {600, 601}},
        {"A web search", {700, 701, 702, 703, 704}},
    };
    // Every person is also checked against each resource whose coverage is everywhere. These rows
    // expect Fits with the group name plus " covers every place and year". Rows are named "person,
    // code".
    for (const int person : {1, 2}) {
        for (const auto& group : everywhere) {
            for (const int code : group.codes)
                QTest::addRow("%d, %d", person, code)
                    << person << code << Fit::Fits
                    << QString::fromUtf8(group.name) + u" covers every place and year"_qs;
        }
    }
}

// Reads the couple file again for each row, builds PersonFacts for the row's person and checks the
// fit against the built-in current coverage for the code. The reason is compared first, so a
// failure shows the text that differs.
void TestSearchFit::sampleFamily()
{
    QFETCH(int, person);
    QFETCH(int, code);
    QFETCH(Fit, fit);
    QFETCH(QString, reason);
    SilentReadHost host;
    const ReadResult result =
        readGedcomFile(QStringLiteral(KINSCOPE_TEST_FILES "/search_couple.ged"), host);
    // Ends the row when the file did not load, before *result.tables is dereferenced.
    QCOMPARE(result.outcome, ReadOutcome::Loaded);
    const PersonFacts facts(searchPersonOf(*result.tables, person));
    const ResourceFit got = facts.fitOf(builtInAddresses(AddressSet::Current).coverage(code));
    QCOMPARE(got.reason, reason);
    QCOMPARE(got.fit, fit);
}

// Each row holds a free-text place and the area expected from areaOfPlace: the region ID when one
// is found, otherwise the country ID, and empty when no area is returned.
void TestSearchFit::places_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("region"); // country or region id; empty for none
    QTest::newRow("state name") << u"Boston, Suffolk, Massachusetts"_qs << u"us-ma"_qs;
    QTest::newRow("two-letter state") << u"Boston, Suffolk, MA, USA"_qs << u"us-ma"_qs;
    // Full stops and letter case do not matter, and empty parts between commas are skipped.
    QTest::newRow("full stops, case") << u"Boston, ma., u.s.a."_qs << u"us-ma"_qs;
    QTest::newRow("empty parts") << u"East Boston, , Suffolk County, MA, , "_qs << u"us-ma"_qs;
    QTest::newRow("nation of the UK") << u"Ashby, Leicestershire, England"_qs << u"gb-eng"_qs;
    QTest::newRow("country only") << u"United Kingdom"_qs << u"gb"_qs;
    QTest::newRow("abbreviated country") << u"London, UK"_qs << u"gb"_qs;
    // A region abbreviation is recognised whether or not its country follows. When a region is
    // found, the check compares it rather than the country.
    QTest::newRow("region before its country") << u"Perth, WA, Australia"_qs << u"au-wa"_qs;
    QTest::newRow("abbreviation alone") << u"Sydney, NSW"_qs << u"au-nsw"_qs;
    // Accent marks and letter case are folded before matching.
    QTest::newRow("folded marks") << u"Montréal, QUÉBEC"_qs << u"ca-qc"_qs;
    // This area has no region, so the check falls back to the country ID.
    QTest::newRow("region conversion's country") << u"Vågå, Oppland, Norway"_qs << u"norway"_qs;
    // A county alone, no text, or commas only gives either no area or one with empty IDs. Either
    // way, the compared value is empty.
    QTest::newRow("county alone") << u"Yorkshire"_qs << QString();
    QTest::newRow("no place") << QString() << QString();
    QTest::newRow("commas only") << u" , ,"_qs << QString();
}

void TestSearchFit::places()
{
    QFETCH(QString, place);
    QFETCH(QString, region);
    const std::optional<PlaceArea> area = areaOfPlace(place);
    QCOMPARE(area ? (area->region.isEmpty() ? area->country : area->region) : QString(), region);
}

// All rows describe one invented woman checked against the FreeBMD line in kFreeBmd. 'fact' is the
// tail of a CannotHold reason and stays empty in the other rows, where it is not compared.
void TestSearchFit::yearsAndPlaces_data()
{
    QTest::addColumn<test::PersonValues>("person");
    QTest::addColumn<Fit>("fit");
    QTest::addColumn<QString>("fact"); // after "FreeBMD covers ...; "
    // Builds a person with only a birth date and place; every later field stays empty.
    const auto born = [](const QString& date, const QString& place) {
        return test::PersonValues{u"Ann"_qs, u"COX"_qs, u"F"_qs, date, place};
    };
    // Died in the year of her birth, so that no later event of hers could fall in range.
    const auto infant = [](const QString& year) {
        return test::PersonValues{
            u"Ann"_qs, u"COX"_qs, u"F"_qs, year, u"Leeds, Yorkshire, England"_qs,
            {},        {},        {},      {},   year};
    };
    const QString yorkshire = u"Leeds, Yorkshire, England"_qs;
    // The year edges are inclusive: births in 1837 and 1992 fit, while 1836 and 1993 cannot, and
    // their reason names the birth year.
    QTest::newRow("first year") << infant(u"1837"_qs) << Fit::Fits << QString();
    QTest::newRow("last year") << infant(u"1992"_qs) << Fit::Fits << QString();
    QTest::newRow("the year before") << infant(u"1836"_qs) << Fit::CannotHold << u"born 1836"_qs;
    QTest::newRow("the year after") << infant(u"1993"_qs) << Fit::CannotHold << u"born 1993"_qs;
    // She may have married in England within the years.
    QTest::newRow("born the year before")
        << born(u"1836"_qs, yorkshire) << Fit::MayFit << QString();
    // "ABT 1293" yields the year 1293 in the reason. A county alone gives no area, so the year
    // alone rules her out.
    QTest::newRow("medieval") << born(u"ABT 1293"_qs, u"Yorkshire"_qs) << Fit::CannotHold
                              << u"born 1293"_qs;
    // A birthplace outside England and Wales rules her out even though 1947 is in range. The
    // reason quotes the place as written.
    QTest::newRow("Chicago") << born(u"1947"_qs, u"Chicago, Cook, Illinois"_qs) << Fit::CannotHold
                             << u"born in Chicago, Cook, Illinois"_qs;
    // With the year or place missing, a country wider than the coverage, or an unknown place, the
    // result is MayFit rather than CannotHold.
    QTest::newRow("year, no place") << born(u"1900"_qs, {}) << Fit::MayFit << QString();
    QTest::newRow("place, no year") << born({}, yorkshire) << Fit::MayFit << QString();
    QTest::newRow("nothing known") << born({}, {}) << Fit::MayFit << QString();
    QTest::newRow("only the country") << born(u"1900"_qs, u"UK"_qs) << Fit::MayFit << QString();
    QTest::newRow("place unknown to Kinscope")
        << born(u"1900"_qs, u"Atlantis"_qs) << Fit::MayFit << QString();
    // A death year within the range keeps her possible despite a birth before 1837.
    QTest::newRow("died in range, born before")
        << test::PersonValues{u"Ann"_qs, u"COX"_qs, u"F"_qs, u"1800"_qs, yorkshire,
                              {},        {},        {},      {},         u"1850"_qs}
        << Fit::MayFit << QString();
    // After the birth place come the spouse's given name and surname, the marriage year and the
    // marriage place. A marriage in England within the years makes her fit, although she was born
    // in Boston.
    QTest::newRow("married where she was not born")
        << test::PersonValues{u"Ann"_qs,  u"COX"_qs,        u"F"_qs,
                              u"1850"_qs, u"Boston, MA"_qs, u"Tom"_qs,
                              u"REED"_qs, u"1875"_qs,       u"Bath, Somerset, England"_qs}
        << Fit::Fits << QString();
}

// Parses kFreeBmd again for each row and requires no problems, then checks the fit for code 400.
// The reason is compared only in CannotHold rows.
void TestSearchFit::yearsAndPlaces()
{
    QFETCH(test::PersonValues, person);
    QFETCH(Fit, fit);
    QFETCH(QString, fact);
    QStringList problems;
    const Addresses addresses = parsed(QString::fromUtf16(kFreeBmd), problems);
    QCOMPARE(problems, QStringList());
    const ResourceFit got = PersonFacts(test::searchPerson(person)).fitOf(addresses.coverage(400));
    QCOMPARE(got.fit, fit);
    if (fit == Fit::CannotHold)
        QCOMPARE(got.reason, u"FreeBMD covers England and Wales, 1837\u20131992; "_qs + fact);
}

// Each row is one malformed coverage line and the single problem message it must produce, naming
// the source and the line number.
void TestSearchFit::coverageLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem");
    QTest::newRow("fields out of order")
        << u"covers 400 places England years 1837-1992 kinds * name FreeBMD"_qs
        << u"test line 1: coverage is \"covers WHAT years FROM-TO places PLACES kinds KINDS name "
           u"TEXT\""_qs;
    QTest::newRow("years backwards") << u"covers 400 years 1992-1837 places * kinds * name X"_qs
                                     << u"test line 1: \"1992-1837\" is not FROM-TO, two years in "
                                        u"order"_qs;
    QTest::newRow("unknown place") << u"covers 400 years * places England,Narnia kinds * name X"_qs
                                   << u"test line 1: \"Narnia\" is no country or region Kinscope "
                                      u"knows"_qs;
    QTest::newRow("unknown kind") << u"covers 400 years * places * kinds Census name X"_qs
                                  << u"test line 1: \"Census\" is not a kind of record (Birth, "
                                     u"Marriage, Death, Life or *)"_qs;
    // The codes in a list are checked one by one, so the single unknown 999 spoils the whole line.
    QTest::newRow("unknown resource") << u"covers 400,999 years * places * kinds * name X"_qs
                                      << u"test line 1: no resource is called \"999\""_qs;
}

void TestSearchFit::coverageLines()
{
    QFETCH(QString, line);
    QFETCH(QString, problem);
    QStringList problems;
    const Addresses addresses = parsed(line, problems);
    QCOMPARE(problems, QStringList{problem});
    // A line with a problem adds no coverage, not even for the valid code 400 in the last row.
    QVERIFY(addresses.coverage(400).empty());
}

// A user's lines for a resource take the place of all the built-in ones, and leave the other
// resources' as they were.
void TestSearchFit::userFileReplacesCoverage()
{
    // The built-in set has three lines for code 501, so a count of one afterwards shows that the
    // user's line replaced them rather than being added.
    QCOMPARE(builtInAddresses(AddressSet::Current).coverage(501).size(), std::size_t{3});
    // The temporary directory and the file written into it are removed when dir goes out of scope
    // at the end of the test.
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"current-sites.txt"_qs);
    {
        // The inner block closes the file, flushing the line, before loadCurrentAddresses reads
        // the path.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("covers 501 years 1788-2000 places NSW,Victoria kinds * name NSW\n");
    }
    const LoadedAddresses loaded = loadCurrentAddresses(path);
    QCOMPARE(loaded.problems, QStringList());
    QCOMPARE(loaded.addresses.coverage(501).size(), std::size_t{1});
    // coverageText writes "NSW" out as New South Wales, joins the two places with "and" and joins
    // the years with an en dash.
    QCOMPARE(coverageText(loaded.addresses.coverage(501).front()),
             u"NSW covers New South Wales and Victoria, 1788\u20132000"_qs);
    // Code 400 keeps its single built-in line, because the user file names only code 501.
    QCOMPARE(loaded.addresses.coverage(400).size(), std::size_t{1});
}

// The bundled sample family against the resources that cover some places or years: Ellis
// Island (passengers 1820-1957), West Virginia (births 1853-1939), FreeBMD (England and Wales
// 1837-1992), the war graves (deaths 1914-1921, 1939-1947) and New South Wales. F fits, M may
// fit, C cannot hold. Nobody of the family was born in West Virginia, England after 1836 or New
// South Wales; everyone lived while Ellis Island was open; those who died in a war's
// years fit the war graves and those without a death date may. Every other resource fits all.
void TestSearchFit::bundledSampleFamily()
{
    // The letters map in order to codes 300, 301, 400, 401 and 501, as looped below. For example,
    // person 9's "FCCFC" means Fits for 300 and 401 and CannotHold for the rest.
    const struct
    {
        int person;
        const char* fits;
    } rows[] = {
        {1, "FCCCC"},  {2, "FCCCC"},  {3, "FCCCC"},  {4, "FCCCC"},  {5, "FCCCC"},  {6, "FCCCC"},
        {7, "FCCCC"},  {8, "FCCCC"},  {9, "FCCFC"},  {10, "FCCCC"}, {11, "FCCCC"}, {12, "FCCCC"},
        {13, "FCCCC"}, {14, "FCCCC"}, {15, "FCCCC"}, {16, "FCCFC"}, {17, "FCCCC"}, {18, "FCCFC"},
        {19, "FCCCC"}, {20, "FCCCC"}, {21, "FCCCC"}, {22, "FCCCC"}, {23, "FCCCC"}, {24, "FCCCC"},
        {25, "FCCMC"}, {26, "FCCFC"}, {27, "FCCCC"}, {28, "FCCCC"}, {29, "FCCCC"}, {30, "FCCFC"},
        {31, "FCCCC"}, {32, "FCCCC"}, {33, "FCCCC"}, {34, "FCCCC"}, {35, "FCCMC"}, {36, "FCCCC"},
        {37, "FCCCC"}, {38, "FCCMC"}, {39, "FCCMC"}, {40, "FCCMC"},
    };
    SilentReadHost host;
    const ReadResult result =
        readGedcomFile(QStringLiteral(KINSCOPE_SAMPLES "/sample-family.ged"), host);
    QCOMPARE(result.outcome, ReadOutcome::Loaded);
    // The rows must cover every individual in the sample, so adding a person to the file makes
    // this fail until a row is added.
    QCOMPARE(result.tables->IndividualCount, int(std::size(rows)));
    const Addresses& current = builtInAddresses(AddressSet::Current);
    // Any fit other than Fits or MayFit is written as 'C'.
    const auto letter = [](Fit fit) {
        return fit == Fit::Fits ? 'F' : fit == Fit::MayFit ? 'M' : 'C';
    };
    for (const auto& row : rows) {
        const PersonFacts facts(searchPersonOf(*result.tables, row.person));
        QByteArray got;
        for (const int code : {300, 301, 400, 401, 501})
            got += letter(facts.fitOf(current.coverage(code)).fit);
        // The failure message names the person and all five letters obtained, so the whole row can
        // be compared at a glance.
        QVERIFY2(got == row.fits,
                 qPrintable(u"ID # %1: %2"_qs.arg(row.person).arg(QString::fromLatin1(got))));
        // Every other resource in the catalogue must fit each person.
        for (const SearchResource& resource : searchResources()) {
            if (resource.code == 300 || resource.code == 301 || resource.code == 400 ||
                resource.code == 401 || resource.code == 501)
                continue;
            QVERIFY2(facts.fitOf(current.coverage(resource.code)).fit == Fit::Fits,
                     qPrintable(u"ID # %1, %2"_qs.arg(row.person).arg(resource.code)));
        }
    }
}

// Runs the slots without creating a GUI application. The .moc include supplies the Q_OBJECT code
// for the class declared in this file.
QTEST_GUILESS_MAIN(TestSearchFit)
#include "test_search_fit.moc"
