/*
 * Maps the search catalogue's codes, groups, general searches and double-click slots to the object
 * names of their menu items, and button pictures to tool bar picture numbers. Each keyed lookup is
 * a linear scan of a small constexpr table through nameOf. A key that a table lacks gives an empty
 * QString instead of failing.
 */
#include "ui/search_controls.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kinscope {
namespace {

// The names keep the spelling users' scripts and the help know them by.
constexpr std::pair<int, QStringView> kResourceItems[] = {
    {0, u"mnuSearchAF"},
    {1, u"mnuSearchIGI"},
    {2, u"mnuSearchPRF"},
    {3, u"mnuSearchSSDI"},
    {4, u"mnuSearchVRI"},
    {5, u"mnuSearchCensus"},
    {100, u"mnuSearchAncestryWorldTree"},
    {101, u"mnuSearchAncestryBMD"},
    {102, u"mnuSearchAncestryImmigration"},
    {103, u"mnuSearchAncestryMilitary"},
    {104, u"mnuSearchAncestryName"},
    {105, u"mnuSearchAncestryPERSI"},
    {106, u"mnuSearchAncestryFreeBMD"},
    {107, u"mnuSearchAncestryUKCensus"},
    {108, u"mnuSearchAncestryUSCensus"},
    {109, u"mnuSearchAncestrySSDI"},
    {200, u"mnuSearchRootswebWC"},
    {201, u"mnuSearchRootswebSSDI"},
    {202, u"mnuSearchRootswebRSL"},
    {300, u"mnuSearchUSAEllis"},
    {301, u"mnuSearchWestVirginia"},
    {302, u"mnuSearchIntermentDotNet"},
    {400, u"mnuSearchUKFreeBMD"},
    {401, u"mnuSearchUKCWGC"},
    {500, u"mnuSearchAUSPerthCem"},
    {501, u"mnuSearchAUSNSWBMD"},
    {600, u"mnuSearchFHLCLocality"},
    {601, u"mnuSearchFHLCSurname"},
    {700, u"mnuSearchUsingGoogle"},
    {701, u"mnuSearchUsingAltaVista"},
    {702, u"mnuSearchUsingLycos"},
    {703, u"mnuSearchUsingYahoo"},
    {704, u"mnuSearchUsingDogPile"},
};

constexpr std::pair<ResourceGroup, QStringView> kGroupMenus[] = {
    {ResourceGroup::FamilySearch, u"mnuSearchFamilySearch"},
    {ResourceGroup::Ancestry, u"mnuSearchAncestry"},
    {ResourceGroup::Rootsweb, u"mnuSearchRootsweb"},
    {ResourceGroup::UsaResources, u"mnuSearchUSAResources"},
    {ResourceGroup::UkResources, u"mnuSearchUKResources"},
    {ResourceGroup::AustralianResources, u"mnuSearchAustralianResources"},
    {ResourceGroup::LibraryCatalog, u"mnuSearchFamilyHistoryLibraryCatalog"},
    {ResourceGroup::InternetWebSearch, u"mnuSearchWebUsingSearchEngine"},
};

constexpr std::pair<GeneralSearch, QStringView> kGeneralItems[] = {
    {GeneralSearch::FamilySearch, u"mnuSearchFSGeneral"},
    {GeneralSearch::Ancestry, u"mnuSearchAncestryGeneral"},
    {GeneralSearch::Rootsweb, u"mnuSearchRootswebGeneral"},
    {GeneralSearch::Usa, u"mnuSearchUSAResourcesGeneral"},
    {GeneralSearch::Uk, u"mnuSearchCommonwealthWarGravesGeneral"},
    {GeneralSearch::Australian, u"mnuSearchAustralianResourcesGeneral"},
    {GeneralSearch::LibraryCatalog, u"mnuSearchFamilyHistoryLibraryCatalogGeneral"},
    {GeneralSearch::Web, u"mnuSearchWebUsingSearchEngineGeneral"},
};

// Looked up by position rather than by key: index 0 is the first item.
constexpr QStringView kDoubleClickItems[] = {
    u"mnuToolsDCBirthChr",     u"mnuToolsDCMarriage",
    u"mnuToolsDCParentSearch", u"mnuToolsDCAnyEvent",
    u"mnuToolsDCGeneral",      u"mnuToolsDCAncestry",
    u"mnuToolsDCRootsweb",     u"mnuToolsDCEllisIsland",
    u"mnuToolsDCWarGraves",    u"mnuToolsDCAustralianResources",
    u"mnuToolsDCFHLC",         u"mnuToolsDCWeb",
};

template <class Key, std::size_t N>
QString nameOf(const std::pair<Key, QStringView> (&table)[N], Key key)
{
    // The projection compares each entry's first member with key. If a key appears twice, the
    // first match wins.
    const auto* entry = std::ranges::find(table, key, &std::pair<Key, QStringView>::first);
    // An unknown key gives a null QString.
    return entry == std::end(table) ? QString() : entry->second.toString();
}

} // namespace

QString resourceItemName(int code)
{
    return nameOf(kResourceItems, code);
}

QString groupMenuName(ResourceGroup group)
{
    return nameOf(kGroupMenus, group);
}

QString generalSearchItemName(GeneralSearch search)
{
    return nameOf(kGeneralItems, search);
}

QString doubleClickItemName(std::size_t index)
{
    // An index of 12 or more, past the last item, gives an empty name.
    return index < std::size(kDoubleClickItems) ? kDoubleClickItems[index].toString() : QString();
}

std::span<const SlotControls, 4> slotControls()
{
    // Built once at compile time, and the span's fixed extent of 4 lets callers index it without a
    // size check. Each slot's double-click item is the same string as one of the first four
    // entries of kDoubleClickItems, in the same order.
    static constexpr std::array<SlotControls, 4> controls = {{
        {SearchKind::Birth, u"mnuSearchBirth", u"Search Individual", u"mnuToolsDCBirthChr"},
        {SearchKind::Marriage, u"mnuSearchMarriage", u"Search Marriage", u"mnuToolsDCMarriage"},
        {SearchKind::Children, u"mnuSearchChildren", u"Search Children", u"mnuToolsDCParentSearch"},
        {SearchKind::AnyEvent, u"mnuSearchGeneral", u"Search Any Event", u"mnuToolsDCAnyEvent"},
    }};
    return controls;
}

int pictureNumber(ButtonPicture picture)
{
    // With no default case, a compiler warning can flag an enumerator added without a number.
    switch (picture) {
    case ButtonPicture::Individual:
        return 5;
    case ButtonPicture::Marriage:
        return 6;
    case ButtonPicture::AnyEvent:
        return 7;
    case ButtonPicture::Children:
        return 9;
    case ButtonPicture::Death:
        return 14;
    case ButtonPicture::BirthLocality1:
        return 18;
    case ButtonPicture::BirthLocality2:
        return 19;
    case ButtonPicture::MarriedLocality1:
        return 20;
    case ButtonPicture::MarriedLocality2:
        return 21;
    }
    // Reached only for a value outside the enumerators; 0 lies outside the 1-based numbering.
    return 0;
}

} // namespace kinscope
