/*
 * Grows a synthetic population of people and families until it holds the requested number of
 * individuals. Each round starts a line from a founding couple of a random founder origin. It then
 * works through a queue of pending marriages in order: each marriage may add a spouse, always adds
 * a family and children, and puts children and surviving partners back on the queue. People and
 * families live in two vectors whose slot 0 is an empty placeholder, so an index of 0 means nobody
 * or no family. Names, regions and origins are indices into the tables of name_lists.h.
 */
#include "bench/population.h"

#include "bench/name_lists.h"
#include "bench/prng.h"

#include <algorithm>
#include <array>
#include <deque>

namespace kinscope::bench {
namespace {

// Children per family, as weights for 0, 1, 2, ... children.
constexpr std::array<int, 11> kChildWeights = {12, 14, 18, 17, 13, 10, 7, 4, 3, 1, 1};

// A marriage still to be made; a partner of 0 marries someone new from outside the line.
struct Couple
{
    int first = 0;
    int partner = 0;
    int notBefore = 0; // a second marriage comes after the first
};

// Holds the population under construction, the random source and the marriage queue; run() moves
// the population out, so it is meant to be called once.
class Builder
{
public:
    Builder(int target, std::uint64_t seed, std::span<const int> founders)
        : m_target(target), m_rng(seed)
    {
        m_pop.founders = founders;
        m_pop.people.reserve(static_cast<std::size_t>(target) + 1);
        m_pop.families.reserve(static_cast<std::size_t>(target) / 2);
        // These placeholders at index 0 let 0 in husband, wife, fams and famc mean none.
        m_pop.people.emplace_back();
        m_pop.families.emplace_back();
    }

    Population run()
    {
        // The target is checked between lines and between marriages, but a founding couple or a
        // new spouse is added without a check, so the count can end a little past it.
        while (!full())
            buildLine();
        return std::move(m_pop);
    }

private:
    bool full() const { return m_pop.individualCount() >= m_target; }
    Person& person(int i) { return m_pop.people[static_cast<std::size_t>(i)]; }
    const Origin& origin(int i) const { return origins()[static_cast<std::size_t>(i)]; }
    int anyFounder()
    {
        const auto& founders = m_pop.founders;
        return founders[m_rng.below(static_cast<std::uint32_t>(founders.size()))];
    }

    void buildLine();
    void marry(const Couple& couple);
    void addChildren(int family);
    int addPerson(char sex, int surnameOrigin, int givenOrigin, int birthYear, int region);
    int addSpouseFor(int partner);
    void giveNames(Person& p);
    int familyRegion(int anchor, int year);
    int childCount();

    int m_target;
    Prng m_rng;
    Population m_pop;
    std::deque<Couple> m_pending;
};

void Builder::buildLine()
{
    const int from = anyFounder();
    const auto& destinations = origin(from).destinations;
    // Lines of the American origin start in a random one of its destinations; all others start in
    // the origin's home region.
    const int region =
        from == americanOrigin()
            ? destinations[m_rng.below(static_cast<std::uint32_t>(destinations.size()))]
            : origin(from).homeRegion;
    const int year = m_rng.between(1700, 1860);
    const int husband = addPerson('M', from, from, year, region);
    // The wife is born between 6 years before and 3 years after her husband.
    const int wife = addPerson('F', from, from, year + m_rng.between(-6, 3), region);
    m_pending.clear();
    m_pending.push_back({husband, wife, 0});
    // Couples still queued when the target is reached are never married.
    while (!m_pending.empty() && !full()) {
        const Couple couple = m_pending.front();
        m_pending.pop_front();
        marry(couple);
    }
}

void Builder::marry(const Couple& couple)
{
    int partner = couple.partner;
    // In 3 cases of 100 no spouse is added, and the family keeps 0 as husband or wife.
    if (partner == 0 && !m_rng.percent(3))
        partner = addSpouseFor(couple.first);
    const bool firstIsHusband = person(couple.first).sex == 'M';
    Family family;
    family.husband = firstIsHusband ? couple.first : partner;
    family.wife = firstIsHusband ? partner : couple.first;
    // Marriage comes 19 to 30 years after the later of the two births, and never before notBefore;
    // births in 1800 and 1803 with a draw of 22 give 1825.
    const int eldest = partner == 0
                           ? person(couple.first).birthYear
                           : std::max(person(couple.first).birthYear, person(partner).birthYear);
    family.marriageYear =
        static_cast<std::int16_t>(std::max(eldest + m_rng.between(19, 30), couple.notBefore));
    family.region = static_cast<std::uint8_t>(familyRegion(couple.first, family.marriageYear));
    const int id = static_cast<int>(m_pop.families.size());
    m_pop.families.push_back(family);
    for (const int spouse : {family.husband, family.wife}) {
        if (spouse != 0)
            person(spouse).fams[person(spouse).fams[0] == 0 ? 0 : 1] = id;
    }
    addChildren(id);
    // One marriage in twenty is followed by a second one of the partner who survives.
    const int survivor = m_rng.percent(60) ? couple.first : partner;
    if (survivor != 0 && person(survivor).fams[1] == 0 && m_rng.percent(5))
        m_pending.push_back({survivor, 0, family.marriageYear + m_rng.between(6, 18)});
}

void Builder::addChildren(int id)
{
    const int count = childCount();
    const Family family = m_pop.families[static_cast<std::size_t>(id)];
    // With no husband, the mother's surname origin and surname pass to the children.
    const int father = family.husband != 0 ? family.husband : family.wife;
    const int heritage = person(father).surnameOrigin;
    const bool american = regions()[family.region].unitedStates;
    // Children are the next people added, so they take consecutive indices from this one.
    m_pop.families[static_cast<std::size_t>(id)].firstChild = m_pop.individualCount() + 1;
    for (int i = 0; i < count && !full(); ++i) {
        // Children come about two years apart: child i is born 1+2i or 2+2i years after the
        // marriage, and a birth after 2020 ends the family.
        const int year = family.marriageYear + 1 + 2 * i + m_rng.between(0, 1);
        if (year > 2020)
            break;
        const char sex = m_rng.percent(50) ? 'M' : 'F';
        // Children born in the United States from 1880 on take American given names half the time,
        // but keep the father's surname.
        const bool assimilated = american && year >= 1880 && m_rng.percent(50);
        const int child = addPerson(sex, heritage, assimilated ? americanOrigin() : heritage, year,
                                    family.region);
        Person& p = person(child);
        p.surname = person(father).surname;
        p.famc = id;
        // One child in ten dies young, and one in ten of those is given sex 'U'.
        p.diedYoung = m_rng.percent(10);
        if (p.diedYoung && m_rng.percent(10))
            p.sex = 'U';
        m_pop.families[static_cast<std::size_t>(id)].children++;
        // Surviving children born by 1995 are queued to marry with 70% chance, behind earlier
        // couples, so generations fill in order.
        if (!p.diedYoung && year <= 1995 && m_rng.percent(70))
            m_pending.push_back({child, 0, 0});
    }
}

int Builder::childCount()
{
    int total = 0;
    for (const int w : kChildWeights)
        total += w;
    // The weights sum to 100; a draw of 30 takes away 12, 14 and 18 and first goes negative at
    // index 2, giving two children.
    int pick = static_cast<int>(m_rng.below(static_cast<std::uint32_t>(total)));
    for (std::size_t n = 0; n < kChildWeights.size(); ++n) {
        pick -= kChildWeights[n];
        if (pick < 0)
            return static_cast<int>(n);
    }
    return 0;
}

int Builder::addSpouseFor(int partner)
{
    const Person& p = person(partner);
    const bool american = regions()[p.birthRegion].unitedStates;
    int from = p.surnameOrigin;
    // The spouse shares the partner's surname origin, except half the time for those born in the
    // United States and a tenth of the time elsewhere, when a random founder origin is used.
    if (m_rng.percent(american ? 50 : 10))
        from = anyFounder();
    // A wife is born from 8 years before to 2 years after her husband, and a husband from 2 years
    // before to 8 years after his wife.
    const int year = p.birthYear + (p.sex == 'M' ? m_rng.between(-8, 2) : m_rng.between(-2, 8));
    return addPerson(p.sex == 'M' ? 'F' : 'M', from, from, year, p.birthRegion);
}

int Builder::addPerson(char sex, int surnameOrigin, int givenOrigin, int birthYear, int region)
{
    Person p;
    p.sex = sex;
    p.birthYear = static_cast<std::int16_t>(birthYear);
    p.surnameOrigin = static_cast<std::uint8_t>(surnameOrigin);
    p.givenOrigin = static_cast<std::uint8_t>(givenOrigin);
    p.birthRegion = static_cast<std::uint8_t>(region);
    const auto& surnames = origin(surnameOrigin).surnames;
    p.surname =
        static_cast<std::uint16_t>(m_rng.below(static_cast<std::uint32_t>(surnames.size())));
    giveNames(p);
    m_pop.people.push_back(p);
    // The count after the push serves as the new person's index, which fits the placeholder at
    // slot 0.
    return m_pop.individualCount();
}

void Builder::giveNames(Person& p)
{
    const Origin& o = origin(p.givenOrigin);
    const auto& names = p.sex == 'F' ? o.femaleNames : o.maleNames;
    const auto count = static_cast<std::uint32_t>(names.size());
    p.given[0] = static_cast<std::uint16_t>(m_rng.below(count));
    if (m_rng.percent(40)) {
        const auto second = static_cast<std::uint16_t>(m_rng.below(count));
        // A repeated draw leaves the second name empty instead of doubling the first.
        p.given[1] = second == p.given[0] ? kNoName : second;
    }
}

// Where a couple lives: where the anchor partner was born, unless they emigrate or move on.
int Builder::familyRegion(int anchor, int year)
{
    const Person& p = person(anchor);
    const auto& destinations = origin(p.surnameOrigin).destinations;
    const auto pick = [&] {
        return destinations[m_rng.below(static_cast<std::uint32_t>(destinations.size()))];
    };
    // People born outside the United States emigrate with 30% chance from 1845 on; those born
    // there move with 10% chance, possibly to the same state.
    if (!regions()[p.birthRegion].unitedStates)
        return year >= 1845 && m_rng.percent(30) ? pick() : p.birthRegion;
    return m_rng.percent(10) ? pick() : p.birthRegion;
}

} // namespace

Population buildPopulation(int individuals, std::uint64_t seed, std::span<const int> founders)
{
    return Builder(individuals, seed, founders).run();
}

} // namespace kinscope::bench
