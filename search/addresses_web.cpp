/*
 * Holds the web search engine templates, codes 700 to 704 with one site each, and the general web
 * search. Every engine has one row per kind, all searching the quoted phrase of {F1} and a
 * surname: Birth and Children use {S}, Marriage and Any Event use {S'}, and Children and Any Event
 * add the family-history words. Only the Dogpile rows put the query in the path rather than in a
 * query parameter.
 */
#include "search/address_book.h"

#include <array>

namespace kinscope {
namespace {

using enum SearchKind;

// Children and Any Event add words about family history; their OR is spelt in capitals and in
// lower case respectively, and the blanks go into the address as they are. The Dogpile query
// stands in the path, encoded once more: %2522 is %22 and %2B is +.
constexpr auto kTemplates = std::to_array<AddressTemplate>({
    {700, kindsOf({Birth}), Site::Google, "/search?&q=%22{F1}+{S}%22"},
    {700, kindsOf({Marriage}), Site::Google, "/search?&q=%22{F1}+{S'}%22"},
    {700, kindsOf({Children}), Site::Google,
     "/search?&q=%22{F1}+{S}%22 genealogy OR ancestors OR descendants"},
    {700, kindsOf({AnyEvent}), Site::Google,
     "/search?&q=%22{F1}+{S'}%22 genealogy or ancestors or descendants"},

    {701, kindsOf({Birth}), Site::AltaVista, "/web/results?&q=%22{F1}+{S}%22"},
    {701, kindsOf({Marriage}), Site::AltaVista, "/web/results?&q=%22{F1}+{S'}%22"},
    {701, kindsOf({Children}), Site::AltaVista,
     "/web/results?&q=%22{F1}+{S}%22 genealogy OR ancestors OR descendants"},
    {701, kindsOf({AnyEvent}), Site::AltaVista,
     "/web/results?&q=%22{F1}+{S'}%22 genealogy or ancestors or descendants"},

    {702, kindsOf({Birth}), Site::Lycos, "/default.asp?query=%22{F1}+{S}%22"},
    {702, kindsOf({Marriage}), Site::Lycos, "/default.asp?query=%22{F1}+{S'}%22"},
    {702, kindsOf({Children}), Site::Lycos,
     "/default.asp?query=%22{F1}+{S}%22 genealogy OR ancestors OR descendants"},
    {702, kindsOf({AnyEvent}), Site::Lycos,
     "/default.asp?query=%22{F1}+{S'}%22 genealogy or ancestors or descendants"},

    {703, kindsOf({Birth}), Site::Yahoo, "/search?p=%22{F1}+{S}%22"},
    {703, kindsOf({Marriage}), Site::Yahoo, "/search?p=%22{F1}+{S'}%22"},
    {703, kindsOf({Children}), Site::Yahoo,
     "/search?p=%22{F1}+{S}%22 genealogy OR ancestors OR descendants"},
    {703, kindsOf({AnyEvent}), Site::Yahoo,
     "/search?p=%22{F1}+{S'}%22 genealogy or ancestors or descendants"},

    {704, kindsOf({Birth}), Site::Dogpile, "/info.dogpl/search/web/%2522{F1}%2B{S}%2522"},
    {704, kindsOf({Marriage}), Site::Dogpile, "/info.dogpl/search/web/%2522{F1}%2B{S'}%2522"},
    {704, kindsOf({Children}), Site::Dogpile,
     "/info.dogpl/search/web/%2522{F1}%2B{S}%2522 genealogy OR ancestors OR descendants"},
    {704, kindsOf({AnyEvent}), Site::Dogpile,
     "/info.dogpl/search/web/%2522{F1}%2B{S'}%2522 genealogy or ancestors or descendants"},
});

// The general web search has the same address as Google's Marriage row and carries that row's code
// 700 with ResourceGroup::InternetWebSearch.
constexpr auto kGenerals = std::to_array<GeneralTemplate>({
    {GeneralSearch::Web, Site::Google, "/search?&q=%22{F1}+{S'}%22",
     ResourceGroup::InternetWebSearch, 700},
});

} // namespace

// Returns the two static tables unchanged; every row above builds its kind set with kindsOf
// inline, so no named sets are needed.
GroupAddresses webSearchAddresses()
{
    return {kTemplates, kGenerals};
}

} // namespace kinscope
