#pragma once

// The research marks of every person of the open file, held in memory so that the grid can
// paint and filter 500,000 people without asking the database.

#include "research/research_store.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kinscope {

class GedcomTables;

enum ResearchMark : std::uint8_t
{
    MarkSearched = 1,
    MarkFound = 2,
    MarkRevisit = 4,
};

struct PersonMarks
{
    std::uint8_t marks = 0;       // ResearchMark bits
    std::uint64_t searchedOn = 0; // bit resourceBit(code) for each resource searched
    std::uint64_t found = 0;      // resources marked Found
    std::uint64_t revisit = 0;    // resources marked Revisit

    bool operator==(const PersonMarks&) const = default;
};

// The bit of a catalogue resource in PersonMarks' masks; nothing for a code outside it.
std::optional<int> resourceBit(int code);

enum class ResearchFilter
{
    All,
    Revisit,       // people with a Revisit mark
    NotSearchedOn, // people not yet searched on one resource
};

class ResearchMarks
{
public:
    // Marks for individuals 1 to count, from the store's rows; xrefs resolve through
    // individualOf (0 for an identifier the file lacks, whose rows are passed over).
    void load(int count, const std::vector<MarkRow>& rows,
              const std::function<int(const QString& xref)>& individualOf);
    void load(const GedcomTables& tables, const std::vector<MarkRow>& rows);
    void clear() { m_people.clear(); }

    int count() const { return static_cast<int>(m_people.size()) - 1; }
    // The marks of individual k (1 to count); none outside.
    const PersonMarks& at(int k) const;
    std::uint8_t marks(int k) const { return at(k).marks; }

    void noteSearch(int k, int resource);
    void noteOutcome(int k, int resource, Outcome outcome);

    // Whether individual k passes the filter; resource is the code NotSearchedOn asks about.
    bool accepts(int k, ResearchFilter filter, int resource) const;
    // The filter's answer for individuals 0 to count (index 0 is false), for a view to keep.
    std::vector<bool> select(ResearchFilter filter, int resource) const;

private:
    PersonMarks* person(int k);

    std::vector<PersonMarks> m_people; // index 0 unused
};

} // namespace kinscope
