/*
 * Holds the Australian group's tables. Code 500 searches the Perth cemetery site by name and code
 * 501 the New South Wales indexes, each with one template per kind. The group's general search
 * uses the same name fields as resource 500's Marriage entry.
 */
#include "search/address_book.h"

#include <array>

namespace kinscope {
namespace {

using enum SearchKind;

// The registry's year bounds are fixed: births to 1905, marriages to 1955, deaths to 1975.
constexpr auto kTemplates = std::to_array<AddressTemplate>({
    {500, kindsOf({Birth}), Site::PerthCemeteries,
     "/NameSearch/results.php?&decSurname={S}&decGiven={F1}"},
    {500, kindsOf({Marriage}), Site::PerthCemeteries,
     "/NameSearch/results.php?&decSurname={S'}&decGiven={F1}"},
    {500, kindsOf({Children}), Site::PerthCemeteries, "/NameSearch/results.php?&decSurname={S}"},
    {500, kindsOf({AnyEvent}), Site::PerthCemeteries, "/NameSearch/results.php?&decSurname={S'}"},

    {501, kindsOf({Birth}), Site::NewSouthWales,
     "/cgi-bin/IndexSearch?form=IndexingSearch&sname={S}&gname={F1}&event=births&frange=1788"
     "&trange=1905"},
    {501, kindsOf({Marriage}), Site::NewSouthWales,
     "/cgi-bin/IndexSearch?form=IndexingSearch&event=marriages&sname={S}&gname={F1}&fname="
     "&mname=&frange=1788&trange=1955"},
    {501, kindsOf({Children}), Site::NewSouthWales,
     "/cgi-bin/IndexSearch?form=IndexingSearch&cgiurl=%2Fcgi-bin%2FIndex%2FIndexingBirth.cgi"
     "&sname={S'}&gname={F1}&fname=&mname=&event=deaths&frange=1788&trange=1975"},
    {501, kindsOf({AnyEvent}), Site::NewSouthWales,
     "/cgi-bin/IndexSearch?form=IndexingSearch&sname={S'}&gname={G}&event=births&frange=1788"
     "&trange=1905"},
});

// Sends the married surname {S'} with the first given name; selectCode 500 is the resource it
// selects when another group's resource is current.
constexpr auto kGenerals = std::to_array<GeneralTemplate>({
    {GeneralSearch::Australian, Site::PerthCemeteries,
     "/NameSearch/results.php?&decSurname={S'}&decGiven={F1}", ResourceGroup::AustralianResources,
     500},
});

} // namespace

// No template here takes {Y}, so SearchYear never reaches these sites; only the fixed year bounds
// in the paths limit the searches.
GroupAddresses australianAddresses()
{
    return {kTemplates, kGenerals};
}

} // namespace kinscope
