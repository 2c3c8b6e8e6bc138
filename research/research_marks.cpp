/*
 * Keeps one PersonMarks per individual, index 0 unused, for the grid and its filters. Each
 * catalogue resource gets a bit in 64-bit masks for searched, found and revisit, and the marks
 * byte sums them up. load builds it all from the store's rows, noteSearch and noteOutcome keep it
 * current, and accepts and select answer the filters.
 */
#include "research/research_marks.h"

#include "data/individual_tables.h"
#include "search/search_resources.h"

#include <unordered_map>

namespace kinscope {

std::optional<int> resourceBit(int code)
{
    // Built once, on the first call: bits follow catalogue order, so the third resource gets bit
    // 2; a code listed twice keeps its first bit.
    static const std::unordered_map<int, int> bits = [] {
        std::unordered_map<int, int> map;
        int bit = 0;
        for (const SearchResource& resource : searchResources())
            map.emplace(resource.code, bit++);
        return map;
    }();
    static_assert(sizeof(PersonMarks::searchedOn) * 8 >= 64);
    const auto found = bits.find(code);
    // Resources past the 64th have no bit and are never marked as searched on.
    if (found == bits.end() || found->second >= 64)
        return std::nullopt;
    return found->second;
}

namespace {

std::uint64_t maskOf(int resource)
{
    const auto bit = resourceBit(resource);
    // An unknown resource gives mask 0, which makes every and/or with it change nothing.
    return bit ? std::uint64_t{1} << *bit : 0;
}

void applyOutcome(PersonMarks& person, int resource, Outcome outcome)
{
    const std::uint64_t mask = maskOf(resource);
    person.found &= ~mask;
    person.revisit &= ~mask;
    if (outcome == Outcome::Found)
        person.found |= mask;
    else if (outcome == Outcome::Revisit)
        person.revisit |= mask;
    // Found and Revisit are recomputed from all bits: with Found on bits 1 and 3, clearing bit 1
    // keeps MarkFound because bit 3 is still set.
    person.marks =
        static_cast<std::uint8_t>((person.marks & MarkSearched) | (person.found ? MarkFound : 0) |
                                  (person.revisit ? MarkRevisit : 0));
}

} // namespace

void ResearchMarks::load(int count, const std::vector<MarkRow>& rows,
                         const std::function<int(const QString& xref)>& individualOf)
{
    // count + 1 entries so individual k sits at index k; a negative count leaves only the unused
    // entry.
    m_people.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, PersonMarks{});
    // The rows of one person come together from the store, so the identifier is looked up
    // once per person rather than once per row.
    QString lastXref;
    int k = 0;
    for (const MarkRow& row : rows) {
        if (row.xref != lastXref) {
            lastXref = row.xref;
            k = individualOf(row.xref);
        }
        // Identifiers the file does not have give 0, and their rows are skipped here.
        PersonMarks* marks = person(k);
        if (!marks)
            continue;
        if (row.searched) {
            marks->marks |= MarkSearched;
            marks->searchedOn |= maskOf(row.resource);
        }
        // An outcome of a resource outside the catalogue still marks the person.
        if (row.outcome == Outcome::Found)
            marks->marks |= MarkFound;
        else if (row.outcome == Outcome::Revisit)
            marks->marks |= MarkRevisit;
        if (row.outcome != Outcome::None) {
            // applyOutcome recomputes Found and Revisit from the bits, which would drop the flags
            // set above for an outcome outside the catalogue; ORing kept back restores them.
            const std::uint8_t kept = marks->marks;
            applyOutcome(*marks, row.resource, row.outcome);
            marks->marks |= kept;
        }
    }
}

void ResearchMarks::load(const GedcomTables& tables, const std::vector<MarkRow>& rows)
{
    load(tables.IndividualCount, rows,
         [&](const QString& xref) { return tables.individualById(fromUnicode(xref)); });
}

const PersonMarks& ResearchMarks::at(int k) const
{
    static const PersonMarks none;
    return k > 0 && k < static_cast<int>(m_people.size()) ? m_people[static_cast<std::size_t>(k)]
                                                          : none;
}

PersonMarks* ResearchMarks::person(int k)
{
    return k > 0 && k < static_cast<int>(m_people.size()) ? &m_people[static_cast<std::size_t>(k)]
                                                          : nullptr;
}

void ResearchMarks::noteSearch(int k, int resource)
{
    if (PersonMarks* marks = person(k)) {
        marks->marks |= MarkSearched;
        marks->searchedOn |= maskOf(resource);
    }
}

void ResearchMarks::noteOutcome(int k, int resource, Outcome outcome)
{
    if (PersonMarks* marks = person(k))
        applyOutcome(*marks, resource, outcome);
}

bool ResearchMarks::accepts(int k, ResearchFilter filter, int resource) const
{
    switch (filter) {
    case ResearchFilter::Revisit:
        return (at(k).marks & MarkRevisit) != 0;
    case ResearchFilter::NotSearchedOn:
        // For a resource without a bit the mask is 0, so every individual counts as not searched
        // on it.
        return k > 0 && (at(k).searchedOn & maskOf(resource)) == 0;
    case ResearchFilter::All:
        break;
    }
    return k > 0;
}

std::vector<bool> ResearchMarks::select(ResearchFilter filter, int resource) const
{
    std::vector<bool> chosen(m_people.size(), false);
    // The mask is computed once for the whole pass rather than per person through accepts; entry 0
    // stays false under every filter.
    if (filter == ResearchFilter::NotSearchedOn) {
        const std::uint64_t mask = maskOf(resource);
        for (std::size_t k = 1; k < m_people.size(); ++k)
            chosen[k] = (m_people[k].searchedOn & mask) == 0;
        return chosen;
    }
    for (std::size_t k = 1; k < m_people.size(); ++k)
        chosen[k] = accepts(static_cast<int>(k), filter, resource);
    return chosen;
}

} // namespace kinscope
