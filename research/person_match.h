#pragma once

// Finding the logged people again in a file that was exported anew: a genealogy program may
// number its people afresh on every export, so an identifier alone can lead to someone else.

#include "research/research_store.h"

#include <vector>

namespace kinscope {

class GedcomTables;

// Individual k as the log knows people: identifier, "Given SURNAME", birth year.
PersonKey personKeyOf(const GedcomTables& tables, int k);

struct PersonMatch
{
    // Logged people whose identifier still names them: nothing to do.
    int kept = 0;
    // Logged people found under another identifier by name and birth year, the one person of
    // the file with both who is not someone else's: person id and how the file names them now.
    std::vector<std::pair<qint64, PersonKey>> moved;
    // Logged people the file no longer names as the log knows them, for the user to decide.
    // Their identifier may now name someone else (identifierTaken) or nobody.
    struct Unmatched
    {
        StoredPerson person;
        bool identifierTaken = false;
    };
    std::vector<Unmatched> unmatched;
};

// Matches the logged people of a file against the file's individuals 1 to people.size() - 1
// (index 0 unused). Nothing is guessed: a name and year that two people of the file share, or
// that two logged people share, matches none of them.
PersonMatch matchPersons(const std::vector<StoredPerson>& logged,
                         const std::vector<PersonKey>& people);
PersonMatch matchPersons(const std::vector<StoredPerson>& logged, const GedcomTables& tables);

} // namespace kinscope
