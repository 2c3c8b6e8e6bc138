#pragma once

// The catalogue of search resources as the menus, the combo box, the tool bar and the status
// line show it, and the selection of one resource.

#include "data/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kinscope {

enum class ResourceGroup
{
    FamilySearch,
    Ancestry,
    Rootsweb,
    UsaResources,
    UkResources,
    AustralianResources,
    LibraryCatalog,
    InternetWebSearch,
};

// The four slots every resource offers. What a slot searches depends on the resource: for
// several resources the Children slot is a death search.
enum class SearchKind
{
    Birth,
    Marriage,
    Children,
    AnyEvent,
};
inline constexpr std::array<SearchKind, 4> kSearchKinds = {
    SearchKind::Birth, SearchKind::Marriage, SearchKind::Children, SearchKind::AnyEvent};
inline constexpr std::size_t slotOf(SearchKind kind)
{
    return static_cast<std::size_t>(kind);
}
// "Birth", "Marriage", "Children" or "AnyEvent".
TextView kindName(SearchKind kind);

TextView displayName(ResourceGroup group);

// A group's submenu under Search > Search Resource, in menu order, with the captions the first
// four double-click items take while one of its resources is selected.
struct GroupMenu
{
    ResourceGroup group;
    TextView caption;
    std::array<TextView, 4> doubleClickCaptions;
};
const std::vector<GroupMenu>& groupMenus();
const GroupMenu& groupMenu(ResourceGroup group);

// One resource of the catalogue, in the order of its group's submenu and combo box list.
struct SearchResource
{
    int code;
    ResourceGroup group;
    TextView caption;   // menu caption, with its access key
    TextView comboText; // text in the resource combo box
    // Captions of the four search menu items by slot, without access keys.
    std::array<TextView, 4> searchCaptions;
    // Status line text after the group's name; the IGI's depends on the region instead.
    TextView statusSuffix;
};
const std::vector<SearchResource>& searchResources();
std::vector<SearchResource> resourcesOf(ResourceGroup group);
const SearchResource* resourceByCode(int code);
// The resource's position in its group's combo box list.
int comboIndexOf(const SearchResource& resource);
inline constexpr TextView kIntermentSiteName = "Interment.net";

struct IgiRegion;
// The status line's resource suffix for a code; nothing for a code outside the catalogue.
Text resourceStatusSuffix(int code, const IgiRegion& region);

// What a search slot's tool bar button shows: the kind of search it runs for the resource.
enum class ButtonPicture : std::uint8_t
{
    Individual,
    Marriage,
    Children,
    AnyEvent,
    Death,
    BirthLocality1,
    BirthLocality2,
    MarriedLocality1,
    MarriedLocality2,
};

// A search slot's tool bar button after searchButtonsFor. The enabled state belongs to the
// slot's search menu item as well.
struct SearchButton
{
    ButtonPicture picture;
    TextView toolTip;
    bool enabled = true;

    bool operator==(const SearchButton&) const = default;
};
using SearchButtons = std::array<SearchButton, 4>;
SearchButtons searchButtonsFor(int code);

// The selected resource: a code of the catalogue and its group. The group is unset only
// before anything selected one.
struct ResourceSelection
{
    int CurrentResourceCode = 1;
    std::optional<ResourceGroup> CurrentResourceGroup = ResourceGroup::FamilySearch;
};

// The group and list index of the last combo box click that was acted on.
struct ComboMemory
{
    std::optional<ResourceGroup> LastComboGroup;
    int LastComboIndex = 0;
};

// The resource a Click of the combo box selects: none when it repeats the recorded click or
// when the group has no resource at that index. A click that is acted on is recorded.
std::optional<int> comboClick(ComboMemory& memory, const ResourceSelection& selection,
                              int listIndex);

// selectResource's state changes. The combo box reports the index a selection sets as a
// Click, which records it, so after any selection the recorded pair is the selected resource's.
class ResourceSelector
{
public:
    // False, and nothing changes, for a code outside the catalogue.
    bool selectResource(int code);
    // The Click of the combo box; the code selected, if any.
    std::optional<int> comboClicked(int listIndex);

    const ResourceSelection& selection() const { return m_selection; }
    const ComboMemory& comboMemory() const { return m_combo; }

private:
    ResourceSelection m_selection;
    ComboMemory m_combo;
};

} // namespace kinscope
