#pragma once

// The text of status bar panel 1 that describes the highlighted row and the selected resource.

#include "data/text.h"
#include "search/place_region.h"
#include "search/search_resources.h"

namespace kinscope {

// UpdateStatusLine's text for the row whose column 0 holds id. With no group selected and no
// file open it selects the IGI first.
Text UpdateStatusLine(TextView id, int individualCount, ResourceSelection& resource,
                      const IgiRegion& region, bool gedcomPathEmpty);

// The status of a file that left fewer than two individuals, when no row is highlighted.
Text oneRowStatus(int individualCount, const IgiRegion& region);

inline constexpr TextView kNoFileStatus = "Status: No File Loaded";

} // namespace kinscope
