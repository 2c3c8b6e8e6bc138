#pragma once

// Search addresses as data. A template is the text after a site's origin, with the person's
// values named in braces; everything else is written as it stands. A site that changes its
// addresses needs a changed template, not changed code.
//
// Fields:
//   {G} given names            {F1} first given name        {I} initial of the given names
//   {S} surname                {S'} married surname of a married woman, else the surname
//   {Y} SearchYear             {Region} the current IGI region number
//   {VriRegion} Vital Records Index region code of the person's country
//   {YearRange} GetYearRange(o)   {FsYearRange} GetYearRange(o + 1)   {FsYearRangeIndex} o + 1
//              (o is the year-range option)
//   {FatherG} {FatherS} {MotherG} {MotherS}   the couple of a Children search
//   {Town}   the place before its first comma (the birth place, else the marriage place)
//   {BirthTown} {BirthLevel1} {BirthLevel2}, {MarriageTown} {MarriageLevel1} {MarriageLevel2}
//            library catalogue place parts of the birth place and of the marriage place

#include "data/text.h"
#include "search/search_resources.h"
#include "search/site_origins.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace kinscope {

// The kinds a template serves, one bit per kind.
using KindSet = unsigned;
constexpr KindSet kindsOf(std::initializer_list<SearchKind> kinds)
{
    KindSet set = 0;
    for (const SearchKind kind : kinds)
        set |= 1u << slotOf(kind);
    return set;
}
inline constexpr KindSet kAllKinds = 0xF;

// A choice between templates of the same code and kind.
enum class Condition
{
    Always,
    Woman,
    NotWoman,
    VriRegionZero,
    VriRegionSet,
};

enum class YearRule
{
    AsPrepared, // SearchYear as the command prepared it for its kind
    Birth,      // SearchYear taken again from the birth or christening date first
};

enum class TemplateUse
{
    Address,     // the browser opens the address
    FreeBmdForm, // the browser opens the address and fills its search form
};

struct AddressTemplate
{
    int code;
    KindSet kinds;
    Site site;
    TextView path;
    YearRule year = YearRule::AsPrepared;
    Condition when = Condition::Always;
    TemplateUse use = TemplateUse::Address;
};

// The searches of the lower part of the Search menu.
enum class GeneralSearch
{
    FamilySearch,
    Ancestry,
    Rootsweb,
    Usa,
    Uk,
    Australian,
    LibraryCatalog,
    Web,
};

struct GeneralTemplate
{
    GeneralSearch search;
    Site site;
    TextView path;
    // While a resource of another group is selected, the search then selects this resource.
    ResourceGroup ownGroup;
    int selectCode;
};

struct AddressBook
{
    std::vector<AddressTemplate> templates;
    std::vector<GeneralTemplate> generals;

    // The first template of the code and kind whose condition holds; none when the kind has no
    // template for the code.
    const AddressTemplate* find(int code, SearchKind kind,
                                const std::function<bool(Condition)>& holds) const;
    const GeneralTemplate* general(GeneralSearch search) const;
    // The form-filling template of a code, whatever the kind.
    const AddressTemplate* form(int code) const;
};

// The address set that Kinscope ships, one or more templates for every resource and kind
// that has a search.
const AddressBook& standardAddresses();

// A value as it goes into an address: each of % & # + / ? = ; and every control character
// (below 0x20, and 0x7F) becomes %XX in upper-case hex, so that it cannot end or alter the
// address; all else, blanks and letters outside ASCII included, stays itself.
QString encodeValue(const QString& value);

// The field names of a template, in order.
std::vector<TextView> fieldsOf(TextView path);

// Fills the fields with their encoded values. A field the lookup does not know stays as written.
QString expandPath(TextView path, const std::function<std::optional<Text>(TextView)>& value);

} // namespace kinscope
