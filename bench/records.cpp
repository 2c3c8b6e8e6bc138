/*
 * Turns the people, families and sources of a generated Population into the fields of their
 * records, without writing any text of the file itself. Each person and family record draws from
 * its own Prng stream, keyed by its number, so a record comes out the same whichever records are
 * built before it. The helpers mostly choose a form with one roll of below(100) against rising
 * thresholds. Within one record, adding, removing or reordering a draw changes every later field
 * of that record, but no other record.
 */
#include "bench/records.h"

#include "bench/name_lists.h"
#include "bench/prng.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kinscope::bench {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Family streams start at 2^30, so a family's stream differs from that of every person numbered
// below it.
constexpr int kFamilyStreams = 1 << 30;
constexpr int kSources = 60;

enum class PlaceKind
{
    Plain,
    Church,
    Cemetery,
};

std::string number(int n)
{
    return std::to_string(n);
}

std::string exactDate(Prng& rng, int year)
{
    return number(rng.between(1, 28)) + ' ' + std::string(kMonths[rng.below(12)]) + ' ' +
           number(year);
}

// The date forms real files hold, from the exact day to a range of years.
std::string gedcomDate(Prng& rng, int year)
{
    // The thresholds are cumulative: 68% exact day, 6% month and year, 8% bare year, 8% ABT, 3%
    // BEF, 2% AFT and the last 5% a BET range; a roll of 91, for example, gives "BEF 1850".
    const auto form = rng.below(100);
    if (form < 68)
        return exactDate(rng, year);
    if (form < 74)
        return std::string(kMonths[rng.below(12)]) + ' ' + number(year);
    if (form < 82)
        return number(year);
    if (form < 90)
        return "ABT " + number(year);
    if (form < 93)
        return "BEF " + number(year);
    if (form < 95)
        return "AFT " + number(year);
    // The range reaches 1 to 4 years below the year and 1 to 5 above it, so it always contains the
    // year.
    return "BET " + number(year - rng.between(1, 4)) + " AND " + number(year + rng.between(1, 5));
}

std::string regionSuffix(const Region& region)
{
    return region.unitedStates ? std::string(region.name) + ", USA" : std::string(region.name);
}

// For a church, a US region names the town's ward, while any other region uses the one church name
// the region gives.
std::string institution(const Region& region, std::string_view town, PlaceKind kind)
{
    if (kind == PlaceKind::Cemetery)
        return std::string(town) + " Cemetery";
    if (region.unitedStates)
        return std::string(town) + " Ward";
    return std::string(region.church);
}

const Town& anyTown(Prng& rng, const Region& region)
{
    return region.towns[rng.below(static_cast<std::uint32_t>(region.towns.size()))];
}

// From a whole address to a bare county, as different programs and researchers write them.
std::string placeName(Prng& rng, int regionIndex, PlaceKind kind, const Town* home = nullptr)
{
    const Region& region = regions()[static_cast<std::size_t>(regionIndex)];
    // A given home town costs no draw, so the caller's town choice stays shared with the events
    // that use it.
    const Town& town = home ? *home : anyTown(rng, region);
    const std::string tail = std::string(town.county) + ", " + regionSuffix(region);
    // 6% bare county, 10% town and region, 66% town, county and region; the last 18% add an
    // institution, but only for churches and cemeteries, since Plain falls into the third form.
    const auto form = rng.below(100);
    if (form < 6)
        return tail;
    if (form < 16)
        return std::string(town.name) + ", " + regionSuffix(region);
    if (form < 82 || kind == PlaceKind::Plain)
        return std::string(town.name) + ", " + tail;
    return institution(region, town.name, kind) + ", " + std::string(town.name) + ", " + tail;
}

EventRecord event(Prng& rng, int year, int region, PlaceKind kind, int datePercent,
                  int placePercent, const Town* home = nullptr)
{
    EventRecord e;
    if (rng.percent(datePercent))
        e.date = gedcomDate(rng, year);
    if (rng.percent(placePercent))
        e.place = placeName(rng, region, kind, home);
    // When both rolls fail, the bare year is kept so the event still has at least one line.
    if (e.date.empty() && e.place.empty())
        e.date = number(year);
    return e;
}

OrdinanceRecord ordinance(Prng& rng, int earliestYear)
{
    // The drawn year is raised to the earliest plausible year and capped at 2023; someone born in
    // 1995 needs a baptism no earlier than 2003, so a draw of 1900 becomes 2003.
    const int year = std::min(2023, std::max(earliestYear, rng.between(1880, 2015)));
    const auto& temples = templeCodes();
    return {exactDate(rng, year), false,
            std::string(temples[rng.below(static_cast<std::uint32_t>(temples.size()))])};
}

OrdinanceRecord status(std::string_view value)
{
    return {std::string(value), true, {}};
}

int homeOf(const Population& pop, const Person& p)
{
    // The region of the second marriage, or else the first, or else the birth region when the
    // person never married.
    const int last = p.fams[1] != 0 ? p.fams[1] : p.fams[0];
    return last != 0 ? pop.families[static_cast<std::size_t>(last)].region : p.birthRegion;
}

// A child is christened where it was born.
void addBirth(PersonRecord& r, Prng& rng, const Person& p)
{
    // One town is drawn for both events, so a birth and christening that both name a town name the
    // same one.
    const Town& home = anyTown(rng, regions()[p.birthRegion]);
    if (rng.percent(93))
        r.birth = event(rng, p.birthYear, p.birthRegion, PlaceKind::Plain, 96, 90, &home);
    // A christening is twice as likely when there is no birth, so most people still get some
    // record of their start.
    if (rng.percent(r.birth ? 36 : 70))
        r.christening = event(rng, p.birthYear, p.birthRegion, PlaceKind::Church, 92, 90, &home);
}

void addDeath(PersonRecord& r, Prng& rng, const Population& pop, const Person& p)
{
    // Anyone born after 1990 counts as living and anyone born 1931 to 1990 does so three times in
    // four; the roll is taken only in that middle range. A person who died young always gets a
    // death.
    const bool living = p.birthYear > 1990 || (p.birthYear > 1930 && rng.percent(75));
    if (living && !p.diedYoung)
        return;
    if (rng.percent(6)) {
        r.deathWithoutDetails = true;
        return;
    }
    const int age = p.diedYoung ? rng.between(0, 6) : rng.between(30, 94);
    // The cap keeps dates out of the future: born 1960 and dying at 80 gives 2023, not 2040.
    const int year = std::min(2023, p.birthYear + age);
    const int region = homeOf(pop, p);
    if (rng.percent(88))
        r.death = event(rng, year, region, PlaceKind::Plain, 90, 80);
    if (rng.percent(45))
        r.burial = event(rng, year, region, PlaceKind::Cemetery, 80, 95);
}

void addOrdinances(PersonRecord& r, Prng& rng, const Person& p)
{
    if (rng.percent(40))
        r.baptism =
            p.diedYoung && rng.percent(50) ? status("CHILD") : ordinance(rng, p.birthYear + 8);
    if (rng.percent(30))
        r.endowment = p.diedYoung ? status("CHILD") : ordinance(rng, p.birthYear + 19);
    if (p.famc != 0 && rng.percent(28))
        r.sealingToParents = rng.percent(10) ? status("BIC") : ordinance(rng, p.birthYear);
}

std::vector<std::string> note(Prng& rng, const Person& p, const std::string& surname)
{
    const std::string town(anyTown(rng, regions()[p.birthRegion]).name);
    const std::string year = number(p.birthYear + rng.between(15, 40));
    const std::array<std::string, 5> lines = {
        "Emigrated with the family in " + year + " and settled near " + town + ".",
        "Letters sent from " + town + " describe a long illness in the winter of " + year + ".",
        "Family tradition says the farm took the name " + surname + " from its first owner.",
        "The family Bible, now kept by a cousin in " + town + ", gives the same dates.",
        "Some records spell the surname differently; the spelling here follows the parish book.",
    };
    std::vector<std::string> text;
    const auto first = rng.below(lines.size());
    const auto count = rng.between(1, 4);
    for (int i = 0; i < count; ++i)
        text.push_back(lines[(first + static_cast<std::size_t>(i)) % lines.size()]);
    return text;
}

Citation citation(Prng& rng, int chance)
{
    if (!rng.percent(chance))
        return {};
    // Sources are numbered 1 to kSources, so the value 0 of an empty Citation stays free to mean
    // none.
    return {rng.between(1, kSources),
            "Page " + number(rng.between(1, 480)) + ", entry " + number(rng.between(1, 60))};
}

std::optional<ChangeStamp> changeStamp(Prng& rng)
{
    if (!rng.percent(60))
        return std::nullopt;
    // Pads hours, minutes and seconds to two digits, so 7 becomes "07".
    const auto two = [](int n) { return n < 10 ? '0' + number(n) : number(n); };
    return ChangeStamp{exactDate(rng, rng.between(1998, 2024)), two(rng.between(0, 23)) + ':' +
                                                                    two(rng.between(0, 59)) + ':' +
                                                                    two(rng.between(0, 59))};
}

} // namespace

std::string givenNamesOf(const Person& p)
{
    const Origin& o = origins()[p.givenOrigin];
    // Names were drawn for the sex a person was born with; an unknown sex keeps them.
    const auto& names = p.sex == 'F' ? o.femaleNames : o.maleNames;
    const auto name = [&](int i) {
        // The modulo keeps an index drawn for one list within the other when the male and female
        // lists differ in length.
        return std::string(names[static_cast<std::size_t>(i) % names.size()]);
    };
    std::string given = name(p.given[0]);
    // The second given name is left out when it holds kNoName.
    if (p.given[1] != kNoName)
        given += ' ' + name(p.given[1]);
    return given;
}

std::string surnameOf(const Person& p)
{
    return std::string(origins()[p.surnameOrigin].surnames[p.surname]);
}

PersonRecord makePersonRecord(const Population& pop, int k, std::uint64_t seed)
{
    const Person& p = pop.people[static_cast<std::size_t>(k)];
    // The stream is the person's own number, so records can be built in any order or in parallel.
    Prng rng(seed, static_cast<std::uint64_t>(k));
    PersonRecord r;
    r.givenNames = givenNamesOf(p);
    r.surname = surnameOf(p);
    r.sex = p.sex;
    addBirth(r, rng, p);
    addDeath(r, rng, pop, p);
    // Occupations are drawn for 25% of men and 8% of women, never for someone who died young.
    if (!p.diedYoung && rng.percent(p.sex == 'M' ? 25 : 8))
        r.occupation = occupations()[rng.below(static_cast<std::uint32_t>(occupations().size()))];
    addOrdinances(r, rng, p);
    if (rng.percent(18))
        r.note = note(rng, p, r.surname);
    r.citation = citation(rng, 30);
    r.changed = changeStamp(rng);
    return r;
}

FamilyRecord makeFamilyRecord(const Population& pop, int f, std::uint64_t seed)
{
    const Family& family = pop.families[static_cast<std::size_t>(f)];
    // Families take the streams above kFamilyStreams, keeping them apart from the people's
    // streams.
    Prng rng(seed, static_cast<std::uint64_t>(kFamilyStreams) + static_cast<std::uint64_t>(f));
    FamilyRecord r;
    // Couples mostly marry in the bride's home parish.
    const int bride = family.wife != 0 && rng.percent(60)
                          ? pop.people[static_cast<std::size_t>(family.wife)].birthRegion
                          : family.region;
    if (rng.percent(88))
        r.marriage = event(rng, family.marriageYear, bride, PlaceKind::Church, 90, 85);
    if (rng.percent(25))
        r.sealing = ordinance(rng, family.marriageYear);
    r.citation = citation(rng, 15);
    return r;
}

int sourceCount()
{
    return kSources;
}

SourceRecord makeSourceRecord(const Population& pop, int s)
{
    // The registers of the regions the file's families come from and go to.
    std::vector<int> used;
    // Collects each region once, in the order first met: every founder's home region, then its
    // destinations.
    const auto addOnce = [&](int region) {
        if (std::find(used.begin(), used.end(), region) == used.end())
            used.push_back(region);
    };
    for (const int founder : pop.founders) {
        const Origin& o = origins()[static_cast<std::size_t>(founder)];
        addOnce(o.homeRegion);
        for (const int region : o.destinations)
            addOnce(region);
    }
    const auto n = static_cast<std::size_t>(s);
    // Sources go round the regions first and then move to the next town; with three regions,
    // source 7 takes region 1 and its town 2, wrapping within that region's towns.
    const Region& region = regions()[static_cast<std::size_t>(used[n % used.size()])];
    const Town& town = region.towns[n / used.size() % region.towns.size()];
    const std::string place =
        std::string(town.name) + ", " + std::string(town.county) + ", " + regionSuffix(region);
    // The publication year is 1950 plus the source number, so with 60 sources no two share a year.
    if (region.unitedStates)
        return {"Records of the " + std::string(town.name) + " Ward, " + place,
                std::string(town.name) + " Ward clerk", "Microfilm copy, " + number(1950 + s)};
    return {"Parish register of " + place, std::string(town.name) + " parish",
            "Microfilm copy of the original registers, " + number(1950 + s)};
}

} // namespace kinscope::bench
