/*
 * Holds the fixed resource catalogue, the group submenus and the tool bar button rules as
 * function-local statics, and answers lookups on them by code and by group. Codes rise through the
 * catalogue group by group, so lookup by code is a binary search and a resource's combo position
 * is a count of the lower codes in its group. searchButtonsFor starts from four default buttons
 * and overlays the first rule that lists the code. ResourceSelector keeps the selection and the
 * combo memory together: selectResource updates both, and a combo click passes through comboClick
 * before anything is selected.
 */
#include "search/search_resources.h"

#include "search/place_region.h"

#include <algorithm>

namespace kinscope {

TextView kindName(SearchKind kind)
{
    // The names follow SearchKind's order, so slotOf's cast indexes them directly; kind must be
    // one of the four enumerators.
    static constexpr std::array<TextView, 4> names = {"Birth", "Marriage", "Children", "AnyEvent"};
    return names[slotOf(kind)];
}

TextView displayName(ResourceGroup group)
{
    // Every enumerator returns inside the switch; the empty view after it is reached only by a
    // value cast from outside the enumeration.
    switch (group) {
    case ResourceGroup::FamilySearch:
        return "FamilySearch.org";
    case ResourceGroup::Ancestry:
        return "Ancestry.com";
    case ResourceGroup::Rootsweb:
        return "RootsWeb.com";
    case ResourceGroup::UsaResources:
        return "USA Resources";
    case ResourceGroup::UkResources:
        return "UK Resources";
    case ResourceGroup::AustralianResources:
        return "Australian Resources";
    case ResourceGroup::LibraryCatalog:
        return "Family History Library Catalog";
    case ResourceGroup::InternetWebSearch:
        return "Internet Web Search";
    }
    return {};
}

const std::vector<GroupMenu>& groupMenus()
{
    using G = ResourceGroup;
    // Entries must stay in ResourceGroup's order, because groupMenu indexes this vector by the
    // enumerator's value. The double-click captions differ per group; for example, the Australian
    // third caption is a death event rather than children.
    static const std::vector<GroupMenu> menus = {
        {G::FamilySearch,
         "&FamilySearch.org",
         {"FamilySearch &Birth or Christening Event", "FamilySearch &Marriage Event",
          "FamilySearch &Children of Couple", "FamilySearch &Any Event Search"}},
        {G::Ancestry,
         "&Ancestry.com",
         {"Ancestry &Birth or Christening Event", "Ancestry &Marriage Event",
          "Ancestry &Children of Couple", "Ancestry &Any Event Search"}},
        {G::Rootsweb,
         "&RootsWeb.com",
         {"Rootsweb &Birth or Christening Event", "Rootsweb &Marriage Event",
          "Rootsweb &Children of Couple", "Rootsweb &Any Event Search"}},
        {G::UsaResources,
         "&USA Resources",
         {"USA Resources &Birth or Christening Event", "USA Resources &Marriage Event",
          "USA Resources &Children of Couple", "USA Resources &Any Event Search"}},
        {G::UkResources,
         "United &Kingdom Resources",
         {"UK Resources &Birth or Christening Event", "UK Resources &Marriage Event",
          "UK Resources &Children of Couple", "UK Resources &Any Event Search"}},
        {G::AustralianResources,
         "Australia&n Resources",
         {"Australian Resources &Birth or Christening Event",
          "Australian Resources &Marriage Event", "Australian Resources &Death Event",
          "Australian Resources &Any Event Search"}},
        {G::LibraryCatalog,
         "Family History &Library Catalog",
         {"Family History Library Catalog &Birth or Christening Event",
          "Family History Library Catalog &Marriage Event",
          "Family History Library Catalog &Children of Couple",
          "Family History Library Catalog &Any Event Search"}},
        {G::InternetWebSearch,
         "Search Web Using &Search Engine",
         {"Internet Web &Birth Name Search", "Internet Web &Married Name Search",
          "Internet &Web Birth Name Search w/Genealogy",
          "&Internet Web Married Name Search w/Genealogy"}},
    };
    return menus;
}

const GroupMenu& groupMenu(ResourceGroup group)
{
    // Indexes by the enumerator's value, so group must be one of the eight enumerators;
    // UkResources, value 4, gives the fifth entry.
    return groupMenus()[static_cast<std::size_t>(group)];
}

// Help texts and tests find the items by these captions.
const std::vector<SearchResource>& searchResources()
{
    using G = ResourceGroup;
    // Codes rise strictly through the vector, and each group's codes start at its enumerator value
    // times 100: FamilySearch 0–5, Ancestry 100–109 and so on. resourceByCode's binary search and
    // comboIndexOf's counting both depend on this order, so a new resource must go in code order
    // within its group. The doubled ampersand in the FreeBMD caption shows one ampersand instead
    // of marking an access key.
    static const std::vector<SearchResource> resources = {
        {0,
         G::FamilySearch,
         "&Ancestral File",
         "Ancestral File",
         {"FamilySearch AF - Birth", "FamilySearch AF - Marriage", "FamilySearch AF - Children",
          "FamilySearch AF - Any Event"},
         " - Ancestral File"},
        {1,
         G::FamilySearch,
         "&International Genealogical Index",
         "International Genealogical Index",
         {"FamilySearch IGI - Birth", "FamilySearch IGI - Marriage", "FamilySearch IGI - Children",
          "FamilySearch IGI - Any Event"},
         " - IGI"},
        {2,
         G::FamilySearch,
         "&Pedigree Resource File",
         "Pedigree Resource File",
         {"FamilySearch PRF - Birth", "FamilySearch PRF - Marriage", "FamilySearch PRF - Children",
          "FamilySearch PRF - Any Event"},
         " - Pedigree Resource File"},
        {3,
         G::FamilySearch,
         "U.S. &Social Security Death Index",
         "U.S. Social Security Death Index",
         {"FamilySearch SSDI - Birth", "FamilySearch SSDI - Marriage",
          "FamilySearch SSDI - Children", "FamilySearch SSDI - Any Event"},
         " - U.S. Social Security Death Registry"},
        {4,
         G::FamilySearch,
         "&Vital Records Index",
         "Vital Records Index",
         {"FamilySearch VRI - Birth", "FamilySearch VRI - Marriage", "FamilySearch VRI - Children",
          "FamilySearch VRI - Any Event"},
         " - Vital Records Index"},
        {5,
         G::FamilySearch,
         "&Census",
         "Census",
         {"FamilySearch Census - Birth", "FamilySearch Census - Marriage",
          "FamilySearch Census - Children", "FamilySearch Census - Any Event"},
         " - Census"},
        {100,
         G::Ancestry,
         "&Ancestry World Tree",
         "Ancestry World Tree",
         {"Ancestry AWT - Birth", "Ancestry AWT - Marriage", "Ancestry AWT - Children",
          "Ancestry AWT - Any Event"},
         " - Ancestry World Tree"},
        {101,
         G::Ancestry,
         "&Birth, Marriage and Death",
         "Birth, Marriage & Death",
         {"Ancestry BMD - Birth", "Ancestry BMD - Marriage", "Ancestry BMD - Death",
          "Ancestry BMD - Any Event"},
         " - Birth, Marriage & Death"},
        {102,
         G::Ancestry,
         "&Immigration",
         "Immigration",
         {"Ancestry Immigration - Birth", "Ancestry Immigration - Marriage",
          "Ancestry Immigration - Children", "Ancestry Immigration - Any Event"},
         " - Immigration"},
        {103,
         G::Ancestry,
         "&Military",
         "Military",
         {"Ancestry Military - Birth", "Ancestry Military - Marriage",
          "Ancestry Military - Children", "Ancestry Military - Any Event"},
         " - Military"},
        {104,
         G::Ancestry,
         "&Name Dictionary",
         "Name Dictionary",
         {"Ancestry Name Dictionary - Birth Surname", "Ancestry Name Dictionary - Married Surname",
          "Ancestry Name Dictionary - Children", "Ancestry Name Dictionary - Any Event"},
         " - Name Dictionary"},
        {105,
         G::Ancestry,
         "&PERSI",
         "Periodical Source Index",
         {"Ancestry PERSI - Birth Surname", "Ancestry PERSI - Married Surname",
          "Ancestry PERSI - Children", "Ancestry PERSI - Any Event"},
         " - PERSI"},
        {106,
         G::Ancestry,
         "U.K. &FreeBMD",
         "U.K. FreeBMD",
         {"Ancestry FreeBMD - Birth", "Ancestry FreeBMD - Marriage", "Ancestry FreeBMD - Death",
          "Ancestry FreeBMD - Any Event"},
         " - U.K. FreeBMD"},
        {107,
         G::Ancestry,
         "U.&K. Census",
         "U.K. Census",
         {"Ancestry U.K. Census - Birth", "Ancestry U.K. Census - Marriage",
          "Ancestry U.K. Census - Children", "Ancestry U.K. Census - Any Event"},
         " - U.K. Census"},
        {108,
         G::Ancestry,
         "U.S. &Census",
         "U.S. Census",
         {"Ancestry U.S. Census - Birth", "Ancestry U.S. Census - Marriage",
          "Ancestry U.S. Census - Children", "Ancestry U.S. Census - Any Event"},
         " - U.S. Census"},
        {109,
         G::Ancestry,
         "U.S. &Social Security Death Index",
         "U.S. Social Security Death Index",
         {"Ancestry SSDI - Birth", "Ancestry SSDI - Marriage", "Ancestry SSDI - Children",
          "Ancestry SSDI - Any Event"},
         " - U.S. Social Security Death Registry"},
        {200,
         G::Rootsweb,
         "&World Connect",
         "World Connect",
         {"Rootsweb WC - Birth", "Rootsweb WC - Marriage", "Rootsweb WC - Children",
          "Rootsweb WC - Any Event"},
         " - World Connect"},
        {201,
         G::Rootsweb,
         "U.S. &Social Security Death Index",
         "U.S. Social Security Death Index",
         {"Rootsweb SSDI - Birth", "Rootsweb SSDI - Marriage", "Rootsweb SSDI - Children",
          "Rootsweb SSDI - Any Event"},
         " - U.S. Social Security Death Registry"},
        {202,
         G::Rootsweb,
         "&Roots Surname List",
         "Rootsweb Surname List",
         {"Rootsweb RSL - Birth", "Rootsweb RSL - Marriage", "Rootsweb RSL - Children",
          "Rootsweb RSL - Any Event"},
         " - Rootsweb Surname List"},
        {300,
         G::UsaResources,
         "&Ellis Island Immigration Indexes",
         "Ellis Island Immigration Index",
         {"Ellis Island - Birth Name", "Ellis Island - Married Name",
          "Ellis Island - Children Search", "Ellis Island - Death Search"},
         " - Ellis Island Immigration Records"},
        {301,
         G::UsaResources,
         "&West Virginia Vital Records Index",
         "West Virginia Vital Records",
         {"West Virginia Vital - Birth", "West Virginia Vital - Marriage",
          "West Virginia Vital - Death", "West Virginia Vital - General"},
         " - West Virginia Vital Records"},
        {302,
         G::UsaResources,
         "&Cemetery Records - Interment.net",
         "Cemetery Records - Interment.net",
         {"Cemetery Records - Search by Birth Name", "Cemetery Records - Search by Marriage Name",
          "Cemetery Records - Children Search", "Cemetery Records - General Search"},
         " - Cemetery Records - Interment.net"},
        {400,
         G::UkResources,
         "&Free Birth, Marriage && Death",
         "FreeBMD Indexes",
         {"UK FreeBMD - Birth Search", "UK FreeBMD - Marriage Search", "UK FreeBMD - Death Search",
          "UK FreeBMD - General Search"},
         " - Free BMD"},
        {401,
         G::UkResources,
         "&Commonwealth War Graves",
         "Commonwealth War Graves",
         {"UK War Graves - Birth Search", "UK War Graves - Marriage Search",
          "UK War Graves - Death Search", "UK War Graves - General Search"},
         " - Commonwealth War Graves Commission"},
        {500,
         G::AustralianResources,
         "&Perth Cemeteries",
         "Perth, West Australia Cemeteries",
         {"Perth W.A. Cemeteries - Birth Name", "Perth W.A. Cemeteries - Married Name",
          "Perth W.A. Cemeteries - Birth Surname", "Perth W.A. Cemeteries - Married Surname"},
         " - Perth W.A. Cemeteries"},
        {501,
         G::AustralianResources,
         "&New South Wales BMD",
         "New South Wales BMD Indexes",
         {"New South Wales BMD Index - Birth Name", "New South Wales BMD Index - Married Name",
          "New South Wales BMD Index - Birth Surname",
          "New South Wales BMD Index - Married Surname"},
         " - New South Wales BMD Index"},
        {600,
         G::LibraryCatalog,
         "&Locality Search",
         "F.H. Library Catalog - Locality",
         {"Family History Library Catalog - Birth Locality 1",
          "Family History Library Catalog - Birth Locality 2",
          "Family History Library Catalog - Marriage Locality 1",
          "Family History Library Catalog - Marriage Locality 2"},
         " - Locality"},
        {601,
         G::LibraryCatalog,
         "&Surname Search",
         "F.H. Library Catalog - Surname",
         {"Family History Library Catalog - Birth Surname",
          "Family History Library Catalog - Married Surname",
          "Family History Library Catalog - Children", "Family History Library Catalog - General"},
         " - Surname"},
        {700,
         G::InternetWebSearch,
         "&Google Search",
         "Google Internet Search",
         {"Google Search Using Birth Name", "Google Search Using Married Name",
          "Google Search Using Birth Name w/Genealogy",
          "Google Search Using Married Name w/Genealogy"},
         " - Web Search using Google"},
        {701,
         G::InternetWebSearch,
         "&Alta Vista Search",
         "Alta Vista Internet Search",
         {"AltaVista Search Using Birth Name", "AltaVista Search Using Married Name",
          "AltaVista Search Using Birth Name w/Genealogy",
          "AltaVista Search Using Married Name w/Genealogy"},
         " - Web Search using AltaVista"},
        {702,
         G::InternetWebSearch,
         "&Lycos Search",
         "Lycos Internet Search",
         {"Lycos Search Using Birth Name", "Lycos Search Using Married Name",
          "Lycos Search Using Birth Name w/Genealogy",
          "Lycos Search Using Married Name w/Genealogy"},
         " - Web Search using Lycos"},
        {703,
         G::InternetWebSearch,
         "&Yahoo Search",
         "Yahoo Internet Search",
         {"Yahoo Search Using Birth Name", "Yahoo Search Using Married Name",
          "Yahoo Search Using Birth Name w/Genealogy",
          "Yahoo Search Using Married Name w/Genealogy"},
         " - Web Search using Yahoo"},
        {704,
         G::InternetWebSearch,
         "&Dogpile Search",
         "Dogpile Internet Search",
         {"Dogpile Search Using Birth Name", "Dogpile Search Using Married Name",
          "Dogpile Search Using Birth Name w/Genealogy",
          "Dogpile Search Using Married Name w/Genealogy"},
         " - Web Search using Dogpile"},
    };
    return resources;
}

std::vector<SearchResource> resourcesOf(ResourceGroup group)
{
    // Returns copies in catalogue order, which is also the combo list order; comboClick indexes
    // this result by the list index. A group with no resources gives an empty vector.
    std::vector<SearchResource> members;
    for (const SearchResource& resource : searchResources()) {
        if (resource.group == group)
            members.push_back(resource);
    }
    return members;
}

const SearchResource* resourceByCode(int code)
{
    // The catalogue is in code order.
    const auto& resources = searchResources();
    // lower_bound projects each resource to its code and finds the first one whose code is not
    // below the code asked for. For example, 150 lands on 200, which does not match, so the result
    // is null. The end check comes first, so a code above 704 is never dereferenced.
    const auto found = std::ranges::lower_bound(resources, code, {}, &SearchResource::code);
    // A match is a pointer into the static vector and stays valid for the rest of the run.
    return found != resources.end() && found->code == code ? &*found : nullptr;
}

int comboIndexOf(const SearchResource& resource)
{
    const auto& resources = searchResources();
    // Counts the resources of the same group with a lower code, which equals the list position
    // because codes rise within a group; for example, 107 has 100 to 106 before it, giving 7. A
    // resource passed in from outside the catalogue still gets a count.
    return static_cast<int>(std::ranges::count_if(resources, [&](const SearchResource& r) {
        return r.group == resource.group && r.code < resource.code;
    }));
}

Text resourceStatusSuffix(int code, const IgiRegion& region)
{
    const SearchResource* resource = resourceByCode(code);
    if (!resource)
        return {};
    // Code 1 is the International Genealogical Index. With a region name set, its suffix gives the
    // region's name and number in parentheses; with an empty name it falls through to the
    // catalogue's " - IGI".
    if (code == 1 && !region.name.empty())
        return " - IGI Region: " + region.name + " (" + numberText(region.number) + ")";
    // Every other catalogue code returns its fixed suffix; for example, 400 gives " - Free BMD".
    return Text(resource->statusSuffix);
}

namespace {

// A change to one slot of the base state; zero and null leave image and tool tip as they are.
using P = ButtonPicture;

// An empty string is not null, so code 601's last two slots get an empty tool tip rather than
// keeping the base one. A false disabled leaves enabled as the base state sets it; the flag only
// ever turns a slot off.
struct SlotChange
{
    std::optional<ButtonPicture> picture;
    const char* toolTip = nullptr;
    bool disabled = false;
};

// All codes of one rule share the same four slot changes, indexed like the buttons: Birth,
// Marriage, Children, AnyEvent.
struct ButtonRule
{
    std::vector<int> codes;
    std::array<SlotChange, 4> changes;
};

// Disables a slot while keeping its base picture and tool tip.
const SlotChange kOff{{}, nullptr, true};

const std::vector<ButtonRule>& buttonRules()
{
    // No code appears in two rules. Codes listed in none of them (0, 1, 2, 4, 100 and 200) keep
    // the base buttons unchanged.
    static const std::vector<ButtonRule> rules = {
        {{3}, {{{}, {}, {{}, "Search - Death", true}, {}}}},
        {{5, 107, 108}, {{{}, {}, kOff, {}}}},
        {{101, 106}, {{{}, {}, {P::Death, "Search - Death"}, {}}}},
        {{102, 103, 202}, {{kOff, kOff, kOff, {}}}},
        {{104}, {{{}, {}, kOff, kOff}}},
        {{105}, {{{}, {}, kOff, {{}, "Search - Locality"}}}},
        {{109, 201}, {{{}, {}, {{}, "Search - Death", true}, {}}}},
        {{300},
         {{{{}, "Search - Immigration using Birth Surname"},
           {{}, "Search - Immigration using Married Surname"},
           kOff,
           kOff}}},
        {{301},
         {{{{}, "Search - Birth"}, {{}, "Search - Marriage"}, {P::Death, "Search - Death"}, kOff}}},
        {{302},
         {{{{}, "Search - Using Birth Name"}, {{}, "Search - Using Marriage Name"}, kOff, kOff}}},
        {{400}, {{{}, {}, {P::Death, "Search - Death using Married Surname"}, {}}}},
        {{401},
         {{{{}, "Search - Death using Birth Surname"},
           {{}, "Search - Death using Married Surname"},
           kOff,
           kOff}}},
        {{500},
         {{{{}, "Search - Death using Birth Surname"},
           {{}, "Search - Death using Married Surname"},
           {P::Death, "Search - Death using Birth Surname"},
           {{}, "Search - Death using Married Surname"}}}},
        {{501}, {{{}, {}, {P::Death, "Search - Death using Married Surname"}, kOff}}},
        {{600},
         {{{P::BirthLocality1, "Search - Locality using Birth Surname 1"},
           {P::BirthLocality2, "Search - Locality using Birth Surname 2"},
           {P::MarriedLocality1, "Search - Locality using Married Surname 1"},
           {P::MarriedLocality2, "Search - Locality using Married Surname 2"}}}},
        {{601},
         {{{{}, "Search - Using Birth Surname"},
           {{}, "Search - Using Married Surname"},
           {{}, "", true},
           {{}, "", true}}}},
        {{700},
         {{{{}, "Google Search using Birth Surname"},
           {{}, "Google Search using Married Surname"},
           {P::Individual, "Google Search using Birth Surname w/Genealogy"},
           {P::Marriage, "Google Search using Married Surname w/Genealogy"}}}},
        {{701},
         {{{{}, "AltaVista Search using Birth Surname"},
           {{}, "AltaVista Search using Married Surname"},
           {P::Individual, "AltaVista Search using Birth Surname w/Genealogy"},
           {P::Marriage, "AltaVista Search using Married Surname w/Genealogy"}}}},
        {{702},
         {{{{}, "Lycos Search using Birth Surname"},
           {{}, "Lycos Search using Married Surname"},
           {P::Individual, "Lycos Search using Birth Surname w/Genealogy"},
           {P::Marriage, "Lycos Search using Married Surname w/Genealogy"}}}},
        {{703},
         {{{{}, "Yahoo Search using Birth Surname"},
           {{}, "Yahoo Search using Married Surname"},
           {P::Individual, "Yahoo Search using Birth Surname w/Genealogy"},
           {P::Marriage, "Yahoo Search using Married Surname w/Genealogy"}}}},
        {{704},
         {{{{}, "Dogpile Search using Birth Surname"},
           {{}, "Dogpile Search using Married Surname"},
           {P::Individual, "Dogpile Search using Birth Surname w/Genealogy"},
           {P::Marriage, "Dogpile Search using Married Surname w/Genealogy"}}}},
    };
    return rules;
}

} // namespace

// Starts from the base buttons, all enabled, then overlays at most one rule.
SearchButtons searchButtonsFor(int code)
{
    // Button 13's tool tip here spells "This" in capitals, unlike the one the tool bar starts
    // with; both texts are kept as they are.
    SearchButtons buttons = {{
        {P::Individual, "Search - Birth/Chr"},
        {P::Marriage, "Search - Marriage"},
        {P::Children, "Search - Children of This Couple"},
        {P::AnyEvent, "Search - Any Event"},
    }};
    // For example, code 3 keeps slot 2's Children picture but gives it the tool tip "Search -
    // Death" and disables it, while code 101 switches slot 2 to the Death picture and leaves it
    // enabled.
    for (const ButtonRule& rule : buttonRules()) {
        if (std::ranges::find(rule.codes, code) == rule.codes.end())
            continue;
        for (std::size_t slot = 0; slot < buttons.size(); ++slot) {
            const SlotChange& change = rule.changes[slot];
            // Picture and tool tip change only where the rule sets them, so kOff keeps both and
            // only disables the slot.
            if (change.picture)
                buttons[slot].picture = *change.picture;
            if (change.toolTip)
                buttons[slot].toolTip = change.toolTip;
            if (change.disabled)
                buttons[slot].enabled = false;
        }
        // Only the first rule listing the code applies; since no code is in two rules, the later
        // rules could not change the result anyway.
        break;
    }
    return buttons;
}

std::optional<int> comboClick(ComboMemory& memory, const ResourceSelection& selection,
                              int listIndex)
{
    // A click that repeats the recorded group and index returns nothing and changes nothing. This
    // absorbs the Click the combo box reports after selectResource has recorded that same pair.
    if (memory.LastComboGroup == selection.CurrentResourceGroup &&
        memory.LastComboIndex == listIndex)
        return std::nullopt;
    // The click is recorded before the checks below, so even a click that selects nothing, such as
    // an index past the group's end, is remembered and its repeat is ignored.
    memory.LastComboGroup = selection.CurrentResourceGroup;
    memory.LastComboIndex = listIndex;
    // Nothing can be selected before any group is set, or for a negative index.
    if (!selection.CurrentResourceGroup || listIndex < 0)
        return std::nullopt;
    const std::vector<SearchResource> members = resourcesOf(*selection.CurrentResourceGroup);
    // For example, UkResources has two resources, 400 and 401, so index 1 gives 401 and index 2
    // gives nothing.
    if (static_cast<std::size_t>(listIndex) >= members.size())
        return std::nullopt;
    return members[static_cast<std::size_t>(listIndex)].code;
}

bool ResourceSelector::selectResource(int code)
{
    // An unknown code returns false before either member changes, so the selection and the combo
    // memory stay in step.
    const SearchResource* resource = resourceByCode(code);
    if (!resource)
        return false;
    // The group comes from the catalogue rather than from the caller, and m_selection is assigned
    // only here, so the selection's code and group always agree.
    m_selection = {code, resource->group};
    // The combo box's Click for the index set here either finds the pair recorded already or
    // records it and selects the same resource once more; both end in this state.
    m_combo = {resource->group, comboIndexOf(*resource)};
    return true;
}

std::optional<int> ResourceSelector::comboClicked(int listIndex)
{
    // comboClick both filters out repeated clicks and records an accepted click in m_combo.
    const std::optional<int> code = comboClick(m_combo, m_selection, listIndex);
    // The code comes from the catalogue, so selectResource succeeds and records the same group and
    // index again, leaving m_combo as comboClick left it.
    if (code)
        selectResource(*code);
    return code;
}

} // namespace kinscope
