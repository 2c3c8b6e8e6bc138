#include "data/family_linkage.h"

namespace kinscope {
namespace {

constexpr int kProgressEvery = 53;

// The reader gave back the room of the columns it does not fill; reserved again at once, the
// pass fills them without growing them step by step, or at all for the individuals it skips.
void clearFor(TextColumn& column, int individuals)
{
    column.clear();
    column.reserve(static_cast<std::size_t>(individuals) + 1);
}

// Individual k's surname and given names; nothing for 0, the number of nobody.
void copyName(const IndividualTable& people, int k, TextColumn& surname, TextColumn& givenName,
              int i)
{
    surname.set(i, k > 0 ? people.Surname.ref(k) : TextRef{});
    givenName.set(i, k > 0 ? people.GivenName.ref(k) : TextRef{});
}

// The progress step of both passes; false when the host cancelled.
bool progressStep(int i, int count, ReadHost& host)
{
    host.showProgress(
        {.percent = static_cast<int>(divideRoundHalfEven(std::int64_t{i} * 100, count)),
         .individuals = QString::number(i) + u'/' + QString::number(count)});
    return !host.cancelled();
}

// Runs link(i) for every individual with the pass's progress steps.
template <class Link> bool forEachIndividual(const GedcomTables& tables, ReadHost& host, Link link)
{
    host.showProgress({.percent = 0});
    const int count = tables.IndividualCount;
    for (int i = 1; i <= count; ++i) {
        link(i);
        if (i % kProgressEvery == 0 && !progressStep(i, count, host))
            return false;
    }
    host.showProgress({.individuals = QString::number(count)});
    return true;
}

} // namespace

bool linkSpouses(GedcomTables& tables, ReadHost& host)
{
    IndividualTable& people = tables.individuals;
    const FamilyTable& families = tables.families;
    for (TextColumn* column : {&people.SpouseSurname, &people.SpouseGivenName,
                               &people.SealToSpouseDate, &people.SealToSpouseTemple})
        clearFor(*column, tables.IndividualCount);
    people.SpouseFamily.assign(static_cast<std::size_t>(tables.IndividualCount) + 1, 0);

    return forEachIndividual(tables, host, [&](int i) {
        // A column reads as empty past its last individual, so asking ahead needs no bound.
        prefetch(people.FamilySpouseID[i + kPrefetchAhead]);
        prefetch(people.Sex[i + kPrefetchAhead]);
        const int j = tables.familyById(people.FamilySpouseID[i]);
        if (j == 0)
            return;
        const int spouse = people.Sex[i] == "F" ? tables.husbandOf(j) : tables.wifeOf(j);
        copyName(people, spouse, people.SpouseSurname, people.SpouseGivenName, i);
        // The grid's spouse and marriage cells of individual i read from family j.
        people.SpouseFamily[static_cast<std::size_t>(i)] = j;
        people.SealToSpouseDate.set(i, families.FamilySealToSpouseDate.ref(j));
        people.SealToSpouseTemple.set(i, families.FamilySealToSpouseTemple.ref(j));
    });
}

bool linkParents(GedcomTables& tables, ReadHost& host)
{
    IndividualTable& people = tables.individuals;
    const FamilyTable& families = tables.families;
    for (TextColumn* column : {&people.FatherGivenName, &people.FatherSurname,
                               &people.MotherGivenName, &people.MotherSurname})
        clearFor(*column, tables.IndividualCount);

    return forEachIndividual(tables, host, [&](int i) {
        prefetch(people.FamilyChildID[i + kPrefetchAhead]);
        const int j = tables.familyById(people.FamilyChildID[i]);
        if (j == 0)
            return;
        if (!families.HusbID.isEmpty(j)) {
            copyName(people, tables.husbandOf(j), people.FatherSurname, people.FatherGivenName, i);
        }
        if (!families.WifeID.isEmpty(j)) {
            copyName(people, tables.wifeOf(j), people.MotherSurname, people.MotherGivenName, i);
        }
    });
}

} // namespace kinscope
