/*
 * Holds the library catalogue's templates and general search, and splits a place into a town and
 * up to two higher levels for the {BirthTown}, {BirthLevel1} and related fields. localityPlace
 * picks which of a person's places to use, and localityOf does the split.
 */
#include "search/address_book.h"

#include <array>

namespace kinscope {
namespace {

using enum SearchKind;

// The locality searches run through the birth place and then the marriage place, each first
// with its second and then with its third level.
constexpr auto kTemplates = std::to_array<AddressTemplate>({
    {600, kindsOf({Birth}), Site::FamilySearch,
     "/Eng/Library/fhlcatalog/supermainframeset.asp?display=localityhitlist"
     "&columns=*%2C0%2C0&PLACE={BirthTown}&PARTOF={BirthLevel1}&prePLACE={BirthTown}"
     "&prePARTOF={BirthLevel1}"},
    {600, kindsOf({Marriage}), Site::FamilySearch,
     "/Eng/Library/fhlcatalog/supermainframeset.asp?display=localityhitlist"
     "&columns=*%2C0%2C0&PLACE={BirthTown}&PARTOF={BirthLevel2}&prePLACE={BirthTown}"
     "&prePARTOF={BirthLevel2}"},
    {600, kindsOf({Children}), Site::FamilySearch,
     "/Eng/Library/fhlcatalog/supermainframeset.asp?display=localityhitlist"
     "&columns=*%2C0%2C0&PLACE={MarriageTown}&PARTOF={MarriageLevel1}&prePLACE={MarriageTown}"
     "&prePARTOF={MarriageLevel1}"},
    {600, kindsOf({AnyEvent}), Site::FamilySearch,
     "/Eng/Library/fhlcatalog/supermainframeset.asp?display=localityhitlist"
     "&columns=*%2C0%2C0&PLACE={MarriageTown}&PARTOF={MarriageLevel2}&prePLACE={MarriageTown}"
     "&prePARTOF={MarriageLevel2}"},

    {601, kindsOf({Birth}), Site::FamilySearch,
     "/Eng/Library/fhlcatalog/supermainframeset.asp?display=titlehitlist&columns=*%2C0%2C0"
     "&surname={S}&presurname={S}"},
    {601, kindsOf({Marriage}), Site::FamilySearch,
     "/Eng/Library/fhlcatalog/supermainframeset.asp?display=titlehitlist&columns=*%2C0%2C0"
     "&surname={S'}&presurname={S'}"},
});

// The catalogue's group search is the birth place's locality search.
constexpr auto kGenerals = std::to_array<GeneralTemplate>({
    {GeneralSearch::LibraryCatalog, Site::FamilySearch,
     "/Eng/Library/fhlcatalog/supermainframeset.asp?display=localityhitlist"
     "&columns=*%2C0%2C0&PLACE={BirthTown}&PARTOF={BirthLevel1}&prePLACE={BirthTown}"
     "&prePARTOF={BirthLevel1}",
     ResourceGroup::LibraryCatalog, 600},
});

// With no comma, the whole text is kept, since find gives npos.
TextView beforeComma(TextView text)
{
    return text.substr(0, text.find(','));
}

// Callers pass text that holds a comma; with none, npos + 1 wraps to 0 and the whole text comes
// back trimmed.
TextView afterComma(TextView text)
{
    return trimSpaces(text.substr(text.find(',') + 1));
}

} // namespace

// Code 601 has templates only for Birth and Marriage, so find returns none for its Children and
// Any Event kinds.
GroupAddresses libraryCatalogAddresses()
{
    return {kTemplates, kGenerals};
}

// Examples: "Perth" gives town Perth and empty levels; "Perth, Australia" gives town Perth, an
// empty level1 and level2 Australia; "Perth, West Australia, Australia" gives Perth, Western
// Australia and Australia. A fourth part is dropped, so "A, B, C, D" gives A, B and C. The town
// keeps any blanks before its comma, while each later part loses the blanks that follow its comma.
Locality localityOf(TextView place)
{
    Locality parts;
    if (place.find(',') == TextView::npos) {
        parts.town = Text(place);
        return parts;
    }
    parts.town = Text(beforeComma(place));
    TextView rest = afterComma(place);
    if (rest.find(',') != TextView::npos) {
        parts.level1 = Text(beforeComma(rest));
        // The catalogue knows the state by its full name.
        if (parts.level1 == "West Australia")
            parts.level1 = "Western Australia";
        rest = afterComma(rest);
    }
    parts.level2 = Text(beforeComma(rest));
    return parts;
}

Text localityPlace(const SearchPerson& person, bool marriage)
{
    // A marriage lookup falls back to the birth or christening place when no marriage place is
    // recorded.
    if (marriage && !person.marriagePlaceCell.empty())
        return person.marriagePlaceCell;
    return person.BirthOrChrPlace;
}

} // namespace kinscope
