#pragma once

// The values a template's {fields} stand for, computed from the person and the state a search
// command prepared. Both address sets draw on the same fields; the names are listed in
// address_template.h (the designed set) and in the help page (the current sites).

#include "search/address_template.h"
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
    TextView shortenedPlace; // SearchPlace as ConvertPlaceToRegion left it
    // The FreeBMD search's values, for a FreeBMD search.
    const FreeBmdForm* freeBmd = nullptr;
};

// The value of the field name; nothing for a name no template may use.
std::optional<Text> fieldValue(TextView name, const FieldSource& source);
bool knownField(TextView name);

bool conditionHolds(Condition condition, const FieldSource& source);

// The years either side of an event that the year-range option stands for: 1, 2, 5, 10 or 20.
int yearSpan(int yearRangeOption);

} // namespace kinscope
