/*
 * Builds the ODM_UPDATE GEDCOM text one line at a time in a Lines buffer, then turns it into
 * Windows-1252 bytes. writeOrdinanceUpdateFile writes the header and the submitter, then a record
 * for each individual the update table marks, then the fixed source and repository records and the
 * trailer. writeIndividual writes the person's ordinances and hands the sealing to spouse to
 * writeFamily, which names both spouses through writeSpouse. The counts in the OrdinanceUpdateFile
 * rise as records are written. Every ordinance cites the source @S1@, which is written near the
 * end.
 */
#include "familysearch/ordinance_update_file.h"

#include <QLocale>

namespace kinscope {
namespace {

constexpr TextView kContactAddress = "ordinances@kinscope.example";
constexpr TextView kCopyright = "Copyright (c) Arlen Voss. All rights reserved.";

// The file's text, one GEDCOM line at a time.
class Lines
{
public:
    // Joins line and value and ends them with CR LF, so the last line also ends in CR LF. The
    // value is optional, so fixed lines need only one argument.
    void add(TextView line, TextView value = {})
    {
        m_text += line;
        m_text += value;
        m_text += "\r\n";
    }
    const Text& text() const { return m_text; }

private:
    Text m_text;
};

void writeHeader(Lines& out, const OrdinanceFileHeader& header)
{
    // GEDCOM dates are English whatever the user's language.
    const QLocale english = QLocale::c();
    out.add("0 HEAD");
    out.add("1 SOUR Kinscope");
    out.add("2 VERS " KINSCOPE_VERSION);
    out.add("2 CORP By Arlen Voss");
    out.add("3 ADDR Larkmoor, USA");
    out.add("4 CONT ", kContactAddress);
    out.add("2 DATA Ordinance Index (TM)");
    out.add("3 COPR ", kCopyright);
    out.add("1 DATE ", fromUnicode(english.toString(header.made.date(), u"dd MMM yyyy")));
    // H:m:s does not zero-pad, so a time of nine hours, five minutes and seven seconds is written
    // 9:5:7.
    out.add("1 TIME ", fromUnicode(english.toString(header.made.time(), u"H:m:s")));
    out.add("1 FILE ", fromUnicode(header.fileName));
    out.add("1 GEDC");
    out.add("2 VERS 1.0");
    out.add("2 FORM ODM_UPDATE");
    out.add("1 CHAR ANSI");
    out.add("1 LANG English");
    out.add("1 SUBM @SUB1@");
}

void writeSubmitter(Lines& out, const GedcomTables& tables)
{
    // With no stored submitter lines, a fixed placeholder record is written so that @SUB1@, which
    // the header names, has a record.
    if (tables.SubmitterLineCount == 0) {
        out.add("0 @SUB1@ SUBM");
        out.add("1 NAME Kinscope User");
        out.add("1 ADDR 123 Easy Street");
        out.add("2 CONT Any Town, Any State");
        out.add("2 CTRY USA");
        out.add("1 PHON 800 555-1212");
        return;
    }
    // Otherwise the stored lines are copied unchanged, each looked up through tables.text.
    for (int i = 0; i < tables.SubmitterLineCount; ++i)
        out.add(tables.text(tables.SubmitterLines[static_cast<std::size_t>(i)]));
}

// False, and nothing written, when the update has neither date nor temple.
bool writeOrdinance(Lines& out, TextView tag, TextView date, TextView temple)
{
    if (date.empty() && temple.empty())
        return false;
    // The tag is written exactly as given. The date and temple sit one level below it, and every
    // ordinance written cites @S1@.
    out.add(tag);
    if (!date.empty())
        out.add("3 DATE ", date);
    if (!temple.empty())
        out.add("3 TEMP ", temple);
    out.add("3 SOUR @S1@");
    return true;
}

void writeParent(Lines& out, TextView tag, TextView surname, TextView givenName)
{
    // Neither line is written when both names are empty. Otherwise the RIN line is written with no
    // value.
    if (surname.empty() && givenName.empty())
        return;
    out.add(tag);
    out.add("4 RIN ");
    if (!surname.empty())
        out.add("4 SURN ", surname);
    if (!givenName.empty())
        out.add("4 GIVN ", givenName);
}

// A spouse of family record: the individual's own names when the individual has the sex of
// that place in the family, else the spouse's.
void writeSpouse(Lines& out, const IndividualTable& people, int k, TextView tag, TextView id,
                 TextView sex)
{
    if (id.empty())
        return;
    out.add(tag);
    out.add("3 RIN ", rinFromIdentifier(id));
    // For example, a male individual in the HUSB place writes his own names. In the WIFE place the
    // sex F does not match, so it writes SpouseSurname and SpouseGivenName.
    const bool own = people.Sex[k] == sex;
    const TextView surname = own ? people.Surname[k] : people.SpouseSurname[k];
    const TextView givenName = own ? people.GivenName[k] : people.SpouseGivenName[k];
    if (!surname.empty())
        out.add("3 SURN ", surname);
    if (!givenName.empty())
        out.add("3 GIVN ", givenName);
}

// The sealing to spouse of individual k as a family record. False, and nothing written, when
// there is no such update or no spouse family to give it to.
bool writeFamily(Lines& out, const GedcomTables& tables, int k)
{
    const IndividualTable& people = tables.individuals;
    const OrdinanceUpdateTable& updates = tables.ordinanceUpdates;
    const TextView date = updates.SealToSpouseDate[k];
    const TextView temple = updates.SealToSpouseTemple[k];
    const TextView familyId = people.FamilySpouseID[k];
    if ((date.empty() && temple.empty()) || familyId.empty())
        return false;
    // The spouse family identifier serves as this record's cross-reference.
    out.add("0 " + Text(familyId) + " ODM");
    out.add("1 FAM");
    out.add("2 RIN ", rinFromIdentifier(familyId));
    // Only j > 0 counts as found. When it is not found, writeSpouse skips both spouses because
    // their ids are empty, and the marriage date line is written with no value.
    const int j = tables.familyById(familyId);
    const FamilyTable& families = tables.families;
    writeSpouse(out, people, k, "2 HUSB", j > 0 ? families.HusbID[j] : TextView(), "M");
    writeSpouse(out, people, k, "2 WIFE", j > 0 ? families.WifeID[j] : TextView(), "F");
    out.add("2 EVEN");
    out.add("3 TYPE MARR");
    out.add("3 DATE ", j > 0 ? families.MarriageDate[j] : TextView());
    // Always true here, because the check above already required a date or a temple.
    return writeOrdinance(out, "2 SLGS ", date, temple);
}

void writeIndividual(Lines& out, const GedcomTables& tables, int k, OrdinanceUpdateFile& file)
{
    const IndividualTable& people = tables.individuals;
    const OrdinanceUpdateTable& updates = tables.ordinanceUpdates;
    // IndividualID of individual k is stored at k - 1
    const TextView id = people.IndividualID[k - 1];
    out.add("0 " + Text(id) + " ODM");
    out.add("1 INDI");
    out.add("2 RIN ", rinFromIdentifier(id));
    out.add("2 NAME " + Text(people.GivenName[k]) + " /" + Text(people.Surname[k]) + "/");
    out.add("3 SURN ", people.Surname[k]);
    out.add("3 GIVN ", people.GivenName[k]);
    out.add("2 SEX ", people.Sex[k]);
    out.add("2 EVEN");
    // Birth when a birth date is stored, else christening. A person with only a christening date
    // gets TYPE CHR and that date.
    const bool born = !people.BirthDate.isEmpty(k);
    out.add(born ? "3 TYPE BIRT" : "3 TYPE CHR");
    out.add("3 DATE ", born ? people.BirthDate[k] : people.ChrDate[k]);
    const std::pair<TextView, std::pair<TextView, TextView>> ordinances[] = {
        {"2 BAPL", {updates.BaptismDate[k], updates.BaptismTemple[k]}},
        {"2 ENDL", {updates.EndowmentDate[k], updates.EndowmentTemple[k]}},
        {"2 SLGC ", {updates.SealToParentsDate[k], updates.SealToParentsTemple[k]}},
    };
    // Each ordinance with a date or a temple adds one to ordinancesUpdated. That gives up to three
    // here, plus one more for a sealing to spouse.
    for (const auto& [tag, value] : ordinances) {
        if (writeOrdinance(out, tag, value.first, value.second))
            ++file.ordinancesUpdated;
    }
    if (!people.FamilyChildID.isEmpty(k)) {
        out.add("3 FAM");
        out.add("4 RIN ", rinFromIdentifier(people.FamilyChildID[k]));
    }
    writeParent(out, "3 FATH", people.FatherSurname[k], people.FatherGivenName[k]);
    writeParent(out, "3 MOTH", people.MotherSurname[k], people.MotherGivenName[k]);
    // A sealing to spouse counts once as a marriage and once as an ordinance.
    if (writeFamily(out, tables, k)) {
        ++file.marriagesUpdated;
        ++file.ordinancesUpdated;
    }
    // Counted once for every individual written, however many of its ordinances were.
    ++file.individualsUpdated;
}

void writeSourceAndRepository(Lines& out)
{
    // Fixed records: @S1@ is the source that every ordinance cites, and it points to repository
    // @R1@.
    out.add("0 @S1@ SOUR");
    out.add("1 REPO @R1@");
    out.add("1 TITL Ordinance Index (TM)");
    out.add("1 AUTH The Church of Jesus Christ of Latter-day Saints");
    out.add("1 PUBL");
    out.add("1 ABBR Ordinance Index (TM)");
    out.add("0 @R1@ REPO");
    out.add("1 NAME Family History Library");
    out.add("1 ADDR 35 N. West Temple Street");
    out.add("2 CONT Salt Lake City, UT 84150 USA");
}

} // namespace

OrdinanceUpdateFile writeOrdinanceUpdateFile(const GedcomTables& tables,
                                             const OrdinanceFileHeader& header)
{
    OrdinanceUpdateFile file;
    Lines out;
    writeHeader(out, header);
    writeSubmitter(out, tables);
    // Individuals are numbered from 1, so the loop runs up to and including IndividualCount.
    for (int k = 1; k <= tables.IndividualCount; ++k) {
        if (tables.ordinanceUpdates.hasUpdate(k))
            writeIndividual(out, tables, k, file);
    }
    writeSourceAndRepository(out);
    out.add("0 TRLR");
    // The whole text is converted to Windows-1252 in one step, after all lines are built.
    const Text bytes = toWindows1252(out.text());
    file.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return file;
}

} // namespace kinscope
