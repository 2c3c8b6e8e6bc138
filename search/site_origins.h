#pragma once

// The scheme, host and port of every site a search opens. Each has a built-in https default
// and a settings key; the settings layer, and tests with their own servers, replace them.

#include <QString>

#include <array>
#include <string_view>

namespace kinscope {

enum class Site
{
    FamilySearch, // searches, the library catalogue and sign-on
    AncestryWorldTree,
    AncestrySearch,
    AncestryMain,
    RootswebWorldConnect,
    RootswebSsdi,
    RootswebSurnameList,
    RootswebResources,
    EllisIsland,
    WestVirginia,
    Interment,
    FreeBmd,
    WarGraves,
    PerthCemeteries,
    NewSouthWales,
    Google,
    AltaVista,
    Lycos,
    Yahoo,
    Dogpile,
    // The sites only the current address set opens.
    Bing,
    FindAGrave,
    WikiTree,
    Trove,
    StatueOfLiberty,
    WestVirginiaArchive,
    NswFamilyHistory,
    FreeBmd2,
};
inline constexpr int kSiteCount = static_cast<int>(Site::FreeBmd2) + 1;

struct SiteInfo
{
    Site site;
    std::string_view settingsKey;
    std::string_view defaultOrigin;
};
const std::array<SiteInfo, kSiteCount>& sites();

class SiteOrigins
{
public:
    // Every site at its default.
    SiteOrigins();

    QString origin(Site site) const { return m_origins[static_cast<std::size_t>(site)]; }
    // A slash that ends the origin is dropped: addresses add their own.
    void setOrigin(Site site, const QString& origin);

private:
    std::array<QString, kSiteCount> m_origins;
};

} // namespace kinscope
