/*
 * Holds the United States address templates for resource codes 300 to 302, on the Ellis Island,
 * West Virginia and Interment sites, and the USA general search. No row here answers Any Event,
 * and only West Virginia answers Children. West Virginia's marriage search has two rows with the
 * same code and kind, told apart by the conditions NotWoman and Woman: one fills the groom's
 * fields and leaves the bride's empty, the other does the reverse.
 */
#include "search/address_book.h"

#include <array>

namespace kinscope {
namespace {

using enum SearchKind;

// Single-kind sets; there is no kAnyEvent because no row in this file answers that kind.
constexpr KindSet kBirth = kindsOf({Birth});
constexpr KindSet kMarriage = kindsOf({Marriage});
constexpr KindSet kChildren = kindsOf({Children});

// A marriage record lists a bride under her own surname, so the West Virginia search of a woman
// does not take her married one.
constexpr auto kTemplates = std::to_array<AddressTemplate>({
    {300, kBirth, Site::EllisIsland,
     "/search/matchMore.asp?LNM={S}&PLNM={S}&FNM={F1}&kind=exact&offset=0&dwpdone=1"},
    {300, kMarriage, Site::EllisIsland,
     "/search/matchMore.asp?LNM={S'}&PLNM={S'}&FNM={F1}&kind=exact&offset=0&dwpdone=1"},

    {301, kBirth, Site::WestVirginia,
     "/vrr/va_bcresults.aspx?LastName={S}&FirstName={F1}&Gender=NA&County=All&Year=All"
     "&PlusMinus=Exact&Search=Exact&NumRec=25"},
    {301, kMarriage, Site::WestVirginia,
     "/vrr/va_mcresults.aspx?GroomsLastName={S}&GroomsFirstName={F1}&BridesLastName="
     "&BridesFirstName=&County=All&Year=All&PlusMinus=Exact&Search=Exact&NumRec=25",
     YearRule::AsPrepared, Condition::NotWoman},
    {301, kMarriage, Site::WestVirginia,
     "/vrr/va_mcresults.aspx?GroomsLastName=&GroomsFirstName=&BridesLastName={S}"
     "&BridesFirstName={F1}&County=All&Year=All&PlusMinus=Exact&Search=Exact&NumRec=25",
     YearRule::AsPrepared, Condition::Woman},
    {301, kChildren, Site::WestVirginia,
     "/vrr/va_dcresults.aspx?LastName={S'}&FirstName={F1}&County=All&Year=All"
     "&PlusMinus=Exact&Search=Exact&NumRec=25"},

    {302, kBirth, Site::Interment,
     "/data/query_select.idq?CiRestriction=%22{S}%2c {F1}%22&select=%2Fus&SUBMIT=Search"
     "&CiScope=%2F&CiMaxRecordsPerPage=30&TemplateName=query_select&CiSort=rank%5Bd%5D"
     "&HTMLQueryForm=search.htm"},
    {302, kMarriage, Site::Interment,
     "/data/query_select.idq?CiRestriction=%22{S'}%2c {F1}%22&select=%2Fus&SUBMIT=Search"
     "&CiScope=%2F&CiMaxRecordsPerPage=30&TemplateName=query_select&CiSort=rank%5Bd%5D"
     "&HTMLQueryForm=search.htm"},
});

// The general search uses the same address as the Ellis Island Birth row, with the given name {F1}
// and the surname {S}, and carries that row's code 300.
constexpr auto kGenerals = std::to_array<GeneralTemplate>({
    {GeneralSearch::Usa, Site::EllisIsland,
     "/search/matchMore.asp?LNM={S}&PLNM={S}&FNM={F1}&kind=exact&offset=0&dwpdone=1",
     ResourceGroup::UsaResources, 300},
});

} // namespace

// Returns the two static tables unchanged.
GroupAddresses usaAddresses()
{
    return {kTemplates, kGenerals};
}

} // namespace kinscope
