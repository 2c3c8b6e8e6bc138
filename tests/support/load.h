/*
 * Turns GEDCOM text or files into a Loaded value for tests to inspect. loadBytes and loadFile read
 * with a SilentReadHost unless a host is passed in. loaded then takes over the result's tables and
 * fills the grid only when the outcome is Loaded. valueOf reaches a column of either table by name
 * through member pointers, and bytes copies a TextView out.
 */
#pragma once

// Loading small GEDCOM texts in tests.

#include "data/gedcom_reader.h"
#include "grid/individual_grid.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <memory>

namespace kinscope::test {

// The tables and grid of one load. A load that did not complete leaves empty tables and the
// grid in its no-file state.
struct Loaded
{
    // After loaded, its tables pointer is null, since the tables have moved into the field below.
    ReadResult result;
    // Never null after loaded: a read that produced no tables gets an empty set, so tests can
    // index it without checking.
    std::unique_ptr<GedcomTables> tables;
    std::unique_ptr<IndividualGrid> grid = std::make_unique<IndividualGrid>();

    QByteArray cell(int row, int col) const
    {
        // cellText's std::string is copied into a QByteArray so tests can compare it with byte
        // literals.
        return QByteArray::fromStdString(grid->cellText(row, col));
    }
    // Grid row as the listing writes it, columns joined by TAB (cells without escapes).
    QByteArray row(int r) const
    {
        QByteArray text;
        for (int c = 0; c < IndividualGrid::kCols; ++c)
            text += (c ? "\t" : "") + cell(r, c);
        return text;
    }
};

inline Loaded loaded(ReadResult result)
{
    Loaded loaded;
    // The tables are taken out before result is moved into loaded.result. In the other order they
    // would travel along inside result.
    loaded.tables = result.tables ? std::move(result.tables) : std::make_unique<GedcomTables>();
    loaded.result = std::move(result);
    // showFile reads the tables, so they must be in place before this call.
    if (loaded.result.outcome == ReadOutcome::Loaded)
        loaded.grid->showFile(*loaded.tables);
    return loaded;
}

// Lines joined by LF.
inline QByteArray gedcom(const QList<QByteArray>& lines)
{
    // No LF follows the last line.
    return lines.join('\n');
}

inline Loaded loadBytes(const QByteArray& bytes, ReadHost& host)
{
    return loaded(
        readGedcomBytes(TextView(bytes.constData(), static_cast<std::size_t>(bytes.size())), host));
}

inline Loaded loadBytes(const QByteArray& bytes)
{
    // The host lives only for this call.
    SilentReadHost host;
    return loadBytes(bytes, host);
}

inline Loaded loadFile(const QString& path)
{
    SilentReadHost host;
    return loaded(readGedcomFile(path, host));
}

// A column of the individual or family table by its name, e.g. "Surname" or "fam.FamilyID".
inline TextView valueOf(const GedcomTables& tables, const QString& column, int index)
{
    // Both maps are built on the first call and shared by every later one.
    static const std::map<QString, TextColumn IndividualTable::*> people = {
        {u"IndividualID"_qs, &IndividualTable::IndividualID},
        {u"Surname"_qs, &IndividualTable::Surname},
        {u"GivenName"_qs, &IndividualTable::GivenName},
        {u"Sex"_qs, &IndividualTable::Sex},
        {u"BirthDate"_qs, &IndividualTable::BirthDate},
        {u"BirthPlace"_qs, &IndividualTable::BirthPlace},
        {u"ChrDate"_qs, &IndividualTable::ChrDate},
        {u"ChrPlace"_qs, &IndividualTable::ChrPlace},
        {u"BirthOrChrDate"_qs, &IndividualTable::BirthOrChrDate},
        {u"BirthOrChrPlace"_qs, &IndividualTable::BirthOrChrPlace},
        {u"DeathDate"_qs, &IndividualTable::DeathDate},
        {u"DeathPlace"_qs, &IndividualTable::DeathPlace},
        {u"BurialDate"_qs, &IndividualTable::BurialDate},
        {u"BurialPlace"_qs, &IndividualTable::BurialPlace},
        {u"BaptismDate"_qs, &IndividualTable::BaptismDate},
        {u"BaptismTemple"_qs, &IndividualTable::BaptismTemple},
        {u"EndowmentDate"_qs, &IndividualTable::EndowmentDate},
        {u"EndowmentTemple"_qs, &IndividualTable::EndowmentTemple},
        {u"SealToParentsDate"_qs, &IndividualTable::SealToParentsDate},
        {u"SealToParentsTemple"_qs, &IndividualTable::SealToParentsTemple},
        {u"SealToSpouseDate"_qs, &IndividualTable::SealToSpouseDate},
        {u"SealToSpouseTemple"_qs, &IndividualTable::SealToSpouseTemple},
        {u"FamilySpouseID"_qs, &IndividualTable::FamilySpouseID},
        {u"FamilyChildID"_qs, &IndividualTable::FamilyChildID},
        {u"SpouseSurname"_qs, &IndividualTable::SpouseSurname},
        {u"SpouseGivenName"_qs, &IndividualTable::SpouseGivenName},
        {u"FatherSurname"_qs, &IndividualTable::FatherSurname},
        {u"FatherGivenName"_qs, &IndividualTable::FatherGivenName},
        {u"MotherSurname"_qs, &IndividualTable::MotherSurname},
        {u"MotherGivenName"_qs, &IndividualTable::MotherGivenName},
        {u"Restriction"_qs, &IndividualTable::Restriction},
    };
    static const std::map<QString, TextColumn FamilyTable::*> families = {
        {u"fam.FamilyID"_qs, &FamilyTable::FamilyID},
        {u"fam.HusbID"_qs, &FamilyTable::HusbID},
        {u"fam.WifeID"_qs, &FamilyTable::WifeID},
        {u"fam.MarriageDate"_qs, &FamilyTable::MarriageDate},
        {u"fam.MarriagePlace"_qs, &FamilyTable::MarriagePlace},
        {u"fam.FamilySealToSpouseDate"_qs, &FamilyTable::FamilySealToSpouseDate},
        {u"fam.FamilySealToSpouseTemple"_qs, &FamilyTable::FamilySealToSpouseTemple},
    };
    if (column == u"NameAffixes")
        return tables.individuals.NameAffixes[index];
    if (const auto p = people.find(column); p != people.end())
        return (tables.individuals.*(p->second))[index];
    // A name found in neither map makes at() throw std::out_of_range. Family columns need the fam.
    // prefix, so "FamilyID" alone throws.
    return (tables.families.*(families.at(column)))[index];
}

inline QByteArray bytes(TextView text)
{
    // The bytes are copied, so the result does not depend on the memory the view points into.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace kinscope::test
