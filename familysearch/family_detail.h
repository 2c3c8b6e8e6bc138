#pragma once

// What the Family Detail dialog shows of one individual: the GEDCOM file's values beside those
// of the individual's ordinance record page, which ordinance values the user may take over, and
// the ordinance update entries that result.

#include "data/individual_tables.h"
#include "familysearch/ordinance_record.h"

#include <array>

namespace kinscope {

// The eight ordinance values, in the order the dialog and the update file take them.
enum OrdinanceSlot
{
    BaptismDateSlot,
    BaptismTempleSlot,
    EndowmentDateSlot,
    EndowmentTempleSlot,
    SealToParentsDateSlot,
    SealToParentsTempleSlot,
    SealToSpouseDateSlot,
    SealToSpouseTempleSlot,
    kOrdinanceSlots
};

using OrdinanceValues = std::array<Text, kOrdinanceSlots>;
using OrdinanceChecks = std::array<bool, kOrdinanceSlots>;

inline bool isDateSlot(int slot)
{
    return slot % 2 == 0;
}

// Individual k's ordinances as the file has them, as the update table holds them, and as the
// record page gives them.
OrdinanceValues gedcomOrdinances(const IndividualTable& people, int k);
OrdinanceValues pendingOrdinances(const OrdinanceUpdateTable& updates, int k);
OrdinanceValues pageOrdinances(const OrdinancePageRecord& record);

struct CheckBoxState
{
    bool enabled = false;
    bool checked = false;
};

// The ordinance rows of one showing of the dialog.
class OrdinanceComparison
{
public:
    OrdinanceComparison() = default;
    // The file's values, each shown in black unless the update table holds a pending value for
    // it, which is shown in red instead.
    OrdinanceComparison(OrdinanceValues gedcom, const OrdinanceValues& pending);

    // The record page's values beside them, and the check boxes that go with them.
    void compareWith(OrdinanceValues page);
    bool comparing() const { return m_comparing; }

    // cmdUpdate: every enabled box takes its page value over in red when checked, or gives the
    // file's value back in black when not. checked holds the boxes as the user left them.
    void takeOver(const OrdinanceChecks& checked);
    bool updatePressed() const { return m_updatePressed; }

    const Text& gedcom(int slot) const { return m_gedcom.at(static_cast<std::size_t>(slot)); }
    const Text& shown(int slot) const { return m_shown.at(static_cast<std::size_t>(slot)); }
    bool isRed(int slot) const { return m_red.at(static_cast<std::size_t>(slot)); }
    const Text& page(int slot) const { return m_page.at(static_cast<std::size_t>(slot)); }
    CheckBoxState box(int slot) const { return m_boxes.at(static_cast<std::size_t>(slot)); }

    // storeOrdinanceUpdates's entries: the shown value where it differs from the file's, else
    // empty.
    OrdinanceValues updateEntries() const;

private:
    CheckBoxState initialBox(int slot) const;

    OrdinanceValues m_gedcom;
    OrdinanceValues m_shown;
    std::array<bool, kOrdinanceSlots> m_red{};
    OrdinanceValues m_page;
    std::array<CheckBoxState, kOrdinanceSlots> m_boxes{};
    bool m_comparing = false;
    bool m_updatePressed = false;
};

// The GEDCOM side of the dialog for individual k: the captions and the frame's labels.
struct FamilyDetailGedcom
{
    Text caption;      // the dialog's: "Family Detail for " and the name
    Text frameCaption; // frameGEDCOM's: "Record #" and the number, " - Rin: " and the RIN
    Text rin;
    Text person, gender, father, mother, spouse;
    Text birth, birthPlace, christening, christeningPlace;
    Text marriage, marriagePlace, mrin;
    Text death, deathPlace, burial, burialPlace;
};

// Names longer than this are cut and end in "+".
inline constexpr int kFamilyDetailNameLimit = 34;

// marriageDate and marriagePlace are the grid row's cells.
FamilyDetailGedcom familyDetailOf(const GedcomTables& tables, int k, TextView marriageDate,
                                  TextView marriagePlace);

// Stores the entries of a showing that ended with an update for individual k: every value that
// differs from the file's, and empty text for the others. Marks k as updated and the updates as
// pending when any value differs; never clears the mark.
void storeOrdinanceUpdates(GedcomTables& tables, int k, const OrdinanceComparison& comparison);

} // namespace kinscope
