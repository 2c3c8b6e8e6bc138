/*
 * Holds the Ancestry group's address templates and its general search as constant tables that
 * ancestryAddresses hands to standardAddresses, plus persiTown, which derives the town that the
 * {Town} field stands for. Within each resource code the entries split the four kinds between them
 * without overlap, and none carries a condition. For any code and kind in this table, find
 * therefore returns exactly one template without calling holds.
 */
#include "search/address_book.h"

#include <array>

namespace kinscope {
namespace {

using enum SearchKind;

// Single-kind sets. kAllButMarriage pairs with kMarriage, so a code can give Marriage its own path
// with the married surname {S'} and share one path for the other three kinds, as codes 102, 104,
// 107 and 108 do.
constexpr KindSet kBirth = kindsOf({Birth});
constexpr KindSet kMarriage = kindsOf({Marriage});
constexpr KindSet kChildren = kindsOf({Children});
constexpr KindSet kAnyEvent = kindsOf({AnyEvent});
constexpr KindSet kAllButMarriage = kindsOf({Birth, Children, AnyEvent});

// The Marriage searches look a married woman up by her married surname; several databases take
// no year at all.
constexpr auto kTemplates = std::to_array<AddressTemplate>({
    {100, kBirth, Site::AncestryWorldTree,
     "/cgi-bin/igm.cgi?op=Search&lang=en&given={G}&surname={S}&byear={Y}&brange={YearRange}"},
    {100, kMarriage, Site::AncestryWorldTree,
     "/cgi-bin/igm.cgi?op=Search&lang=en&given={G}&surname={S}&myear={Y}&mrange={YearRange}"},
    {100, kChildren, Site::AncestryWorldTree,
     "/cgi-bin/igm.cgi?&father={FatherG}+{FatherS}&mother={MotherG}+{MotherS}"},
    // The Any Event command prepares no year; this search sends the birth year, as the Birth
    // search does, rather than whatever an earlier search left.
    {100, kAnyEvent, Site::AncestryWorldTree,
     "/cgi-bin/igm.cgi?op=Search&lang=en&given={G}&surname={S}&byear={Y}&brange={YearRange}",
     YearRule::Birth},

    {101, kindsOf({Birth, Marriage}), Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S}&prox=1&gsco=1&gspl=1%2C&gst=34&gl=allgs&ti=0"
     "&gss=ansmp&year={Y}"},
    {101, kindsOf({Children, AnyEvent}), Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S}&prox=1&gsco=1&gspl=1%2C&gst=34&gl=allgs&ti=0"
     "&gss=ansmp&year="},

    {102, kAllButMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S}&prox=1&gsco=1&gspl=1%2C&gst=40&gl=allgs&ti=0"
     "&gss=ansmp"},
    {102, kMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S'}&prox=1&gsco=1&gspl=1%2C&gst=40&gl=allgs&ti=0"
     "&gss=ansmp"},

    {103, kAllKinds, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S}&prox=1&gsco=1&gspl=1%2C&gst=39&gl=allgs&ti=0"
     "&gss=ansmp"},

    {104, kAllButMarriage, Site::AncestryMain, "/search/nameorigin.aspx?fn={G}&ln={S}"},
    {104, kMarriage, Site::AncestryMain, "/search/nameorigin.aspx?fn={G}&ln={S'}"},

    {105, kindsOf({Birth, Children}), Site::AncestrySearch,
     "/cgi-bin/sse.dll?f4={S}&gs=&advqt=%2Fsearch%2Frectype%2Fperiodicals%2Fpersi%2Fmain.htm"
     "&DatabaseID=3165&db=persi"},
    {105, kMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?f4={S'}&gs=&advqt=%2Fsearch%2Frectype%2Fperiodicals%2Fpersi%2Fmain.htm"
     "&DatabaseID=3165&db=persi"},
    {105, kAnyEvent, Site::AncestrySearch,
     "/cgi-bin/sse.dll?&gskw={Town}&Server=search&DatabaseID=3165&db=persi&ti=0&refine=1"},

    {106, kBirth, Site::AncestrySearch,
     "/cgi-bin/sse.dll?rank=0&gsfn={F1}&gsln={S}&rg_f7__date={Y}&rs_f7__date=1&prox=1"
     "&db=freebmdbirth&ti=0&ti.si=0&gss=mp-freebmdbirth&so=3"},
    {106, kMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?rank=0&gsfn={G}&gsln={S}&rg_f7__date={Y}&rs_f7__date=1&prox=1"
     "&db=freebmdmarriage&ti=0&ti.si=0&gss=mp-freebmdmarriage&so=3"},
    {106, kChildren, Site::AncestrySearch,
     "/cgi-bin/sse.dll?db=FreeBMDDeath&so=2&gsln={S}&gsfn={G}&prox=1&ti=0&ti.si=0"
     "&gss=angs-c&rank=0&sbo=1"},
    {106, kAnyEvent, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gl=allgs&gst=34&gsln={S}&gsfn={G}&prox=1&ti=0&ti.si=0&gss=angs-d&so=2"
     "&rank=0&sbo=1"},

    {107, kAllButMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={F1}&gsln={S}&sx=&prox=1&gsco=3251%2CEngland"
     "&gspl=1%2CAll+Counties&year=&yearend=&gskw=&gst=35&gl=allgs&ti=0&gss=ansmp"
     "&submit.x=17&submit.y=15"},
    {107, kMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S'}&sx=&prox=1&gsco=3251%2CEngland"
     "&gspl=1%2CAll+Counties&year=&yearend=&gskw=&gst=35&gl=allgs&ti=0&gss=ansmp"
     "&submit.x=17&submit.y=15"},

    {108, kAllButMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S}&prox=1&gsco=2%2CUnited+States&gspl=1%2CAll+States"
     "&gst=35&gl=allgs&ti=0&gss=ansmp"},
    {108, kMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S'}&prox=1&gsco=2%2CUnited+States&gspl=1%2CAll+States"
     "&gst=35&gl=allgs&ti=0&gss=ansmp"},

    // The death index is searched by birth year; the Children slot sends the marriage year that
    // its command prepared.
    {109, kBirth, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S}&db=ssdi&prox=1&gsco=2%2cUnited+States"
     "&gspl=1%2cAll+States&refine=1&ti=0&gss=angs&f10={Y}"},
    {109, kMarriage, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S'}&db=ssdi&prox=1&gsco=2%2cUnited+States"
     "&gspl=1%2cAll+States&refine=1&ti=0&gss=angs&f10={Y}",
     YearRule::Birth},
    {109, kChildren, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S}&db=ssdi&prox=1&gsco=2%2cUnited+States"
     "&gspl=1%2cAll+States&refine=1&ti=0&gss=angs&f10={Y}"},
    {109, kAnyEvent, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S'}&db=ssdi&prox=1&gsco=2%2cUnited+States"
     "&gspl=1%2cAll+States&refine=1&ti=0&gss=angs&f10="},
});

// The Ancestry menu search fills only the given names and surname and leaves year and the other
// criteria empty. Its ownGroup Ancestry and selectCode 100 mean that choosing it while another
// group's resource is selected selects resource 100.
constexpr auto kGenerals = std::to_array<GeneralTemplate>({
    {GeneralSearch::Ancestry, Site::AncestrySearch,
     "/cgi-bin/sse.dll?gsfn={G}&gsln={S}&sx=y&prox=1&gsco=1&gspl=1%2C&year=&yearend=&gskw="
     "&gst=&refine=1&gl=allgs&ti=0&gss=ansmp&submit.x=30&submit.y=9",
     ResourceGroup::Ancestry, 100},
});

} // namespace

// The expander relies on these details of the tables. A literal '+' between fields, as in code
// 100's "{FatherG}+{FatherS}", stays a plus, while a '+' inside a value becomes "%2B"; blanks
// inside values stay blanks. Entries ending in "year=" or "f10=" send an empty year, so SearchYear
// does not reach those searches.
GroupAddresses ancestryAddresses()
{
    return {kTemplates, kGenerals};
}

// Takes the birth or christening place, else the marriage place, and keeps what comes before its
// first comma, so "Leeds, Yorkshire, England" gives "Leeds". A place without a comma is kept
// whole, because find returns npos and substr then takes the rest. If both places are empty, the
// result is empty, and any blanks before the comma are kept.
Text persiTown(const SearchPerson& person)
{
    const TextView place =
        person.BirthOrChrPlace.empty() ? person.marriagePlaceCell : person.BirthOrChrPlace;
    return Text(place.substr(0, place.find(',')));
}

} // namespace kinscope
