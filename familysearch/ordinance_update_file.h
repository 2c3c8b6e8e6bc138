#pragma once

// The Ordinance Update (OUP) file: a small GEDCOM file of form ODM_UPDATE that a genealogy
// program imports. It holds a record for every individual with ordinance updates, a family
// record for every sealing-to-spouse update, and fixed source and repository records.

#include "data/individual_tables.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kinscope {

// What the header tells of the file itself.
struct OrdinanceFileHeader
{
    QString fileName; // without its folder
    QDateTime made;
};

struct OrdinanceUpdateFile
{
    QByteArray bytes; // Windows-1252, every line ended by CR LF
    int individualsUpdated = 0;
    int marriagesUpdated = 0;
    int ordinancesUpdated = 0;
};

// The file's text from the update table. A sealing-to-spouse update of an individual without a
// spouse family has no family to name, so it writes no family record and counts nothing.
OrdinanceUpdateFile writeOrdinanceUpdateFile(const GedcomTables& tables,
                                             const OrdinanceFileHeader& header);

} // namespace kinscope
