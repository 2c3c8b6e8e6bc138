/*
 * Gathers what the Family Detail dialog shows of individual k and follows its eight ordinance
 * values through one showing of it. The three readers put the file's, the update table's and the
 * record page's values into one slot order. OrdinanceComparison starts from the file's and pending
 * values. compareWith then adds the page's values and sets the boxes, takeOver applies the user's
 * checks, and storeOrdinanceUpdates writes the differences back to the update table. takeOver
 * touches only boxes that compareWith enabled, so it needs compareWith first.
 */
#include "familysearch/family_detail.h"

#include "search/search_values.h"

namespace kinscope {
namespace {

using UpdateColumn = OwnedTextColumn OrdinanceUpdateTable::*;
using PeopleColumn = TextColumn IndividualTable::*;

// Indexed by OrdinanceSlot, so both tables must keep the enum's order: each date at an even slot,
// with its temple in the slot after it.
constexpr std::array<PeopleColumn, kOrdinanceSlots> kPeopleColumns = {
    &IndividualTable::BaptismDate,       &IndividualTable::BaptismTemple,
    &IndividualTable::EndowmentDate,     &IndividualTable::EndowmentTemple,
    &IndividualTable::SealToParentsDate, &IndividualTable::SealToParentsTemple,
    &IndividualTable::SealToSpouseDate,  &IndividualTable::SealToSpouseTemple};

constexpr std::array<UpdateColumn, kOrdinanceSlots> kUpdateColumns = {
    &OrdinanceUpdateTable::BaptismDate,       &OrdinanceUpdateTable::BaptismTemple,
    &OrdinanceUpdateTable::EndowmentDate,     &OrdinanceUpdateTable::EndowmentTemple,
    &OrdinanceUpdateTable::SealToParentsDate, &OrdinanceUpdateTable::SealToParentsTemple,
    &OrdinanceUpdateTable::SealToSpouseDate,  &OrdinanceUpdateTable::SealToSpouseTemple};

constexpr TextView kCleared = "Cleared";

// Given name and surname join with one space, so two empty names give " ".
Text fullName(TextView given, TextView surname)
{
    Text name(given);
    name += ' ';
    name += surname;
    return truncatedWithPlus(name, kFamilyDetailNameLimit);
}

} // namespace

OrdinanceValues gedcomOrdinances(const IndividualTable& people, int k)
{
    OrdinanceValues values;
    for (std::size_t slot = 0; slot < values.size(); ++slot)
        values[slot] = Text((people.*kPeopleColumns[slot])[k]);
    return values;
}

OrdinanceValues pendingOrdinances(const OrdinanceUpdateTable& updates, int k)
{
    OrdinanceValues values;
    for (std::size_t slot = 0; slot < values.size(); ++slot)
        values[slot] = Text((updates.*kUpdateColumns[slot])[k]);
    return values;
}

OrdinanceValues pageOrdinances(const OrdinancePageRecord& record)
{
    return {record.BaptismDate,      record.BaptismTemple,     record.EndowmentDate,
            record.EndowmentTemple,  record.SealToParentsDate, record.SealToParentsTemple,
            record.SealToSpouseDate, record.SealToSpouseTemple};
}

// A pending value wins over the file's. For example, pending "Cleared" over a file date of "12 Jan
// 1900" shows "Cleared" in red.
OrdinanceComparison::OrdinanceComparison(OrdinanceValues gedcom, const OrdinanceValues& pending)
    : m_gedcom(std::move(gedcom))
{
    for (std::size_t slot = 0; slot < m_shown.size(); ++slot) {
        m_red[slot] = !pending[slot].empty();
        m_shown[slot] = m_red[slot] ? pending[slot] : m_gedcom[slot];
    }
}

// With no page value the box stays disabled and unchecked. A date box is enabled unless it shows a
// red value other than Cleared. It starts checked when the shown value is empty, or is Cleared
// while the page's is not.
CheckBoxState OrdinanceComparison::initialBox(int slot) const
{
    if (page(slot).empty())
        return {};
    const Text& value = shown(slot);
    const bool red = isRed(slot);
    if (isDateSlot(slot))
        return {!(red && value != kCleared),
                value.empty() || (value == kCleared && page(slot) != kCleared)};
    // A temple's date is the slot before it. The temple box is enabled unless the temple is red
    // while its date is not Cleared, and it starts checked when the temple is empty.
    const Text& date = shown(slot - 1);
    // An infant's or a child's baptism and endowment need no temple of their own.
    const bool noTempleDue = (slot == BaptismTempleSlot || slot == EndowmentTempleSlot) &&
                             (date == "Infant" || date == "Child");
    return {!(red && date != kCleared), value.empty() && !noTempleDue};
}

void OrdinanceComparison::compareWith(OrdinanceValues page)
{
    m_page = std::move(page);
    for (int slot = 0; slot < kOrdinanceSlots; ++slot)
        m_boxes[static_cast<std::size_t>(slot)] = initialBox(slot);
    m_comparing = true;
}

// Unchecking an enabled box brings back the file's value even over a pending one, so that slot's
// entry becomes empty.
void OrdinanceComparison::takeOver(const OrdinanceChecks& checked)
{
    for (std::size_t slot = 0; slot < m_boxes.size(); ++slot) {
        if (!m_boxes[slot].enabled)
            continue;
        m_boxes[slot].checked = checked[slot];
        m_red[slot] = checked[slot];
        m_shown[slot] = checked[slot] ? m_page[slot] : m_gedcom[slot];
    }
    m_updatePressed = true;
}

// A pending value equal to the file's yields an empty entry, the same as no change.
OrdinanceValues OrdinanceComparison::updateEntries() const
{
    OrdinanceValues entries;
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        if (m_shown[slot] != m_gedcom[slot])
            entries[slot] = m_shown[slot];
    }
    return entries;
}

FamilyDetailGedcom familyDetailOf(const GedcomTables& tables, int k, TextView marriageDate,
                                  TextView marriagePlace)
{
    const IndividualTable& people = tables.individuals;
    FamilyDetailGedcom detail;
    // IndividualID of individual k is stored at k - 1
    detail.rin = rinFromIdentifier(people.IndividualID[k - 1]);
    const TextView spouseFamily = people.FamilySpouseID[k];
    // With no spouse family, the MRIN shows as "UNKNOWN".
    detail.mrin = spouseFamily.empty() ? Text("UNKNOWN") : rinFromIdentifier(spouseFamily);
    detail.caption =
        "Family Detail for " + Text(people.GivenName[k]) + " " + Text(people.Surname[k]);
    detail.frameCaption = "Record #" + numberText(k) + " - Rin: " + detail.rin;
    detail.person = fullName(people.GivenName[k], people.Surname[k]);
    detail.gender = Text(people.Sex[k]);
    detail.father = fullName(people.FatherGivenName[k], people.FatherSurname[k]);
    detail.mother = fullName(people.MotherGivenName[k], people.MotherSurname[k]);
    detail.spouse = fullName(people.SpouseGivenName[k], people.SpouseSurname[k]);
    detail.birth = Text(people.BirthDate[k]);
    detail.birthPlace = Text(people.BirthPlace[k]);
    detail.christening = Text(people.ChrDate[k]);
    detail.christeningPlace = Text(people.ChrPlace[k]);
    detail.marriage = Text(marriageDate);
    detail.marriagePlace = Text(marriagePlace);
    detail.death = Text(people.DeathDate[k]);
    detail.deathPlace = Text(people.DeathPlace[k]);
    detail.burial = Text(people.BurialDate[k]);
    detail.burialPlace = Text(people.BurialPlace[k]);
    return detail;
}

// Every slot's column is set, empty entries included, so any earlier entries for k are replaced.
void storeOrdinanceUpdates(GedcomTables& tables, int k, const OrdinanceComparison& comparison)
{
    OrdinanceUpdateTable& updates = tables.ordinanceUpdates;
    OrdinanceValues entries = comparison.updateEntries();
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        if (!entries[slot].empty()) {
            updates.setHasUpdate(k);
            tables.OrdinanceUpdatesPending = true;
        }
        (updates.*kUpdateColumns[slot]).set(k, std::move(entries[slot]));
    }
}

} // namespace kinscope
