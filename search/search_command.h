#pragma once

// The one way every search starts, whether from the Search menu, the tool bar, a double-click
// or the command line: from the highlighted individual and the main window's search state to
// what the browser opens. The state a search changes comes back in the outcome for the caller
// to keep; nothing here holds state.

#include "data/individual_tables.h"
#include "search/address_set.h"
#include "search/freebmd.h"
#include "search/place_region.h"
#include "search/search_options.h"
#include "search/search_resources.h"
#include "search/search_values.h"
#include "search/site_origins.h"

#include <QString>

#include <optional>
#include <variant>

namespace kinscope {

// A kind of the selected resource, a general search of the Search menu, or a FreeBMD search
// whatever the selected resource (the double-click with a modifier key).
using SearchCommand = std::variant<SearchKind, GeneralSearch, FreeBmdKind>;

// The main window's state that searches read and change.
struct SearchState
{
    ResourceSelection resource;
    IgiRegion region; // CurrentRegionNumber and CurrentRegionName
    Text SearchYear;
};

struct SearchSetup
{
    SearchOptions options;
    SiteOrigins origins;
    const Addresses* addresses = &builtInAddresses(AddressSet::Classic);
};

// Nothing: the kind has no entry for the selected resource, and the command only shows the
// browser window.
using SearchTarget = std::variant<std::monostate, QString, FreeBmdForm, PageForm>;

struct SearchOutcome
{
    SearchTarget opens;
    // The state after the search: a year extracted, a region looked up.
    IgiRegion region;
    Text SearchYear;
    // A general search run while another group is selected selects its group's resource
    // afterwards. The two double-click actions that run the Australian and catalogue searches
    // leave the selection alone, so they do not apply it.
    std::optional<int> selectResource;
};

SearchOutcome runSearch(const SearchPerson& person, const SearchCommand& command,
                        const SearchState& state, const SearchSetup& setup);
// For the individual with number k (the ID # of the highlighted row).
SearchOutcome runSearch(const GedcomTables& tables, int k, const SearchCommand& command,
                        const SearchState& state, const SearchSetup& setup);

} // namespace kinscope
