/*
 * Builds the status-bar texts. One names the highlighted person's place among the individuals and
 * the selected resource's group and suffix. The other is a one-row variant that names the IGI
 * region, with its number in parentheses, instead.
 */
#include "shell/status_line.h"

namespace kinscope {
namespace {

Text regionText(const IgiRegion& region)
{
    return region.name + " (" + numberText(region.number) + ")";
}

} // namespace

Text statusLineText(TextView id, int individualCount, ResourceSelection resource,
                    const IgiRegion& region, bool noFileOpen)
{
    // Code 1 is set together with the group, and before the suffix is taken, so with no file open
    // the suffix is that of code 1. With a file open and no group, the suffix still comes from the
    // selection's own code, and only the group name falls back below.
    if (!resource.CurrentResourceGroup && noFileOpen) {
        resource.CurrentResourceCode = 1;
        resource.CurrentResourceGroup = ResourceGroup::FamilySearch;
    }
    const Text suffix = resourceStatusSuffix(resource.CurrentResourceCode, region);
    if (!resource.CurrentResourceGroup)
        resource.CurrentResourceGroup = ResourceGroup::FamilySearch;
    return "Status: Individual " + Text(id) + " of " + numberText(individualCount) +
           "   Resource: " + Text(displayName(*resource.CurrentResourceGroup)) + suffix;
}

Text oneRowStatus(int individualCount, const IgiRegion& region)
{
    return "One Row Status: Individual 1 of " + numberText(individualCount) +
           "   Region: " + regionText(region);
}

} // namespace kinscope
