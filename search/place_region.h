#pragma once

// The International Genealogical Index is searched one world region at a time. Kinscope guesses
// the region from the last level of a place (normally a country, a state or a province), unless
// the user has chosen one in the search options.

#include "data/text.h"

#include <array>
#include <optional>
#include <span>

namespace kinscope {

inline constexpr int kIgiRegionCount = 19;
inline constexpr int kWorldMiscRegion = 18;

// Indexed by the region number that IGI addresses send.
inline constexpr std::array<TextView, kIgiRegionCount> kIgiRegionNames = {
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

struct IgiRegion
{
    int number = kWorldMiscRegion;
    Text name = Text(kIgiRegionNames[kWorldMiscRegion]);

    bool operator==(const IgiRegion&) const = default;
};

// A region number 0 to 18 with the name the conversion gives it.
IgiRegion igiRegion(int number);

// The region half of the search options, at their start-up values. They last for one run and
// change only when the options dialog is confirmed.
struct RegionOptions
{
    // false is Manual Select: every place gets the chosen region.
    bool OptionAutoSelect = true;
    // The list index chosen in the dialog; -1 when its list had no entry selected.
    int OptionRegionIndex = kWorldMiscRegion;
    // The dialog's text for that entry, which need not be the conversion's name for it.
    Text OptionRegionName = Text(kIgiRegionNames[kWorldMiscRegion]);
};

// A key matches the whole looked-up text, without regard to case unless it is exact.
struct PlaceKey
{
    TextView key;
    int region = kWorldMiscRegion;
    bool exact = false;
};

// All keys in the order they are tried; the two-letter state abbreviations come last.
std::span<const PlaceKey> placeKeys();

// The region of the first key in placeKeys() that equals text; none when no key does.
std::optional<int> regionOfPlace(TextView text);

// The text after the last comma (blank included), or the whole place when it has five commas
// or more; a leading lower-case "of " is then dropped.
Text lastPlaceLevel(TextView place);

// Replaces place by its last level without the blanks at its ends, the text that was looked up,
// and returns the region for it under the options.
IgiRegion regionForPlace(Text& place, const RegionOptions& options);

} // namespace kinscope
