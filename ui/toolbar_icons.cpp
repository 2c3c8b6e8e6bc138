/*
 * Holds the tool bar's fixed list of entries and a table that maps each picture number to an SVG
 * file among the resources, with an optional desktop theme name. toolbarIcon finds the picture
 * whose number a ToolbarButton gives. It prefers the theme's icon and falls back to the bundled
 * file. Separators and the placeholder carry image 0, which no picture has, so they get a null
 * icon.
 */
#include "ui/toolbar_icons.h"

namespace kinscope {
namespace {

// One row of the picture table, keyed by the same 1-based number as ToolbarButton::image.
struct Picture
{
    int image;
    QStringView file;      // in the icons/ resources
    QStringView themeName; // the desktop theme's picture for the same command, if it has one
};

// Images 8, 13, 22 and 25 are on no button in any state, so they have no picture.
constexpr Picture kPictures[] = {
    {1, u"open", u"document-open"},
    {2, u"find", u"edit-find"},
    {3, u"sort-ascending", u"view-sort-ascending"},
    {4, u"sort-descending", u"view-sort-descending"},
    {5, u"search-individual", {}},
    {6, u"search-marriage", {}},
    {7, u"search-any-event", {}},
    {9, u"search-children", {}},
    {10, u"site-familysearch", {}},
    {11, u"site-ancestry", {}},
    {12, u"site-rootsweb", {}},
    {14, u"search-death", {}},
    {15, u"library-catalog", {}},
    {16, u"flag-uk", {}},
    {17, u"flag-australia", {}},
    {18, u"locality-birth-1", {}},
    {19, u"locality-birth-2", {}},
    {20, u"locality-married-1", {}},
    {21, u"locality-married-2", {}},
    {23, u"family-details", {}},
    {24, u"name-tag", {}},
    {26, u"web-search", {}},
    {27, u"flag-usa", {}},
};

} // namespace

// The static local is built once, on the first call, and lives for the whole program, so the
// returned reference stays valid.
const std::vector<ToolbarButton>& toolbarButtons()
{
    using B = ToolbarButton;
    static const std::vector<ToolbarButton> buttons = {
        {B::Separator, {}, 0, {}},
        {B::Button, u"Open"_qs, 1, u"Open File"_qs},
        {B::Separator, {}, 0, {}},
        {B::Button, u"Find"_qs, 2, u"Find"_qs},
        {B::Button, u"Sort Ascending"_qs, 3, u"Sort Ascending"_qs},
        {B::Button, u"Sort Descending"_qs, 4, u"Sort Descending"_qs},
        {B::Separator, {}, 0, {}},
        {B::Button, u"Display Family Details"_qs, 23, u"Display Family Details"_qs},
        {B::Button, u"Toggle Name Tag"_qs, 24, u"Toggle Name Tag"_qs},
        {B::Separator, {}, 0, {}},
        {B::Button, u"Search Individual"_qs, 5, u"Search - Birth/Chr"_qs},
        {B::Button, u"Search Marriage"_qs, 6, u"Search - Marriage"_qs},
        {B::Button, u"Search Children"_qs, 9, u"Search - Children of this Couple"_qs},
        {B::Button, u"Search Any Event"_qs, 7, u"Search - Any Event"_qs},
        {B::Placeholder, {}, 0, {}},
        {B::Button, u"Search FamilySearch.org Any Event"_qs, 10,
         u"Search FamilySearch.org  - Any Event"_qs},
        {B::Button, u"Search Ancestry.com Any Event"_qs, 11, u"Search Ancestry.com - Any Event"_qs},
        {B::Button, u"Search RootsWeb.com Any Event"_qs, 12, u"Search RootsWeb.com - Any Event"_qs},
        {B::Button, u"Search USA Resources"_qs, 27, u"Search USA Resources"_qs},
        {B::Button, u"Search UK Resources"_qs, 16, u"Search UK Resources"_qs},
        {B::Button, u"Search Australian Resources"_qs, 17, u"Search Australian Resources"_qs},
        {B::Button, u"Search Family History Library Catalog"_qs, 15,
         u"Search Family History Library Catalog"_qs},
        {B::Button, u"Search the Internet using Google"_qs, 26,
         u"Search the Internet Using Selected Search Engine"_qs},
    };
    return buttons;
}

QIcon toolbarIcon(int image)
{
    // A linear search in which the first row with the number wins; the numbers are unique, so at
    // most one row matches.
    for (const Picture& picture : kPictures) {
        if (picture.image != image)
            continue;
        // Image 3, for example, gives ":/icons/sort-ascending.svg".
        const QIcon own(u":/icons/%1.svg"_qs.arg(picture.file));
        // QIcon::fromTheme returns the bundled icon when the theme has nothing under that name, so
        // the button always has a picture.
        return picture.themeName.isEmpty() ? own
                                           : QIcon::fromTheme(picture.themeName.toString(), own);
    }
    // Numbers left out of the table, and any number outside 1 to 27, give a null icon.
    return {};
}

} // namespace kinscope
