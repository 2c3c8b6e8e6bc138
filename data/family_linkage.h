#pragma once

// After reading, every individual gets its spouse's names, the marriage and the couple's
// sealing from its spouse family, and its parents' names from its child family.

#include "data/individual_tables.h"
#include "data/read_host.h"

namespace kinscope {

class IndividualGrid;

// Each returns false when the user cancelled; the grid is then back in the no-file state.
// Both need the tables' identifier indexes (GedcomTables::buildIndexes).
bool PopulateMarriageInfo(GedcomTables& tables, IndividualGrid& grid, ReadHost& host);
bool PopulateParentInfo(GedcomTables& tables, IndividualGrid& grid, ReadHost& host);

} // namespace kinscope
