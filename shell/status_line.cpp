#include "shell/status_line.h"

namespace kinscope {
namespace {

Text regionText(const IgiRegion& region)
{
    return region.name + " (" + numberText(region.number) + ")";
}

Text resourceSuffix(int code, const IgiRegion& region)
{
    switch (code) {
    case 0:
        return " - Ancestral File";
    case 1:
        return region.name.empty() ? Text(" - IGI") : " - IGI Region: " + regionText(region);
    case 2:
        return " - Pedigree Resource File";
    case 3:
        return " - U.S. Social Security Death Registry";
    case 4:
        return " - Vital Records Index";
    case 5:
        return " - Census";
    case 100:
        return " - Ancestry World Tree";
    case 101:
        return " - Birth, Marriage & Death";
    case 102:
        return " - Immigration";
    case 103:
        return " - Military";
    case 104:
        return " - Name Dictionairy";
    case 105:
        return " - PERSI";
    case 106:
        return " - U.K. FreeBMD";
    case 107:
        return " - U.K. Census";
    case 108:
        return " - U.S. Census";
    case 109:
        return " - U.S. Social Security Death Registry";
    case 200:
        return " - World Connect";
    case 201:
        return " - U.S. Social Security Death Registry";
    case 202:
        return " - Rootsweb Surname List";
    case 300:
        return " - Ellis Island Immigration Records";
    case 301:
        return " - West Virginia Vital Records";
    case 302:
        return " - Cemetery Records - " + Text(kIntermentSiteName);
    case 400:
        return " - Free BMD";
    case 401:
        return " - Commonwealth War Graves Commission";
    case 500:
        return " - Perth W.A. Cemeteries";
    case 501:
        return " - New South Wales BMD Index";
    case 600:
        return " - Locality";
    case 601:
        return " - Surname";
    case 700:
        return " - Web Search using Google";
    case 701:
        return " - Web Search using AltaVista";
    case 702:
        return " - Web Search using Lycos";
    case 703:
        return " - Web Search using Yahoo";
    case 704:
        return " - Web Search using Dogpile";
    default:
        return {};
    }
}

} // namespace

Text UpdateStatusLine(TextView id, int individualCount, ResourceSelection& resource,
                      const IgiRegion& region, bool gedcomPathEmpty)
{
    if (!resource.CurrentResourceGroup && gedcomPathEmpty) {
        resource.CurrentResourceCode = 1;
        resource.CurrentResourceGroup = ResourceGroup::FamilySearch;
    }
    const Text suffix = resourceSuffix(resource.CurrentResourceCode, region);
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
