#pragma once

// The search options: the IGI region choice and the year range. The region starts from fixed
// values at every run, the year range from the one last confirmed; both change only when the
// options dialog is confirmed.

#include "search/place_region.h"

namespace kinscope {

struct SearchOptions : RegionOptions
{
    // Index into kYearRangeTexts.
    int OptionYearRangeIndex = 0;
};

// The dialog's region list, indexed by region number. Its texts are the ones a confirmed
// choice carries as OptionRegionName, spelling included.
inline constexpr std::array<TextView, kIgiRegionCount> kRegionListTexts = {
    "Africa",
    "Asia",
    "British Isles",
    "Caribbean Islands",
    "Central America",
    "Continental Europe",
    "Denmark",
    "Finland",
    "Germany",
    "Iceland",
    "Mexico",
    "North America",
    "Norway",
    "Ocean Islands",
    "South America",
    "Southwest Europe",
    "Southwest Pacific",
    "Sweden",
    "World Misc.",
};
// What the region box shows while no list entry is selected.
inline constexpr TextView kNoRegionSelected = "None Selected";

inline constexpr std::array<TextView, 5> kYearRangeTexts = {
    "Exact (+/- 1) Year", "+/- 2 Years", "+/- 5 Years", "+/- 10 Years", "+/- 20 Years"};

// The choices the options dialog shows while it is open.
struct OptionsDialogChoice
{
    int regionIndex = kWorldMiscRegion; // -1: no entry selected
    int yearRangeIndex = 0;
    bool autoSelect = true;

    // What the dialog shows when it opens.
    static OptionsDialogChoice load(const SearchOptions& options);
    // The start-up choices; nothing is stored until OK.
    void reset() { *this = {}; }
    // The options OK stores.
    SearchOptions accept() const;
};

} // namespace kinscope
