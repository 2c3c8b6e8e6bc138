/*
 * Holds the FamilySearch address templates for resource codes 0 to 5 and one general search, and
 * works out the VRI region number that some of them put in the address. Each template row pairs a
 * resource code and a set of search kinds with a site and a path whose braced names are fields
 * filled in elsewhere; some rows also carry a year rule and a condition. The rows of resource 4
 * come in pairs that differ only in a region={VriRegion} parameter, under the conditions
 * VriRegionZero and VriRegionSet. vriRegionFor picks a place for the person, takes its country
 * part and looks it up through VriRegionCode in kVriCountries.
 */
#include "search/address_book.h"

#include <array>

namespace kinscope {
namespace {

using enum SearchKind;

// Each set holds one kind, so every row of kTemplates below answers exactly one kind of search.
constexpr KindSet kBirth = kindsOf({Birth});
constexpr KindSet kMarriage = kindsOf({Marriage});
constexpr KindSet kChildren = kindsOf({Children});
constexpr KindSet kAnyEvent = kindsOf({AnyEvent});

// The Children search of the family indexes names the couple; on the death and census indexes
// the Children slot searches the person with a date tail of its own.
constexpr auto kTemplates = std::to_array<AddressTemplate>({
    {0, kBirth, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=0&first_name={G}&last_name={S}&event_index=1"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}"},
    {0, kMarriage, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=0&first_name={G}&last_name={S}&event_index=2"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}"},
    {0, kChildren, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=0&fathers_first_name={FatherG}"
     "&fathers_last_name={FatherS}&mothers_first_name={MotherG}&mothers_last_name={MotherS}"},
    {0, kAnyEvent, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=0&first_name={G}&last_name={S}"
     "&event_index=0&from_date=&date_range=&date_range_index="},

    {1, kBirth, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=1&region={Region}&first_name={G}&last_name={S}"
     "&event_index=1&from_date={Y}&date_range={FsYearRange}"
     "&date_range_index={FsYearRangeIndex}"},
    {1, kMarriage, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=1&region={Region}&first_name={G}&last_name={S}"
     "&event_index=2&from_date={Y}&date_range={FsYearRange}"
     "&date_range_index={FsYearRangeIndex}"},
    {1, kChildren, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=1&region={Region}&fathers_first_name={FatherG}"
     "&fathers_last_name={FatherS}&mothers_first_name={MotherG}&mothers_last_name={MotherS}"},
    {1, kAnyEvent, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=1&region={Region}&first_name={G}&last_name={S}"
     "&event_index=0&from_date=&date_range=&date_range_index="},

    {2, kBirth, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=2&first_name={G}&last_name={S}&event_index=1"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}"},
    {2, kMarriage, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=2&first_name={G}&last_name={S}&event_index=2"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}"},
    {2, kChildren, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=2&fathers_first_name={FatherG}"
     "&fathers_last_name={FatherS}&mothers_first_name={MotherG}&mothers_last_name={MotherS}"},
    {2, kAnyEvent, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=2&first_name={G}&last_name={S}"
     "&event_index=0&from_date=&date_range=&date_range_index="},

    {3, kBirth, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=3&first_name={G}&last_name={S}&event_index=1"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}"},
    {3, kMarriage, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=3&first_name={G}&last_name={S'}&event_index=1"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}",
     YearRule::Birth},
    {3, kChildren, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=3&first_name={G}&last_name={S'}&event_index=0"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}",
     YearRule::Birth},
    {3, kAnyEvent, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=3&first_name={G}&last_name={S'}"
     "&event_index=0&from_date=&date_range=&date_range_index="},

    {4, kBirth, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=4&first_name={G}&last_name={S}&event_index=1"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}",
     YearRule::AsPrepared, Condition::VriRegionZero},
    {4, kBirth, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=4&region={VriRegion}&first_name={G}"
     "&last_name={S}&event_index=1&from_date={Y}&date_range={FsYearRange}"
     "&date_range_index={FsYearRangeIndex}",
     YearRule::AsPrepared, Condition::VriRegionSet},
    {4, kMarriage, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=4&first_name={G}&last_name={S}&event_index=2"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}",
     YearRule::AsPrepared, Condition::VriRegionZero},
    {4, kMarriage, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=4&region={VriRegion}&first_name={G}"
     "&last_name={S}&event_index=2&from_date={Y}&date_range={FsYearRange}"
     "&date_range_index={FsYearRangeIndex}",
     YearRule::AsPrepared, Condition::VriRegionSet},
    {4, kChildren, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=4&fathers_first_name={FatherG}"
     "&fathers_last_name={FatherS}&mothers_first_name={MotherG}&mothers_last_name={MotherS}",
     YearRule::AsPrepared, Condition::VriRegionZero},
    {4, kChildren, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=4&region={VriRegion}"
     "&fathers_first_name={FatherG}&fathers_last_name={FatherS}"
     "&mothers_first_name={MotherG}&mothers_last_name={MotherS}",
     YearRule::AsPrepared, Condition::VriRegionSet},
    {4, kAnyEvent, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=4&first_name={G}&last_name={S}"
     "&event_index=0&from_date=&date_range=&date_range_index=",
     YearRule::AsPrepared, Condition::VriRegionZero},
    {4, kAnyEvent, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=4&region={VriRegion}&first_name={G}"
     "&last_name={S}&event_index=0&from_date=&date_range=&date_range_index=",
     YearRule::AsPrepared, Condition::VriRegionSet},

    {5, kBirth, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=5&first_name={G}&last_name={S}&event_index=1"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}"},
    {5, kMarriage, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=5&first_name={G}&last_name={S}&event_index=2"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}"},
    {5, kChildren, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=5&first_name={G}&last_name={S'}&event_index=2"
     "&from_date={Y}&date_range={FsYearRange}&date_range_index={FsYearRangeIndex}",
     YearRule::Birth},
    {5, kAnyEvent, Site::FamilySearch,
     "/Eng/Search/customsearchresults.asp?LDS=5&first_name={G}&last_name={S}"
     "&event_index=0&from_date=&date_range=&date_range_index="},
});

// The names go into the value of PAGE, which is percent-encoded once already.
constexpr auto kGenerals = std::to_array<GeneralTemplate>({
    {GeneralSearch::FamilySearch, Site::FamilySearch,
     "/ENG/Search/frameset_search.asp?PAGE=AncestorSearchResults.asp%3Ffirst%5Fname%3D{G}"
     "%26last%5Fname%3D{S}%26fathers%5Ffirst%5Fname%3D%26fathers%5Flast%5Fname%3D"
     "%26mothers%5Ffirst%5Fname%3D%26mothers%5Flast%5Fname%3D%26spouses%5Ffirst%5Fname%3D"
     "%26spouses%5Flast%5Fname%3D%26from%5Fdate%3D%26to%5Fdate%3D%26date%5Frange%3D"
     "%26standardize%3D%26juris1index%3D%26juris2index%3D%26juris1friendly%3D"
     "%26juris2friendly%3D%26event%5Findex%3D%26testing%3D%26juris1%3D%26juris2%3D%26juris3%3D",
     ResourceGroup::FamilySearch, 1},
});

// One row of the country table: the country text compared with the place's country part, and the
// region number VriRegionCode returns for it.
struct VriCountry
{
    TextView country;
    // No entry in the table has code 0, so 0 stays free to mean an unknown or missing country.
    int code;
};

// Not the IGI region numbers: here Denmark is 7.
constexpr auto kVriCountries = std::to_array<VriCountry>({
    {"Denmark", 7},
    {"Finland", 8},
    {"Mexico", 11},
    {"Norway", 13},
    {"Sweden", 18},
});

} // namespace

// Hands out both tables as they stand; they are constexpr arrays in an anonymous namespace with
// static storage, so whatever GroupAddresses keeps of them stays valid for the whole run.
GroupAddresses familySearchAddresses()
{
    return {kTemplates, kGenerals};
}

// Compares the whole text with each table entry by ==; for example "Norway" gives 13, and any
// country not listed gives 0.
int VriRegionCode(TextView country)
{
    // A linear scan suffices for five entries; the first equal entry wins, and the table holds no
    // duplicates.
    for (const VriCountry& entry : kVriCountries) {
        if (entry.country == country)
            return entry.code;
    }
    // Any country missing from the table gives 0, and so does empty text, since every listed
    // country is non-empty.
    return 0;
}

// Gives the VRI region number for one search of a person, or 0 when no usable place is found. A
// Birth search ignores shortenedPlace and reads the birth or christening place, falling back on
// the marriage place cell; every other kind uses shortenedPlace as given.
int vriRegionFor(const SearchPerson& person, SearchKind kind, TextView shortenedPlace)
{
    const bool birth = kind == SearchKind::Birth;
    TextView place = shortenedPlace;
    // Example: with BirthOrChrPlace empty and marriagePlaceCell "Bergen, Norway", a Birth search
    // reads the marriage place.
    if (birth)
        place = person.BirthOrChrPlace.empty() ? person.marriagePlaceCell : person.BirthOrChrPlace;
    // An empty place gives 0 without a lookup, including a Birth search where both person fields
    // are empty.
    if (place.empty())
        return 0;
    // The character after the comma is dropped whatever it is; it is normally a blank.
    const auto comma = place.rfind(',');
    // Example: "Oslo, Norway" has its last comma at index 4, substr gives " Norway", and dropping
    // the first character leaves "Norway"; a place with no comma, such as "Sweden", is taken
    // whole.
    Text country =
        comma == TextView::npos ? Text(place) : withoutFirstCharacter(place.substr(comma + 1));
    // Only non-Birth places are cut at the first '>', and find returning npos leaves the text
    // whole: "Oslo, Norway>x" becomes "Norway", while a Birth place keeps anything after a '>' and
    // then matches no country.
    if (!birth)
        country = country.substr(0, country.find('>'));
    // Example: "Stockholm, Sweden" ends as "Sweden" and returns 18.
    return VriRegionCode(country);
}

} // namespace kinscope
