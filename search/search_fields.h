#pragma once

// The values a template's {fields} stand for, computed from the person and the state a search
// command prepared. Both address sets draw on the same fields; the help page lists them.

#include "search/address_set.h"
#include "search/freebmd.h"
#include "search/place_region.h"
#include "search/search_values.h"

#include <optional>

namespace kinscope {

struct FieldSource
{
    const SearchPerson& person;
    std::optional<SearchKind> kind; // none for a general search
    const IgiRegion& region;        // as the command prepared it
    const Text& searchYear;         // as the command prepared it, read when a field needs it
    std::optional<ResourceGroup> group;
    int yearRangeOption;
    TextView shortenedPlace; // searchPlace as regionForPlace left it
    // The FreeBMD search's values, for a FreeBMD search.
    const FreeBmdForm* freeBmd = nullptr;
};

// The value of the field name; nothing for a name no template may use.
std::optional<Text> fieldValue(TextView name, const FieldSource& source);
bool knownField(TextView name);

bool conditionHolds(Condition condition, const FieldSource& source);

// The years either side of an event that the year-range option stands for: 1, 2, 5, 10 or 20.
int yearSpan(int yearRangeOption);

// The Vital Records Index region code of a country name (exact match); 0 for any other text.
int vriRegionCode(TextView country);
// The region code for a search of this kind. A Birth search looks at the birth or christening
// place, or the Marriage Place cell; the others at the place their command shortened.
int vriRegionFor(const SearchPerson& person, SearchKind kind, TextView shortenedPlace);

// The town of the periodical index search: the birth or christening place, else the marriage
// place, up to its first comma.
Text persiTown(const SearchPerson& person);

// A place as the library catalogue's locality search takes it apart.
struct Locality
{
    Text town;
    Text level1; // the second part, when the place has three or more
    Text level2; // the third part, or the second of a place of two
};
Locality localityOf(TextView place);
// The birth or christening place; for the marriage place the Marriage Place cell, else the
// birth or christening place.
Text localityPlace(const SearchPerson& person, bool marriage);

} // namespace kinscope
