/*
 * Holds the RootsWeb address templates for resource codes 200 to 202 and the RootsWeb general
 * search, handed out together by rootswebAddresses. Resource 202 has a single row for all kinds
 * that searches by surname only, while 200 and 201 have one row per kind.
 */
#include "search/address_book.h"

#include <array>

namespace kinscope {
namespace {

using enum SearchKind;

// Each set holds one kind; resource 202 uses kAllKinds instead and needs no set of its own.
constexpr KindSet kBirth = kindsOf({Birth});
constexpr KindSet kMarriage = kindsOf({Marriage});
constexpr KindSet kChildren = kindsOf({Children});
constexpr KindSet kAnyEvent = kindsOf({AnyEvent});

// GetYearRange gives 0 while a RootsWeb resource is selected, so the ranges always read 0.
constexpr auto kTemplates = std::to_array<AddressTemplate>({
    {200, kBirth, Site::RootswebWorldConnect,
     "/cgi-bin/igm.cgi?&given={G}&surname={S}&byear={Y}&brange={YearRange}"},
    {200, kMarriage, Site::RootswebWorldConnect,
     "/cgi-bin/igm.cgi?&given={G}&surname={S}&myear={Y}&mrange={YearRange}"},
    {200, kChildren, Site::RootswebWorldConnect,
     "/cgi-bin/igm.cgi?&father={FatherG}+{FatherS}&mother={MotherG}+{MotherS}"},
    {200, kAnyEvent, Site::RootswebWorldConnect, "/cgi-bin/igm.cgi?&given={G}&surname={S}"},

    {201, kBirth, Site::RootswebSsdi,
     "/cgi-bin/ssdi.cgi?&firstname={G}&lastname={S}&birth={Y}&brange={YearRange}"},
    {201, kMarriage, Site::RootswebSsdi,
     "/cgi-bin/ssdi.cgi?&firstname={G}&lastname={S'}&birth={Y}&brange={YearRange}",
     YearRule::Birth},
    {201, kChildren, Site::RootswebSsdi,
     "/cgi-bin/ssdi.cgi?&firstname={G}&lastname={S}&birth={Y}&brange={YearRange}"},
    {201, kAnyEvent, Site::RootswebSsdi, "/cgi-bin/ssdi.cgi?&firstname={G}&lastname={S}"},

    {202, kAllKinds, Site::RootswebSurnameList,
     "/cgi-bin/rslsql.cgi?op=search&type=Surname&surname={S}"},
});

// One general search on the RootsWeb resources site by surname and given name, carrying
// ResourceGroup::Rootsweb and 200, the code of the WorldConnect rows above.
constexpr auto kGenerals = std::to_array<GeneralTemplate>({
    {GeneralSearch::Rootsweb, Site::RootswebResources, "/cgi-bin/metasearch?surname={S}&given={G}",
     ResourceGroup::Rootsweb, 200},
});

} // namespace

// Returns the two static tables unchanged.
GroupAddresses rootswebAddresses()
{
    return {kTemplates, kGenerals};
}

} // namespace kinscope
