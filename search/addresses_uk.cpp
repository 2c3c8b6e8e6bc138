#include "search/address_book.h"

#include <array>

namespace kinscope {
namespace {

using enum SearchKind;

// FreeBMD is searched through its form, which every kind fills with its own event type.
constexpr auto kTemplates = std::to_array<AddressTemplate>({
    {400, kAllKinds, Site::FreeBmd, "/cgi/search.pl", YearRule::AsPrepared, Condition::Always,
     TemplateUse::FreeBmdForm},

    {401, kindsOf({Birth}), Site::WarGraves,
     "/search/SearchResults.aspx?surname={S}&initials={I}&war=0&yearfrom=1900&yearto=2000"},
    {401, kindsOf({Marriage}), Site::WarGraves,
     "/search/SearchResults.aspx?surname={S'}&initials={I}&war=0&yearfrom=1900&yearto=2000"},
});

constexpr auto kGenerals = std::to_array<GeneralTemplate>({
    {GeneralSearch::Uk, Site::WarGraves,
     "/search/SearchResults.aspx?surname={S}&initials={I}&war=0&yearfrom=1900&yearto=2000",
     ResourceGroup::UkResources, 401},
});

} // namespace

GroupAddresses ukAddresses()
{
    return {kTemplates, kGenerals};
}

} // namespace kinscope
