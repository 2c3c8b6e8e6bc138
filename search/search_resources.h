#pragma once

// The search resources as far as the rest of the program names them: groups, their display
// names, and the selected resource.

#include "data/text.h"

#include <optional>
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

TextView displayName(ResourceGroup group);

// A group's submenu under Search > Search Resource.
struct GroupMenu
{
    ResourceGroup group;
    TextView menuName;
    TextView caption;
};
const std::vector<GroupMenu>& groupMenus();

// One resource of the catalogue, in the order of its group's submenu and combo box list.
struct SearchResource
{
    int code;
    ResourceGroup group;
    TextView menuName;
    TextView caption;   // menu caption, with its access key
    TextView comboText; // text in the resource combo box
};
const std::vector<SearchResource>& searchResources();
std::vector<SearchResource> resourcesOf(ResourceGroup group);
inline constexpr TextView kIntermentSiteName = "Interment.net";

// The selected resource: a code of the catalogue and its group. The group is unset only
// before anything selected one.
struct ResourceSelection
{
    int CurrentResourceCode = 1;
    std::optional<ResourceGroup> CurrentResourceGroup = ResourceGroup::FamilySearch;
};

} // namespace kinscope
