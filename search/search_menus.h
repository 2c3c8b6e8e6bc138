#pragma once

// The commands of the Search menu's lower part and of the double-click submenu, and which one
// a double-click runs.

#include "search/search_command.h"

#include <optional>
#include <span>

namespace kinscope {

// The general searches of the Search menu, in menu order. The listing name is the one
// `kinscope --addresses` prints and the address files use.
struct GeneralSearchItem
{
    GeneralSearch search;
    TextView caption;
    TextView listingName;
    // While a resource of another group is selected, the search then selects this resource.
    ResourceGroup ownGroup;
    int selectCode;
};
std::span<const GeneralSearchItem> generalSearchItems();

// An item of Tools > Configure Double-Click Action, in menu order (the separator left out).
// The captions of the first four are the FamilySearch group's; they follow the selected group.
struct DoubleClickItem
{
    TextView caption;
    // What a plain double-click runs while the item is checked.
    std::optional<SearchCommand> command;
    // The Ellis Island item selects that resource instead of searching.
    std::optional<int> selects;
    // The Australian and catalogue items run their group's search and keep the selection.
    bool keepsSelection = false;
};
std::span<const DoubleClickItem> doubleClickItems();

// The modifier keys a double-click carried.
struct ModifierKeys
{
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool operator==(const ModifierKeys&) const = default;
};

struct DoubleClickChoice
{
    // A FreeBMD search whatever the selected resource.
    std::optional<FreeBmdKind> freeBmd;
    // The checked double-click item.
    bool configured = false;
};

// A double-click on a named row. Ctrl with Shift or with Alt runs nothing.
DoubleClickChoice chooseDoubleClick(ModifierKeys keys);

} // namespace kinscope
