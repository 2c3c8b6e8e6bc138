#include "search/search_resources.h"

namespace kinscope {

TextView displayName(ResourceGroup group)
{
    switch (group) {
    case ResourceGroup::FamilySearch:
        return "FamilySearch.org";
    case ResourceGroup::Ancestry:
        return "Ancestry.com";
    case ResourceGroup::Rootsweb:
        return "RootsWeb.com";
    case ResourceGroup::UsaResources:
        return "USA Resources";
    case ResourceGroup::UkResources:
        return "UK Resources";
    case ResourceGroup::AustralianResources:
        return "Australian Resources";
    case ResourceGroup::LibraryCatalog:
        return "Family History Library Catalog";
    case ResourceGroup::InternetWebSearch:
        return "Internet Web Search";
    }
    return {};
}

const std::vector<GroupMenu>& groupMenus()
{
    using G = ResourceGroup;
    static const std::vector<GroupMenu> menus = {
        {G::FamilySearch, "mnuSearchFamilySearch", "&FamilySearch.org"},
        {G::Ancestry, "mnuSearchAncestry", "&Ancestry.com"},
        {G::Rootsweb, "mnuSearchRootsweb", "&RootsWeb.com"},
        {G::UsaResources, "mnuSearchUSAResources", "&USA Resources"},
        {G::UkResources, "mnuSearchUKResources", "United &Kingdom Resources"},
        {G::AustralianResources, "mnuSearchAustralianResources", "Australia&n Resources"},
        {G::LibraryCatalog, "mnuSearchFamilyHistoryLibraryCatalog",
         "Family History &Library Catalog"},
        {G::InternetWebSearch, "mnuSearchWebUsingSearchEngine", "Search Web Using &Search Engine"},
    };
    return menus;
}

const std::vector<SearchResource>& searchResources()
{
    using G = ResourceGroup;
    static const std::vector<SearchResource> resources = {
        {0, G::FamilySearch, "mnuSearchAF", "&Ancestral File", "Ancestral File"},
        {1, G::FamilySearch, "mnuSearchIGI", "&International Genealogical Index",
         "International Genealogical Index"},
        {2, G::FamilySearch, "mnuSearchPRF", "&Pedigree Resource File", "Pedigree Resource File"},
        {3, G::FamilySearch, "mnuSearchSSDI", "U.S. &Social Security Death Index",
         "U.S. Social Security Death Index"},
        {4, G::FamilySearch, "mnuSearchVRI", "&Vital Records Index", "Vital Records Index"},
        {5, G::FamilySearch, "mnuSearchCensus", "&Census", "Census"},
        {100, G::Ancestry, "mnuSearchAncestryWorldTree", "&Ancestry World Tree",
         "Ancestry World Tree"},
        {101, G::Ancestry, "mnuSearchAncestryBMD", "&Birth, Marriage and Death",
         "Birth, Marriage & Death"},
        {102, G::Ancestry, "mnuSearchAncestryImmigration", "&Immigration", "Immigration"},
        {103, G::Ancestry, "mnuSearchAncestryMilitary", "&Military", "Military"},
        {104, G::Ancestry, "mnuSearchAncestryName", "&Name Dictionairy", "Name Dictionairy"},
        {105, G::Ancestry, "mnuSearchAncestryPERSI", "&PERSI", "Periodical Source Index"},
        {106, G::Ancestry, "mnuSearchAncestryFreeBMD", "U.K. &FreeBMD", "U.K. FreeBMD"},
        {107, G::Ancestry, "mnuSearchAncestryUKCensus", "U.&K. Census", "U.K. Census"},
        {108, G::Ancestry, "mnuSearchAncestryUSCensus", "U.S. &Census", "U.S. Census"},
        {109, G::Ancestry, "mnuSearchAncestrySSDI", "U.S. &Social Security Death Index",
         "U.S. Social Security Death Index"},
        {200, G::Rootsweb, "mnuSearchRootswebWC", "&World Connect", "World Connect"},
        {201, G::Rootsweb, "mnuSearchRootswebSSDI", "U.S. &Social Security Death Index",
         "U.S. Social Security Death Index"},
        {202, G::Rootsweb, "mnuSearchRootswebRSL", "&Roots Surname List", "Rootsweb Surname List"},
        {300, G::UsaResources, "mnuSearchUSAEllis", "&Ellis Island Immigration Indexes",
         "Ellis Island Immigration Index"},
        {301, G::UsaResources, "mnuSearchWestVirginia", "&West Virginia Vital Records Index",
         "West Virginia Vital Records"},
        {302, G::UsaResources, "mnuSearchIntermentDotNet", "&Cemetery Records - Interment.net",
         "Cemetery Records - Interment.net"},
        {400, G::UkResources, "mnuSearchUKFreeBMD", "&Free Birth, Marriage && Death",
         "FreeBMD Indexes"},
        {401, G::UkResources, "mnuSearchUKCWGC", "&Commonwealth War Graves",
         "Commonwealth War Graves"},
        {500, G::AustralianResources, "mnuSearchAUSPerthCem", "&Perth Cemeteries",
         "Perth, West Australia Cemeteries"},
        {501, G::AustralianResources, "mnuSearchAUSNSWBMD", "&New South Wales BMD",
         "New South Wales BMD Indexes"},
        {600, G::LibraryCatalog, "mnuSearchFHLCLocality", "&Locality Search",
         "F.H. Library Catalog - Locality"},
        {601, G::LibraryCatalog, "mnuSearchFHLCSurname", "&Surname Search",
         "F.H. Library Catalog - Surname"},
        {700, G::InternetWebSearch, "mnuSearchUsingGoogle", "&Google Search",
         "Google Internet Search"},
        {701, G::InternetWebSearch, "mnuSearchUsingAltaVista", "&Alta Vista Search",
         "Alta Vista Internet Search"},
        {702, G::InternetWebSearch, "mnuSearchUsingLycos", "&Lycos Search",
         "Lycos Internet Search"},
        {703, G::InternetWebSearch, "mnuSearchUsingYahoo", "&Yahoo Search",
         "Yahoo Internet Search"},
        {704, G::InternetWebSearch, "mnuSearchUsingDogPile", "&Dog Piile Search",
         "Dogpile Internet Search"},
    };
    return resources;
}

std::vector<SearchResource> resourcesOf(ResourceGroup group)
{
    std::vector<SearchResource> members;
    for (const SearchResource& resource : searchResources()) {
        if (resource.group == group)
            members.push_back(resource);
    }
    return members;
}

} // namespace kinscope
