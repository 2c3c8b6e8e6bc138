/*
 * Checks, through Qt's data-driven tests, the helpers that turn a person's cells into search
 * values: the year taken from a date, the year range per resource group, the first given name and
 * initial, the married or birth surname, the search place, and truncation with a plus sign. Each
 * `_data` slot builds named rows and its paired slot fetches one row, runs the helper and compares
 * the result. Literals pass through `text` and back through `toUnicode`, so non-ASCII rows compare
 * characters rather than bytes. The last test loads a small GEDCOM file and checks that
 * `searchPersonOf` reads the same cells the grid shows.
 */
#include "search/search_values.h"
#include "tests/support/load.h"

#include <QTest>

using namespace kinscope;
using namespace kinscope::test;

namespace {

// Kinscope text for a test literal, whatever bytes the text type uses for it.
Text text(const QString& s)
{
    return fromUnicode(s);
}

} // namespace

class TestSearchValues : public QObject
{
    Q_OBJECT

private slots:
    void extractYear_data();
    void extractYear();
    void searchYearFollowsTheLastCall();
    void getYearRange_data();
    void getYearRange();
    void givenNameParts_data();
    void givenNameParts();
    void surnames_data();
    void surnames();
    void searchPlace_data();
    void searchPlace();
    void truncateWithPlus_data();
    void truncateWithPlus();
    void personMatchesTheGridRow();
};

void TestSearchValues::extractYear_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("year");
    QTest::newRow("year alone") << u"1850"_qs << u"1850"_qs;
    QTest::newRow("about") << u"ABT 1850"_qs << u"1850"_qs;
    QTest::newRow("full date") << u"12 MAR 1850"_qs << u"1850"_qs;
    QTest::newRow("angle brackets") << u"<1850>"_qs << u"1850"_qs;
    QTest::newRow("range gives its end") << u"BET 1840 AND 1850"_qs << u"1850"_qs;
    QTest::newRow("short text is its own year") << u"185"_qs << u"185"_qs;
    QTest::newRow("empty") << QString() << QString();
    // The last four characters are taken as they are, with no check for digits: "Abt. 1850?" has
    // ten characters, so the year is "850?".
    QTest::newRow("last four characters only") << u"Abt. 1850?"_qs << u"850?"_qs;
    QTest::newRow("short remainder is the year") << u"<850>"_qs << u"850"_qs;
    // A bracketed part wins over the last-four rule: "ABT <1850> X" gives "1850". A closing
    // bracket alone also ends the year, so "1850> ABT" gives "1850".
    QTest::newRow("text after the bracket") << u"ABT <1850> X"_qs << u"1850"_qs;
    QTest::newRow("closing bracket only") << u"1850> ABT"_qs << u"1850"_qs;
    QTest::newRow("letters count as characters") << u"Août 1850"_qs << u"1850"_qs;
    QTest::newRow("four letters outside ASCII") << u"Året"_qs << u"Året"_qs;
    // Counting is by character: "1 Ärøåæ" has seven characters and its last four are "røåæ". A
    // byte count would cut inside a letter.
    QTest::newRow("last four letters outside ASCII") << u"1 Ärøåæ"_qs << u"røåæ"_qs;
}

void TestSearchValues::extractYear()
{
    QFETCH(QString, date);
    QFETCH(QString, year);
    // The out-parameter starts as "old", so each row proves it is overwritten, including with an
    // empty value for the empty date.
    Text searchYear = "old";
    QCOMPARE(toUnicode(kinscope::extractYear(text(date), searchYear)), year);
    QCOMPARE(toUnicode(searchYear), year);
}

void TestSearchValues::searchYearFollowsTheLastCall()
{
    Text searchYear;
    kinscope::extractYear("1 JAN 1850", searchYear);
    QCOMPARE(searchYear, Text("1850"));
    // An empty date clears the year left by the previous call rather than keeping "1850".
    kinscope::extractYear("", searchYear);
    QCOMPARE(searchYear, Text());
}

void TestSearchValues::getYearRange_data()
{
    QTest::addColumn<int>("group");        // -1 for none
    QTest::addColumn<QList<int>>("years"); // indexes -1 to 6
    const int ancestry = static_cast<int>(ResourceGroup::Ancestry);
    const int familySearch = static_cast<int>(ResourceGroup::FamilySearch);
    // Ancestry maps indexes 0 to 4 to 1, 2, 5, 10 and 20 years. FamilySearch gives the same values
    // one index later, from 1 to 5. Indexes -1 and 6 give 0 for both groups.
    QTest::newRow("Ancestry") << ancestry << QList<int>{0, 1, 2, 5, 10, 20, 0, 0};
    QTest::newRow("FamilySearch") << familySearch << QList<int>{0, 0, 1, 2, 5, 10, 20, 0};
    QTest::newRow("RootsWeb") << static_cast<int>(ResourceGroup::Rootsweb)
                              << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("no group") << -1 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
}

void TestSearchValues::getYearRange()
{
    QFETCH(int, group);
    QFETCH(QList<int>, years);
    // The -1 sentinel of the data table becomes an empty optional, the case where no group is
    // selected.
    const std::optional<ResourceGroup> current =
        group < 0 ? std::nullopt : std::optional(static_cast<ResourceGroup>(group));
    QList<int> actual;
    for (int index = -1; index <= 6; ++index)
        actual << yearRangeFor(index, current);
    QCOMPARE(actual, years);
}

void TestSearchValues::givenNameParts_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("initial");
    QTest::newRow("two names") << u"John William "_qs << u"John"_qs << u"J"_qs;
    QTest::newRow("one name") << u"Mary"_qs << u"Mary"_qs << u"M"_qs;
    // The first name ends at the first blank, so a leading blank leaves it empty, while the
    // initial is the first character even when it is that blank.
    QTest::newRow("leading blank") << u" Anna"_qs << QString() << u" "_qs;
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("initial outside ASCII") << u"Émile Jean"_qs << u"Émile"_qs << u"É"_qs;
}

void TestSearchValues::givenNameParts()
{
    QFETCH(QString, given);
    QTEST(toUnicode(firstGivenName(text(given))), "first");
    QTEST(toUnicode(givenInitial(text(given))), "initial");
}

void TestSearchValues::surnames_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("spouseCell");
    QTest::addColumn<QString>("married");
    QTest::addColumn<QString>("marriedOrBirth");
    // The married surname is the part of the spouse cell before the comma. It replaces the birth
    // surname "BROWN" only when the sex is exactly "F" and that part is not empty.
    QTest::newRow("married woman") << u"F"_qs << u"JONES, Peter"_qs << u"JONES"_qs << u"JONES"_qs;
    QTest::newRow("woman without spouse") << u"F"_qs << QString() << QString() << u"BROWN"_qs;
    QTest::newRow("man with spouse") << u"M"_qs << u"JONES, Mary"_qs << u"JONES"_qs << u"BROWN"_qs;
    QTest::newRow("only F is a woman")
        << u"f"_qs << u"JONES, Mary"_qs << u"JONES"_qs << u"BROWN"_qs;
    QTest::newRow("spouse without surname") << u"F"_qs << u", Peter"_qs << QString() << u"BROWN"_qs;
}

void TestSearchValues::surnames()
{
    QFETCH(QString, sex);
    QFETCH(QString, spouseCell);
    SearchPerson person;
    person.Surname = "BROWN";
    person.Sex = text(sex);
    person.spouseFullNameCell = text(spouseCell);
    // `marriedSurname` sees only the spouse cell, so the man's row still yields "JONES" while
    // `marriedOrBirthSurname` keeps his birth surname.
    QTEST(toUnicode(marriedSurname(person.spouseFullNameCell)), "married");
    QTEST(toUnicode(marriedOrBirthSurname(person)), "marriedOrBirth");
}

void TestSearchValues::searchPlace_data()
{
    QTest::addColumn<QString>("marriagePlace");
    QTest::addColumn<QString>("birthPlace");
    QTest::addColumn<QString>("place");
    QTest::newRow("marriage place") << u"Boston"_qs << u"Provo"_qs << u"Boston"_qs;
    QTest::newRow("birth place") << QString() << u"Provo"_qs << u"Provo"_qs;
    // The marriage place is preferred to the birth place, and when both are empty the place falls
    // back to "United States".
    QTest::newRow("neither") << QString() << QString() << u"United States"_qs;
}

void TestSearchValues::searchPlace()
{
    QFETCH(QString, marriagePlace);
    QFETCH(QString, birthPlace);
    SearchPerson person;
    person.marriagePlaceCell = text(marriagePlace);
    person.BirthOrChrPlace = text(birthPlace);
    QTEST(toUnicode(kinscope::searchPlace(person)), "place");
}

void TestSearchValues::truncateWithPlus_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    const QString fits = QString(34, u'a');
    QTest::newRow("34 characters") << fits << fits;
    // With a limit of 34, a 35-character input keeps 33 characters and adds '+', so the result is
    // still 34 characters long.
    QTest::newRow("35 characters") << fits + u'b' << QString(33, u'a') + u'+';
    QTest::newRow("letters outside ASCII count once") << QString(34, u'ø') << QString(34, u'ø');
    QTest::newRow("cut between letters outside ASCII")
        << QString(35, u'ø') << QString(33, u'ø') + u'+';
}

void TestSearchValues::truncateWithPlus()
{
    QFETCH(QString, input);
    QTEST(toUnicode(truncatedWithPlus(text(input), 34)), "output");
}

// The searches read the spouse and marriage cells from the tables; they must be the grid's.
void TestSearchValues::personMatchesTheGridRow()
{
    // John and Mary are linked through family F1, while Ann has no family, so the rows cover both
    // filled and empty spouse and marriage cells.
    const Loaded loaded = loadBytes(gedcom({"0 HEAD",
                                            "0 @I1@ INDI",
                                            "1 NAME John /SMITH/",
                                            "1 SEX M",
                                            "1 BIRT",
                                            "2 DATE 1850",
                                            "2 PLAC Provo, Utah",
                                            "1 FAMS @F1@",
                                            "0 @I2@ INDI",
                                            "1 NAME Mary /BROWN/",
                                            "1 SEX F",
                                            "1 FAMS @F1@",
                                            "0 @I3@ INDI",
                                            "1 NAME Ann /SMITH/",
                                            "0 @F1@ FAM",
                                            "1 HUSB @I1@",
                                            "1 WIFE @I2@",
                                            "1 MARR",
                                            "2 DATE 5 MAY 1872",
                                            "2 PLAC Boston, Suffolk",
                                            "0 TRLR"}));
    for (int row = 1; row < loaded.grid->gridRows(); ++row) {
        // Grid rows and individual indexes are separate, so each row is mapped to its individual
        // before the two are compared.
        const int k = loaded.grid->individualAt(row);
        const SearchPerson person = searchPersonOf(*loaded.tables, k);
        // Grid columns 4 to 7 hold the birth place, spouse name, marriage date and marriage place,
        // and each must match the field the searches read, byte for byte.
        QCOMPARE(bytes(person.BirthOrChrPlace), loaded.cell(row, 4));
        QCOMPARE(bytes(person.spouseFullNameCell), loaded.cell(row, 5));
        QCOMPARE(bytes(person.marriageDateCell), loaded.cell(row, 6));
        QCOMPARE(bytes(person.marriagePlaceCell), loaded.cell(row, 7));
    }
    QCOMPARE(searchPersonOf(*loaded.tables, 1).SpouseGivenName, Text("Mary "));
    // The trailing blanks belong to the expected cell texts: "Mary " and "SMITH, John ". Trimming
    // them in the tables would fail these checks.
    QCOMPARE(searchPersonOf(*loaded.tables, 2).spouseFullNameCell, Text("SMITH, John "));
    QCOMPARE(searchPersonOf(*loaded.tables, 0).Surname, Text());
}

QTEST_GUILESS_MAIN(TestSearchValues)
#include "test_search_values.moc"
