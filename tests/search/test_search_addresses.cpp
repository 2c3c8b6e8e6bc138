/*
 * Runs whole searches for fixed sample people and checks what each one opens, along with the
 * region, year and resource choice it leaves behind. person() turns a named table row into a
 * SearchPerson, testOrigins() puts every site on its own local port, and stateFor() seeds a state
 * holding region 2 and a stale year. run() joins these with the options and calls runSearch, and
 * opened() reduces the outcome to an address, "(form)" for a FreeBMD form or "-" when nothing
 * opens. The remaining slots test single pieces: VRI region codes, locality splitting, FreeBMD
 * form fields, value encoding and how QUrl reads the finished addresses.
 */
#include "search/search_command.h"
#include "search/search_fields.h"
#include "search/search_menus.h"
#include "tests/support/search_people.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <map>

using namespace kinscope;

namespace {

// Converts a QString to the Text the search functions take.
Text text(const QString& s)
{
    return fromUnicode(s);
}

// Everyone the worked examples search for.
SearchPerson person(const QString& name)
{
    // Built once on first use. Values go by position: given names, surname, sex, birth date, birth
    // place, spouse's given names, spouse's surname, marriage date, marriage place, death date,
    // with {} for an empty slot. So "mary" has a marriage place, while "peter" has a marriage date
    // but no place.
    static const std::map<QString, test::PersonValues> people = {
        {u"john"_qs, {u"John William "_qs, u"SMITH"_qs, u"M"_qs, u"12 MAR 1850"_qs}},
        {u"undated"_qs, {u"John William "_qs, u"SMITH"_qs, u"M"_qs}},
        {u"surname only"_qs, {{}, u"SMITH"_qs, u"M"_qs}},
        {u"nameless"_qs, {}},
        {u"anna"_qs, {u"Anna "_qs, u"BERG"_qs, u"F"_qs, u"1871"_qs}},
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
        {u"karen"_qs, {u"Karen"_qs, u"HANSEN"_qs, u"F"_qs, {}, {}, u"Peter"_qs, u"OLSEN"_qs}},
        {u"born in Copenhagen"_qs,
         {u"Hans"_qs, u"JENSEN"_qs, u"M"_qs, u"1850"_qs, u"Copenhagen, Denmark"_qs}},
        {u"born in Denmark"_qs, {u"Hans"_qs, u"JENSEN"_qs, u"M"_qs, u"1850"_qs, u"Denmark"_qs}},
        {u"born in Norge"_qs, {u"Hans"_qs, u"JENSEN"_qs, u"M"_qs, u"1850"_qs, u"Oslo, Norge"_qs}},
        {u"married in Uppsala"_qs,
         {u"Lars"_qs,
          u"BERG"_qs,
          u"M"_qs,
          {},
          {},
          u"Eva"_qs,
          u"LUND"_qs,
          u"1880"_qs,
          u"Uppsala, Sweden>"_qs}},
        {u"born in Springfield"_qs,
         {u"Abe"_qs, u"HALL"_qs, u"M"_qs, {}, u"Springfield, Sangamon, Illinois"_qs}},
        {u"born in Perth"_qs,
         {u"Ann"_qs, u"COX"_qs, u"F"_qs, {}, u"Perth, West Australia, Australia"_qs}},
        {u"born in Perth WA"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, {}, u"Perth, West Australia"_qs}},
        {u"born in Oxford"_qs,
         {u"Ann"_qs,
          u"COX"_qs,
          u"F"_qs,
          {},
          u"Oxford, Oxfordshire, England, United Kingdom"_qs,
          u"Tom"_qs,
          u"REED"_qs,
          {},
          u"Leeds, Yorkshire, England"_qs}},
        {u"born in Provo"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, {}, u"Provo"_qs}},
        {u"born Sept 1820"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, u"SEP 1820"_qs}},
        {u"born 1837"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, u"1837"_qs}},
        {u"born 1890"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, u"1890"_qs}},
        {u"born 1900"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, u"1900"_qs}},
        {u"married 1837"_qs,
         {u"Ann"_qs, u"COX"_qs, u"M"_qs, u"1810"_qs, {}, u"Eve"_qs, u"LEE"_qs, u"1837"_qs}},
        {u"widow"_qs, {u"Ann Maria"_qs, u"COX"_qs, u"F"_qs, u"1830"_qs, {}, u"Tom"_qs, u"REED"_qs}},
        {u"died 1901"_qs,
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
        {u"odd year"_qs, {u"Ann"_qs, u"COX"_qs, u"F"_qs, u"Abt. 1850?"_qs}},
        {u"Smith & Sons"_qs, {u"Ann #2"_qs, u"SMITH & SONS"_qs, u"F"_qs, u"1850"_qs}},
        {u"Zoë"_qs, {u"Zoë Anne"_qs, u"MÜLLER"_qs, u"F"_qs}},
        {u"Dvořák"_qs, {u"Antonín Leopold"_qs, u"DVOŘÁK"_qs, u"M"_qs}},
    };
    // at() throws for a name missing from the table, so a mistyped row name fails the test instead
    // of searching for an empty person.
    return test::searchPerson(people.at(name));
}

// Each site on its own port, so that a row shows which site it opens too.
SiteOrigins testOrigins()
{
    // Port is 8000 plus the site's enum value; Dogpile lands on 8019, as browserAddress expects.
    SiteOrigins origins;
    for (const SiteInfo& info : sites())
        origins.setOrigin(info.site,
                          u"http://127.0.0.1:%1/"_qs.arg(8000 + static_cast<int>(info.site)));
    return origins;
}

struct Run
{
    QString person;
    QString command;
    int code = 1;
    int yearRangeOption = 0;
    SearchOptions options{};
};

SearchState stateFor(int code)
{
    // A code such as 999 finds no resource and leaves the group empty.
    const SearchResource* resource = resourceByCode(code);
    SearchState state;
    state.resource = {code, resource ? std::optional(resource->group) : std::nullopt};
    // Every run starts from region 2 "British Isles", which rows that keep the region expect.
    state.region = {2, "British Isles"};
    // Left by an earlier search; a search that takes no year must not send it.
    state.SearchYear = "1999";
    return state;
}

SearchOutcome run(const QString& who, const QString& what, int code, int yearRangeOption = 0,
                  const SearchOptions& options = {})
{
    SearchSetup setup;
    setup.options = options;
    // The argument overrides any year range index in options.
    setup.options.OptionYearRangeIndex = yearRangeOption;
    setup.origins = testOrigins();
    // commandNamed maps the row's word, such as "Birth" or "FSGeneral", to the command that runs.
    return runSearch(person(who), test::commandNamed(what), stateFor(code), setup);
}

QString opened(const SearchOutcome& outcome)
{
    // An address comes back whole, origin included.
    if (const auto* address = std::get_if<QString>(&outcome.opens))
        return *address;
    if (std::holds_alternative<FreeBmdForm>(outcome.opens))
        return u"(form)"_qs;
    // "-" covers an outcome that opens nothing, which noTemplate checks as std::monostate.
    return u"-"_qs;
}

} // namespace

class TestSearchAddresses : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
    void noTemplate_data();
    void noTemplate();
    void everyTemplateFillsEveryField();
    void preparedState_data();
    void preparedState();
    void generalSearchSelects_data();
    void generalSearchSelects();
    void vriRegionCode_data();
    void vriRegionCode();
    void locality_data();
    void locality();
    void freeBmd_data();
    void freeBmd();
    void encodeValue_data();
    void encodeValue();
    void nestedAddressDecodesWhole();
    void browserAddress();
};

void TestSearchAddresses::addresses_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("path");
    const auto row = [](const char* tag, const char* who, const char* what, int code, int option,
                        Site site, const QString& path) {
        // Site goes in as an int column and is cast back in addresses().
        QTest::newRow(tag) << QString::fromUtf8(who) << QString::fromUtf8(what) << code << option
                           << static_cast<int>(site) << path;
    };
    // Path of the FamilySearch record search, shared by its rows.
    const QString fs = u"/Eng/Search/customsearchresults.asp?"_qs;

    // FamilySearch.
    row("IGI birth", "john", "Birth", 1, 2, Site::FamilySearch,
        fs + u"LDS=1&region=2&first_name=John William &last_name=SMITH&event_index=1"
             "&from_date=1850&date_range=5&date_range_index=3"_qs);
    // Birth rows keep the state's region 2 and send the birth year. Option 0 gives date_range=1
    // with index 1, option 1 gives 2 and 2, option 2 gives 5 and 3, option 4 gives 20 and 5.
    row("IGI birth, exact year", "john", "Birth", 1, 0, Site::FamilySearch,
        fs + u"LDS=1&region=2&first_name=John William &last_name=SMITH&event_index=1"
             "&from_date=1850&date_range=1&date_range_index=1"_qs);
    row("IGI birth, 20 years", "john", "Birth", 1, 4, Site::FamilySearch,
        fs + u"LDS=1&region=2&first_name=John William &last_name=SMITH&event_index=1"
             "&from_date=1850&date_range=20&date_range_index=5"_qs);
    // Without a birth date from_date is empty while the range parameters stay.
    row("IGI birth without a date", "undated", "Birth", 1, 2, Site::FamilySearch,
        fs + u"LDS=1&region=2&first_name=John William &last_name=SMITH&event_index=1"
             "&from_date=&date_range=5&date_range_index=3"_qs);
    // VRI rows take the region from the country in the birth place: Denmark gives 7, both with and
    // without a town.
    row("VRI birth in Copenhagen", "born in Copenhagen", "Birth", 4, 0, Site::FamilySearch,
        fs + u"LDS=4&region=7&first_name=Hans&last_name=JENSEN&event_index=1&from_date=1850"
             "&date_range=1&date_range_index=1"_qs);
    row("VRI birth in Denmark", "born in Denmark", "Birth", 4, 0, Site::FamilySearch,
        fs + u"LDS=4&region=7&first_name=Hans&last_name=JENSEN&event_index=1&from_date=1850"
             "&date_range=1&date_range_index=1"_qs);
    // "Norge" has no VRI code, so the region parameter is left out entirely.
    row("VRI birth in Norge", "born in Norge", "Birth", 4, 0, Site::FamilySearch,
        fs + u"LDS=4&first_name=Hans&last_name=JENSEN&event_index=1&from_date=1850"
             "&date_range=1&date_range_index=1"_qs);
    // The marriage place is read here: Sweden gives 18 despite the trailing ">".
    row("VRI marriage in Sweden>", "married in Uppsala", "Marriage", 4, 0, Site::FamilySearch,
        fs + u"LDS=4&region=18&first_name=Lars&last_name=BERG&event_index=2&from_date=1880"
             "&date_range=1&date_range_index=1"_qs);
    // Children rows name both parents, the person and the spouse placed by sex.
    row("VRI children name the couple", "married in Uppsala", "Children", 4, 0, Site::FamilySearch,
        fs + u"LDS=4&region=18&fathers_first_name=Lars&fathers_last_name=BERG"
             "&mothers_first_name=Eva&mothers_last_name=LUND"_qs);
    // karen is a woman, so her spouse fills the father's fields and she fills the mother's.
    row("AF children of a woman", "karen", "Children", 0, 0, Site::FamilySearch,
        fs + u"LDS=0&fathers_first_name=Peter&fathers_last_name=OLSEN"
             "&mothers_first_name=Karen&mothers_last_name=HANSEN"_qs);
    // peter has no marriage place, yet region=11 is sent, the same fallback preparedState shows
    // for a person with no places.
    row("IGI children of a man", "peter", "Children", 1, 0, Site::FamilySearch,
        fs + u"LDS=1&region=11&fathers_first_name=Peter James&fathers_last_name=JONES"
             "&mothers_first_name=Mary&mothers_last_name=BROWN"_qs);
    // The census children search looks up the person alone, as event_index=2 from the birth year.
    row("census children of a man", "peter", "Children", 5, 0, Site::FamilySearch,
        fs + u"LDS=5&first_name=Peter James&last_name=JONES&event_index=2&from_date=1845"
             "&date_range=1&date_range_index=1"_qs);
    // A married woman is searched under her spouse's surname, JONES, not BROWN.
    row("census children of a married woman", "mary", "Children", 5, 0, Site::FamilySearch,
        fs + u"LDS=5&first_name=Mary&last_name=JONES&event_index=2&from_date=1850"
             "&date_range=1&date_range_index=1"_qs);
    row("SSDI marriage of a married woman", "mary", "Marriage", 3, 0, Site::FamilySearch,
        fs + u"LDS=3&first_name=Mary&last_name=JONES&event_index=1&from_date=1850"
             "&date_range=1&date_range_index=1"_qs);
    // An IGI marriage uses the marriage date and place: 1872 and region 11 from Massachusetts;
    // option 1 gives range 2.
    row("IGI marriage", "mary", "Marriage", 1, 1, Site::FamilySearch,
        fs + u"LDS=1&region=11&first_name=Mary&last_name=BROWN&event_index=2&from_date=1872"
             "&date_range=2&date_range_index=2"_qs);
    // Any event sends no year or range values at all.
    row("IGI any event in Massachusetts", "mary", "AnyEvent", 1, 0, Site::FamilySearch,
        fs + u"LDS=1&region=11&first_name=Mary&last_name=BROWN&event_index=0&from_date="
             "&date_range=&date_range_index="_qs);
    // A person with no values still gets every parameter, empty.
    row("empty names", "nameless", "Birth", 0, 0, Site::FamilySearch,
        fs + u"LDS=0&first_name=&last_name=&event_index=1&from_date=&date_range=1"
             "&date_range_index=1"_qs);
    // The whole query travels inside PAGE, so its ?, =, & and _ are escaped as %3F, %3D, %26 and
    // %5F, while the blank in "John William " is not.
    row("FamilySearch general", "john", "FSGeneral", 100, 0, Site::FamilySearch,
        u"/ENG/Search/frameset_search.asp?PAGE=AncestorSearchResults.asp%3Ffirst%5Fname%3D"
        "John William %26last%5Fname%3DSMITH%26fathers%5Ffirst%5Fname%3D"
        "%26fathers%5Flast%5Fname%3D%26mothers%5Ffirst%5Fname%3D%26mothers%5Flast%5Fname%3D"
        "%26spouses%5Ffirst%5Fname%3D%26spouses%5Flast%5Fname%3D%26from%5Fdate%3D"
        "%26to%5Fdate%3D%26date%5Frange%3D%26standardize%3D%26juris1index%3D%26juris2index%3D"
        "%26juris1friendly%3D%26juris2friendly%3D%26event%5Findex%3D%26testing%3D%26juris1%3D"
        "%26juris2%3D%26juris3%3D"_qs);

    // Ancestry and RootsWeb.
    row("World Tree birth", "anna", "Birth", 100, 1, Site::AncestryWorldTree,
        u"/cgi-bin/igm.cgi?op=Search&lang=en&given=Anna &surname=BERG&byear=1871&brange=2"_qs);
    // World Tree sends the birth year even for any event; option 1 gives brange=2 (row above) and
    // option 3 brange=10.
    row("World Tree any event sends the birth year", "anna", "AnyEvent", 100, 3,
        Site::AncestryWorldTree,
        u"/cgi-bin/igm.cgi?op=Search&lang=en&given=Anna &surname=BERG&byear=1871&brange=10"_qs);
    // World Tree children join given name and surname with + in father and mother.
    row("World Tree children of a woman", "mary", "Children", 100, 0, Site::AncestryWorldTree,
        u"/cgi-bin/igm.cgi?&father=Peter+JONES&mother=Mary+BROWN"_qs);
    // The Ancestry BMD children search leaves year empty.
    row("BMD children send no year", "mary", "Children", 101, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?gsfn=Mary&gsln=BROWN&prox=1&gsco=1&gspl=1%2C&gst=34&gl=allgs&ti=0"
        "&gss=ansmp&year="_qs);
    // The name dictionary gets a married woman's married surname.
    row("name dictionary marriage", "mary", "Marriage", 104, 0, Site::AncestryMain,
        u"/search/nameorigin.aspx?fn=Mary&ln=JONES"_qs);
    // PERSI sends the town of the birth place as its keyword.
    row("PERSI any event", "born in Springfield", "AnyEvent", 105, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?&gskw=Springfield&Server=search&DatabaseID=3165&db=persi&ti=0"
        "&refine=1"_qs);
    // With no place at all the keyword is empty.
    row("PERSI any event without places", "john", "AnyEvent", 105, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?&gskw=&Server=search&DatabaseID=3165&db=persi&ti=0&refine=1"_qs);
    // Without a birth place the town of the marriage place, Boston, is used.
    row("PERSI any event from the marriage place", "mary", "AnyEvent", 105, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?&gskw=Boston&Server=search&DatabaseID=3165&db=persi&ti=0"
        "&refine=1"_qs);
    // Only the first given name, Peter of "Peter James", is sent; the census row below does the
    // same.
    row("FreeBMD birth takes the first given name", "peter", "Birth", 106, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?rank=0&gsfn=Peter&gsln=JONES&rg_f7__date=1845&rs_f7__date=1&prox=1"
        "&db=freebmdbirth&ti=0&ti.si=0&gss=mp-freebmdbirth&so=3"_qs);
    row("U.K. census birth takes the first given name", "peter", "Birth", 107, 0,
        Site::AncestrySearch,
        u"/cgi-bin/sse.dll?gsfn=Peter&gsln=JONES&sx=&prox=1&gsco=3251%2CEngland"
        "&gspl=1%2CAll+Counties&year=&yearend=&gskw=&gst=35&gl=allgs&ti=0&gss=ansmp"
        "&submit.x=17&submit.y=15"_qs);
    row("U.K. census marriage of a married woman", "mary", "Marriage", 107, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?gsfn=Mary&gsln=JONES&sx=&prox=1&gsco=3251%2CEngland"
        "&gspl=1%2CAll+Counties&year=&yearend=&gskw=&gst=35&gl=allgs&ti=0&gss=ansmp"
        "&submit.x=17&submit.y=15"_qs);
    // Ancestry's SSDI sends the birth year for a marriage search.
    row("SSDI marriage sends the birth year", "mary", "Marriage", 109, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?gsfn=Mary&gsln=JONES&db=ssdi&prox=1&gsco=2%2cUnited+States"
        "&gspl=1%2cAll+States&refine=1&ti=0&gss=angs&f10=1850"_qs);
    // For children it sends the marriage year, under the birth surname.
    row("SSDI children send the marriage year", "mary", "Children", 109, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?gsfn=Mary&gsln=BROWN&db=ssdi&prox=1&gsco=2%2cUnited+States"
        "&gspl=1%2cAll+States&refine=1&ti=0&gss=angs&f10=1872"_qs);
    // General searches open their own site whatever resource, here code 1, is selected.
    row("Ancestry general", "john", "AncestryGeneral", 1, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?gsfn=John William &gsln=SMITH&sx=y&prox=1&gsco=1&gspl=1%2C&year="
        "&yearend=&gskw=&gst=&refine=1&gl=allgs&ti=0&gss=ansmp&submit.x=30&submit.y=9"_qs);
    // WorldConnect sends brange=0 even with option 4, and RootsWeb SSDI does the same with option
    // 2.
    row("WorldConnect birth range is 0", "anna", "Birth", 200, 4, Site::RootswebWorldConnect,
        u"/cgi-bin/igm.cgi?&given=Anna &surname=BERG&byear=1871&brange=0"_qs);
    row("RootsWeb SSDI marriage", "mary", "Marriage", 201, 2, Site::RootswebSsdi,
        u"/cgi-bin/ssdi.cgi?&firstname=Mary&lastname=JONES&birth=1850&brange=0"_qs);
    // The surname list takes the birth surname only.
    row("surname list", "mary", "Children", 202, 0, Site::RootswebSurnameList,
        u"/cgi-bin/rslsql.cgi?op=search&type=Surname&surname=BROWN"_qs);
    row("RootsWeb general", "john", "RootswebGeneral", 1, 0, Site::RootswebResources,
        u"/cgi-bin/metasearch?surname=SMITH&given=John William "_qs);

    // United States, United Kingdom, Australia.
    row("Ellis Island marriage of a married woman", "mary", "Marriage", 300, 0, Site::EllisIsland,
        u"/search/matchMore.asp?LNM=JONES&PLNM=JONES&FNM=Mary&kind=exact&offset=0"
        "&dwpdone=1"_qs);
    // A man fills the groom fields; a woman, in the next row, fills the bride fields with her
    // birth surname.
    row("West Virginia marriage of a man", "peter", "Marriage", 301, 0, Site::WestVirginia,
        u"/vrr/va_mcresults.aspx?GroomsLastName=JONES&GroomsFirstName=Peter&BridesLastName="
        "&BridesFirstName=&County=All&Year=All&PlusMinus=Exact&Search=Exact&NumRec=25"_qs);
    row("West Virginia marriage of a woman", "mary", "Marriage", 301, 0, Site::WestVirginia,
        u"/vrr/va_mcresults.aspx?GroomsLastName=&GroomsFirstName=&BridesLastName=BROWN"
        "&BridesFirstName=Mary&County=All&Year=All&PlusMinus=Exact&Search=Exact"
        "&NumRec=25"_qs);
    // The Children slot opens the death index under the married surname.
    row("West Virginia death", "mary", "Children", 301, 0, Site::WestVirginia,
        u"/vrr/va_dcresults.aspx?LastName=JONES&FirstName=Mary&County=All&Year=All"
        "&PlusMinus=Exact&Search=Exact&NumRec=25"_qs);
    // Interment quotes the surname and the first given name only: "SMITH, John".
    row("Interment birth", "john", "Birth", 302, 0, Site::Interment,
        u"/data/query_select.idq?CiRestriction=%22SMITH%2c John%22&select=%2Fus&SUBMIT=Search"
        "&CiScope=%2F&CiMaxRecordsPerPage=30&TemplateName=query_select&CiSort=rank%5Bd%5D"
        "&HTMLQueryForm=search.htm"_qs);
    // With no given names the initials are empty; the years 1900 to 2000 are fixed.
    row("war graves without given names", "surname only", "Birth", 401, 0, Site::WarGraves,
        u"/search/SearchResults.aspx?surname=SMITH&initials=&war=0&yearfrom=1900"
        "&yearto=2000"_qs);
    // A married woman gets her first initial and her married surname.
    row("war graves marriage", "mary", "Marriage", 401, 0, Site::WarGraves,
        u"/search/SearchResults.aspx?surname=JONES&initials=M&war=0&yearfrom=1900"
        "&yearto=2000"_qs);
    // Perth children use the birth surname; any event, next row, uses the married surname.
    row("Perth children: the birth surname", "mary", "Children", 500, 0, Site::PerthCemeteries,
        u"/NameSearch/results.php?&decSurname=BROWN"_qs);
    row("Perth any event: the married surname", "mary", "AnyEvent", 500, 0, Site::PerthCemeteries,
        u"/NameSearch/results.php?&decSurname=JONES"_qs);
    // Any event sends every given name and searches births 1788 to 1905.
    row("New South Wales any event: all given names", "peter", "AnyEvent", 501, 0,
        Site::NewSouthWales,
        u"/cgi-bin/IndexSearch?form=IndexingSearch&sname=JONES&gname=Peter James"
        "&event=births&frange=1788&trange=1905"_qs);
    // The Children slot searches deaths, 1788 to 1975, with empty parent names.
    row("New South Wales death", "mary", "Children", 501, 0, Site::NewSouthWales,
        u"/cgi-bin/IndexSearch?form=IndexingSearch&cgiurl=%2Fcgi-bin%2FIndex%2F"
        "IndexingBirth.cgi&sname=JONES&gname=Mary&fname=&mname=&event=deaths&frange=1788"
        "&trange=1975"_qs);
    // From code 1 the general searches open their own sites: USA uses the birth surname, UK the
    // initial, Australia the married surname with the given name.
    row("USA general", "mary", "USAGeneral", 1, 0, Site::EllisIsland,
        u"/search/matchMore.asp?LNM=BROWN&PLNM=BROWN&FNM=Mary&kind=exact&offset=0"
        "&dwpdone=1"_qs);
    row("UK general", "mary", "UKGeneral", 1, 0, Site::WarGraves,
        u"/search/SearchResults.aspx?surname=BROWN&initials=M&war=0&yearfrom=1900"
        "&yearto=2000"_qs);
    row("Australian general", "mary", "AustralianGeneral", 1, 0, Site::PerthCemeteries,
        u"/NameSearch/results.php?&decSurname=JONES&decGiven=Mary"_qs);

    // The library catalogue.
    const QString locality = u"/Eng/Library/fhlcatalog/supermainframeset.asp?"
                             "display=localityhitlist&columns=*%2C0%2C0&"_qs;
    // Builds a locality address that repeats town and part in both PLACE/PARTOF and
    // prePLACE/prePARTOF.
    const auto place = [&](const QString& town, const QString& part) {
        return locality + u"PLACE="_qs + town + u"&PARTOF="_qs + part + u"&prePLACE="_qs + town +
               u"&prePARTOF="_qs + part;
    };
    // Birth reads the birth place with level 1, Marriage the birth place with level 2, Children
    // the marriage place with level 1, and AnyEvent the marriage place with level 2.
    row("locality: birth, level 1", "born in Oxford", "Birth", 600, 0, Site::FamilySearch,
        place(u"Oxford"_qs, u"Oxfordshire"_qs));
    row("locality: birth, level 2", "born in Oxford", "Marriage", 600, 0, Site::FamilySearch,
        place(u"Oxford"_qs, u"England"_qs));
    row("locality: marriage, level 1", "born in Oxford", "Children", 600, 0, Site::FamilySearch,
        place(u"Leeds"_qs, u"Yorkshire"_qs));
    row("locality: marriage, level 2", "born in Oxford", "AnyEvent", 600, 0, Site::FamilySearch,
        place(u"Leeds"_qs, u"England"_qs));
    // With no marriage place the birth place stands in, with "West Australia" renamed as
    // localityOf does.
    row("locality: marriage place missing", "born in Perth", "Children", 600, 0, Site::FamilySearch,
        place(u"Perth"_qs, u"Western Australia"_qs));
    row("locality general", "born in Perth", "CatalogGeneral", 1, 0, Site::FamilySearch,
        place(u"Perth"_qs, u"Western Australia"_qs));
    const QString titles = u"/Eng/Library/fhlcatalog/supermainframeset.asp?"
                           "display=titlehitlist&columns=*%2C0%2C0&"_qs;
    // A married woman is searched under her spouse's surname; a married man and an unmarried woman
    // keep their own.
    row("surname: married woman", "mary", "Marriage", 601, 0, Site::FamilySearch,
        titles + u"surname=JONES&presurname=JONES"_qs);
    row("surname: married man", "peter", "Marriage", 601, 0, Site::FamilySearch,
        titles + u"surname=JONES&presurname=JONES"_qs);
    row("surname: woman without spouse", "anna", "Marriage", 601, 0, Site::FamilySearch,
        titles + u"surname=BERG&presurname=BERG"_qs);

    // Web search engines.
    row("Google birth", "john", "Birth", 700, 0, Site::Google, u"/search?&q=%22John+SMITH%22"_qs);
    // Yahoo uses the married surname for a woman and his own for a man; Google, the row above,
    // quotes the first given name and surname joined by +.
    row("Yahoo marriage of a woman", "mary", "Marriage", 703, 0, Site::Yahoo,
        u"/search?p=%22Mary+JONES%22"_qs);
    row("Yahoo marriage of a man", "peter", "Marriage", 703, 0, Site::Yahoo,
        u"/search?p=%22Peter+JONES%22"_qs);
    // Dogpile puts the query in the path with its escapes escaped again, as %2522 and %2B, and
    // appends search words.
    row("Dogpile any event", "mary", "AnyEvent", 704, 0, Site::Dogpile,
        u"/info.dogpl/search/web/%2522Mary%2BJONES%2522 genealogy or ancestors or"
        " descendants"_qs);
    // Lycos children use the birth surname and add OR words.
    row("Lycos children", "mary", "Children", 702, 0, Site::Lycos,
        u"/default.asp?query=%22Mary+BROWN%22 genealogy OR ancestors OR descendants"_qs);
    // With no given names the quoted text starts "+SMITH".
    row("AltaVista without given names", "surname only", "Birth", 701, 0, Site::AltaVista,
        u"/web/results?&q=%22+SMITH%22"_qs);
    // The web general search from Yahoo's code opens Google with the married surname.
    row("web general", "mary", "WebGeneral", 703, 0, Site::Google,
        u"/search?&q=%22Mary+JONES%22"_qs);

    // Values that would end or alter an address are encoded; letters are not.
    row("reserved characters", "Smith & Sons", "Birth", 700, 0, Site::Google,
        u"/search?&q=%22Ann+SMITH %26 SONS%22"_qs);
    // & becomes %26 while blanks stay; in Dogpile's path the %26 is not escaped twice, unlike the
    // template's own %2522.
    row("reserved characters in a path", "Smith & Sons", "Birth", 704, 0, Site::Dogpile,
        u"/info.dogpl/search/web/%2522Ann%2BSMITH %26 SONS%2522"_qs);
    // Letters such as ř and Á stay as they are.
    row("letters outside Latin-1", "Dvořák", "Marriage", 107, 0, Site::AncestrySearch,
        u"/cgi-bin/sse.dll?gsfn=Antonín Leopold&gsln=DVOŘÁK&sx=&prox=1&gsco=3251%2CEngland"
        "&gspl=1%2CAll+Counties&year=&yearend=&gskw=&gst=35&gl=allgs&ti=0&gss=ansmp"
        "&submit.x=17&submit.y=15"_qs);
}

void TestSearchAddresses::addresses()
{
    QFETCH(QString, who);
    QFETCH(QString, what);
    QFETCH(int, code);
    QFETCH(int, option);
    QFETCH(int, site);
    QFETCH(QString, path);
    // Expected address is the site's origin followed by the path.
    QCOMPARE(opened(run(who, what, code, option)),
             testOrigins().origin(static_cast<Site>(site)) + path);
}

void TestSearchAddresses::noTemplate_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("what");
    // Codes 300, 302, 401 and 601 have neither a Children nor an Any Event template, 301 lacks
    // only Any Event, and 999 is no resource.
    for (const int code : {300, 302, 401, 601}) {
        // addRow formats the tag from the code.
        QTest::addRow("%d Children", code) << code << u"Children"_qs;
        QTest::addRow("%d AnyEvent", code) << code << u"AnyEvent"_qs;
    }
    QTest::newRow("301 AnyEvent") << 301 << u"AnyEvent"_qs;
    QTest::newRow("code outside the catalogue") << 999 << u"AnyEvent"_qs;
}

// The command only shows the browser window, but prepares its year and region all the same.
void TestSearchAddresses::noTemplate()
{
    QFETCH(int, code);
    QFETCH(QString, what);
    const SearchOutcome outcome = run(u"mary"_qs, what, code);
    QVERIFY(std::holds_alternative<std::monostate>(outcome.opens));
    // mary's marriage place still sets 11 even though nothing opens.
    QCOMPARE(outcome.region.number, 11);
    // Children reads the marriage year 1872; Any Event leaves stateFor's stale 1999.
    QCOMPARE(outcome.SearchYear, Text(what == u"Children" ? "1872" : "1999"));
}

// Every template of the catalogue, for a person with every value, leaves no field unfilled;
// and only a few record sites lack a Children or Any Event search.
void TestSearchAddresses::everyTemplateFillsEveryField()
{
    // Listed in the order the loops below meet them: resources as searchResources gives them, then
    // kinds as kSearchKinds gives them.
    const QStringList missing = {u"300 Children"_qs, u"300 AnyEvent"_qs, u"301 AnyEvent"_qs,
                                 u"302 Children"_qs, u"302 AnyEvent"_qs, u"401 Children"_qs,
                                 u"401 AnyEvent"_qs, u"601 Children"_qs, u"601 AnyEvent"_qs};
    QStringList actual;
    for (const SearchResource& resource : searchResources()) {
        for (const SearchKind kind : kSearchKinds) {
            // A married woman, a married man and a person with a Danish birth place, so templates
            // meet different values.
            for (const QString& who : {u"mary"_qs, u"peter"_qs, u"born in Copenhagen"_qs}) {
                const QString what = toUnicode(kindName(kind));
                const QString address = opened(run(who, what, resource.code));
                // A '{' left in an address is a placeholder that was not filled.
                QVERIFY2(!address.contains(u'{'), qPrintable(address));
                // Gaps are recorded for mary only, so each appears once.
                if (address == u"-" && who == u"mary")
                    actual << QString::number(resource.code) + u' ' + what;
            }
        }
    }
    QCOMPARE(actual, missing);
    // The general searches, run from resource 1, must fill their fields too.
    for (const GeneralSearchItem& item : generalSearchItems())
        QVERIFY(!opened(run(u"mary"_qs, toUnicode(item.listingName), 1)).contains(u'{'));
}

void TestSearchAddresses::preparedState_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("searchYear");
    // Birth keeps the state's region 2 and sets the birth year 1850.
    QTest::newRow("birth keeps the region")
        << u"mary"_qs << u"Birth"_qs << 1 << true << 18 << 2 << u"1850"_qs;
    QTest::newRow("marriage takes the marriage place")
        << u"mary"_qs << u"Marriage"_qs << 1 << true << 18 << 11 << u"1872"_qs;
    // Any Event changes the region but leaves the stale year.
    QTest::newRow("any event takes no year")
        << u"mary"_qs << u"AnyEvent"_qs << 1 << true << 18 << 11 << u"1999"_qs;
    // john has no places, yet the region becomes 11.
    QTest::newRow("search place falls back to United States")
        << u"john"_qs << u"AnyEvent"_qs << 1 << true << 18 << 11 << u"1999"_qs;
    // Manual select keeps the chosen 17 whatever the place.
    QTest::newRow("manual select")
        << u"mary"_qs << u"Marriage"_qs << 1 << false << 17 << 17 << u"1872"_qs;
    // Code 109 puts the birth year into SearchYear for a marriage.
    QTest::newRow("a template that takes the birth year")
        << u"mary"_qs << u"Marriage"_qs << 109 << true << 18 << 11 << u"1850"_qs;
    // A FreeBMD marriage without a marriage date takes the birth year 1830.
    QTest::newRow("FreeBMD marriage without a date reads the birth year")
        << u"widow"_qs << u"Marriage"_qs << 400 << true << 18 << 11 << u"1830"_qs;
    // General searches leave region 2 and year 1999 untouched.
    QTest::newRow("general searches take nothing")
        << u"mary"_qs << u"FSGeneral"_qs << 1 << true << 18 << 2 << u"1999"_qs;
}

void TestSearchAddresses::preparedState()
{
    QFETCH(QString, who);
    QFETCH(QString, what);
    QFETCH(int, code);
    QFETCH(bool, autoSelect);
    QFETCH(int, chosen);
    SearchOptions options;
    options.OptionAutoSelect = autoSelect;
    options.OptionRegionIndex = chosen;
    // The name comes from igiRegion for the chosen index, so options hold a matching pair.
    options.OptionRegionName = Text(igiRegion(chosen).name);
    const SearchOutcome outcome = run(who, what, code, 0, options);
    QTEST(outcome.region.number, "region");
    QTEST(toUnicode(outcome.SearchYear), "searchYear");
    // None of these searches switches the selected resource.
    QVERIFY(!outcome.selectResource);
}

void TestSearchAddresses::generalSearchSelects_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selects"); // -1 none
    // A resource code is named when the selected one lies outside the search's group, and -1 when
    // it is already inside: 3 counts as FamilySearch's, 107 as Ancestry's.
    QTest::newRow("FamilySearch from Ancestry") << u"FSGeneral"_qs << 100 << 1;
    QTest::newRow("FamilySearch from FamilySearch") << u"FSGeneral"_qs << 3 << -1;
    QTest::newRow("Ancestry from FamilySearch") << u"AncestryGeneral"_qs << 1 << 100;
    QTest::newRow("Ancestry from Ancestry") << u"AncestryGeneral"_qs << 107 << -1;
    QTest::newRow("RootsWeb") << u"RootswebGeneral"_qs << 1 << 200;
    QTest::newRow("USA from Ancestry") << u"USAGeneral"_qs << 104 << 300;
    QTest::newRow("USA from West Virginia") << u"USAGeneral"_qs << 301 << -1;
    QTest::newRow("UK") << u"UKGeneral"_qs << 400 << -1;
    QTest::newRow("UK from elsewhere") << u"UKGeneral"_qs << 1 << 401;
    QTest::newRow("Australia") << u"AustralianGeneral"_qs << 1 << 500;
    QTest::newRow("catalogue") << u"CatalogGeneral"_qs << 1 << 600;
    QTest::newRow("catalogue from the catalogue") << u"CatalogGeneral"_qs << 601 << -1;
    QTest::newRow("web from FamilySearch") << u"WebGeneral"_qs << 1 << 700;
    QTest::newRow("web from Yahoo") << u"WebGeneral"_qs << 703 << -1;
}

void TestSearchAddresses::generalSearchSelects()
{
    QFETCH(QString, what);
    QFETCH(int, selected);
    const SearchOutcome outcome = run(u"mary"_qs, what, selected);
    // value_or(-1) turns "select nothing" into -1.
    QTEST(outcome.selectResource.value_or(-1), "selects");
}

void TestSearchAddresses::vriRegionCode_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("code");
    QTest::newRow("Denmark") << u"Denmark"_qs << 7;
    QTest::newRow("Finland") << u"Finland"_qs << 8;
    QTest::newRow("Mexico") << u"Mexico"_qs << 11;
    QTest::newRow("Norway") << u"Norway"_qs << 13;
    QTest::newRow("Sweden") << u"Sweden"_qs << 18;
    // Country names compare case-sensitively; a name outside the index gives 0.
    QTest::newRow("case counts") << u"DENMARK"_qs << 0;
    QTest::newRow("not a country of the index") << u"Germany"_qs << 0;
}

void TestSearchAddresses::vriRegionCode()
{
    QFETCH(QString, country);
    QTEST(kinscope::vriRegionCode(text(country)), "code");
}

void TestSearchAddresses::locality_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("parts"); // town, level 1, level 2
    // "West Australia" becomes "Western Australia" as level 1 of three parts, but stays as written
    // when it is level 2.
    QTest::newRow("three parts, West Australia renamed")
        << u"Perth, West Australia, Australia"_qs
        << QStringList{u"Perth"_qs, u"Western Australia"_qs, u"Australia"_qs};
    QTest::newRow("two parts, West Australia kept")
        << u"Perth, West Australia"_qs << QStringList{u"Perth"_qs, {}, u"West Australia"_qs};
    // Only the first three parts are used.
    QTest::newRow("fourth part unused")
        << u"Oxford, Oxfordshire, England, United Kingdom"_qs
        << QStringList{u"Oxford"_qs, u"Oxfordshire"_qs, u"England"_qs};
    // Without a comma the whole text is the town.
    QTest::newRow("no comma") << u"Provo"_qs << QStringList{u"Provo"_qs, {}, {}};
    QTest::newRow("empty") << QString() << QStringList{{}, {}, {}};
    // The town keeps its blanks, level 1 loses only its leading ones, and level 2 is trimmed at
    // both ends.
    QTest::newRow("only blanks trimmed, town untrimmed")
        << u" Ely ,  Cambs , England "_qs << QStringList{u" Ely "_qs, u"Cambs "_qs, u"England"_qs};
}

void TestSearchAddresses::locality()
{
    QFETCH(QString, place);
    const Locality parts = localityOf(text(place));
    QTEST((QStringList{toUnicode(parts.town), toUnicode(parts.level1), toUnicode(parts.level2)}),
          "parts");
}

void TestSearchAddresses::freeBmd_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("form"); // Type Surname given start sq End
    // The range is year ±1 with sq 0; whenever the start is 1837, raised or defaulted, sq is 2.
    // Born 1850 gives 1849 0 1851.
    QTest::newRow("births, 1850") << u"mary"_qs << u"FreeBMD 1"_qs
                                  << u"1 BROWN Mary 1849 0 1851"_qs;
    QTest::newRow("births, 1837 raised to the first year")
        << u"born 1837"_qs << u"FreeBMD 1"_qs << u"1 COX Ann 1837 2 1838"_qs;
    QTest::newRow("births without a date")
        << u"undated"_qs << u"FreeBMD 1"_qs << u"1 SMITH John 1837 2 1983"_qs;
    // A marriage in 1837 keeps the plain range 1836 to 1838.
    QTest::newRow("marriage of 1837: no 1837 rule")
        << u"married 1837"_qs << u"FreeBMD 3"_qs << u"3 COX Ann 1836 0 1838"_qs;
    // A marriage without a date starts a year before the birth, 1889, and ends 1983.
    QTest::newRow("marriage without a date, born 1890")
        << u"born 1890"_qs << u"FreeBMD 3"_qs << u"3 COX Ann 1889 0 1983"_qs;
    // All types from a birth in 1820 start at 1837 and end 1920; "SEP 1820" is read for its year.
    QTest::newRow("all, born 1820")
        << u"born Sept 1820"_qs << u"FreeBMD 0"_qs << u"0 COX Ann 1837 2 1920"_qs;
    // Born 1900, the search runs from 1899 to 1983.
    QTest::newRow("all, born 1900")
        << u"born 1900"_qs << u"FreeBMD 0"_qs << u"0 COX Ann 1899 0 1983"_qs;
    // A death with no date uses the married surname, starts 1837 and ends 1930, a hundred years
    // after the 1830 birth.
    QTest::newRow("death of a married woman without a death date")
        << u"widow"_qs << u"FreeBMD 2"_qs << u"2 REED Ann 1837 2 1930"_qs;
    // A death date gives the plain range 1900 to 1902.
    QTest::newRow("death with a date")
        << u"died 1901"_qs << u"FreeBMD 2"_qs << u"2 REED Ann 1900 0 1902"_qs;
    // "Abt. 1850?" is treated as no date.
    QTest::newRow("year that is no number")
        << u"odd year"_qs << u"FreeBMD 1"_qs << u"1 COX Ann 1837 2 1983"_qs;
    QTest::newRow("all without a birth date")
        << u"karen"_qs << u"FreeBMD 0"_qs << u"0 HANSEN Karen 1837 2 1983"_qs;
    // On resource 400 the Children slot searches deaths and the AnyEvent slot all types.
    QTest::newRow("the Children slot searches deaths")
        << u"widow"_qs << u"Children"_qs << u"2 REED Ann 1837 2 1930"_qs;
    QTest::newRow("the Any Event slot searches all types")
        << u"born 1900"_qs << u"AnyEvent"_qs << u"0 COX Ann 1899 0 1983"_qs;
}

void TestSearchAddresses::freeBmd()
{
    QFETCH(QString, who);
    QFETCH(QString, what);
    // The modifier-key searches run whatever resource is selected.
    const SearchOutcome outcome = run(who, what, what.startsWith(u"FreeBMD") ? 1 : 400);
    const auto* form = std::get_if<FreeBmdForm>(&outcome.opens);
    QVERIFY(form);
    // The form posts to /cgi/search.pl on the FreeBMD origin.
    QCOMPARE(form->address, testOrigins().origin(Site::FreeBmd) + u"/cgi/search.pl"_qs);
    QStringList values;
    // formFields yields the values in the order of the column header.
    for (const FormField& field : formFields(*form))
        values << toUnicode(field.value);
    QTEST(values.join(u' '), "form");
}

void TestSearchAddresses::encodeValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");
    // Reserved characters become upper-case %XX escapes.
    QTest::newRow("reserved") << u"%&#+/?=;"_qs << u"%25%26%23%2B%2F%3F%3D%3B"_qs;
    // Control characters, 0x7F included, are escaped too.
    QTest::newRow("controls") << u"a\tb\x1f\x7f"_qs << u"a%09b%1F%7F"_qs;
    // Blanks and other punctuation pass through.
    QTest::newRow("kept") << u"John William , O'Neil-Smith (Jr.) <1850> \"x\" ~@!*:"_qs
                          << u"John William , O'Neil-Smith (Jr.) <1850> \"x\" ~@!*:"_qs;
    // Letters outside ASCII pass through unescaped.
    QTest::newRow("letters outside ASCII") << u"Zelníčková Дмитрий"_qs << u"Zelníčková Дмитрий"_qs;
}

void TestSearchAddresses::encodeValue()
{
    QFETCH(QString, value);
    AddressEntry entry;
    entry.blanks = BlankStyle::Classic;
    // {G} is the only placeholder; the literal "&w=x y" tail checks that template text itself
    // stays raw.
    entry.path = u"/p?v={G}&w=x y"_qs;
    // chopped(6) drops "&w=x y" and mid(5) drops "/p?v=", leaving only the encoded value.
    QTEST(expandAddress(entry, [&](QStringView) { return value; }).chopped(6).mid(5), "encoded");
    QVERIFY(expandAddress(entry, [&](QStringView) { return value; }).endsWith(u"&w=x y"));
}

// FamilySearch's general search sends the names inside the address that is its PAGE value:
// the site decodes PAGE, then that address's own parameters, and must find each name whole.
void TestSearchAddresses::nestedAddressDecodesWhole()
{
    // Names carrying #, /, &, ;, % and a letter outside ASCII.
    const SearchPerson sean =
        test::searchPerson({u"Seán #1 / O'Brien & Sons"_qs, u"O'BRIEN & SONS; 100%"_qs, u"M"_qs});
    SearchSetup setup;
    // Runs the general search by its enum with a default setup.
    const SearchOutcome outcome =
        runSearch(sean, GeneralSearch::FamilySearch, stateFor(100), setup);
    // Tolerant mode accepts the raw blanks and letters in the address.
    const QUrl outer(std::get<QString>(outcome.opens), QUrl::TolerantMode);
    const QString page = QUrlQuery(outer).queryItemValue(u"PAGE"_qs, QUrl::FullyDecoded);
    QVERIFY2(page.startsWith(u"AncestorSearchResults.asp?first_name="), qPrintable(page));
    const QUrlQuery inner(page.section(u'?', 1));
    QCOMPARE(inner.queryItemValue(u"first_name"_qs, QUrl::FullyDecoded),
             u"Seán #1 / O'Brien & Sons"_qs);
    QCOMPARE(inner.queryItemValue(u"last_name"_qs, QUrl::FullyDecoded), u"O'BRIEN & SONS; 100%"_qs);
    // The father's field is empty, and juris3, the last parameter, must still be found, so no name
    // cut the inner query short.
    QCOMPARE(inner.queryItemValue(u"fathers_first_name"_qs), QString());
    QVERIFY(inner.hasQueryItem(u"juris3"_qs));
}

// The browser loads an address as a URL: blanks and letters become UTF-8 escapes there, and
// the escapes the templates hold stay as they are.
void TestSearchAddresses::browserAddress()
{
    const QString address = opened(run(u"Zoë"_qs, u"Birth"_qs, 704));
    const QUrl url(address, QUrl::TolerantMode);
    QVERIFY(url.isValid());
    // toEncoded adds UTF-8 escapes for ë and Ü while the template's %2522 and %2B stay.
    QCOMPARE(url.toEncoded(), QByteArray("http://127.0.0.1:8019/info.dogpl/search/web/"
                                         "%2522Zo%C3%AB%2BM%C3%9CLLER%2522"));
    const QUrl google(opened(run(u"Smith & Sons"_qs, u"Children"_qs, 700)), QUrl::TolerantMode);
    // Raw blanks become %20 but the %26 stays; Google's Children search adds its OR words.
    QCOMPARE(google.query(QUrl::FullyEncoded),
             u"&q=%22Ann+SMITH%20%26%20SONS%22%20genealogy%20OR%20ancestors%20OR%20descendants"_qs);
}

QTEST_GUILESS_MAIN(TestSearchAddresses)
#include "test_search_addresses.moc"
