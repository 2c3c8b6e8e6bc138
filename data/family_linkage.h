#pragma once

// After reading, every individual gets its spouse's names, the marriage and the couple's
// sealing from its spouse family, and its parents' names from its child family.

#include "data/individual_tables.h"
#include "data/read_host.h"

namespace kinscope {

// Each returns false when the host cancelled. Both need the tables' identifier indexes
// (GedcomTables::buildIndexes).
bool linkSpouses(GedcomTables& tables, ReadHost& host);
bool linkParents(GedcomTables& tables, ReadHost& host);

} // namespace kinscope
