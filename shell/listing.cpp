#include "shell/listing.h"

#include "data/native_path.h"
#include "grid/individual_grid.h"
#include "research/research_export.h"
#include "research/research_log.h"
#include "search/address_listing.h"
#include "shell/document.h"
#include "shell/research_commands.h"
#include "shell/session.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>

namespace kinscope {

void appendListingRow(std::string& out, const IndividualGrid& grid, int row)
{
    for (int col = 0; col < IndividualGrid::kCols; ++col) {
        if (col > 0)
            out.push_back('\t');
        appendEscaped(out, grid.cellText(row, col), kCellEscapes);
    }
    out.push_back('\n');
}

void writeMessage(std::FILE* err, const QString& text)
{
    // Paths, IDs and lines of files reach the terminal as text, whatever they hold.
    constexpr Escape kTab[] = {{'\t', 't'}};
    std::string line;
    appendEscaped(line, fromUnicode(text), kTab);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), err);
}

int finishOutput(bool written, std::FILE* out, std::FILE* err)
{
    if (written && std::fflush(out) == 0 && !std::ferror(out))
        return 0;
    const int error = errno;
    // A descriptor the caller closed is held open for reading only, and writing to it fails so.
    const QString reason =
        error == EBADF ? u"the output is closed"_qs : QString::fromLocal8Bit(std::strerror(error));
    writeMessage(err, u"Error writing output: "_qs + reason);
    return 1;
}

namespace {

bool writeAll(std::FILE* out, const std::string& buffer)
{
    return std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
}

// Reads path into document; false, with the reason on err, when it cannot be loaded.
bool loadFile(Document& document, const QString& path, std::FILE* err)
{
    if (document.load(path) == ReadOutcome::Loaded)
        return true;
    if (document.limit().isEmpty()) {
        writeMessage(err, openErrorText(path));
    } else {
        writeMessage(err, readErrorText(path));
        writeMessage(err, document.limit());
    }
    return false;
}

// The individual number an ID # names: its digits as the grid shows them, without blanks,
// signs or leading zeros.
std::optional<int> individualNumber(const QString& id)
{
    if (id.isEmpty() || id.size() > 9 || id.front() == u'0')
        return std::nullopt;
    int number = 0;
    for (const QChar c : id) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

} // namespace

int writeListing(const QString& path, std::FILE* out, std::FILE* err)
{
    Document document;
    if (!loadFile(document, path, err))
        return 1;
    const IndividualGrid& grid = document.grid();
    std::string buffer;
    constexpr std::size_t kFlushAt = 1 << 20;
    bool written = true;
    for (int row = 0; row < grid.gridRows() && written; ++row) {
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
                     const Addresses* current)
{
    Document document;
    if (!loadFile(document, path, err))
        return 1;
    const std::optional<int> k = individualNumber(id);
    if (!k || *k > document.tables().IndividualCount) {
        writeMessage(err, u"No individual with ID # "_qs + id + u" in "_qs + displayPath(path));
        return 2;
    }
    const std::string listing = current
                                    ? addressListing(document.tables(), *k, SiteOrigins(), *current)
                                    : addressListing(document.tables(), *k, SiteOrigins());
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
        writeMessage(err, u"kinscope: not used: "_qs + problem);
    return writeAddressesOf(path, id, out, err, &loaded.addresses);
}

namespace {

// Nobody answers at the command line: a moved file is not taken for the logged one, and the
// guard has nothing to ask about as nothing is searched.
class UnansweredPrompts : public ResearchPrompts
{
public:
    explicit UnansweredPrompts(std::FILE* err) : m_err(err) {}
    GuardAnswer askLiving(const QString&, const QString&) override { return GuardAnswer::Cancel; }
    std::optional<int> chooseFile(const QString&, const QString&, const QStringList&) override
    {
        return std::nullopt;
    }
    void warn(const QString&, const QString& text) override
    {
        writeMessage(m_err, u"kinscope: "_qs + text);
    }

private:
    std::FILE* m_err;
};

} // namespace

int writeResearch(const QString& path, const QString& database, std::FILE* out, std::FILE* err)
{
    Document document;
    if (!loadFile(document, path, err))
        return 1;
    std::vector<PersonLog> logs;
    // Reading the log makes no database where there was none.
    if (QFileInfo::exists(database)) {
        StoreOpening opening = ResearchStore::open(database);
        if (!opening.message.isEmpty())
            writeMessage(err, u"kinscope: "_qs + opening.message);
        if (!opening.store)
            return 1;
        UnansweredPrompts prompts(err);
        ResearchLog log(opening.store.get(), prompts);
        // The window logs a file under its full path.
        FileIdentity identity = fileIdentityOf(document);
        identity.path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
        log.openFile(identity, document.tables());
        logs = log.personLogs();
    }
    return finishOutput(writeAll(out, researchTsv(logs)), out, err);
}

} // namespace kinscope
