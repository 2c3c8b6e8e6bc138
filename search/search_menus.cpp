/*
 * Holds the fixed tables for the Search menu's general searches and the double-click submenu, each
 * a function-local static array returned as a span. It also maps a double-click's modifier keys
 * either to a FreeBMD search kind or to the checked configured item.
 */
#include "search/search_menus.h"

#include <array>

namespace kinscope {

// Each selectCode is a catalogue code, for example 1 for the IGI and 401 for Commonwealth War
// Graves.
std::span<const GeneralSearchItem> generalSearchItems()
{
    using G = GeneralSearch;
    using R = ResourceGroup;
    static constexpr std::array<GeneralSearchItem, 8> items = {{
        {G::FamilySearch, "&FamilySearch.org - General", "FSGeneral", R::FamilySearch, 1},
        {G::Ancestry, "&Ancestry.com - General", "AncestryGeneral", R::Ancestry, 100},
        {G::Rootsweb, "&RootsWeb.com - General", "RootswebGeneral", R::Rootsweb, 200},
        {G::Usa, "&USA Resources", "USAGeneral", R::UsaResources, 300},
        {G::Uk, "U&K Resources", "UKGeneral", R::UkResources, 401},
        {G::Australian, "Australia&n Resources", "AustralianGeneral", R::AustralianResources, 500},
        {G::LibraryCatalog, "Family History &Library Catalog", "CatalogGeneral", R::LibraryCatalog,
         600},
        {G::Web, "Search Web Using &Search Engine", "WebGeneral", R::InternetWebSearch, 700},
    }};
    return items;
}

std::span<const DoubleClickItem> doubleClickItems()
{
    using K = SearchKind;
    using G = GeneralSearch;
    // Entries with fewer initialisers leave the remaining fields at their defaults, so most have
    // no selects value and keepsSelection false.
    static const std::array<DoubleClickItem, 12> items = {{
        {"FamilySearch &Birth or Christening Event", K::Birth},
        {"FamilySearch &Marriage Event", K::Marriage},
        {"FamilySearch &Children of Couple", K::Children},
        {"FamilySearch &Any Event Search", K::AnyEvent},
        {"FamilySearch &General Search", G::FamilySearch},
        {"A&ncestry.com General Search", G::Ancestry},
        {"&RootsWeb.com General Search", G::Rootsweb},
        {"&EllisIsland.org Arrivals Search", std::nullopt, 300},
        {"&Commonwealth War Graves Search", G::Uk},
        {"Aus&tralian Resources Search", G::Australian, std::nullopt, true},
        {"Family History &Library Catalog Search", G::LibraryCatalog, std::nullopt, true},
        {"Internet &Web Search", G::Web},
    }};
    return items;
}

DoubleClickChoice chooseDoubleClick(ModifierKeys keys)
{
    DoubleClickChoice choice;
    // Returns the default choice, with no FreeBMD kind and configured false, so nothing runs.
    if ((keys.ctrl && keys.shift) || (keys.ctrl && keys.alt))
        return choice;
    // Shift is tested first, so Shift with Alt gives Marriages. Ctrl alone gives Births and Alt
    // alone gives Deaths, and only a click with no modifiers picks the configured item.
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
