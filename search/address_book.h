#pragma once

// The address templates of each resource group, and the few rules of a group that take more
// than a template: each group's source holds both.

#include "search/address_template.h"
#include "search/search_values.h"

#include <span>

namespace kinscope {

struct GroupAddresses
{
    std::span<const AddressTemplate> templates;
    std::span<const GeneralTemplate> generals;
};

GroupAddresses familySearchAddresses();
GroupAddresses ancestryAddresses();
GroupAddresses rootswebAddresses();
GroupAddresses usaAddresses();
GroupAddresses ukAddresses();
GroupAddresses australianAddresses();
GroupAddresses libraryCatalogAddresses();
GroupAddresses webSearchAddresses();

// The Vital Records Index region code of a country name (exact match); 0 for any other text.
int VriRegionCode(TextView country);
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
