#pragma once

// The text of status bar panel 1 that describes the highlighted person and the selected resource.

#include "data/text.h"
#include "search/place_region.h"
#include "search/search_resources.h"

namespace kinscope {

// The status line for the highlighted person, whose ID # is id. With no group selected it names
// the IGI when no file is open, and the FamilySearch group otherwise.
Text statusLineText(TextView id, int individualCount, ResourceSelection resource,
                    const IgiRegion& region, bool noFileOpen);

// The status of a file that left fewer than two individuals, when no row is highlighted.
Text oneRowStatus(int individualCount, const IgiRegion& region);

inline constexpr TextView kNoFileStatus = "Status: No File Loaded";

} // namespace kinscope
