/*
 * Converts a place's text into one of a fixed set of numbered regions through a table of place
 * keys, and lends that table to the place matching code. regionForPlace shortens the place to its
 * last level in the caller's own text, then either keeps the options' manual region or looks the
 * level up. The lookup goes through a hashed index that compares keys without regard to case; it
 * is built on the first lookup. Keys marked Exact match only text of the same case.
 */
#include "search/place_region.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kinscope {
namespace {

// Plain enumerators numbered from 0 in this order; the number is what a PlaceKey stores, what
// regionOfPlace returns and what igiRegion takes.
enum Region : int
{
    Africa,
    Asia,
    BritishIsles,
    Caribbean,
    CentralAmerica,
    ContinentalEurope,
    Denmark,
    Finland,
    Germany,
    Iceland,
    Mexico,
    NorthAmerica,
    Norway,
    OceanIslands,
    SouthAmerica,
    SouthwestEurope,
    SouthwestPacific,
    Sweden,
};

// Third field of a PlaceKey: such a key matches only text spelled in its own case, while other
// keys match in any case, so "china" finds no region but "chile" finds SouthAmerica.
constexpr bool Exact = true;

// Misspelt keys ("Deleware", "Venezuala", "Columbia") stay as they are: the correct spellings
// are not keys, so Delaware finds its region only by its abbreviation.
constexpr auto kPlaceKeys = std::to_array<PlaceKey>({
    {"Algeria", Africa},
    {"Angola", Africa},
    {"Benin", Africa},
    {"Botswana", Africa},
    {"Burkina Faso", Africa},
    {"Burundi", Africa},
    {"Cameroon", Africa},
    {"Africa", Africa},
    {"Chad", Africa},
    {"Congo", Africa},

    {"Burma", Asia},
    {"Cambodia", Asia},
    {"China", Asia, Exact},
    {"Hong Kong", Asia, Exact},
    {"India", Asia, Exact},
    {"Indonesia", Asia},
    {"Israel", Asia, Exact},
    {"Japan", Asia, Exact},
    {"Korea", Asia, Exact},
    {"Malaysia", Asia, Exact},
    {"Mongolia", Asia, Exact},
    {"Philippines", Asia, Exact},
    {"Singapore", Asia},
    {"Thailand", Asia},
    {"Turkey", Asia, Exact},
    {"Uzbekistan", Asia},
    {"Vietnam", Asia},

    {"England", BritishIsles},
    {"Scotland", BritishIsles},
    {"Ireland", BritishIsles},
    {"Wales", BritishIsles},
    {"Channel Islands", BritishIsles},
    {"Isle of Man", BritishIsles},

    {"Caribbean", Caribbean},

    {"Belize", CentralAmerica},
    {"Costa Rica", CentralAmerica},
    {"El Salvador", CentralAmerica},
    {"Guatemala", CentralAmerica},
    {"Honduras", CentralAmerica},
    {"Nicaragua", CentralAmerica},
    {"Panama", CentralAmerica},

    {"Albania", ContinentalEurope},
    {"Armenia", ContinentalEurope},
    {"Austria", ContinentalEurope},
    {"Azerbaijan", ContinentalEurope},
    {"Belarus", ContinentalEurope},
    {"Byelorussia", ContinentalEurope},
    {"Belgium", ContinentalEurope},
    {"Bulgaria", ContinentalEurope},
    {"Czechoslovakia", ContinentalEurope},
    {"Estonia", ContinentalEurope},
    {"France", ContinentalEurope},
    {"Georgian Republic", ContinentalEurope},
    {"Greece", ContinentalEurope},
    {"Hungary", ContinentalEurope},
    {"Latvia", ContinentalEurope},
    {"Liechtenstein", ContinentalEurope},
    {"Lithuania", ContinentalEurope},
    {"Luxembourg", ContinentalEurope},
    {"Medieval States", ContinentalEurope},
    {"Moldavia", ContinentalEurope},
    {"Netherlands", ContinentalEurope},
    {"Poland", ContinentalEurope},
    {"Switzerland", ContinentalEurope},
    {"Romania", ContinentalEurope},
    {"Russia", ContinentalEurope},
    {"Ukraine", ContinentalEurope},
    {"USSR", ContinentalEurope},
    {"Yugoslavia", ContinentalEurope},

    {"Denmark", Denmark},
    {"Greenland", Denmark},
    {"Gronland", Denmark},

    {"Finland", Finland},

    {"Germany", Germany},
    {"Baden", Germany},
    {"Bayern", Germany},
    {"Bavaria", Germany},
    {"Hessen", Germany},
    {"Hesse-Darmstadt", Germany},
    {"Preussen", Germany},
    {"Prussia", Germany},
    {"Sachsen", Germany},
    {"Saxony", Germany},
    {"Thuringen", Germany},
    {"Thuringia", Germany},
    {"Wuerttemberg", Germany},

    {"Iceland", Iceland},

    {"Mexico", Mexico},

    {"United States", NorthAmerica},
    {"U.S.A.", NorthAmerica},
    {"USA", NorthAmerica},
    {"Canada", NorthAmerica},

    {"Alabama", NorthAmerica},
    {"Alaska", NorthAmerica},
    {"Arizona", NorthAmerica},
    {"Arkansas", NorthAmerica},
    {"California", NorthAmerica},
    {"Colorado", NorthAmerica},
    {"Connecticut", NorthAmerica},
    {"Deleware", NorthAmerica},
    {"District of Columbia", NorthAmerica},
    {"Florida", NorthAmerica},
    {"Georgia", NorthAmerica},
    {"Hawaii", NorthAmerica},
    {"Idaho", NorthAmerica},
    {"Illinois", NorthAmerica},
    {"Indiana", NorthAmerica},
    {"Iowa", NorthAmerica},
    {"Kansas", NorthAmerica},
    {"Kentucky", NorthAmerica},
    {"Louisiana", NorthAmerica},
    {"Maine", NorthAmerica},
    {"Maryland", NorthAmerica},
    {"Massachusetts", NorthAmerica},
    {"Michigan", NorthAmerica},
    {"Minnesota", NorthAmerica},
    {"Mississippi", NorthAmerica},
    {"Missouri", NorthAmerica},
    {"Montana", NorthAmerica},
    {"Nebraska", NorthAmerica},
    {"Nevada", NorthAmerica},
    {"New Hampshire", NorthAmerica},
    {"New Jersey", NorthAmerica},
    {"New Mexico", NorthAmerica},
    {"New York", NorthAmerica},
    {"North Carolina", NorthAmerica},
    {"North Dakota", NorthAmerica},
    {"Ohio", NorthAmerica},
    {"Oklahoma", NorthAmerica},
    {"Oregon", NorthAmerica},
    {"Pennsylvania", NorthAmerica},
    {"Rhode Island", NorthAmerica},
    {"South Carolina", NorthAmerica},
    {"South Dakota", NorthAmerica},
    {"Tennessee", NorthAmerica},
    {"Texas", NorthAmerica},
    {"Utah", NorthAmerica},
    {"Vermont", NorthAmerica},
    {"Virginia", NorthAmerica},
    {"Washington", NorthAmerica},
    {"West Virginia", NorthAmerica},
    {"Wisconsin", NorthAmerica},
    {"Wyoming", NorthAmerica},

    {"Alberta", NorthAmerica},
    {"British Columbia", NorthAmerica},
    {"Labrador", NorthAmerica},
    {"Manitoba", NorthAmerica},
    {"New Brunswick", NorthAmerica},
    {"Nova Scotia", NorthAmerica},
    {"Newfoundland", NorthAmerica},
    {"Northwest Territories", NorthAmerica},
    {"Nunavut", NorthAmerica},
    {"Ontario", NorthAmerica},
    {"Prince Edward Island", NorthAmerica},
    {"Quebec", NorthAmerica},
    {"Saskatchewan", NorthAmerica},
    {"Yukon Territory", NorthAmerica},

    {"Norway", Norway},

    {"Atlantic Islands", OceanIslands},
    {"Indian Ocean Islands", OceanIslands},

    {"Argentina", SouthAmerica},
    {"Bolivia", SouthAmerica},
    {"Brazil", SouthAmerica},
    {"Chile", SouthAmerica},
    {"Columbia", SouthAmerica},
    {"Ecuador", SouthAmerica},
    {"French Guiana", SouthAmerica},
    {"Guyana", SouthAmerica},
    {"Paraguay", SouthAmerica},
    {"Peru", SouthAmerica},
    {"Suriname", SouthAmerica},
    {"Uruguay", SouthAmerica},
    {"Venezuala", SouthAmerica},

    {"Andorra", SouthwestEurope},
    {"Gibraltar", SouthwestEurope},
    {"Italy", SouthwestEurope},
    {"Malta", SouthwestEurope},
    {"Monaco", SouthwestEurope},
    {"Portugal", SouthwestEurope},
    {"Spain", SouthwestEurope},

    {"Australia", SouthwestPacific},
    {"New Zealand", SouthwestPacific, Exact},
    {"Papua", SouthwestPacific, Exact},

    {"Sweden", Sweden},

    // No other key has two characters, so these can only match a two-character text. IA, KS,
    // ND, WI and WY were never among them.
    {"AL", NorthAmerica},
    {"KY", NorthAmerica},
    {"OH", NorthAmerica},
    {"AK", NorthAmerica},
    {"LA", NorthAmerica},
    {"OK", NorthAmerica},
    {"ME", NorthAmerica},
    {"OR", NorthAmerica},
    {"AZ", NorthAmerica},
    {"AR", NorthAmerica},
    {"MD", NorthAmerica},
    {"PA", NorthAmerica},
    {"CA", NorthAmerica},
    {"MA", NorthAmerica},
    {"CO", NorthAmerica},
    {"MI", NorthAmerica},
    {"RI", NorthAmerica},
    {"CT", NorthAmerica},
    {"MN", NorthAmerica},
    {"SC", NorthAmerica},
    {"DE", NorthAmerica},
    {"MS", NorthAmerica},
    {"SD", NorthAmerica},
    {"DC", NorthAmerica},
    {"MO", NorthAmerica},
    {"TN", NorthAmerica},
    {"MT", NorthAmerica},
    {"FL", NorthAmerica},
    {"NE", NorthAmerica},
    {"TX", NorthAmerica},
    {"GA", NorthAmerica},
    {"NV", NorthAmerica},
    {"UT", NorthAmerica},
    {"NH", NorthAmerica},
    {"VT", NorthAmerica},
    {"HI", NorthAmerica},
    {"NJ", NorthAmerica},
    {"ID", NorthAmerica},
    {"NM", NorthAmerica},
    {"VA", NorthAmerica},
    {"IL", NorthAmerica},
    {"NY", NorthAmerica},
    {"WA", NorthAmerica},
    {"IN", NorthAmerica},
    {"NC", NorthAmerica},
    {"WV", NorthAmerica},
});

// FNV-1a over the characters after upperChar, so texts that FoldedEqual calls equal always hash
// alike, as the unordered_map requires.
struct FoldedHash
{
    std::size_t operator()(TextView text) const
    {
        std::uint64_t hash = 14695981039346656037u; // FNV-1a
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(upperChar(c));
            hash *= 1099511628211u;
        }
        return static_cast<std::size_t>(hash);
    }
};

// Equal when both have the same length and every pair of characters agrees after upperChar;
// std::ranges::equal checks the lengths as well.
struct FoldedEqual
{
    bool operator()(TextView a, TextView b) const
    {
        return std::ranges::equal(a, b, {}, upperChar, upperChar);
    }
};

// A place is converted on every change of grid row, so the table is not scanned. Keys that fold
// to the same text are chained in table order: an exact key that the text fails must still
// let a later key of another case rule match, as the ordered scan would.
class PlaceIndex
{
public:
    // Walks the table backwards so that each fold's chain ends up in ascending table order:
    // m_first holds the lowest index and m_next links each index to the next higher one with the
    // same fold. Example: keys at 3 and 7 that fold alike give m_first = 3, m_next[3] = 7,
    // m_next[7] = kNone.
    PlaceIndex() : m_next(kPlaceKeys.size(), kNone)
    {
        for (int i = static_cast<int>(kPlaceKeys.size()) - 1; i >= 0; --i) {
            // The map's keys view the strings of kPlaceKeys, a static table, so they outlive every
            // lookup.
            const auto [first, inserted] = m_first.try_emplace(kPlaceKeys[i].key, i);
            if (!inserted) {
                m_next[i] = first->second;
                first->second = i;
            }
        }
    }

    // Follows the chain for the text's fold and returns the region of the first key that accepts
    // it: a non-exact key always does, an exact one only when the spelling is identical. None when
    // no key folds to the text, or when every key in its chain is exact and spelled differently.
    std::optional<int> find(TextView text) const
    {
        const auto found = m_first.find(text);
        if (found == m_first.end())
            return std::nullopt;
        for (int i = found->second; i != kNone; i = m_next[i]) {
            const PlaceKey& key = kPlaceKeys[i];
            if (!key.exact || key.key == text)
                return key.region;
        }
        return std::nullopt;
    }

private:
    // Ends a chain; every m_next slot starts with it, so a key that shares its fold with no later
    // key ends its chain.
    static constexpr int kNone = -1;

    std::unordered_map<TextView, int, FoldedHash, FoldedEqual> m_first;
    std::vector<int> m_next;
};

} // namespace

// Pairs the number with its name from kIgiRegionNames, looked up with at().
IgiRegion igiRegion(int number)
{
    return {number, Text(kIgiRegionNames.at(number))};
}

// The whole table in order; the place matching index reads it for names it does not list itself.
std::span<const PlaceKey> placeKeys()
{
    return kPlaceKeys;
}

// The index is a function-local static built on the first call, so every later call only hashes
// the text and follows one chain.
std::optional<int> regionOfPlace(TextView text)
{
    static const PlaceIndex index;
    return index.find(text);
}

// Takes the text after the last comma when there is a comma and fewer than five of them; the part
// keeps any leading blank, and a part beginning with "of " loses those three characters. Example:
// "Boston, Suffolk, Massachusetts" gives " Massachusetts"; a place with five commas comes back
// whole.
Text lastPlaceLevel(TextView place)
{
    // A place of six levels or more is looked up whole, and so finds no key.
    TextView part = place;
    const auto lastComma = place.rfind(',');
    if (lastComma != TextView::npos && std::ranges::count(place, ',') < 5)
        part = place.substr(lastComma + 1);
    if (part.starts_with("of "))
        part.remove_prefix(3);
    return Text(part);
}

// The caller's place is overwritten with the trimmed last level before anything else. Under
// automatic selection the table's region wins; failing that, the options' region is used when its
// index is not -1, else a default IgiRegion. Example: "Leeds, Yorkshire, England" becomes
// "England" and gives the BritishIsles region.
IgiRegion regionForPlace(Text& place, const RegionOptions& options)
{
    // The place is shortened under Manual Select too: the searches use the shortened form.
    const Text level = lastPlaceLevel(place);
    place = Text(trimSpaces(level));

    // Manual selection never consults the table.
    if (!options.OptionAutoSelect)
        return {options.OptionRegionIndex, options.OptionRegionName};
    if (const auto region = regionOfPlace(place))
        return igiRegion(*region);
    if (options.OptionRegionIndex != -1)
        return {options.OptionRegionIndex, options.OptionRegionName};
    return {};
}

} // namespace kinscope
