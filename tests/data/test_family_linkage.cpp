/*
 * Tests how loading links each individual to a spouse and parents through FAMS and FAMC, and how
 * often the individual count shows in progress. Each links row is a small file, an individual's
 * number, and the expected spouse cell, marriage date cell, father and mother. The spouse cell is
 * grid column 5 and the marriage date column 6. The father and mother are compared as "SURNAME,
 * Given", so an absent parent reads ", ". progress collects the individual labels a host is shown.
 */
#include "tests/support/load.h"

#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// The least header the rows need before their records.
const QByteArray kHead = "0 HEAD\n1 DATE 1 JAN 2000\n";

// A null sex writes no SEX line, while an empty but non-null one would write "1 SEX " with nothing
// after it. Each link is written as its own line, verbatim.
QByteArray person(int number, const QByteArray& name, const QByteArray& sex,
                  const QList<QByteArray>& links)
{
    QByteArray text = "0 @I" + QByteArray::number(number) + "@ INDI\n1 NAME " + name + "\n";
    if (!sex.isNull())
        text += "1 SEX " + sex + "\n";
    for (const QByteArray& link : links)
        text += link + "\n";
    return text;
}

} // namespace

class TestFamilyLinkage : public QObject
{
    Q_OBJECT

private slots:
    void links_data();
    void links();
    void progress();
};

void TestFamilyLinkage::links_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("individual");
    QTest::addColumn<QByteArray>("spouseCell");
    QTest::addColumn<QByteArray>("marriageDate");
    QTest::addColumn<QByteArray>("father");
    QTest::addColumn<QByteArray>("mother");

    // I1 and I2 are the couple of F1, and I3 is their child with sex U. I3 is also a spouse in F2,
    // whose only partner line is WIFE, naming I4, who has no sex.
    const QByteArray family = kHead + person(1, "Al/Ek/", "M", {"1 FAMS @F1@"}) +
                              person(2, "Bo/Ny/", "F", {"1 FAMS @F1@"}) +
                              person(3, "Cy/Ek/", "U", {"1 FAMC @F1@", "1 FAMS @F2@"}) +
                              person(4, "Di/Ek/", {}, {"1 FAMS @F2@"}) +
                              "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1 MAY 1900\n"
                              "0 @F2@ FAM\n1 WIFE @I4@\n1 MARR\n2 DATE 2 JUN 1930\n";
    // The spouse cell upper-cases the surname and puts it before the given name. With no FAMC,
    // both parent names are empty and read ", ".
    QTest::newRow("husband's spouse is the wife")
        << family << 1 << QByteArray("NY, Bo") << QByteArray("1 MAY 1900") << QByteArray(", ")
        << QByteArray(", ");
    QTest::newRow("wife's spouse is the husband")
        << family << 2 << QByteArray("EK, Al") << QByteArray("1 MAY 1900") << QByteArray(", ")
        << QByteArray(", ");
    // Sex U is looked up as a husband, so its spouse is F2's wife, Di, while the parents come from
    // F1.
    QTest::newRow("sex U takes the wife")
        << family << 3 << QByteArray("EK, Di") << QByteArray("2 JUN 1930") << QByteArray("EK, Al")
        << QByteArray("NY, Bo");
    // I4 has no sex and is herself F2's wife, so the spouse cell repeats her own name.
    QTest::newRow("no sex takes the wife, even itself")
        << family << 4 << QByteArray("EK, Di") << QByteArray("2 JUN 1930") << QByteArray(", ")
        << QByteArray(", ");

    // Eva's F1 has no husband and her FAMC F9 does not exist. Olle's F2 names a wife, @I404@, who
    // does not exist. Per's F7 does not exist.
    const QByteArray lonely = kHead + person(1, "Eva/Berg/", "F", {"1 FAMS @F1@", "1 FAMC @F9@"}) +
                              person(2, "Olle/Berg/", "M", {"1 FAMS @F2@", "1 FAMC @F1@"}) +
                              person(3, "Per/Berg/", "M", {"1 FAMS @F7@"}) +
                              "0 @F1@ FAM\n1 WIFE @I1@\n1 MARR\n2 DATE 3 MAR 1950\n"
                              "0 @F2@ FAM\n1 WIFE @I404@\n1 MARR\n2 DATE 4 APR 1960\n";
    // Eva is F, so the husband line is looked up; with none, the spouse cell is ", " while the
    // marriage date still shows.
    QTest::newRow("no husband line") << lonely << 1 << QByteArray(", ") << QByteArray("3 MAR 1950")
                                     << QByteArray(", ") << QByteArray(", ");
    // Olle's mother comes from F1, where Eva is the wife. F1 has no husband, so his father reads
    // ", ".
    QTest::newRow("unknown spouse, marriage still shown")
        << lonely << 2 << QByteArray(", ") << QByteArray("4 APR 1960") << QByteArray(", ")
        << QByteArray("BERG, Eva");
    // No family record matches @F7@, so both cells are left empty rather than ", ". This is how a
    // missing family differs from a missing spouse.
    QTest::newRow("no family found")
        << lonely << 3 << QByteArray() << QByteArray() << QByteArray(", ") << QByteArray(", ");

    // Two records carry @F1@. Only the first names I3 as wife, with its own husband and date, so
    // the rows show which record is linked.
    const QByteArray duplicates =
        kHead + person(1, "First/Dup/", "M", {"1 FAMS @F1@"}) + person(2, "Second/Dup/", "M", {}) +
        person(3, "Wife/W/", "F", {"1 FAMS @F1@"}) +
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 MARR\n2 DATE 1 JAN 1800\n"
        "0 @F1@ FAM\n1 HUSB @I2@\n1 MARR\n2 DATE 2 JAN 1800\n";
    QByteArray twice = duplicates;
    // Both individuals now carry @I1@, and the husband link resolves to the earlier record, First.
    twice.replace("0 @I2@ INDI", "0 @I1@ INDI");
    QTest::newRow("first family with the identifier")
        << duplicates << 3 << QByteArray("DUP, First") << QByteArray("1 JAN 1800")
        << QByteArray(", ") << QByteArray(", ");
    QTest::newRow("earlier record of a duplicated identifier")
        << twice << 3 << QByteArray("DUP, First") << QByteArray("1 JAN 1800") << QByteArray(", ")
        << QByteArray(", ");
}

void TestFamilyLinkage::links()
{
    QFETCH(QByteArray, file);
    QFETCH(int, individual);
    const Loaded loaded = loadBytes(file);
    QCOMPARE(loaded.result.outcome, ReadOutcome::Loaded);
    const IndividualTable& people = loaded.tables->individuals;
    // Spouse and marriage date are read from the grid's cells, and parents from the table's
    // fields.
    QTEST(loaded.cell(individual, 5), "spouseCell");
    QTEST(loaded.cell(individual, 6), "marriageDate");
    QTEST(bytes(people.FatherSurname[individual]) + ", " +
              bytes(people.FatherGivenName[individual]),
          "father");
    QTEST(bytes(people.MotherSurname[individual]) + ", " +
              bytes(people.MotherGivenName[individual]),
          "mother");
    // The spouse names in the table are the ones the grid shows.
    if (!loaded.cell(individual, 5).isEmpty())
        QCOMPARE(bytes(people.SpouseSurname[individual]) + ", " +
                     bytes(people.SpouseGivenName[individual]),
                 loaded.cell(individual, 5));
}

void TestFamilyLinkage::progress()
{
    // Progress every 53 individuals; the count shows N at the end of each pass.
    class Host : public SilentReadHost
    {
    public:
        QStringList individuals;
        void showProgress(const ProgressLabels& labels) override
        {
            // Only calls with a non-null individuals label are kept, so other progress calls such
            // as line counts do not disturb the list.
            if (!labels.individuals.isNull())
                individuals << labels.individuals;
        }
    };
    // For 52 the list is 52, 52, 52, since no step of 53 fits. For 106 it is 106, then 53/106,
    // 106/106, 106, twice over.
    for (const int count : {52, 106}) {
        QByteArray file = kHead;
        for (int i = 1; i <= count; ++i)
            file += person(i, "A/B/", "M", {});
        Host host;
        loadBytes(file, host);
        const QString n = QString::number(count);
        QStringList expected{n}; // shown before the passes
        // The expected steps are repeated for two passes, each closed by the plain count.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 53; i <= count; i += 53)
                expected << QString::number(i) + u'/' + n;
            expected << n;
        }
        QCOMPARE(host.individuals, expected);
    }
}

// The test runs without a graphical application.
QTEST_GUILESS_MAIN(TestFamilyLinkage)
#include "test_family_linkage.moc"
