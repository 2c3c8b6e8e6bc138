/*
 * Maps place names to PlaceArea values and compares them with a resource's coverage. The country
 * and region tables, plus the region conversion's longer place keys, go into one index keyed by
 * folded name, built once on first use. areaNamed looks up a single name, areaOfPlace the last one
 * or two comma-separated parts of a place, and placeWithin compares two areas by country and then
 * region. Every lookup folds its text with foldedPlaceName, the same fold the index keys went
 * through.
 */
#include "search/place_match.h"

#include "search/place_region.h"

#include <QHash>
#include <QList>

namespace kinscope {
namespace {

// Names and abbreviations, separated by |; the first is the name a reason shows. Where one
// abbreviation stands for two regions (WA), the first entry wins unless the place names the
// other's country after it.
struct AreaNames
{
    // Every name and abbreviation, split at | when the index is built; each one maps to the same
    // area.
    const char16_t* names;
    const char16_t* country;
    // Empty in every kCountries entry, which is how areaOfPlace tells a country from a region.
    const char16_t* region;
};

constexpr AreaNames kCountries[] = {
    {u"the United States|United States|United States of America|USA|US|America", u"us", u""},
    {u"the United Kingdom|United Kingdom|UK|Great Britain|Britain|GB", u"gb", u""},
    {u"Ireland|Eire|Irish Free State|Republic of Ireland", u"ie", u""},
    {u"Australia|AUS", u"au", u""},
    {u"Canada", u"ca", u""},
    {u"New Zealand|NZ", u"nz", u""},
};

// Order matters for shared abbreviations: WA and NT each stand for two regions here, and the
// earlier entry comes first in the name's list, which is what areaNamed returns.
constexpr AreaNames kRegions[] = {
    {u"England|ENG", u"gb", u"gb-eng"},
    {u"Wales|WLS|Cymru", u"gb", u"gb-wls"},
    {u"Scotland|SCT", u"gb", u"gb-sct"},
    {u"Northern Ireland|NIR", u"gb", u"gb-nir"},
    {u"Alabama|AL|Ala", u"us", u"us-al"},
    {u"Alaska|AK", u"us", u"us-ak"},
    {u"Arizona|AZ|Ariz", u"us", u"us-az"},
    {u"Arkansas|AR|Ark", u"us", u"us-ar"},
    {u"California|CA|Calif", u"us", u"us-ca"},
    {u"Colorado|CO|Colo", u"us", u"us-co"},
    {u"Connecticut|CT|Conn", u"us", u"us-ct"},
    {u"Delaware|Deleware|DE|Del", u"us", u"us-de"},
    {u"District of Columbia|DC|Washington DC", u"us", u"us-dc"},
    {u"Florida|FL|Fla", u"us", u"us-fl"},
    {u"Georgia|GA", u"us", u"us-ga"},
    {u"Hawaii|HI", u"us", u"us-hi"},
    {u"Idaho|ID", u"us", u"us-id"},
    {u"Illinois|IL|Ill", u"us", u"us-il"},
    {u"Indiana|IN|Ind", u"us", u"us-in"},
    {u"Iowa|IA", u"us", u"us-ia"},
    {u"Kansas|KS|Kan", u"us", u"us-ks"},
    {u"Kentucky|KY", u"us", u"us-ky"},
    {u"Louisiana|LA", u"us", u"us-la"},
    {u"Maine|ME", u"us", u"us-me"},
    {u"Maryland|MD", u"us", u"us-md"},
    {u"Massachusetts|MA|Mass", u"us", u"us-ma"},
    {u"Michigan|MI|Mich", u"us", u"us-mi"},
    {u"Minnesota|MN|Minn", u"us", u"us-mn"},
    {u"Mississippi|MS|Miss", u"us", u"us-ms"},
    {u"Missouri|MO", u"us", u"us-mo"},
    {u"Montana|MT|Mont", u"us", u"us-mt"},
    {u"Nebraska|NE|Neb", u"us", u"us-ne"},
    {u"Nevada|NV|Nev", u"us", u"us-nv"},
    {u"New Hampshire|NH", u"us", u"us-nh"},
    {u"New Jersey|NJ", u"us", u"us-nj"},
    {u"New Mexico|NM", u"us", u"us-nm"},
    {u"New York|NY", u"us", u"us-ny"},
    {u"North Carolina|NC", u"us", u"us-nc"},
    {u"North Dakota|ND", u"us", u"us-nd"},
    {u"Ohio|OH", u"us", u"us-oh"},
    {u"Oklahoma|OK|Okla", u"us", u"us-ok"},
    {u"Oregon|OR|Ore", u"us", u"us-or"},
    {u"Pennsylvania|PA|Penn", u"us", u"us-pa"},
    {u"Rhode Island|RI", u"us", u"us-ri"},
    {u"South Carolina|SC", u"us", u"us-sc"},
    {u"South Dakota|SD", u"us", u"us-sd"},
    {u"Tennessee|TN|Tenn", u"us", u"us-tn"},
    {u"Texas|TX|Tex", u"us", u"us-tx"},
    {u"Utah|UT", u"us", u"us-ut"},
    {u"Vermont|VT", u"us", u"us-vt"},
    {u"Virginia|VA", u"us", u"us-va"},
    {u"Washington|WA|Wash", u"us", u"us-wa"},
    {u"West Virginia|WV|W Va", u"us", u"us-wv"},
    {u"Wisconsin|WI|Wis", u"us", u"us-wi"},
    {u"Wyoming|WY|Wyo", u"us", u"us-wy"},
    {u"New South Wales|NSW", u"au", u"au-nsw"},
    {u"Victoria|VIC", u"au", u"au-vic"},
    {u"Queensland|QLD", u"au", u"au-qld"},
    {u"South Australia|SA", u"au", u"au-sa"},
    {u"Western Australia|West Australia|WA", u"au", u"au-wa"},
    {u"Tasmania|TAS|Van Diemen's Land", u"au", u"au-tas"},
    {u"Northern Territory|NT", u"au", u"au-nt"},
    {u"Australian Capital Territory|ACT", u"au", u"au-act"},
    {u"Alberta|AB", u"ca", u"ca-ab"},
    {u"British Columbia|BC", u"ca", u"ca-bc"},
    {u"Manitoba|MB", u"ca", u"ca-mb"},
    {u"New Brunswick|NB", u"ca", u"ca-nb"},
    {u"Newfoundland|Labrador|Newfoundland and Labrador|NL", u"ca", u"ca-nl"},
    {u"Nova Scotia|NS", u"ca", u"ca-ns"},
    {u"Ontario|ON|Ont", u"ca", u"ca-on"},
    {u"Prince Edward Island|PE|PEI", u"ca", u"ca-pe"},
    {u"Quebec|QC|Que", u"ca", u"ca-qc"},
    {u"Saskatchewan|SK|Sask", u"ca", u"ca-sk"},
    {u"Northwest Territories|NT", u"ca", u"ca-nt"},
    {u"Nunavut|NU", u"ca", u"ca-nu"},
    {u"Yukon|Yukon Territory|YT", u"ca", u"ca-yt"},
};

// Folded name -> the areas it stands for, in table order. The keys come from this file, but the
// index is a QHash all the same: it is seeded, as every table keyed by text here is.
class AreaIndex
{
public:
    AreaIndex()
    {
        for (const AreaNames& entry : kCountries)
            add(entry);
        for (const AreaNames& entry : kRegions)
            add(entry);
        // The region conversion's place names that are neither a country above nor a region
        // are countries in their own right here; a place in one lies outside every coverage
        // that names other countries.
        for (const PlaceKey& key : placeKeys()) {
            const QString name = toUnicode(key.key);
            const QString folded = foldedPlaceName(name);
            // Only names longer than two characters that are not already present are added, so
            // two-letter keys are skipped and names such as England keep their table area.
            // Example: France becomes {france, empty, France}, a country of its own.
            if (folded.size() > 2 && !m_areas.contains(folded))
                m_areas[folded].append({folded, QString(), name});
        }
    }

    // Null for an unknown name; otherwise a pointer into the hash, which stays valid because the
    // index is never changed after construction.
    const QList<PlaceArea>* find(const QString& folded) const
    {
        const auto found = m_areas.constFind(folded);
        return found == m_areas.cend() ? nullptr : &found.value();
    }

private:
    // Each folded name gets its own copy of the area, named by the entry's first name; a name that
    // several entries share lists them in the order add is called.
    void add(const AreaNames& entry)
    {
        const QStringList names = QString::fromUtf16(entry.names).split(u'|');
        const PlaceArea area{QString::fromUtf16(entry.country), QString::fromUtf16(entry.region),
                             names.front()};
        for (const QString& name : names)
            m_areas[foldedPlaceName(name)].append(area);
    }

    QHash<QString, QList<PlaceArea>> m_areas;
};

// A function-local static, so the index is built once, on the first call.
const AreaIndex& areaIndex()
{
    static const AreaIndex index;
    return index;
}

} // namespace

// NFKD splits accented letters into base and mark, so dropping marks and full stops leaves plain
// letters; blanks of any kind become spaces, and case folding then simplified() trims and
// collapses them. Example: " U.S.A. " gives "usa".
QString foldedPlaceName(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isMark() || c == u'.')
            continue;
        folded.append(c.isSpace() ? QChar(u' ') : c);
    }
    return folded.toCaseFolded().simplified();
}

// The first area of the name's list: "WA" gives Washington, listed before Western Australia; none
// when the folded name is not indexed.
std::optional<PlaceArea> areaNamed(QStringView name)
{
    const QList<PlaceArea>* areas = areaIndex().find(foldedPlaceName(name));
    if (!areas)
        return std::nullopt;
    return areas->front();
}

std::optional<PlaceArea> areaOfPlace(QStringView place)
{
    QList<QStringView> parts;
    for (const QStringView part : place.split(u',')) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    if (parts.isEmpty())
        return std::nullopt;
    const QList<PlaceArea>* last = areaIndex().find(foldedPlaceName(parts.back()));
    if (!last)
        return std::nullopt;
    // A last part with no country entry is taken as a region and its first area is returned, so
    // "MA" gives Massachusetts.
    const auto country =
        std::ranges::find_if(*last, [](const PlaceArea& area) { return area.region.isEmpty(); });
    if (country == last->cend())
        return last->front();
    // "Perth, WA, Australia": the part before a country may name one of its regions.
    if (parts.size() >= 2) {
        if (const QList<PlaceArea>* before =
                areaIndex().find(foldedPlaceName(parts.at(parts.size() - 2)))) {
            // Only a region of the last part's country counts: for Perth the list for wa holds
            // us-wa and au-wa, and au-wa is returned.
            for (const PlaceArea& area : *before) {
                if (area.country == country->country && !area.region.isEmpty())
                    return area;
            }
        }
    }
    return *country;
}

// Different countries never overlap; a coverage without a region covers its whole country;
// otherwise the regions must match, and a place known only by its country is Unknown. Example:
// {us, empty} against {us, us-wv} is Unknown, {us, us-ma} against it is No.
Within placeWithin(const PlaceArea& place, const PlaceArea& covered)
{
    if (place.country != covered.country)
        return Within::No;
    if (covered.region.isEmpty() || place.region == covered.region)
        return Within::Yes;
    return place.region.isEmpty() ? Within::Unknown : Within::No;
}

} // namespace kinscope
