#pragma once

// Whether a resource's records can hold a person, from the resource's coverage lines and what
// the grid shows of the person: the years and places of birth or christening, marriage and
// death. A person fits when a kind of record the resource holds has an event whose year and
// place both lie in its coverage; cannot be held when every such event lies outside it in year
// or in place; and may fit otherwise, when too little is known to tell. An event without a
// year is taken to fall within the person's life (from birth, or up to 110 years before the
// last known event, to death, or 110 years after the first); an event without a place that
// Kinscope knows is taken to have happened where the person's other events did, so that it may
// fit when one of them lies inside the coverage and cannot when all of them lie outside.

#include "search/address_set.h"
#include "search/search_values.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace kinscope {

enum class Fit
{
    Fits,
    MayFit,
    CannotHold,
};

struct ResourceFit
{
    Fit fit = Fit::Fits;
    // Why, in words: what the resource covers and, when it cannot hold the person, the fact
    // that rules the person out. Empty for a resource without coverage lines.
    QString reason;
};

// What the fit reads of one person, worked out once when the person is highlighted.
class PersonFacts
{
public:
    explicit PersonFacts(const SearchPerson& person);

    ResourceFit fitOf(std::span<const Coverage> coverage) const;

private:
    struct Event
    {
        std::optional<int> year;
        QString place; // its parts, trimmed, empty ones dropped
        std::optional<PlaceArea> area;
        QString verb;
    };
    struct Years
    {
        int from = 0;
        int to = 0;
        QString fact;
    };
    struct Verdict
    {
        Fit fit = Fit::MayFit;
        QString fact; // of a CannotHold
    };

    Verdict kindFit(const Coverage& coverage, unsigned kind) const;
    Verdict lineFit(const Coverage& coverage) const;
    std::optional<Years> yearsOf(const Event* event) const;
    Verdict placeFit(const Event* event, const Coverage& coverage) const;

    std::vector<Event> m_events; // birth, marriage, death
    std::optional<Years> m_life;
};

// The coverage in words: "FreeBMD covers England and Wales, 1837–1992".
QString coverageText(const Coverage& coverage);

} // namespace kinscope
