#include "search/search_resources.h"

namespace kinscope {

TextView displayName(ResourceGroup group)
{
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

} // namespace kinscope
