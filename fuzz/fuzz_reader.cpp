// Arbitrary bytes through the GEDCOM reader, the grid that shows what it read, and the two line
// decoders. Every input gets fresh tables, so one input cannot hide a fault in the next.

#include "data/charset.h"
#include "data/gedcom_reader.h"
#include "data/read_host.h"
#include "grid/individual_grid.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void readAndWalkGrid(kinscope::TextView bytes)
{
    kinscope::SilentReadHost host;
    const kinscope::ReadResult result = kinscope::readGedcomBytes(bytes, host);
    if (!result.tables)
        return;
    const kinscope::GedcomTables& tables = *result.tables;
    kinscope::IndividualGrid grid;
    grid.showFile(tables);

    // The grid reads its cells from the tables only when asked, so a row that points past what
    // the reader stored shows up here and not during the read.
    for (int row = 0; row < grid.Rows(); ++row) {
        grid.individualAt(row);
        for (int col = 0; col < grid.Cols(); ++col)
            grid.TextMatrix(row, col);
    }
    kinscope::submitterDetail(tables);
}

void decodeLine(kinscope::TextView bytes)
{
    // The reader decodes in place, so a decoder that grew a line would write past it.
    if (kinscope::DecodeUtf8Line(bytes).size() > bytes.size())
        std::abort();
    if (kinscope::DecodeAnselLine(bytes).size() > bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const kinscope::TextView bytes(reinterpret_cast<const char*>(data), size);
    readAndWalkGrid(bytes);
    decodeLine(bytes);
    return 0;
}
