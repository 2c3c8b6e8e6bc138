#include "research/person_match.h"

#include "data/individual_tables.h"
#include "research/living_guard.h"

#include <QHash>

namespace kinscope {

PersonKey personKeyOf(const GedcomTables& tables, int k)
{
    const IndividualTable& people = tables.individuals;
    const QString given = toUnicode(trimSpaces(people.GivenName[k]));
    const QString surname = toUnicode(trimSpaces(people.Surname[k]));
    const QString name =
        given.isEmpty() || surname.isEmpty() ? given + surname : given + u' ' + surname;
    return {toUnicode(people.IndividualID[k - 1]), name, birthYearOf(tables, k)};
}

namespace {

// Name and birth year as one key; QHash seeds its hash per process, which keeps a crafted
// file from piling its names into one bucket.
QString detailsOf(const PersonKey& key)
{
    return key.name + u'\x1F' + QString::number(key.birthYear);
}

} // namespace

PersonMatch matchPersons(const std::vector<StoredPerson>& logged,
                         const std::vector<PersonKey>& people)
{
    QHash<QString, int> byXref;
    QHash<QString, int> byDetails; // -1 when two people share them
    for (int k = 1; k < static_cast<int>(people.size()); ++k) {
        const PersonKey& key = people[static_cast<std::size_t>(k)];
        // A duplicated identifier names its first record, as the file's own lookups take it.
        if (!byXref.contains(key.xref))
            byXref.insert(key.xref, k);
        const auto found = byDetails.find(detailsOf(key));
        if (found == byDetails.end())
            byDetails.insert(detailsOf(key), k);
        else
            *found = -1;
    }
    PersonMatch match;
    QHash<int, int> claims; // individual -> how many logged people it is kept or moved for
    std::vector<std::pair<const StoredPerson*, int>> candidates;
    for (const StoredPerson& person : logged) {
        const auto same = byXref.constFind(person.key.xref);
        if (!person.key.xref.isEmpty() && same != byXref.constEnd() &&
            people[static_cast<std::size_t>(*same)] == person.key) {
            ++match.kept;
            ++claims[*same];
            continue;
        }
        const int k = byDetails.value(detailsOf(person.key), 0);
        candidates.emplace_back(&person, k > 0 ? k : 0);
        if (k > 0)
            ++claims[k];
    }
    for (const auto& [person, k] : candidates) {
        if (k > 0 && claims.value(k) == 1) {
            match.moved.emplace_back(person->id, people[static_cast<std::size_t>(k)]);
            continue;
        }
        const bool taken = !person->key.xref.isEmpty() && byXref.contains(person->key.xref);
        match.unmatched.push_back({*person, taken});
    }
    return match;
}

PersonMatch matchPersons(const std::vector<StoredPerson>& logged, const GedcomTables& tables)
{
    // Mostly the file is the one that was logged: then no one needs looking for, and a large
    // file's keys need not all be made.
    PersonMatch unchanged;
    for (const StoredPerson& person : logged) {
        const int k =
            person.key.xref.isEmpty() ? 0 : tables.individualById(fromUnicode(person.key.xref));
        if (k == 0 || personKeyOf(tables, k) != person.key)
            break;
        ++unchanged.kept;
    }
    if (unchanged.kept == static_cast<int>(logged.size()))
        return unchanged;
    std::vector<PersonKey> people(static_cast<std::size_t>(tables.IndividualCount) + 1);
    for (int k = 1; k <= tables.IndividualCount; ++k)
        people[static_cast<std::size_t>(k)] = personKeyOf(tables, k);
    return matchPersons(logged, people);
}

} // namespace kinscope
