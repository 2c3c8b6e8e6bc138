/*
 * Judges whether a resource's coverage lines could hold records of a person, and writes the reason
 * shown for the verdict. PersonFacts is built once per person from the birth, marriage and death
 * cells, kept in that order, with a life span guessed from whichever years are known. fitOf takes
 * the best verdict over the coverage lines, and lineFit takes the best over the record kinds a
 * line covers. kindFit combines a years test with placeFit's place test for the matching event.
 */
#include "search/search_fit.h"

#include <algorithm>

namespace kinscope {
namespace {

// The longest a life is taken to last when only one end of it is known.
constexpr int kLongestLife = 110;

QString listed(const QStringList& items)
{
    // An empty list gives empty text and a single item gives that item; ["Kent","Sussex","Essex"]
    // gives "Kent, Sussex and Essex".
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(u", "_qs) + u" and "_qs + items.back();
}

// The better of two verdicts: a fit over a may-fit over a cannot-hold.
bool better(Fit a, Fit b)
{
    // Relies on Fit's enumerators being declared in that order, with a lower value ranking better.
    return static_cast<int>(a) < static_cast<int>(b);
}

} // namespace

QString coverageText(const Coverage& coverage)
{
    QStringList places;
    for (const PlaceArea& area : coverage.places)
        places << area.name;
    QStringList years;
    for (const YearSpan& span : coverage.years)
        years << u"%1\u2013%2"_qs.arg(span.from).arg(span.to);
    QStringList what;
    if (!places.isEmpty())
        what << listed(places);
    if (!years.isEmpty())
        what << listed(years);
    if (what.isEmpty())
        what << u"every place and year"_qs;
    return coverage.name + u" covers "_qs + what.join(u", "_qs);
}

PersonFacts::PersonFacts(const SearchPerson& person)
{
    const auto event = [](TextView date, TextView place, const char16_t* verb) {
        Event e{yearOfDate(date), toUnicode(withoutEmptyParts(place)), std::nullopt,
                QString::fromUtf16(verb)};
        e.area = areaOfPlace(e.place);
        return e;
    };
    // The order matters: kindFit and the life span read birth at index 0, marriage at 1 and death
    // at 2.
    m_events = {event(person.BirthOrChrDate, person.BirthOrChrPlace, u"born"),
                event(person.marriageDateCell, person.marriagePlaceCell, u"married"),
                event(person.DeathDate, person.deathPlace, u"died")};
    const Event* first = nullptr;
    const Event* last = nullptr;
    for (const Event& e : m_events) {
        if (!e.year)
            continue;
        if (!first || *e.year < *first->year)
            first = &e;
        if (!last || *e.year > *last->year)
            last = &e;
    }
    // With no known year, m_life keeps its default, and yearsOf returns it for any event without a
    // year.
    if (!first)
        return;
    const Event& birth = m_events[0];
    const Event& death = m_events[2];
    // A missing end is guessed from the known years. Only a death in 1900 gives 1790 to 1900; only
    // a marriage in 1870 gives 1760 to 1980.
    const int from = birth.year ? *birth.year : *last->year - kLongestLife;
    const int to = death.year ? *death.year : *first->year + kLongestLife;
    // The fact a reason gives for the whole life: the birth year when known.
    const Event& fact = birth.year ? birth : *first;
    // std::max keeps the span ordered when the death year comes before the birth year, so born
    // 1850 and died 1840 gives 1850 to 1850.
    m_life = Years{from, std::max(from, to), u"%1 %2"_qs.arg(fact.verb).arg(*fact.year)};
}

std::optional<PersonFacts::Years> PersonFacts::yearsOf(const Event* event) const
{
    // An event with its own year is judged at that year alone, with a fact such as "married 1870".
    if (event && event->year)
        return Years{*event->year, *event->year, u"%1 %2"_qs.arg(event->verb).arg(*event->year)};
    return m_life;
}

PersonFacts::Verdict PersonFacts::placeFit(const Event* event, const Coverage& coverage) const
{
    // A coverage that lists no places has no place limit.
    if (coverage.places.empty())
        return {Fit::Fits, {}};
    const auto within = [&](const Event& e) {
        Fit best = Fit::CannotHold;
        for (const PlaceArea& covered : coverage.places) {
            // Dereferences the area, so within is only called for events that have one.
            const Within w = placeWithin(*e.area, covered);
            const Fit fit = w == Within::Yes  ? Fit::Fits
                            : w == Within::No ? Fit::CannotHold
                                              : Fit::MayFit;
            if (better(fit, best))
                best = fit;
        }
        return Verdict{best, u"%1 in %2"_qs.arg(e.verb, e.place)};
    };
    if (event && event->area)
        return within(*event);
    // Where the person's other events happened: all of them outside rules the event out, but
    // one inside is no more than a guess.
    Verdict result{Fit::MayFit, {}};
    // If no event has an area, the result stays MayFit with no fact.
    bool any = false;
    for (const Event& e : m_events) {
        if (!e.area)
            continue;
        const Verdict verdict = within(e);
        if (!any || better(verdict.fit, result.fit))
            result = verdict;
        any = true;
    }
    if (result.fit == Fit::Fits)
        result.fit = Fit::MayFit;
    return result;
}

PersonFacts::Verdict PersonFacts::kindFit(const Coverage& coverage, unsigned kind) const
{
    const Event* event = nullptr;
    // LifeRecords and any other bit leave event null, so the whole life span is judged.
    if (kind == BirthRecords)
        event = &m_events[0];
    else if (kind == MarriageRecords)
        event = &m_events[1];
    else if (kind == DeathRecords)
        event = &m_events[2];
    Fit years = Fit::Fits;
    QString yearFact;
    if (!coverage.years.empty()) {
        const std::optional<Years> span = yearsOf(event);
        // If the coverage lists years but no year is known for the person, the verdict is MayFit.
        years = Fit::MayFit;
        if (span) {
            const bool inside = std::ranges::any_of(coverage.years, [&](const YearSpan& s) {
                return s.from <= span->from && span->to <= s.to;
            });
            const bool meets = std::ranges::any_of(coverage.years, [&](const YearSpan& s) {
                return s.from <= span->to && span->from <= s.to;
            });
            // A record made during the life (a passenger list) needs the person alive in the
            // years covered, not the whole life inside them: a known event there is enough.
            const bool alive =
                kind == LifeRecords && std::ranges::any_of(m_events, [&](const Event& e) {
                    return e.year && std::ranges::any_of(coverage.years, [&](const YearSpan& s) {
                               return s.from <= *e.year && *e.year <= s.to;
                           });
                });
            // A life of 1790 to 1900 against 1850 to 1870 is not inside but meets, so it may fit.
            // For life records, a marriage in 1860 makes it Fits. A life of 1790 to 1840 does not
            // meet the span, so it cannot hold.
            years = inside || alive ? Fit::Fits : meets ? Fit::MayFit : Fit::CannotHold;
            yearFact = span->fact;
        }
    }
    // A years failure is reported before the place is checked, with the years fact as the reason.
    if (years == Fit::CannotHold)
        return {Fit::CannotHold, yearFact};
    Verdict place = placeFit(event, coverage);
    if (place.fit == Fit::CannotHold)
        return place;
    // Both tests must fit for Fits; the fact is kept only for a cannot-hold verdict.
    return {years == Fit::Fits && place.fit == Fit::Fits ? Fit::Fits : Fit::MayFit, {}};
}

PersonFacts::Verdict PersonFacts::lineFit(const Coverage& coverage) const
{
    Verdict best{Fit::CannotHold, {}};
    bool first = true;
    for (const unsigned kind : {BirthRecords, MarriageRecords, DeathRecords, LifeRecords}) {
        // Only the kinds set in the line's bit mask are judged; a line with none set gives
        // CannotHold with no fact.
        if (!(coverage.kinds & kind))
            continue;
        const Verdict verdict = kindFit(coverage, kind);
        if (first || better(verdict.fit, best.fit))
            best = verdict;
        first = false;
    }
    return best;
}

ResourceFit PersonFacts::fitOf(std::span<const Coverage> coverage) const
{
    // With no coverage lines, the default ResourceFit is returned.
    if (coverage.empty())
        return {};
    ResourceFit best{Fit::CannotHold, {}};
    for (const Coverage& line : coverage) {
        const Verdict verdict = lineFit(line);
        // The first line's reason stands unless a later line fits better.
        if (best.reason.isEmpty() || better(verdict.fit, best.fit)) {
            best.fit = verdict.fit;
            best.reason = coverageText(line);
            if (verdict.fit == Fit::CannotHold)
                best.reason += u"; "_qs + verdict.fact;
        }
    }
    // The note follows whichever line's reason was kept.
    if (best.fit == Fit::MayFit)
        best.reason += u"; too little is known of this person to tell"_qs;
    return best;
}

} // namespace kinscope
