#include "shell/listing.h"

#include "grid/individual_grid.h"
#include "search/address_listing.h"
#include "shell/document.h"
#include "shell/session.h"

#include <cerrno>
#include <cstring>

namespace kinscope {
namespace {

constexpr Escape kCellEscapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\r', 'r'}, {'\n', 'n'}};

} // namespace

void appendListingRow(std::string& out, const IndividualGrid& grid, int row)
{
    for (int col = 0; col < IndividualGrid::kCols; ++col) {
        if (col > 0)
            out.push_back('\t');
        appendEscaped(out, grid.TextMatrix(row, col), kCellEscapes);
    }
    out.push_back('\n');
}

namespace {

void writeText(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

bool writeAll(std::FILE* out, const std::string& buffer)
{
    return std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
}

// The exit code once the output is written, with the system's reason when it could not be.
int finishOutput(bool written, std::FILE* out, std::FILE* err)
{
    if (written && std::fflush(out) == 0 && !std::ferror(out))
        return 0;
    const int error = errno;
    writeText(err,
              u"Error writing output: "_qs + QString::fromLocal8Bit(std::strerror(error)) + u'\n');
    return 1;
}

} // namespace

int writeListing(const QString& path, std::FILE* out, std::FILE* err)
{
    Document document;
    if (document.load(path) != ReadOutcome::Loaded) {
        writeText(err, openErrorText(path) + u'\n');
        return 1;
    }
    const IndividualGrid& grid = document.grid();
    std::string buffer;
    constexpr std::size_t kFlushAt = 1 << 20;
    bool written = true;
    for (int row = 0; row < grid.Rows() && written; ++row) {
        appendListingRow(buffer, grid, row);
        if (buffer.size() >= kFlushAt) {
            written = writeAll(out, buffer);
            buffer.clear();
        }
    }
    return finishOutput(written && writeAll(out, buffer), out, err);
}

namespace {

// Reads the file and writes the listing of the individual whose ID # is id.
int writeAddressesOf(const QString& path, const QString& id, std::FILE* out, std::FILE* err,
                     const CurrentAddresses* current)
{
    Document document;
    if (document.load(path) != ReadOutcome::Loaded) {
        writeText(err, openErrorText(path) + u'\n');
        return 1;
    }
    bool isNumber = false;
    const int k = id.toInt(&isNumber);
    if (!isNumber || k < 1 || k > document.tables().IndividualCount) {
        writeText(err, u"No individual with ID # "_qs + id + u" in "_qs + path + u'\n');
        return 2;
    }
    const std::string listing = current
                                    ? addressListing(document.tables(), k, SiteOrigins(), *current)
                                    : addressListing(document.tables(), k, SiteOrigins());
    return finishOutput(writeAll(out, listing), out, err);
}

} // namespace

int writeAddresses(const QString& path, const QString& id, std::FILE* out, std::FILE* err)
{
    return writeAddressesOf(path, id, out, err, nullptr);
}

int writeCurrentAddresses(const QString& path, const QString& id, const QString& userFile,
                          std::FILE* out, std::FILE* err)
{
    const LoadedAddresses loaded = loadCurrentAddresses(userFile);
    for (const QString& problem : loaded.problems)
        writeText(err, u"kinscope: not used: "_qs + problem + u'\n');
    return writeAddressesOf(path, id, out, err, &loaded.addresses);
}

} // namespace kinscope
