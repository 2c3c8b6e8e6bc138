#include "search/search_menus.h"

#include <array>

namespace kinscope {

std::span<const GeneralSearchItem> generalSearchItems()
{
    using G = GeneralSearch;
    using R = ResourceGroup;
    static constexpr std::array<GeneralSearchItem, 8> items = {{
        {G::FamilySearch, "mnuSearchFSGeneral", "&FamilySearch.org - General", "FSGeneral",
         R::FamilySearch, 1},
        {G::Ancestry, "mnuSearchAncestryGeneral", "&Ancestry.com - General", "AncestryGeneral",
         R::Ancestry, 100},
        {G::Rootsweb, "mnuSearchRootswebGeneral", "&RootsWeb.com - General", "RootswebGeneral",
         R::Rootsweb, 200},
        {G::Usa, "mnuSearchUSAResourcesGeneral", "&USA Resources", "USAGeneral", R::UsaResources,
         300},
        {G::Uk, "mnuSearchCommonwealthWarGravesGeneral", "U&K Resources", "UKGeneral",
         R::UkResources, 401},
        {G::Australian, "mnuSearchAustralianResourcesGeneral", "Australia&n Resources",
         "AustralianGeneral", R::AustralianResources, 500},
        {G::LibraryCatalog, "mnuSearchFamilyHistoryLibraryCatalogGeneral",
         "Family History &Library Catalog", "CatalogGeneral", R::LibraryCatalog, 600},
        {G::Web, "mnuSearchWebUsingSearchEngineGeneral", "Search Web Using &Search Engine",
         "WebGeneral", R::InternetWebSearch, 700},
    }};
    return items;
}

std::span<const DoubleClickItem> doubleClickItems()
{
    using K = SearchKind;
    using G = GeneralSearch;
    static const std::array<DoubleClickItem, 12> items = {{
        {"mnuToolsDCBirthChr", "FamilySearch &Birth or Christening Event", K::Birth},
        {"mnuToolsDCMarriage", "FamilySearch &Marriage Event", K::Marriage},
        {"mnuToolsDCParentSearch", "FamilySearch &Children of Couple", K::Children},
        {"mnuToolsDCAnyEvent", "FamilySearch &Any Event Search", K::AnyEvent},
        {"mnuToolsDCGeneral", "FamilySearch &General Search", G::FamilySearch},
        {"mnuToolsDCAncestry", "A&ncestry.com General Search", G::Ancestry},
        {"mnuToolsDCRootsweb", "&RootsWeb.com General Search", G::Rootsweb},
        {"mnuToolsDCEllisIsland", "&EllisIsland.org Arrivals Search", std::nullopt, 300},
        {"mnuToolsDCWarGraves", "&Commonwealth War Graves Search", G::Uk},
        {"mnuToolsDCAustralianResources", "Aus&tralian Resources Search", G::Australian,
         std::nullopt, true},
        {"mnuToolsDCFHLC", "Family History &Library Catalog Search", G::LibraryCatalog,
         std::nullopt, true},
        {"mnuToolsDCWeb", "Internet &Web Search", G::Web},
    }};
    return items;
}

DoubleClickChoice chooseDoubleClick(ModifierKeys keys)
{
    DoubleClickChoice choice;
    if ((keys.ctrl && keys.shift) || (keys.ctrl && keys.alt))
        return choice;
    if (keys.shift)
        choice.freeBmd = FreeBmdKind::Marriages;
    else if (keys.ctrl)
        choice.freeBmd = FreeBmdKind::Births;
    else if (keys.alt)
        choice.freeBmd = FreeBmdKind::Deaths;
    else
        choice.configured = true;
    return choice;
}

} // namespace kinscope
