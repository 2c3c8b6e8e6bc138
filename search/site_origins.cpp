/*
 * Keeps the scheme, host and port used for each Site. A static table pairs every Site with its
 * settings key and default origin. SiteOrigins starts from those defaults, and setOrigin then
 * replaces single entries. Each slot is indexed by the Site's enum value, so a Site left out of
 * the table would keep an empty origin.
 */
#include "search/site_origins.h"

namespace kinscope {

// A function-local constexpr static is built at compile time and returned by reference. Callers
// across translation units therefore see it ready, with no order-of-initialisation problem.
const std::array<SiteInfo, kSiteCount>& sites()
{
    static constexpr std::array<SiteInfo, kSiteCount> table = {{
        {Site::FamilySearch, "FamilySearch", "https://www.familysearch.org"},
        {Site::AncestryWorldTree, "AncestryWorldTree", "https://awt.ancestry.com"},
        {Site::AncestrySearch, "AncestrySearch", "https://search.ancestry.com"},
        {Site::AncestryMain, "Ancestry", "https://www.ancestry.com"},
        {Site::RootswebWorldConnect, "RootswebWorldConnect", "https://wc.rootsweb.com"},
        {Site::RootswebSsdi, "RootswebSSDI", "https://ssdi.rootsweb.com"},
        {Site::RootswebSurnameList, "RootswebSurnameList", "https://rsl.rootsweb.com"},
        {Site::RootswebResources, "Rootsweb", "https://resources.rootsweb.com"},
        {Site::EllisIsland, "EllisIsland", "https://www.ellisisland.org"},
        {Site::WestVirginia, "WestVirginia", "https://www.wvculture.org"},
        {Site::Interment, "Interment", "https://www.interment.net"},
        {Site::FreeBmd, "FreeBMD", "https://www.freebmd.org.uk"},
        {Site::WarGraves, "WarGraves", "https://www.cwgc.org"},
        {Site::PerthCemeteries, "PerthCemeteries", "https://www.mcb.wa.gov.au"},
        {Site::NewSouthWales, "NewSouthWales", "https://www.bdm.nsw.gov.au"},
        {Site::Google, "Google", "https://www.google.com"},
        {Site::AltaVista, "AltaVista", "https://www.altavista.com"},
        {Site::Lycos, "Lycos", "https://search.lycos.com"},
        {Site::Yahoo, "Yahoo", "https://search.yahoo.com"},
        {Site::Dogpile, "Dogpile", "https://www.dogpile.com"},
        {Site::Bing, "Bing", "https://www.bing.com"},
        {Site::FindAGrave, "FindAGrave", "https://www.findagrave.com"},
        {Site::WikiTree, "WikiTree", "https://www.wikitree.com"},
        {Site::Trove, "Trove", "https://trove.nla.gov.au"},
        {Site::StatueOfLiberty, "StatueOfLiberty", "https://heritage.statueofliberty.org"},
        {Site::WestVirginiaArchive, "WestVirginiaArchive", "https://archive.wvculture.org"},
        {Site::NswFamilyHistory, "NswFamilyHistory", "https://familyhistory.bdm.nsw.gov.au"},
        {Site::FreeBmd2, "FreeBMD2", "https://www.freebmd2.org.uk"},
    }};
    return table;
}

SiteOrigins::SiteOrigins()
{
    // Slots are filled by info.site, not by table position, so the table's order need not follow
    // the enum. fromLatin1 converts the plain ASCII defaults.
    for (const SiteInfo& info : sites())
        m_origins[static_cast<std::size_t>(info.site)] = QString::fromLatin1(info.defaultOrigin);
}

void SiteOrigins::setOrigin(Site site, const QString& origin)
{
    QString trimmed = origin;
    while (trimmed.endsWith(u'/'))
        trimmed.chop(1);
    m_origins[static_cast<std::size_t>(site)] = trimmed;
}

} // namespace kinscope
