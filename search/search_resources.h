#pragma once

// The search resources as far as the rest of the program names them: groups, their display
// names, and the selected resource.

#include "data/text.h"

#include <optional>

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
inline constexpr TextView kIntermentSiteName = "Interment.net";

// The selected resource: a code of the catalogue and its group. The group is unset only
// before anything selected one.
struct ResourceSelection
{
    int CurrentResourceCode = 1;
    std::optional<ResourceGroup> CurrentResourceGroup = ResourceGroup::FamilySearch;
};

} // namespace kinscope
