// The address files: the current sites' set with its templates for each resource and kind,
// how values are encoded and left out, the choices and options the classic set needs, and the
// user's file that amends the current set.

#include "search/address_set.h"
#include "search/search_command.h"
#include "search/search_menus.h"
#include "tests/support/file_system.h"
#include "tests/support/search_people.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace kinscope;

namespace {

// The people of example addresses that maintained projects publish for these sites, and a few whose
// values test the encoding.
const std::map<QString, test::PersonValues>& people()
{
    // Built once, on first use, and kept for the process. The values are positional: {} stands for
    // a value the person lacks, and trailing values are left out. The keys are what the rows give
    // as "who", and several entries exist to feed a single row.
    static const std::map<QString, test::PersonValues> values = {
        {u"mary"_qs,
         {u"Mary"_qs,
          u"BROWN"_qs,
          u"F"_qs,
          u"1 JAN 1850"_qs,
          {},
          u"Peter"_qs,
          u"JONES"_qs,
          u"5 MAY 1872"_qs,
          u"Boston, Suffolk, Massachusetts"_qs}},
        {u"peter"_qs,
         {u"Peter James"_qs,
          u"JONES"_qs,
          u"M"_qs,
          u"1845"_qs,
          {},
          u"Mary"_qs,
          u"BROWN"_qs,
          u"5 MAY 1872"_qs}},
        {u"john"_qs, {u"John William "_qs, u"SMITH"_qs, u"M"_qs, u"12 MAR 1850"_qs}},
        {u"karen"_qs, {u"Karen"_qs, u"HANSEN"_qs, u"F"_qs, {}, {}, u"Peter"_qs, u"OLSEN"_qs}},
        {u"widow"_qs,
         {u"Ann"_qs,
          u"COX"_qs,
          u"F"_qs,
          u"1830"_qs,
          {},
          u"Tom"_qs,
          u"REED"_qs,
          {},
          {},
          u"4 APR 1901"_qs}},
        {u"born 1837"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, u"1837"_qs}},
        {u"born Sept 1820"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, u"SEP 1820"_qs}},
        {u"odd year"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, u"Abt. 1850?"_qs}},
        {u"nameless"_qs, {}},
        {u"born in Springfield"_qs,
         {u"Abe"_qs, u"HALL"_qs, u"M"_qs, {}, u"Springfield, Sangamon, Illinois"_qs}},
        // Published example addresses searched for these.
        {u"Cole"_qs,
         {u"Martha"_qs, u"COLE"_qs, u"F"_qs, u"1850"_qs, u"Stone Mountain, DeKalb, Georgia"_qs}},
        {u"Pavey"_qs,
         {u"Ralph Edgar"_qs, u"PAVEY"_qs, u"M"_qs, u"1891"_qs,
          u"Kentish Town, London, England"_qs}},
        {u"Brain"_qs, {u"Emmeline M"_qs, u"BRAIN"_qs, u"F"_qs, {}, {}, {}, {}, u"1913"_qs}},
        {u"Palmer"_qs,
         {u"Austin James"_qs, u"PALMER"_qs, u"M"_qs, {}, {}, {}, {}, {}, {}, u"1943"_qs}},
        {u"Lloyd"_qs, {u"Alice"_qs, u"LLOYD"_qs, u"F"_qs}},
        // Values an address must carry encoded.
        {u"Smith & Sons"_qs, {u"Ann #2"_qs, u"SMITH & SONS"_qs, u"F"_qs, u"1850"_qs}},
        {u"Zoë"_qs,
         {u"Zoë Anne"_qs, u"MÜLLER"_qs, u"F"_qs, u"1850"_qs, u"Zürich, Zürich, Schweiz"_qs}},
        {u"Dvořák"_qs, {u"Antonín Leopold"_qs, u"DVOŘÁK"_qs, u"M"_qs, u"1841"_qs}},
        {u"Tchaikovsky"_qs,
         {u"Пётр Ильич"_qs, u"ЧАЙКОВСКИЙ"_qs, u"M"_qs, u"1840"_qs, u"Воткинск, Россия"_qs}},
        // Values as real files write them, which today's sites do not expect as they stand.
        {u"GIVN with commas"_qs,
         {u"Joseph, Patrick"_qs, u"KENNEDY"_qs, u"M"_qs, u"6 SEP 1888"_qs,
          u"East Boston, , Suffolk County, MA, USA"_qs, u"Rose Elizabeth, "_qs, u"FITZGERALD"_qs,
          u"7 OCT 1914"_qs, u", Boston,  ,Massachusetts,"_qs}},
        {u"no surname, with a title"_qs,
         {u"Blichilde Countess Of Maine"_qs,
          {},
          u"F"_qs,
          u"1293"_qs,
          {},
          {},
          {},
          {},
          {},
          {},
          u"Countess of Maine"_qs}},
        {u"prefix and suffix in the given names"_qs,
         {u"Dr. John Jr."_qs,
          u"ADAMS"_qs,
          u"M"_qs,
          u"1850"_qs,
          {},
          {},
          {},
          {},
          {},
          {},
          u"dr.\nJR.\nJohnson"_qs}},
    };
    return values;
}

SearchPerson person(const QString& name)
{
    // at() throws std::out_of_range for a key that is not in people(), so a misspelt "who" never
    // searches with an empty person.
    return test::searchPerson(people().at(name));
}

// Each site on its own port, so that a row shows which site it opens too.
SiteOrigins testOrigins()
{
    // Each port is 8000 plus the Site's enum value. The rows that expect Google on port 8015
    // follow from that value.
    SiteOrigins origins;
    for (const SiteInfo& info : sites())
        origins.setOrigin(info.site,
                          u"http://127.0.0.1:%1"_qs.arg(8000 + static_cast<int>(info.site)));
    return origins;
}

// yearRangeOption goes into OptionYearRangeIndex. The rows show what each option means: 0 is +/- 1
// year (1850 gives 1849 to 1851), 1 is +/- 2, 2 is +/- 5, 3 is +/- 10 and 4 is +/- 20. Without an
// argument, the current built-in set is used.
SearchOutcome run(const QString& who, const QString& what, int code, int yearRangeOption = 0,
                  const Addresses& addresses = builtInAddresses(AddressSet::Current))
{
    SearchSetup setup;
    setup.options.OptionYearRangeIndex = yearRangeOption;
    setup.origins = testOrigins();
    // Only a pointer is stored, so the Addresses must outlive runSearch. A default argument lives
    // until the end of the full expression that calls run, which is long enough.
    setup.addresses = &addresses;
    SearchState state;
    // A code that resourceByCode does not find leaves state.resource as SearchState sets it.
    if (const SearchResource* resource = resourceByCode(code))
        state.resource = {code, resource->group};
    // No person's data holds this year. The choices rows therefore show that a search replaces it
    // with 1872, 1850 or nothing.
    state.SearchYear = "1999";
    // test::commandNamed turns the row's "what" text into the command that is run.
    return runSearch(person(who), test::commandNamed(what), state, setup);
}

// Flattens what a search opens into one string that rows can compare. A plain address comes back
// as it is. A PageForm comes back as its address, then each step, then " click=" and the submit
// element, all joined by blanks. Anything else, such as no address at all, gives "-".
QString opened(const SearchOutcome& outcome)
{
    if (const auto* address = std::get_if<QString>(&outcome.opens))
        return *address;
    if (const auto* form = std::get_if<PageForm>(&outcome.opens)) {
        QStringList parts{form->address};
        for (const FormStep& step : form->steps)
            parts << step.element + (step.selectedIndex ? u"#"_qs : u"="_qs) + step.value;
        return parts.join(u' ') + u" click="_qs + form->submit;
    }
    return u"-"_qs;
}

// An entry of one template, to encode values through.
AddressEntry entry(const QString& path, BlankStyle blanks, bool keepEmpty = false)
{
    AddressEntry e;
    e.path = path;
    e.blanks = blanks;
    e.keepEmpty = keepEmpty;
    return e;
}

} // namespace

// Each slot that has a _data twin runs once for every row that twin adds. QFETCH and QTEST read
// the row's columns by their names.
class TestCurrentAddresses : public QObject
{
    Q_OBJECT

private slots:
    void builtInSetsServeEveryCommand();
    void templates_data();
    void templates();
    void encoding_data();
    void encoding();
    void emptyValues_data();
    void emptyValues();
    void choices_data();
    void choices();
    void unusableLines_data();
    void unusableLines();
    void userFileAmendsTheSet_data();
    void userFileAmendsTheSet();
    void userFileThatIsNoText_data();
    void userFileThatIsNoText();
};

// The shipped files have no line that cannot be used: such a line would be dropped without a
// word. Every kind of every resource, and every general search, of the current set leads
// somewhere; the classic set has no entry for the few kinds its sites had no search for.
void TestCurrentAddresses::builtInSetsServeEveryCommand()
{
    // Each shipped text is parsed directly to get its problem list, which must be empty for both
    // sets.
    for (const AddressSet set : {AddressSet::Current, AddressSet::Classic}) {
        QStringList problems;
        Addresses::parse(builtInText(set), builtInFileName(set), problems);
        QCOMPARE(problems, QStringList());
    }
    // The classic count is nine below the current one, matching the comment above that the classic
    // set lacks a few kinds.
    QCOMPARE(builtInAddresses(AddressSet::Current).searchCount(), std::size_t(33 * 4 + 8));
    QCOMPARE(builtInAddresses(AddressSet::Classic).searchCount(), std::size_t(33 * 4 - 9 + 8));
    // Every resource and kind must open an address on one of the test origins for Mary. On failure
    // the message names the resource code and what came back, which is "-" when nothing opened.
    for (const SearchResource& resource : searchResources()) {
        for (const SearchKind kind : kSearchKinds) {
            const QString address =
                opened(run(u"mary"_qs, toUnicode(kindName(kind)), resource.code));
            QVERIFY2(address.startsWith(u"http://127.0.0.1:"),
                     qPrintable(QString::number(resource.code) + u' ' + address));
        }
    }
    // Each general search has exactly one entry in each set.
    for (const GeneralSearchItem& item : generalSearchItems()) {
        QCOMPARE(builtInAddresses(AddressSet::Current).entries(item.search).size(), 1);
        QCOMPARE(builtInAddresses(AddressSet::Classic).entries(item.search).size(), 1);
    }
}

void TestCurrentAddresses::templates_data()
{
    // The columns are: person key, command name, resource code, year-range option, expected site
    // and the path after that site's origin.
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("path");
    // The site is stored as an int and cast back in templates(). Tags and names are UTF-8
    // literals.
    const auto row = [](const char* tag, const char* who, const char* what, int code, int option,
                        Site site, const QString& path) {
        QTest::newRow(tag) << QString::fromUtf8(who) << QString::fromUtf8(what) << code << option
                           << static_cast<int>(site) << path;
    };
    using enum Site;
    const QString tree = u"/search/tree/results?"_qs;
    const QString records = u"/search/record/results?"_qs;

    // FamilySearch. A published example: q.birthLikePlace=Stone%20Mountain%2C%20DeKalb%2C...
    row("tree birth, published example", "Cole", "Birth", 0, 0, FamilySearch,
        tree +
            u"q.givenName=Martha&q.surname=COLE&q.birthLikeDate.from=1849"
            "&q.birthLikeDate.to=1851&q.birthLikePlace=Stone%20Mountain%2C%20DeKalb%2C%20Georgia"_qs);
    // Option 2 is +/- 5 years, so the 1872 marriage gives 1867 to 1877. The place is the
    // marriage's, with blanks as %20 and commas as %2C.
    row("tree marriage, +/- 5 years", "mary", "Marriage", 2, 2, FamilySearch,
        tree + u"q.givenName=Mary&q.surname=BROWN&q.spouseGivenName=Peter&q.spouseSurname=JONES"
               "&q.marriageLikeDate.from=1867&q.marriageLikeDate.to=1877"
               "&q.marriageLikePlace=Boston%2C%20Suffolk%2C%20Massachusetts"_qs);
    // For a woman, her spouse fills the father's fields and she fills the mother's.
    row("tree children of a woman: her spouse is the father", "karen", "Children", 0, 0,
        FamilySearch,
        tree + u"q.fatherGivenName=Peter&q.fatherSurname=OLSEN&q.motherGivenName=Karen"
               "&q.motherSurname=HANSEN"_qs);
    row("tree any event: the name alone", "mary", "AnyEvent", 2, 0, FamilySearch,
        tree + u"q.givenName=Mary&q.surname=BROWN"_qs);
    // Option 4 is +/- 20 years, so a birth in 1850 gives 1830 to 1870. The trailing blank of "John
    // William " is trimmed, and only the inner blank becomes %20.
    row("records birth, +/- 20 years, blanks trimmed", "john", "Birth", 1, 4, FamilySearch,
        records + u"q.givenName=John%20William&q.surname=SMITH&q.birthLikeDate.from=1830"
                  "&q.birthLikeDate.to=1870"_qs);
    // John has no spouse and no marriage date, so each marriage parameter is dropped rather than
    // sent empty.
    row("records marriage without spouse or marriage", "john", "Marriage", 4, 0, FamilySearch,
        records + u"q.givenName=John%20William&q.surname=SMITH"_qs);
    row("records children of a man", "peter", "Children", 5, 0, FamilySearch,
        records + u"q.fatherGivenName=Peter%20James&q.fatherSurname=JONES"
                  "&q.motherGivenName=Mary&q.motherSurname=BROWN"_qs);
    // Mary's married surname JONES replaces BROWN. The range comes from her birth, 1849 to 1851,
    // not from the marriage.
    row("death index marriage: the married surname", "mary", "Marriage", 3, 0, FamilySearch,
        records + u"q.givenName=Mary&q.surname=JONES&q.birthLikeDate.from=1849"
                  "&q.birthLikeDate.to=1851"_qs);
    // Code 201 with Children searches the widow's death. The surname is her spouse's, REED. Under
    // option 1 her birth in 1830 gives 1828 to 1832, and her death in 1901 gives 1899 to 1903.
    row("RootsWeb's death index, death of a widow", "widow", "Children", 201, 1, FamilySearch,
        records + u"q.givenName=Ann&q.surname=REED&q.birthLikeDate.from=1828"
                  "&q.birthLikeDate.to=1832&q.deathLikeDate.from=1899&q.deathLikeDate.to=1903"_qs);
    // "Abt. 1850?" yields no year, so both date parameters are dropped and only the name is left.
    row("a year that is no number is left out", "odd year", "Birth", 1, 0, FamilySearch,
        records + u"q.givenName=Ann&q.surname=COX"_qs);
    row("FamilySearch general", "mary", "FSGeneral", 100, 0, FamilySearch,
        records + u"q.givenName=Mary&q.surname=BROWN"_qs);
    row("catalogue: the search page", "mary", "Children", 601, 0, FamilySearch,
        u"/search/catalog"_qs);
    row("catalogue general", "mary", "CatalogGeneral", 1, 0, FamilySearch, u"/search/catalog"_qs);

    // Ancestry. A published example: name=Ralph+Edgar_Pavey, birth=1891_Kentish+Town...
    row("World Tree birth, published example", "Pavey", "Birth", 100, 0, AncestryMain,
        u"/search/?name=Ralph+Edgar_PAVEY&birth=1891_Kentish+Town%2C+London%2C+England"
        "&birth_x=1-0-0&types=t"_qs);
    // Given names and surname are joined by "_", with blanks as "+". The marriage sends the year
    // 1872 alone, because Peter's values have no marriage place.
    row("World Tree marriage", "peter", "Marriage", 100, 0, AncestryMain,
        u"/search/?name=Peter+James_JONES&spouse=Mary_BROWN&marriage=1872&types=t"_qs);
    // A man with no spouse gives the father parameter only; no mother parameter is sent.
    row("World Tree children of a man without a spouse", "john", "Children", 100, 0, AncestryMain,
        u"/search/?father=John+William_SMITH&types=t"_qs);
    row("BMD death of a widow", "widow", "Children", 101, 0, AncestryMain,
        u"/search/?name=Ann_REED&birth=1830&death=1901&types=r"_qs);
    // Option 3 sends the birth year as it stands and the width as birth_x=10-0-0.
    row("U.K. census birth, +/- 10 years", "mary", "Birth", 107, 3, AncestryMain,
        u"/search/?name=Mary_BROWN&birth=1850&birth_x=10-0-0&types=r"_qs);
    // With no year, the place still follows the joining "_", and that leading "_" stays.
    row("a place without a year", "born in Springfield", "Birth", 108, 0, AncestryMain,
        u"/search/?name=Abe_HALL&birth=_Springfield%2C+Sangamon%2C+Illinois&birth_x=1-0-0"
        "&types=r"_qs);
    row("immigration children", "mary", "Children", 102, 0, AncestryMain,
        u"/search/?father=Peter_JONES&mother=Mary_BROWN&types=r"_qs);
    // The nameless person leaves every field empty, so only the template's own types=r remains.
    row("every value empty", "nameless", "AnyEvent", 104, 0, AncestryMain, u"/search/?types=r"_qs);
    row("Ancestry general", "mary", "AncestryGeneral", 1, 0, AncestryMain,
        u"/search/?name=Mary_BROWN"_qs);

    // RootsWeb.
    row("WorldConnect: the search page", "mary", "Birth", 200, 0, RootswebWorldConnect,
        u"/search"_qs);
    row("RootsWeb general", "mary", "RootswebGeneral", 1, 0, RootswebWorldConnect, u"/search"_qs);
    // The surname goes into the path, with "&" as %26 and blanks as %20.
    row("surname list: WikiTree's surname page", "Smith & Sons", "Marriage", 202, 0, WikiTree,
        u"/genealogy/SMITH%20%26%20SONS"_qs);

    // United States.
    row("Ellis Island: the passenger search page", "mary", "Marriage", 300, 0, StatueOfLiberty,
        u"/passenger"_qs);
    row("USA general", "mary", "USAGeneral", 1, 0, StatueOfLiberty, u"/passenger"_qs);
    row("West Virginia birth: the records' pages", "mary", "Birth", 301, 0, WestVirginiaArchive,
        u"/vrr/"_qs);
    // Mary is a woman, so she fills the bride's fields and Peter fills the groom's. County and
    // Year come from the template's own text.
    row("West Virginia marriage of a woman", "mary", "Marriage", 301, 0, WestVirginiaArchive,
        u"/vrr/va_mcresults.aspx?GroomsLastName=JONES&GroomsFirstName=Peter"
        "&BridesLastName=BROWN&BridesFirstName=Mary&County=All&Year=All"_qs);
    // The empty bride parameters stay because this entry keeps empty values. Only "John" of "John
    // William" is sent.
    row("West Virginia marriage of a man without a spouse keeps the empty bride", "john",
        "Marriage", 301, 0, WestVirginiaArchive,
        u"/vrr/va_mcresults.aspx?GroomsLastName=SMITH&GroomsFirstName=John&BridesLastName="
        "&BridesFirstName=&County=All&Year=All"_qs);
    // The widow's death uses her married surname, REED. The AnyEvent row below uses her birth
    // surname, COX, on the same page.
    row("West Virginia death: the married surname", "widow", "Children", 301, 0,
        WestVirginiaArchive,
        u"/vrr/va_dcresults.aspx?LastName=REED&FirstName=Ann&County=All&Year=All"
        "&PlusMinus=Exact&Search=Exact&NumRec=100"_qs);
    row("West Virginia any event", "widow", "AnyEvent", 301, 0, WestVirginiaArchive,
        u"/vrr/va_dcresults.aspx?LastName=COX&FirstName=Ann&County=All&Year=All"
        "&PlusMinus=Exact&Search=Exact&NumRec=100"_qs);
    // Option 1's +/- 2 goes out as a filter of 3, and option 4's +/- 20 as 25, as the tags say.
    // Marriage brings in the married surname JONES.
    row("cemetery birth, +/- 2 years widened to 3", "mary", "Birth", 302, 1, FindAGrave,
        u"/memorial/search?firstname=Mary&lastname=BROWN&birthyear=1850&birthyearfilter=3"_qs);
    row("cemetery marriage, +/- 20 years widened to 25", "mary", "Marriage", 302, 4, FindAGrave,
        u"/memorial/search?firstname=Mary&lastname=JONES&birthyear=1850&birthyearfilter=25"_qs);
    // The death year 1901 under option 0 goes out with a filter of 1.
    row("cemetery death", "widow", "Children", 302, 0, FindAGrave,
        u"/memorial/search?firstname=Ann&lastname=REED&deathyear=1901&deathyearfilter=1"_qs);
    row("cemetery any event", "peter", "AnyEvent", 302, 0, FindAGrave,
        u"/memorial/search?firstname=Peter&lastname=JONES"_qs);

    // United Kingdom. A published example: type=Marriages&start=1913&sq=1&end=1913&eq=4
    // &surname=Brain&given=Emmeline%20M; the years here are the FreeBMD rules' own.
    const QString bmd = u"/cgi/search.pl?"_qs;
    // The marriage in 1913 gives years 1912 to 1914 with quarters 1 to 4. Only the first given
    // name is sent.
    row("FreeBMD marriage, published example", "Brain", "Marriage", 400, 0, FreeBmd,
        bmd + u"type=Marriages&surname=BRAIN&given=Emmeline&start=1912&sq=1&end=1914&eq=4"_qs);
    // A birth in 1837 starts at the third quarter of 1837 and ends at the fourth quarter of 1838.
    row("FreeBMD birth in 1837: the September quarter", "born 1837", "Birth", 400, 0, FreeBmd,
        bmd + u"type=Births&surname=COX&given=Ann&start=1837&sq=3&end=1838&eq=4"_qs);
    row("FreeBMD death of a widow", "widow", "Children", 400, 0, FreeBmd,
        bmd + u"type=Deaths&surname=REED&given=Ann&start=1900&sq=1&end=1902&eq=4"_qs);
    // Although code 700 is selected, the command "FreeBMD 1" opens the FreeBMD birth search for
    // Mary, from 1849 to 1851.
    row("FreeBMD with Ctrl held, another resource selected", "mary", "FreeBMD 1", 700, 0, FreeBmd,
        bmd + u"type=Births&surname=BROWN&given=Mary&start=1849&sq=1&end=1851&eq=4"_qs);
    // The new site gets a form, shown as opened() renders it. For this birth in September 1820 the
    // expected range is 1837 quarter 3 to 1920 quarter 4.
    row("FreeBMD of all types: the new site's form", "born Sept 1820", "AnyEvent", 400, 0, FreeBmd2,
        u"/search_queries/new?locale=en last_name=COX first_name=Ann from_year=1837"
        " from_quarter=3 to_year=1920 to_quarter=4 click=search_form_submit"_qs);
    // A published example: Surname=PALMER&Forename=AUSTIN%20JAMES.
    const QString graves = u"/find-records/find-war-dead/search-results/?"_qs;
    // The surname and all the given names are sent, with blanks as %20.
    row("war graves birth, published example", "Palmer", "Birth", 401, 0, WarGraves,
        graves + u"Surname=PALMER&Forename=Austin%20James"_qs);
    // A married woman's death is searched under her married surname.
    row("war graves death of a married woman", "mary", "Children", 401, 0, WarGraves,
        graves + u"Surname=JONES&Forename=Mary"_qs);
    row("UK general", "mary", "UKGeneral", 1, 0, WarGraves,
        graves + u"Surname=BROWN&Forename=Mary"_qs);

    // Australia. A published example: keyword=fulltext%3A%22Alice%20Lloyd%22~0.
    row("Perth birth", "mary", "Birth", 500, 0, FindAGrave,
        u"/memorial/search?firstname=Mary&lastname=BROWN"_qs);
    // Any event sends the married surname alone, with no given name.
    row("Perth any event: the married surname alone", "mary", "AnyEvent", 500, 0, FindAGrave,
        u"/memorial/search?lastname=JONES"_qs);
    // Death opens the deaths page and any event opens the births page, with nothing filled in.
    row("New South Wales death: the deaths page", "mary", "Children", 501, 0, NswFamilyHistory,
        u"/lifelink/familyhistory/search/deaths"_qs);
    row("New South Wales any event: the births page", "mary", "AnyEvent", 501, 0, NswFamilyHistory,
        u"/lifelink/familyhistory/search/births"_qs);
    // %22 quotes enclose the given name and surname. No year is sent here.
    row("Australian general: Trove's newspapers", "Lloyd", "AustralianGeneral", 1, 0, Trove,
        u"/search/category/newspapers?keyword=%22Alice%20LLOYD%22"_qs);

    // Web search engines: the quoted name and the event's year and place, blanks as '+'.
    row("Google birth", "Cole", "Birth", 700, 0, Google,
        u"/search?q=%22Martha+COLE%22+1850+Stone+Mountain%2C+DeKalb%2C+Georgia"_qs);
    // For a woman's marriage, the married surname, the marriage year and the marriage place follow
    // the quoted name. Blanks become "+" and commas %2C.
    row("Google marriage of a woman", "mary", "Marriage", 700, 0, Google,
        u"/search?q=%22Mary+JONES%22+1872+Boston%2C+Suffolk%2C+Massachusetts"_qs);
    // Karen has no birth date or place, so only the quoted name is sent.
    row("Bing in AltaVista's place, birth without year or place", "karen", "Birth", 701, 0, Bing,
        u"/search?q=%22Karen+HANSEN%22"_qs);
    // Children adds the template's fixed words after the quoted name.
    row("Lycos children", "mary", "Children", 702, 0, Lycos,
        u"/web/?q=%22Mary+BROWN%22+genealogy+OR+ancestors+OR+descendants"_qs);
    row("Yahoo any event", "mary", "AnyEvent", 703, 0, Yahoo,
        u"/search?p=%22Mary+JONES%22+genealogy+OR+ancestors+OR+descendants"_qs);
    // With no marriage, only the quoted name is sent, built from the first given name.
    row("Dogpile marriage without a marriage", "john", "Marriage", 704, 0, Dogpile,
        u"/serp?q=%22John+SMITH%22"_qs);
    row("web general", "mary", "WebGeneral", 1, 0, Google, u"/search?q=%22Mary+JONES%22"_qs);

    // Values with characters of their own: encoded, letters outside ASCII as UTF-8.
    row("'&' and '#' in names", "Smith & Sons", "Birth", 1, 0, FamilySearch,
        records + u"q.givenName=Ann%20%232&q.surname=SMITH%20%26%20SONS"
                  "&q.birthLikeDate.from=1849&q.birthLikeDate.to=1851"_qs);
    // ë goes out as its UTF-8 bytes, %C3%AB. Blanks become "+" here but %20 under the
    // FamilySearch-style entries.
    row("accents, blanks as '+'", "Zoë", "Birth", 100, 0, AncestryMain,
        u"/search/?name=Zo%C3%AB+Anne_M%C3%9CLLER&birth=1850_Z%C3%BCrich%2C+Z%C3%BCrich%2C"
        "+Schweiz&birth_x=1-0-0&types=t"_qs);
    // A path gets the same UTF-8 encoding: Ü becomes %C3%9C.
    row("accents in a path", "Zoë", "AnyEvent", 202, 0, WikiTree, u"/genealogy/M%C3%9CLLER"_qs);
    // Ř lies outside Latin-1 and still goes out as its UTF-8 bytes, %C5%98.
    row("letters outside Latin-1", "Dvořák", "AnyEvent", 1, 0, FamilySearch,
        records + u"q.givenName=Anton%C3%ADn%20Leopold&q.surname=DVO%C5%98%C3%81K"_qs);
    // Values as real files write them, tidied as a person would type them.
    row("commas between given names, empty place parts", "GIVN with commas", "Birth", 0, 0,
        FamilySearch,
        tree + u"q.givenName=Joseph%20Patrick&q.surname=KENNEDY&q.birthLikeDate.from=1887"
               "&q.birthLikeDate.to=1889"
               "&q.birthLikePlace=East%20Boston%2C%20Suffolk%20County%2C%20MA%2C%20USA"_qs);
    // Empty place parts and stray commas are dropped, so ", Boston,  ,Massachusetts," becomes
    // "Boston, Massachusetts". The comma in "Rose Elizabeth, " goes as well.
    row("the spouse's given names and the marriage place too", "GIVN with commas", "Marriage", 101,
        0, AncestryMain,
        u"/search/?name=Joseph+Patrick_KENNEDY&spouse=Rose+Elizabeth_FITZGERALD"
        "&marriage=1914_Boston%2C+Massachusetts&types=r"_qs);
    // Where the template takes only the first given name, "Joseph, Patrick" gives "Joseph" without
    // its comma.
    row("first given name without its comma", "GIVN with commas", "AnyEvent", 700, 0, Google,
        u"/search?q=%22Joseph+KENNEDY%22+genealogy+OR+ancestors+OR+descendants"_qs);
    // The title value is removed from the given names, even though "Of" and "of" differ in case.
    // This leaves "Blichilde", and with no surname the closing quote follows it directly.
    row("no surname: nothing quoted after the name", "no surname, with a title", "Birth", 700, 0,
        Google, u"/search?q=%22Blichilde%22+1293"_qs);
    // With no surname there is nothing to join, so no "_" is left after the name.
    row("no surname: no joining '_'", "no surname, with a title", "AnyEvent", 100, 0, AncestryMain,
        u"/search/?name=Blichilde&types=t"_qs);
    // With no surname, the surname parameter is left out entirely.
    row("no surname: the parameter left out", "no surname, with a title", "AnyEvent", 1, 0,
        FamilySearch, records + u"q.givenName=Blichilde"_qs);
    // The last value lists "dr." and "JR." one per line. Those words are removed from "Dr. John
    // Jr." whatever their case, which leaves "John".
    row("marked prefix and suffix, whatever their case", "prefix and suffix in the given names",
        "AnyEvent", 1, 0, FamilySearch, records + u"q.givenName=John&q.surname=ADAMS"_qs);
    // Each Cyrillic letter goes out as two UTF-8 bytes, and the blanks as "+".
    row("Cyrillic", "Tchaikovsky", "Birth", 700, 0, Google,
        u"/search?q=%22%D0%9F%D1%91%D1%82%D1%80+%D0%A7%D0%90%D0%99%D0%9A%D0%9E%D0%92%D0%A1%D0%9A"
        "%D0%98%D0%99%22+1840+%D0%92%D0%BE%D1%82%D0%BA%D0%B8%D0%BD%D1%81%D0%BA%2C+%D0%A0%D0%BE"
        "%D1%81%D1%81%D0%B8%D1%8F"_qs);
}

void TestCurrentAddresses::templates()
{
    QFETCH(QString, who);
    QFETCH(QString, what);
    QFETCH(int, code);
    QFETCH(int, option);
    QFETCH(int, site);
    QFETCH(QString, path);
    // The expected origin is taken from the row's site column, so a row fails if the right path
    // opens on another site's port.
    QCOMPARE(opened(run(who, what, code, option)),
             testOrigins().origin(static_cast<Site>(site)) + path);
}

void TestCurrentAddresses::encoding_data()
{
    // Each row gives a value, its expected form in a query with %20 blanks, and its expected form
    // with "+" blanks.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("percent20");
    QTest::addColumn<QString>("plus");
    // Leading, trailing and repeated blanks collapse before encoding, so "  Mary   Anne " gives a
    // single blank.
    QTest::newRow("blanks, and runs of them")
        << u"  Mary   Anne "_qs << u"Mary%20Anne"_qs << u"Mary+Anne"_qs;
    QTest::newRow("comma") << u"Boston, Suffolk"_qs << u"Boston%2C%20Suffolk"_qs
                           << u"Boston%2C+Suffolk"_qs;
    // A literal "+" becomes %2B in both styles, so it stays distinct from a "+" that stands for a
    // blank.
    QTest::newRow("characters that end or alter a query")
        << u"a&b=c+d#e?f/g%h;i"_qs << u"a%26b%3Dc%2Bd%23e%3Ff%2Fg%25h%3Bi"_qs
        << u"a%26b%3Dc%2Bd%23e%3Ff%2Fg%25h%3Bi"_qs;
    // Letters, "-", "_", "." and "~" pass through unencoded.
    QTest::newRow("kept as they are")
        << u"O-Neil_Smith.Jr~"_qs << u"O-Neil_Smith.Jr~"_qs << u"O-Neil_Smith.Jr~"_qs;
    QTest::newRow("quotes and brackets") << u"\"x\" (y) <z>"_qs << u"%22x%22%20%28y%29%20%3Cz%3E"_qs
                                         << u"%22x%22+%28y%29+%3Cz%3E"_qs;
    QTest::newRow("accents") << u"Zoë Müller"_qs << u"Zo%C3%AB%20M%C3%BCller"_qs
                             << u"Zo%C3%AB+M%C3%BCller"_qs;
    QTest::newRow("Cyrillic") << u"Пётр"_qs << u"%D0%9F%D1%91%D1%82%D1%80"_qs
                              << u"%D0%9F%D1%91%D1%82%D1%80"_qs;
    // In a QString this one code point is a surrogate pair, yet it encodes as its four UTF-8
    // bytes.
    QTest::newRow("beyond the basic plane")
        << u"\U0001F333"_qs << u"%F0%9F%8C%B3"_qs << u"%F0%9F%8C%B3"_qs;
    // Tabs and line breaks are treated as blanks, so each becomes %20 or "+".
    QTest::newRow("tab and line break are blanks")
        << u"a\tb\nc"_qs << u"a%20b%20c"_qs << u"a+b+c"_qs;
}

// A value in a query, and in a path, where a blank is never a plus.
void TestCurrentAddresses::encoding()
{
    QFETCH(QString, value);
    const FieldLookup lookup = [&](QStringView) { return value; };
    // The lookup returns the row's value for every field. mid(5) drops "/p?v=" and mid(3) drops
    // "/p/". The third check expects the %20 column under the Plus style, because a path never
    // takes "+".
    QTEST(expandAddress(entry(u"/p?v={G}"_qs, BlankStyle::Percent20), lookup).mid(5), "percent20");
    QTEST(expandAddress(entry(u"/p?v={G}"_qs, BlankStyle::Plus), lookup).mid(5), "plus");
    QTEST(expandAddress(entry(u"/p/{G}"_qs, BlankStyle::Plus), lookup).mid(3), "percent20");
}

void TestCurrentAddresses::emptyValues_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("keepEmpty");
    QTest::addColumn<QString>("expanded");
    // Parameter a keeps S. Parameters b and c hold only empty fields, so each is dropped together
    // with its "&".
    QTest::newRow("a parameter of empty fields is left out")
        << u"/s?a={S}&b={G}&c={G}{G}"_qs << false << u"/s?a=S"_qs;
    // In name, the empty {G} leaves "_S", and one value is enough to keep the parameter. In place,
    // every field is empty, so it goes.
    QTest::newRow("one value of several is enough")
        << u"/s?name={G}_{S}&place={G} {G}"_qs << false << u"/s?name=_S"_qs;
    // Parameters that hold no field, even one without "=", are kept as written.
    QTest::newRow("a parameter of the template's own text stays")
        << u"/s?types=r&eq=4&flag&x={G}"_qs << false << u"/s?types=r&eq=4&flag"_qs;
    // When every parameter is dropped, the "?" is dropped too.
    QTest::newRow("nothing left: no question mark") << u"/s?a={G}&b={G}"_qs << false << u"/s"_qs;
    // With keepEmpty, b keeps its empty value and c its empty text.
    QTest::newRow("kept where the site needs them")
        << u"/s?a={S}&b={G}&c="_qs << true << u"/s?a=S&b=&c="_qs;
    // "\"{S} {G}\" {S}" gives "\"S\" S": the blank left before the closing quote is removed, and
    // the quotes become %22.
    QTest::newRow("no blank left inside quotes")
        << u"/s?q=\"{S} {G}\" {S}"_qs << false << u"/s?q=%22S%22%20S"_qs;
    // A "_" with nothing after it is dropped. A leading "_", as in "_S", stays.
    QTest::newRow("no joining '_' at the end, a leading one stays")
        << u"/s?a={S}_{G}&b={G}_{S}"_qs << false << u"/s?a=S&b=_S"_qs;
    // Quotes around only blanks and empty fields count as empty, so q is dropped.
    QTest::newRow("quotes around nothing count as nothing")
        << u"/s?q=\"{G} {G}\"&p={S}"_qs << false << u"/s?p=S"_qs;
}

// {S} is "S", {G} empty.
void TestCurrentAddresses::emptyValues()
{
    QFETCH(QString, path);
    QFETCH(bool, keepEmpty);
    // Only the field named S has a value; every other field is empty.
    const FieldLookup lookup = [](QStringView name) { return name == u"S" ? u"S"_qs : QString(); };
    QTEST(expandAddress(entry(path, BlankStyle::Percent20, keepEmpty), lookup), "expanded");
}

void TestCurrentAddresses::choices_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("searchYear"); // afterwards
    // Two lines for the same resource and kind form a choice, and the first whose condition holds
    // is used. Every row runs Marriage for resource 301, so the year is the 1872 marriage.
    const QString pair = u"301 Marriage WestVirginia classic,if=woman /w?b={S}\n"
                         u"301 Marriage WestVirginia classic,if=not-woman /m?g={S}\n"_qs;
    QTest::newRow("the first condition that holds: a woman")
        << pair << u"mary"_qs << u"/w?b=BROWN"_qs << u"1872"_qs;
    QTest::newRow("the first condition that holds: a man")
        << pair << u"peter"_qs << u"/m?g=JONES"_qs << u"1872"_qs;
    // When no line's condition holds, the search opens nothing and opened() gives "-".
    QTest::newRow("no condition holds: no address")
        << u"301 Marriage WestVirginia classic,if=woman /w?b={S}\n"_qs << u"peter"_qs << u"-"_qs
        << u"1872"_qs;
    // The vri-region condition does not hold for Mary, so the choice falls to the line with no
    // condition, which is the last line of that choice.
    QTest::newRow("a line without a condition ends the choice")
        << u"301 Marriage WestVirginia classic,if=vri-region /v\n"
           u"301 Marriage WestVirginia classic /any\n"_qs
        << u"mary"_qs << u"/any"_qs << u"1872"_qs;
    // A line with no condition ends the choice. The next line for the same resource and kind
    // therefore starts a new choice, and that later line is what opens.
    QTest::newRow("a later line starts an ended choice afresh")
        << u"301 Marriage WestVirginia classic /first\n"
           u"301 Marriage WestVirginia %20 /later?n={S}\n"_qs
        << u"mary"_qs << u"/later?n=BROWN"_qs << u"1872"_qs;
    // birth-year puts Mary's birth year, 1850, in place of 1872, and SearchYear is 1850 afterwards
    // as well.
    QTest::newRow("the year of the birth in place of the marriage's")
        << u"301 Marriage WestVirginia classic,birth-year /y?y={Y}\n"_qs << u"mary"_qs
        << u"/y?y=1850"_qs << u"1850"_qs;
    QTest::newRow("the prepared year") << u"301 Marriage WestVirginia classic /y?y={Y}\n"_qs
                                       << u"mary"_qs << u"/y?y=1872"_qs << u"1872"_qs;
    // Classic takes the template as written, "%22" and "+" included. Values go in with their
    // blanks kept, and only "#" and "&" become %23 and %26. With no marriage year, SearchYear ends
    // up empty.
    QTest::newRow("classic: text as written, values as they stand")
        << u"301 Marriage WestVirginia classic /s?&q=%22{G}+{S}%22 OR x\n"_qs << u"Smith & Sons"_qs
        << u"/s?&q=%22Ann %232+SMITH %26 SONS%22 OR x"_qs << QString();
    // A {{G}} field is encoded twice. In classic, "#" becomes %23 and then %2523, while the blank
    // stays; "&" becomes %2526.
    QTest::newRow("a nested address's value, classic")
        << u"301 Marriage WestVirginia classic /f?PAGE=r%3Fn%3D{{G}}%26s%3D{{S}}\n"_qs
        << u"Smith & Sons"_qs << u"/f?PAGE=r%3Fn%3DAnn %25232%26s%3DSMITH %2526 SONS"_qs
        << QString();
    // Under %20 the nested value is encoded twice, so a blank becomes %20 and then %2520. The
    // template's nested "?" and "=" are encoded once, as %3F and %3D, while the outer "&s=" stays
    // as it is.
    QTest::newRow("a nested address's value, in a query")
        << u"301 Marriage WestVirginia %20 /f?PAGE=r?n={{G}}&s={{S}}\n"_qs << u"Smith & Sons"_qs
        << u"/f?PAGE=r%3Fn%3DAnn%2520%25232&s=SMITH%2520%2526%2520SONS"_qs << QString();
    // A nested field in a path is encoded twice in the same way: %2520 for each blank and %2526
    // for "&".
    QTest::newRow("a nested address's value, in a path")
        << u"301 Marriage WestVirginia %20 /f/{{S}}\n"_qs << u"Smith & Sons"_qs
        << u"/f/SMITH%2520%2526%2520SONS"_qs << QString();
}

// A file of its own: the choices between lines and the options of the classic set, for the
// Marriage search of West Virginia's index.
void TestCurrentAddresses::choices()
{
    QFETCH(QString, file);
    QFETCH(QString, who);
    QStringList problems;
    // Only this row's lines are parsed, so the built-in entries play no part.
    const Addresses addresses = Addresses::parse(file, u"f.txt"_qs, problems);
    QCOMPARE(problems, QStringList());
    const SearchOutcome outcome = run(who, u"Marriage"_qs, 301, 0, addresses);
    QString address = opened(outcome);
    // The origin is stripped so that rows can give just the path.
    address.remove(testOrigins().origin(Site::WestVirginia));
    QTEST(address, "opened");
    // SearchYear is read after the search, showing the year the chosen line prepared.
    QTEST(toUnicode(outcome.SearchYear), "searchYear");
}

void TestCurrentAddresses::unusableLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problem");
    // Each row gives one line and the text of the problem it must report.
    QTest::newRow("too few columns")
        << u"700 Birth Google +"_qs << u"an entry needs WHAT, KIND, SITE, STYLE and a template"_qs;
    QTest::newRow("unknown resource") << u"799 Birth Google + /search?q={S}"_qs
                                      << u"no resource or general search is called \"799\""_qs;
    QTest::newRow("unknown kind") << u"700 Death Google + /search?q={S}"_qs
                                  << u"\"Death\" is not a kind (Birth, Marriage, Children, "
                                     u"AnyEvent or *)"_qs;
    QTest::newRow("general search with a kind")
        << u"WebGeneral Birth Google + /search?q={S}"_qs
        << u"the kind of a general search is General, not \"Birth\""_qs;
    QTest::newRow("unknown site") << u"700 Birth Gogle + /search?q={S}"_qs
                                  << u"no site has the key \"Gogle\""_qs;
    QTest::newRow("unknown style")
        << u"700 Birth Google %2B /search?q={S}"_qs
        << u"\"%2B\" is not a style (%20, + or classic, form or freebmd)"_qs;
    // This list of the options is appended to each unknown-option message.
    const QString options = u" (keep-empty, birth-year, if=woman, if=not-woman, if=vri-region, "
                            u"if=no-vri-region)"_qs;
    QTest::newRow("unknown option") << u"700 Birth Google +,if=man /search?q={S}"_qs
                                    << u"\"if=man\" is not an option of the style +"_qs + options;
    // keep-empty is refused under classic, because that style leaves nothing out.
    QTest::newRow("keep-empty where nothing is left out")
        << u"700 Birth Google classic,keep-empty /search?q={S}"_qs
        << u"\"keep-empty\" is not an option of the style classic"_qs + options;
    QTest::newRow("nested field not closed twice")
        << u"700 Birth Google classic /s?PAGE=a%3Fb%3D{{S}"_qs << u"a {{ without its }}"_qs;
    QTest::newRow("misspelt nested field")
        << u"700 Birth Google classic /s?PAGE=a%3Fb%3D{{Surname}}"_qs
        << u"there is no field {Surname}"_qs;
    QTest::newRow("not a path") << u"700 Birth Google + search?q={S}"_qs
                                << u"a template begins with the path's / (the site gives the "
                                   u"rest)"_qs;
    QTest::newRow("misspelt field")
        << u"700 Birth Google + /search?q={Surname}"_qs << u"there is no field {Surname}"_qs;
    QTest::newRow("open brace") << u"700 Birth Google + /search?q={S"_qs << u"a { without its }"_qs;
    QTest::newRow("stray closing brace")
        << u"700 Birth Google + /search?q=S}"_qs << u"a } without its {"_qs;
    QTest::newRow("form without its click")
        << u"400 AnyEvent FreeBMD2 form /new last_name={S}"_qs
        << u"a form ends with click=ELEMENT, the element that starts the search"_qs;
    QTest::newRow("form step without a value")
        << u"400 AnyEvent FreeBMD2 form /new last_name click=go"_qs
        << u"\"last_name\" is not ELEMENT=VALUE, ELEMENT#=INDEX or click=ELEMENT"_qs;
    // A note line is checked like an entry and must name a resource or general search.
    QTest::newRow("note of nothing")
        << u"note 799 Gone."_qs << u"no resource or general search is called \"799\""_qs;
}

void TestCurrentAddresses::unusableLines()
{
    QFETCH(QString, line);
    QFETCH(QString, problem);
    QStringList problems;
    const Addresses parsed = Addresses::parse(
        u"# a comment\n\n700 Marriage Google + /search?q={S}\r\n"_qs + line, u"f.txt"_qs, problems);
    // The problem is reported once, prefixed by the file name and line number, and the surrounding
    // lines stay usable.
    QCOMPARE(problems, QStringList{u"f.txt line 4: "_qs + problem});
    // The lines around it stand.
    QCOMPARE(parsed.searchCount(), std::size_t(1));
}

void TestCurrentAddresses::userFileAmendsTheSet_data()
{
    QTest::addColumn<QString>("file");  // empty: no file at all
    QTest::addColumn<QString>("birth"); // what 700 Birth opens for Mary
    QTest::addColumn<QString>("note");  // 701's tool tip
    QTest::addColumn<QStringList>("problems");
    // Port 8015 is Google's origin under testOrigins. This is the built-in 700 Birth address for
    // Mary after the test's trim.
    const QString builtIn = u"http://127.0.0.1:8015/search?q=%22Mary+BROWN%22+1850"_qs;
    const QString gone = u"AltaVista is gone: this searches Bing."_qs;
    QTest::newRow("no file") << QString() << builtIn << gone << QStringList();
    // Replacing one entry changes only 700 Birth; the note of 701 stays as built in.
    QTest::newRow("an entry replaced")
        << u"700 Birth Google %20 /search?q={S}&hl=en\n"_qs
        << u"http://127.0.0.1:8015/search?q=BROWN&hl=en"_qs << gone << QStringList();
    QTest::newRow("a note replaced, the rest untouched")
        << u"note 701 Bing, for now.\n"_qs << builtIn << u"Bing, for now."_qs << QStringList();
    QTest::newRow("a broken entry: reported, the built-in one used")
        << u"# mine\n700 Birth Google + /search?q={Surnam}\n"_qs << builtIn << gone
        << QStringList{u"FILE line 2: there is no field {Surnam}"_qs};
    // A form entry can take the place of an address entry. Its index step comes back as "kind#2".
    QTest::newRow("a form in a site's place")
        << u"700 Birth Google form /find who={F1}_{S} kind#=2 click=go\n"_qs
        << u"http://127.0.0.1:8015/find who=Mary_BROWN kind#2 click=go"_qs << gone << QStringList();
}

void TestCurrentAddresses::userFileAmendsTheSet()
{
    QFETCH(QString, file);
    QFETCH(QString, birth);
    QFETCH(QString, note);
    QFETCH(QStringList, problems);
    // QTemporaryDir removes the directory and its file when the test ends.
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"current-sites.txt"_qs);
    // An empty file column writes nothing, so loading meets a path where no file exists.
    if (!file.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.toUtf8());
    }
    const LoadedAddresses loaded = loadCurrentAddresses(path);
    // Problems are joined with "|" so they compare as one string, with "FILE" in the expected text
    // replaced by the real path.
    QCOMPARE(loaded.problems.join(u'|'), problems.join(u'|').replace(u"FILE"_qs, path));
    // The address is cut at its first "%2C" and "+Boston" is removed, so the comparison stops
    // before any place.
    QCOMPARE(opened(run(u"mary"_qs, u"Birth"_qs, 700, 0, loaded.addresses))
                 .section(u"%2C"_qs, 0, 0)
                 .remove(u"+Boston"_qs),
             birth);
    QCOMPARE(loaded.addresses.note(701), note);
    // Every other entry is the built-in one.
    QCOMPARE(opened(run(u"mary"_qs, u"Marriage"_qs, 700, 0, loaded.addresses)),
             opened(run(u"mary"_qs, u"Marriage"_qs, 700)));
    // The count stays at the built-in one, because a user entry replaces an entry rather than
    // adding one.
    QCOMPARE(loaded.addresses.searchCount(), std::size_t(33 * 4 + 8));
}

void TestCurrentAddresses::userFileThatIsNoText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    // Each row gives a kind of path and the reason the loader must report for it.
    QTest::newRow("a named pipe") << u"pipe"_qs << u"Is a named pipe (FIFO), not a regular file"_qs;
    QTest::newRow("a link to a device") << u"device"_qs << u"Is a device, not a regular file"_qs;
    QTest::newRow("larger than an address file")
        << u"large"_qs << u"Larger than 1 MB, more than Kinscope reads of such a file"_qs;
}

// What the file's name leads to is read only when it is a file, and only so far: a pipe would
// keep the search waiting, a device such as /dev/zero would fill the memory.
void TestCurrentAddresses::userFileThatIsNoText()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"current-sites.txt"_qs);
    // The optional holds the named pipe through loading, so that readerWasStuck can be asked
    // afterwards.
    std::optional<test::NamedPipe> pipe;
    if (kind == u"pipe")
        QVERIFY(pipe.emplace(path).made());
    else if (kind == u"device")
        QVERIFY(QFile::link(u"/dev/zero"_qs, path));
    // For "large", the file is created and grown to (1 << 20) + 1 = 1048577 bytes, one byte past 1
    // MB. The other kinds only construct the QFile.
    QFile file(path);
    if (kind == u"large")
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize((1 << 20) + 1));
    const LoadedAddresses loaded = loadCurrentAddresses(path);
    // The one problem is the path, ": " and the reason. The addresses fall back to the built-in
    // set, so 700 Birth opens exactly what it opens with no file at all.
    QCOMPARE(loaded.problems, QStringList{path + u": "_qs + problem});
    QCOMPARE(opened(run(u"mary"_qs, u"Birth"_qs, 700, 0, loaded.addresses)),
             opened(run(u"mary"_qs, u"Birth"_qs, 700)));
    // readerWasStuck must be false, showing the loader did not block waiting on the pipe.
    QVERIFY(!pipe || !pipe->readerWasStuck());
}

// QTEST_GUILESS_MAIN builds main around a QCoreApplication. The moc include supplies the Q_OBJECT
// code for this class, which is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCurrentAddresses)
#include "test_current_addresses.moc"
