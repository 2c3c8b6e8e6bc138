#include "shell/listing.h"

#include "data/gedcom_reader.h"
#include "grid/individual_grid.h"

namespace kinscope {
namespace {

void appendEscaped(std::string& out, TextView cell)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        const char* escape = c == '\\'   ? "\\\\"
                             : c == '\t' ? "\\t"
                             : c == '\r' ? "\\r"
                             : c == '\n' ? "\\n"
                                         : nullptr;
        if (!escape)
            continue;
        appendUtf8(out, cell.substr(start, i - start));
        out.append(escape);
        start = i + 1;
    }
    appendUtf8(out, cell.substr(start));
}

} // namespace

void appendListingRow(std::string& out, const IndividualGrid& grid, int row)
{
    for (int col = 0; col < IndividualGrid::kCols; ++col) {
        if (col > 0)
            out.push_back('\t');
        appendEscaped(out, grid.TextMatrix(row, col));
    }
    out.push_back('\n');
}

int writeListing(const QString& path, std::FILE* out, std::FILE* err)
{
    GedcomTables tables;
    IndividualGrid grid(tables);
    SilentReadHost host;
    const ReadResult result = ReadGedcomFile(path, tables, grid, host);
    if (result.outcome != ReadOutcome::Loaded) {
        const QByteArray message = (openErrorText(path) + u'\n').toUtf8();
        std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), err);
        return 1;
    }
    std::string buffer;
    constexpr std::size_t kFlushAt = 1 << 20;
    for (int row = 0; row < grid.Rows(); ++row) {
        appendListingRow(buffer, grid, row);
        if (buffer.size() >= kFlushAt) {
            std::fwrite(buffer.data(), 1, buffer.size(), out);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    return std::fflush(out) == 0 ? 0 : 1;
}

} // namespace kinscope
