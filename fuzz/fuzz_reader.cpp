// Arbitrary bytes through the GEDCOM reader, the grid that shows what it read, the line decoders
// and the case mappings. Every input gets fresh tables, so one input cannot hide a fault in the
// next.

#include "data/charset.h"
#include "data/gedcom_reader.h"
#include "data/read_host.h"
#include "grid/individual_grid.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using kinscope::Text;
using kinscope::TextView;

void requireUnicode(TextView text)
{
    if (!kinscope::isWellFormedUtf8(text))
        std::abort();
}

std::size_t characters(TextView text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = kinscope::utf8::advance(text, i, 1))
        ++count;
    return count;
}

// The mappings are one character to one.
void caseMappings(const Text& text)
{
    for (const Text& mapped : {kinscope::upperCase(text), kinscope::properCase(text)}) {
        requireUnicode(mapped);
        if (characters(mapped) != characters(text))
            std::abort();
    }
}

void readAndWalkGrid(TextView bytes)
{
    kinscope::SilentReadHost host;
    const kinscope::ReadResult result = kinscope::readGedcomBytes(bytes, host);
    if (!result.tables)
        return;
    const kinscope::GedcomTables& tables = *result.tables;
    kinscope::IndividualGrid grid;
    grid.showFile(tables);

    // The grid reads its cells from the tables only when asked, so a row that points past what
    // the reader stored shows up here and not during the read. Whatever the bytes, what the
    // reader stored is text: a value cut inside a character would not be.
    for (int row = 0; row < grid.gridRows(); ++row) {
        grid.individualAt(row);
        for (int col = 0; col < kinscope::IndividualGrid::kCols; ++col)
            requireUnicode(grid.cellText(row, col));
    }
    for (const Text& line : kinscope::submitterDetail(tables))
        requireUnicode(line);
}

// Every decoder gives text, and a line said to decode to itself does.
void decodeLines(TextView bytes)
{
    using kinscope::LineCharset;
    for (const LineCharset charset :
         {LineCharset::Windows1252, LineCharset::Utf8, LineCharset::Ansel}) {
        Text decoded;
        kinscope::decodeLine(charset, bytes, decoded);
        requireUnicode(decoded);
        if (kinscope::decodesToItself(charset, bytes) && decoded != bytes)
            std::abort();
        caseMappings(decoded);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TextView bytes(reinterpret_cast<const char*>(data), size);
    readAndWalkGrid(bytes);
    decodeLines(bytes);
    return 0;
}
