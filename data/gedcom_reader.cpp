#include "data/gedcom_reader.h"

#include "data/charset.h"
#include "data/family_linkage.h"
#include "data/line_scan.h"
#include "data/names.h"
#include "data/native_path.h"
#include "data/scan_ahead.h"

#include <QFile>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace kinscope {
namespace {

// Text the reader stores that need not stand in the file: it is placed after the file's bytes.
constexpr TextView kUnknownSex = "U";
// Room after the text for the reader's own texts and for the fragment search, which reads up to
// twenty bytes past the end of the last line.
constexpr std::size_t kTail = 32;
constexpr int kProgressEvery = 521;

// A submitter record that runs to the end of the file.
struct UnexpectedEnd
{};

static_assert(kMaxIndex == 500'000 && kMaxSubmitterLines == 51, "the limits' words below");
constexpr char kTooManyIndividuals[] =
    "The file holds more than 500,000 individuals, the most Kinscope can hold.";
constexpr char kTooManyFamilies[] =
    "The file holds more than 500,000 families, the most Kinscope can hold.";
constexpr char kTooManySubmitterLines[] =
    "The file's submitter record has more than 51 lines, the most Kinscope can hold.";

QString outOfMemoryText()
{
    return u"Kinscope ran out of memory reading the file."_qs;
}

// What decides the character set of the lines.
enum class ContentCharset
{
    Declared, // the "1 CHAR" line
    Utf8,     // a UTF-8 byte-order mark: UTF-8 whatever the CHAR line says
    Unicode,  // UTF-16, already made UTF-8: no decoding at all
};

struct FileContent
{
    std::unique_ptr<char[]> bytes;
    // The text's line ends, when they were counted as the file came in.
    std::optional<LineEnds> ends;
    std::size_t textSize = 0;  // the file's text; lines are cut from [0, textSize)
    std::size_t totalSize = 0; // with the reader's own texts after it
    std::int64_t fileBytes = 0;
    ContentCharset charset = ContentCharset::Declared;
};

bool fitsStore(std::uint64_t size)
{
    return size + kTail <= TextStore::kMaxBytes;
}

// A file starting with a UTF-16 byte-order mark becomes UTF-8 text; the reader's own texts go
// after the file's. raw holds size bytes and kTail more. Nothing when the text would not fit
// the store.
std::optional<FileContent> prepareContent(std::unique_ptr<char[]> raw, std::size_t size)
{
    FileContent content;
    content.fileBytes = static_cast<std::int64_t>(size);
    content.textSize = size;
    content.bytes = std::move(raw);
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.bytes.get());
    const bool littleEndian = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const bool bigEndian = size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (littleEndian || bigEndian) {
        const std::size_t textSize = utf16AsUtf8Size(bytes, size, bigEndian);
        if (!fitsStore(textSize))
            return std::nullopt;
        auto text = std::make_unique_for_overwrite<char[]>(textSize + kTail);
        content.textSize = decodeUtf16(bytes, size, bigEndian, text.get());
        content.bytes = std::move(text);
        content.charset = ContentCharset::Unicode;
        content.ends.reset();
    } else if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        content.charset = ContentCharset::Utf8;
    }
    std::memset(content.bytes.get() + content.textSize, 0, kTail);
    std::memcpy(content.bytes.get() + content.textSize, kUnknownSex.data(), kUnknownSex.size());
    content.totalSize = content.textSize + kUnknownSex.size();
    return content;
}

// Read in pieces, so that a Cancel is heard while a large file comes in.
struct ReadFailure
{
    QString reason;
};

const QString kNotGedcom = u"not a GEDCOM file"_qs;

// Whether bytes begin as every GEDCOM file does: with "0 HEAD", after a byte-order mark and any
// blanks or TABs. A picture, an empty file or a file cut before its header does not.
bool startsLikeGedcom(TextView bytes)
{
    constexpr TextView kHead = "0 HEAD";
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (!utf16) {
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        const auto first = bytes.find_first_not_of(" \t");
        return first != TextView::npos && bytes.substr(first).starts_with(kHead);
    }
    // UTF-16: the same test on its code units, which for these characters are ASCII.
    const bool bigEndian = bytes[0] == '\xFE';
    std::size_t i = 2;
    const auto unitAt = [&](std::size_t at) -> int {
        if (at + 1 >= bytes.size())
            return -1;
        const auto high = static_cast<unsigned char>(bytes[bigEndian ? at : at + 1]);
        const auto low = static_cast<unsigned char>(bytes[bigEndian ? at + 1 : at]);
        return high << 8 | low;
    };
    while (unitAt(i) == ' ' || unitAt(i) == '\t')
        i += 2;
    for (const char c : kHead) {
        if (unitAt(i) != c)
            return false;
        i += 2;
    }
    return true;
}

// Part of a file as it came in.
struct Pieces
{
    LineEnds ends;
    std::vector<std::size_t> starts; // where each piece began, for the CR LF pairs they split
    QString failure;                 // why a read failed
    bool cancelled = false;
};

// Reads [from, to) of the file in pieces, so that a Cancel is heard while a large file comes
// in, and counts each piece's line ends while it is fresh in the cache. readAt(into, count, at)
// reads as read(2) does.
template <class ReadAt>
Pieces readRange(const ReadAt& readAt, char* bytes, std::size_t from, std::size_t to,
                 const ReadHost& host)
{
    Pieces pieces;
    for (std::size_t at = from; at < to;) {
        if (host.cancelled()) {
            pieces.cancelled = true;
            break;
        }
        const std::int64_t n = readAt(bytes + at, std::min(kReadPieceBytes, to - at), at);
        if (n <= 0) {
            pieces.failure = n < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                   : u"the file ended before its end"_qs;
            break;
        }
        const auto count = static_cast<std::size_t>(n);
        pieces.starts.push_back(at);
        pieces.ends += countLineEnds(bytes + at, count);
        at += count;
    }
    return pieces;
}

std::optional<FileContent> readContent(QFile& file, ReadHost& host)
{
    const qint64 fileSize = file.size();
    if (fileSize < 0 || !fitsStore(static_cast<std::uint64_t>(fileSize)))
        throw ReadFailure{u"File too large"_qs};
    if (fileSize == 0)
        throw ReadFailure{kNotGedcom};
    const auto size = static_cast<std::size_t>(fileSize);
    auto raw = std::make_unique_for_overwrite<char[]>(size + kTail);
#ifdef Q_OS_UNIX
    // At an offset of its own for each read, so that two threads can share the file.
    const int fd = file.handle();
    const auto readAt = [fd](char* into, std::size_t count, std::size_t at) -> std::int64_t {
        for (;;) {
            const ssize_t n = ::pread(fd, into, count, static_cast<off_t>(at));
            if (n >= 0 || errno != EINTR)
                return n;
        }
    };
    const bool twoThreads = QThread::idealThreadCount() > 1;
#else
    const auto readAt = [&file](char* into, std::size_t count, std::size_t at) -> std::int64_t {
        if (!file.seek(static_cast<qint64>(at)))
            return -1;
        return file.read(into, static_cast<qint64>(count));
    };
    const bool twoThreads = false;
#endif
    // The header is in the first piece: a file that is no GEDCOM file is not read further.
    const std::size_t first = std::min(kReadPieceBytes, size);
    std::vector<Pieces> parts;
    parts.push_back(readRange(readAt, raw.get(), 0, first, host));
    if (parts[0].failure.isEmpty() && !parts[0].cancelled && !startsLikeGedcom({raw.get(), first}))
        throw ReadFailure{kNotGedcom};
    // The rest in two halves where a second core can copy one: the copying, and the kernel's
    // giving the memory its pages, take a tenth of a load.
    std::size_t split = size;
    if (twoThreads && size - first > kReadPieceBytes)
        split = first + (size - first) / 2;
    Pieces second;
    std::thread secondHalf;
    // Whatever this thread meets, the other is done with the bytes before they go.
    const auto joinSecondHalf = qScopeGuard([&] {
        if (secondHalf.joinable())
            secondHalf.join();
    });
    if (split < size) {
        try {
            secondHalf =
                std::thread([&] { second = readRange(readAt, raw.get(), split, size, host); });
        } catch (const std::system_error&) {
            split = size;
        }
    }
    if (parts[0].failure.isEmpty() && !parts[0].cancelled)
        parts.push_back(readRange(readAt, raw.get(), first, split, host));
    if (secondHalf.joinable()) {
        secondHalf.join();
        parts.push_back(std::move(second));
    }
    LineEnds ends;
    for (const Pieces& part : parts) {
        if (!part.failure.isEmpty())
            throw ReadFailure{part.failure};
        if (part.cancelled)
            return std::nullopt;
        ends += part.ends;
        for (const std::size_t start : part.starts)
            ends.crLf += start > 0 && raw[start - 1] == '\r' && raw[start] == '\n';
    }
    std::optional<FileContent> content = prepareContent(std::move(raw), size);
    if (!content)
        throw ReadFailure{u"File too large"_qs};
    if (content->charset != ContentCharset::Unicode)
        content->ends = ends;
    return content;
}

enum class Event
{
    Unknown,
    Birth,
    Chr,
    Death,
    Burial,
    Baptism,
    Endowment,
    SealToParents,
    SealToSpouse
};

class Reader
{
public:
    Reader(GedcomTables& tables, ReadHost& host)
        : m_tables(tables), m_people(tables.individuals), m_families(tables.families), m_host(host)
    {}

    ReadResult run(FileContent content);

private:
    bool readLines(LineCursor& cursor);
    void progressStep(std::int64_t n);
    void decodeAndScan(ScannedLine& scanned, const ScannedLines& lines);
    bool decode(Line& line, bool scannerAhead);
    void setCharacterSet(TextView value);
    void examine(Line line, const Hits& hits, ScannedLines& lines);
    bool examineHeader(Line line, const Hits& hits, ScannedLines& lines);
    void examineFromIndividual(Line line, const Hits& hits);
    bool examinePersonal(Line line, const Hits& hits);
    bool examineEvents(Line line, const Hits& hits);
    void examineFamilies(Line line, const Hits& hits);
    ScannedLine& readSubmitterRecord(Line line, ScannedLines& lines);
    void newIndividual(Line line, std::size_t at);
    void splitName(TextView value);
    void addNameAffix(Line line, const Hits& hits);
    void storeDate(TextRef date);
    void storePlace(TextRef place);
    void storeTemple(TextRef temple);
    void newFamily(Line line, std::size_t at);
    void openEvent(Event event, bool withPlace);

    // Positions count characters. The fragment at `at` is ASCII and no test skips more than
    // one character beyond it, so only that character, when it is not ASCII, needs stepping
    // over as a whole.
    TextView textFrom(Line line, std::size_t at, std::size_t offset) const
    {
        std::size_t from = std::min(at + offset, line.length);
        if (from > at && static_cast<unsigned char>(line.data[from - 1]) >= 0x80)
            from = utf8::advance(line.text(), from - 1, 1);
        return {line.data + from, line.length - from};
    }
    TextRef slice(TextView text) const { return m_tables.store.slice(text); }
    TextRef trimmedFrom(Line line, std::size_t at, std::size_t offset) const
    {
        return slice(trimSpaces(textFrom(line, at, offset)));
    }
    TextRef properCaseFrom(Line line, std::size_t at, std::size_t offset)
    {
        return properCased(textFrom(line, at, offset));
    }
    // Lines are examined once, so a value's case is changed where it stands, unless the change
    // alters its length.
    TextRef properCased(TextView text)
    {
        if (properCaseInPlace(const_cast<char*>(text.data()), text.size(), m_moved)) [[likely]]
            return slice(text);
        return m_tables.store.add(m_moved);
    }
    TextRef upperCased(TextView text)
    {
        if (upperInPlace(const_cast<char*>(text.data()), text.size(), m_moved)) [[likely]]
            return slice(text);
        return m_tables.store.add(m_moved);
    }
    // The number of the individual and of the family whose lines are being read.
    int individual() const { return m_tables.IndividualCount; }
    int family() const { return m_tables.FamilyCount; }

    GedcomTables& m_tables;
    IndividualTable& m_people;
    FamilyTable& m_families;
    ReadHost& m_host;

    std::int64_t m_lastLine = -1;
    GedcomHeader m_header;
    ContentCharset m_contentCharset = ContentCharset::Declared;
    LineCharset m_charset = LineCharset::Windows1252;
    Text m_decoded; // the line being decoded, until it goes where it fits
    Text m_moved;   // a value whose case mapping made it longer or shorter
    TextRef m_unknownSex;
    bool m_sourceTaken = false;
    // Line 0, never examined, is the file's "0 HEAD": the header runs up to the next level-0 line.
    bool m_inHeader = true;
    bool m_headerNameSeen = false;
    bool m_headerDateSeen = false;
    bool m_headerTimeSeen = false;
    bool m_inIndividuals = false;
    bool m_inFamily = false;
    bool m_firstIndividual = true;
    bool m_nameTaken = false;
    // Whether the record read now is an individual's: a source's "1 TITL" is not a title.
    bool m_inIndividualRecord = false;
    Event m_event = Event::Unknown;
    bool m_dateWindow = false;
    bool m_placeWindow = true;
    bool m_marriageWindow = false;
    bool m_marriageDateTaken = false;
    bool m_marriagePlaceTaken = false;
};

ReadResult Reader::run(FileContent content)
{
    ReadResult result;
    result.sizeInBytes = content.fileBytes;

    m_tables.IndividualCount = 0;
    m_tables.FamilyCount = 0;
    m_tables.adoptText(std::move(content.bytes), content.totalSize);
    m_contentCharset = content.charset;
    if (m_contentCharset == ContentCharset::Utf8)
        m_charset = LineCharset::Utf8;
    m_unknownSex = slice({m_tables.store.data() + content.textSize, kUnknownSex.size()});

    LineCursor cursor = content.ends
                            ? LineCursor(m_tables.store.data(), content.textSize, *content.ends)
                            : LineCursor(m_tables.store.data(), content.textSize);
    m_lastLine = cursor.lastLine();
    result.lastLine = m_lastLine;
    m_tables.reserveFor(m_lastLine);
    m_host.showProgress({.fileSize = QString::number(content.fileBytes / 1024) + u"KB"_qs,
                         .lines = QString::number(m_lastLine)});

    if (!readLines(cursor)) {
        result.outcome = ReadOutcome::Cancelled;
        return result;
    }
    result.header = m_header;
    m_tables.fitToContent();

    m_host.showProgress({.lines = QString::number(m_lastLine),
                         .individuals = QString::number(individual()),
                         .marriages = QString::number(family())});
    m_host.enterStage(ReadStage::MarriageLinkages);
    m_tables.buildIndexes();
    if (!linkSpouses(m_tables, m_host)) {
        result.outcome = ReadOutcome::Cancelled;
        return result;
    }
    m_host.enterStage(ReadStage::ParentLinkages);
    if (!linkParents(m_tables, m_host)) {
        result.outcome = ReadOutcome::Cancelled;
        return result;
    }
    result.outcome = ReadOutcome::Loaded;
    return result;
}

// False when the user cancelled.
bool Reader::readLines(LineCursor& cursor)
{
    cursor.next(); // line 0 is never examined
    ScannedLines lines(cursor, ScannedLines::bestMode(),
                       m_contentCharset == ContentCharset::Unicode ? nullptr : &m_charset);
    while (ScannedLine* scanned = lines.next()) {
        decodeAndScan(*scanned, lines);
        const std::int64_t n = lines.lineNumber();
        if (n % kProgressEvery == 0) {
            progressStep(n);
            if (m_host.cancelled())
                return false;
        }
        examine(scanned->line, scanned->hits, lines);
    }
    return true;
}

void Reader::progressStep(std::int64_t n)
{
    m_host.showProgress({.percent = static_cast<int>(divideRoundHalfEven(n * 100, m_lastLine)),
                         .lines = QString::number(n) + u'/' + QString::number(m_lastLine),
                         .individuals = QString::number(individual()),
                         .marriages = QString::number(family())});
}

// Most lines come decoded. A line the scanner left undecoded had its fragments found in its bytes
// as the file has them; decoding touches only bytes of 0x80 and above, so only a line that
// changes needs another search.
void Reader::decodeAndScan(ScannedLine& scanned, const ScannedLines& lines)
{
    if (scanned.borrowed) {
        Line& line = scanned.line;
        char* kept = m_tables.store.spill(line.length + kTail);
        std::memcpy(kept, line.data, line.length);
        std::memset(kept + line.length, 0, kTail);
        line.data = kept;
    }
    // A copy may still be undecoded: a line searched again comes as one, whatever its bytes.
    if (scanned.undecoded && decode(scanned.line, lines.ahead()))
        scanned.hits = scanFragments(scanned.line.data, scanned.line.length);
}

// True when the line changed. A line that grew moves to the store's spill, with room after it for
// the fragment search's reading past its end; so does every line while the scanner runs ahead, as
// it may be decoding the lines after this one where they stand, and the search must not read
// bytes it writes.
bool Reader::decode(Line& line, bool scannerAhead)
{
    if (decodesToItself(m_charset, line.text()))
        return false;
    m_decoded.clear();
    decodeLine(m_charset, line.text(), m_decoded);
    if (m_decoded.size() > line.length || scannerAhead) {
        line.data = m_tables.store.spill(m_decoded.size() + kTail);
        std::memset(line.data + m_decoded.size(), 0, kTail);
    }
    std::memcpy(line.data, m_decoded.data(), m_decoded.size());
    line.length = m_decoded.size();
    return true;
}

void Reader::setCharacterSet(TextView value)
{
    m_header.characterSet = Text(value);
    if (m_contentCharset != ContentCharset::Declared)
        return;
    m_charset = value == "UTF-8"   ? LineCharset::Utf8
                : value == "ANSEL" ? LineCharset::Ansel
                                   : LineCharset::Windows1252;
}

// The fragments each chain of tests asks for. Most lines hold the fragments of one chain only,
// so the chains whose fragments a line lacks are passed over at once: none of their tests could
// be carried out.
constexpr std::uint64_t fragments(std::initializer_list<Fragment> list)
{
    std::uint64_t mask = 0;
    for (const Fragment f : list)
        mask |= std::uint64_t{1} << f;
    return mask;
}
constexpr std::uint64_t kHeaderFragments =
    fragments({Sour1, Vers2, Name2, DateSp, Time2, Char1, Dest1, Subm0});
constexpr std::uint64_t kPersonalFragments = fragments(
    {Name1, Givn2, Surn2, Sex1, Birt1, Chr1, Deat1, Buri1, Chan1, Resn1, Npfx2, Nsfx2, Titl1});
constexpr std::uint64_t kEventFragments =
    fragments({DateSp, StatSp, PlacSp, Deat1, Bapl1, Endl1, Slgc1, Slgs1, TempSp});
constexpr std::uint64_t kFamilyFragments =
    fragments({Fams1, Famc1, Husb1, Wife1, Marr1, Date2, Plac2, Fam0});

// Whether a line starts a record: level 0, after any blanks.
bool startsRecord(Line line)
{
    const TextView text = line.text();
    const auto level = text.find_first_not_of(" \t");
    return level != TextView::npos && text[level] == '0' &&
           (level + 1 == text.size() || text[level + 1] == ' ' || text[level + 1] == '\t');
}

void Reader::examine(Line line, const Hits& hits, ScannedLines& lines)
{
    // A line of any other record may carry the header's fragments too (a birth's "2 DATE"):
    // only the header's own lines are taken for its values, and only an individual's own lines
    // for its name affixes. Most lines start with their level: only a "0" or a blank can begin a
    // record.
    const bool mayStartRecord =
        line.length != 0 && (line.data[0] == '0' || line.data[0] == ' ' || line.data[0] == '\t');
    if ((m_inHeader || m_inIndividualRecord) && mayStartRecord && startsRecord(line)) [[unlikely]] {
        m_inHeader = false;
        m_inIndividualRecord = false;
    }
    // Every test asks for a fragment: a line without one (a note, its continuations) changes
    // nothing.
    if (hits.mask == 0)
        return;
    if ((hits.mask & kHeaderFragments) != 0 && examineHeader(line, hits, lines))
        return;
    examineFromIndividual(line, hits);
}

// The header's tests; true when one was carried out.
bool Reader::examineHeader(Line line, const Hits& hits, ScannedLines& lines)
{
    if (hits.has(Sour1) && !m_sourceTaken) {
        m_header.source = Text(textFrom(line, hits.pos[Sour1], 7));
        m_sourceTaken = true;
    } else if (hits.has(Vers2)) {
        m_header.version = Text(textFrom(line, hits.pos[Vers2], 7));
    } else if (hits.has(Name2) && m_inHeader && !m_headerNameSeen) {
        m_headerNameSeen = true;
    } else if (hits.has(DateSp) && m_inHeader && !m_headerDateSeen) {
        m_headerDateSeen = true;
        m_header.date = Text(trimSpaces(textFrom(line, hits.pos[DateSp], 6)));
    } else if (hits.has(Time2) && m_inHeader && !m_headerTimeSeen) {
        m_headerTimeSeen = true;
    } else if (hits.has(Char1)) {
        setCharacterSet(textFrom(line, hits.pos[Char1], 7));
    } else if (hits.has(Dest1)) {
        m_header.destination = Text(textFrom(line, hits.pos[Dest1], 7));
    } else if (hits.has(Subm0)) {
        // The line that ends the record goes on with the tests that follow.
        const ScannedLine& last = readSubmitterRecord(line, lines);
        examineFromIndividual(last.line, last.hits);
    } else {
        return false;
    }
    return true;
}

void Reader::examineFromIndividual(Line line, const Hits& hits)
{
    if (hits.has(Indi)) {
        newIndividual(line, hits.pos[Indi]);
        return;
    }
    if ((hits.mask & kPersonalFragments) != 0 && examinePersonal(line, hits))
        return;
    if ((hits.mask & kEventFragments) != 0 && examineEvents(line, hits))
        return;
    if ((hits.mask & kFamilyFragments) != 0)
        examineFamilies(line, hits);
}

// The name and sex of the current individual; true when a test was carried out.
bool Reader::examinePersonal(Line line, const Hits& hits)
{
    if (!m_inIndividuals)
        return false;
    if (hits.has(Name1) && !m_nameTaken) {
        splitName(textFrom(line, hits.pos[Name1], 7));
        m_nameTaken = true;
    } else if (hits.has(Givn2)) {
        m_people.GivenName.set(individual(), properCaseFrom(line, hits.pos[Givn2], 7));
    } else if (hits.has(Surn2)) {
        m_people.Surname.set(individual(), upperCased(textFrom(line, hits.pos[Surn2], 7)));
    } else if (hits.has(Sex1)) {
        const TextView value = textFrom(line, hits.pos[Sex1], 6);
        m_people.Sex.set(individual(), value == "F" || value == "M" ? slice(value) : m_unknownSex);
    } else if (hits.has(Birt1)) {
        openEvent(Event::Birth, true);
    } else if (hits.has(Chr1)) {
        openEvent(Event::Chr, true);
    } else if (hits.has(Deat1)) {
        openEvent(Event::Death, true);
    } else if (hits.has(Buri1)) {
        openEvent(Event::Burial, true);
    } else if (hits.has(Resn1)) {
        // A family's restriction is not one of the individual read last.
        if (!m_inFamily)
            m_people.Restriction.set(individual(), trimmedFrom(line, hits.pos[Resn1], 7));
    } else if (hits.has(Npfx2) || hits.has(Nsfx2) || hits.has(Titl1)) {
        addNameAffix(line, hits);
    } else if (hits.has(Chan1)) {
        m_placeWindow = false;
        m_dateWindow = false;
    } else {
        return false;
    }
    return true;
}

void Reader::openEvent(Event event, bool withPlace)
{
    m_event = event;
    m_dateWindow = true;
    if (withPlace)
        m_placeWindow = true;
}

// Dates, places, temples and the ordinance events; true when a test was carried out.
bool Reader::examineEvents(Line line, const Hits& hits)
{
    const bool dateOpen = m_event != Event::Unknown && m_dateWindow;
    if (hits.has(DateSp) && dateOpen) {
        storeDate(properCaseFrom(line, hits.pos[DateSp], 6));
        m_dateWindow = false;
    } else if (hits.has(StatSp) && dateOpen) {
        storeDate(properCaseFrom(line, hits.pos[StatSp], 6));
        m_dateWindow = false;
    } else if (hits.has(PlacSp) && m_placeWindow) {
        storePlace(trimmedFrom(line, hits.pos[PlacSp], 6));
    } else if (hits.has(Deat1)) {
        m_placeWindow = false;
        m_dateWindow = false;
    } else if (hits.has(Bapl1)) {
        openEvent(Event::Baptism, false);
    } else if (hits.has(Endl1)) {
        openEvent(Event::Endowment, false);
    } else if (hits.has(Slgc1)) {
        openEvent(Event::SealToParents, false);
    } else if (hits.has(Slgs1)) {
        openEvent(Event::SealToSpouse, false);
    } else if (hits.has(TempSp)) {
        storeTemple(trimmedFrom(line, hits.pos[TempSp], 6));
    } else {
        return false;
    }
    return true;
}

void Reader::examineFamilies(Line line, const Hits& hits)
{
    if (hits.has(Fams1)) {
        m_people.FamilySpouseID.set(individual(), trimmedFrom(line, hits.pos[Fams1], 6));
    } else if (hits.has(Famc1)) {
        m_people.FamilyChildID.set(individual(), trimmedFrom(line, hits.pos[Famc1], 6));
    } else if (hits.has(Husb1)) {
        m_families.HusbID.set(family(), trimmedFrom(line, hits.pos[Husb1], 6));
    } else if (hits.has(Wife1)) {
        m_families.WifeID.set(family(), trimmedFrom(line, hits.pos[Wife1], 6));
    } else if (hits.has(Marr1)) {
        m_marriageWindow = true;
        m_marriageDateTaken = false;
        m_marriagePlaceTaken = false;
    } else if (hits.has(Date2) && m_marriageWindow && !m_marriageDateTaken) {
        m_families.MarriageDate.set(family(), trimmedFrom(line, hits.pos[Date2], 6));
        m_marriageDateTaken = true;
    } else if (hits.has(Plac2) && m_marriageWindow && !m_marriagePlaceTaken) {
        m_families.MarriagePlace.set(family(), trimmedFrom(line, hits.pos[Plac2], 6));
        m_marriagePlaceTaken = true;
    } else if (hits.has(Fam0)) {
        newFamily(line, hits.pos[Fam0]);
    }
}

void Reader::storeDate(TextRef date)
{
    const int n = individual();
    switch (m_event) {
    case Event::Birth:
        m_people.BirthDate.set(n, date);
        m_people.BirthOrChrDate.set(n, date);
        break;
    case Event::Chr:
        m_people.ChrDate.set(n, date);
        if (m_people.BirthOrChrDate.isEmpty(n))
            m_people.BirthOrChrDate.set(n, date);
        break;
    case Event::Death:
        m_people.DeathDate.set(n, date);
        break;
    case Event::Burial:
        m_people.BurialDate.set(n, date);
        break;
    case Event::Baptism:
        m_people.BaptismDate.set(n, date);
        break;
    case Event::Endowment:
        m_people.EndowmentDate.set(n, date);
        break;
    case Event::SealToParents:
        m_people.SealToParentsDate.set(n, date);
        break;
    case Event::SealToSpouse:
        m_families.FamilySealToSpouseDate.set(family(), date);
        break;
    case Event::Unknown:
        break;
    }
}

void Reader::storePlace(TextRef place)
{
    const int n = individual();
    switch (m_event) {
    case Event::Birth:
        m_people.BirthPlace.set(n, place);
        m_people.BirthOrChrPlace.set(n, place);
        break;
    case Event::Chr:
        m_people.ChrPlace.set(n, place);
        if (m_people.BirthOrChrPlace.isEmpty(n))
            m_people.BirthOrChrPlace.set(n, place);
        break;
    case Event::Death:
        m_people.DeathPlace.set(n, place);
        break;
    case Event::Burial:
        m_people.BurialPlace.set(n, place);
        break;
    default:
        return; // the place window stays open for other events
    }
    m_placeWindow = false;
}

void Reader::storeTemple(TextRef temple)
{
    const int n = individual();
    switch (m_event) {
    case Event::Baptism:
        m_people.BaptismTemple.set(n, temple);
        break;
    case Event::Endowment:
        m_people.EndowmentTemple.set(n, temple);
        break;
    case Event::SealToParents:
        m_people.SealToParentsTemple.set(n, temple);
        break;
    case Event::SealToSpouse:
        m_families.FamilySealToSpouseTemple.set(family(), temple);
        break;
    default:
        return;
    }
    m_event = Event::Unknown;
}

void Reader::newIndividual(Line line, std::size_t at)
{
    m_inIndividuals = true;
    m_inFamily = false;
    m_inIndividualRecord = true;
    // The identifier runs from the third character to the fragment's "@"; IndividualID of
    // the new individual goes one index lower, at the count before it.
    const std::size_t from = utf8::advance(line.text(), 0, 2);
    const TextView id = at >= from ? TextView(line.data + from, at + 1 - from) : TextView{};
    m_people.IndividualID.set(individual(), slice(trimSpaces(id)));
    if (!m_firstIndividual) {
        m_event = Event::Unknown;
        m_nameTaken = false;
    }
    m_firstIndividual = false;
    if (individual() >= kMaxIndex)
        throw CapacityExceeded(kTooManyIndividuals);
    ++m_tables.IndividualCount;
}

// Prefixes, suffixes and titles that the file marks as such, kept apart so that searches can
// leave them out of the given names. Only a line that starts with the tag counts: a note that
// mentions "1 TITL" is not one.
void Reader::addNameAffix(Line line, const Hits& hits)
{
    if (!m_inIndividualRecord)
        return;
    const Fragment fragment = hits.has(Npfx2) ? Npfx2 : hits.has(Nsfx2) ? Nsfx2 : Titl1;
    const std::size_t at = hits.pos[fragment];
    const TextView before = line.text().substr(0, at);
    if (before.find_first_not_of(" \t") != TextView::npos)
        return;
    const TextView value = trimSpaces(textFrom(line, at, 7));
    if (value.empty())
        return;
    const TextView known = m_people.NameAffixes[individual()];
    m_people.NameAffixes.set(individual(),
                             known.empty() ? Text(value) : Text(known) + '\n' + Text(value));
}

void Reader::splitName(TextView value)
{
    // A name without a surname after its "/" leaves the stored surname as it was.
    const NameParts parts = splitNameValue(value);
    if (parts.surname)
        m_people.Surname.set(individual(), upperCased(*parts.surname));
    m_people.GivenName.set(individual(), properCased(parts.givenNames));
}

void Reader::newFamily(Line line, std::size_t at)
{
    m_marriageWindow = false;
    m_inFamily = true;
    if (family() >= kMaxIndex)
        throw CapacityExceeded(kTooManyFamilies);
    ++m_tables.FamilyCount;
    // The identifier is the L - p - 5 characters from the third; a line too short to hold one
    // gives an empty identifier.
    const TextView text = line.text();
    const TextView rest = text.substr(at);
    auto count = static_cast<std::int64_t>(rest.size()) - 6;
    if (firstHighByte(rest.data(), rest.size()) < rest.size()) {
        count = -6;
        for (std::size_t i = 0; i < rest.size(); i = utf8::advance(rest, i, 1))
            ++count;
    }
    TextView id;
    const std::size_t from = utf8::advance(text, 0, 2);
    if (count > 0 && from < text.size())
        id = text.substr(from, utf8::advance(text, from, static_cast<std::size_t>(count)) - from);
    m_families.FamilyID.set(family(), slice(trimSpaces(id)));
}

// The record's last line comes back decoded, with its fragments.
ScannedLine& Reader::readSubmitterRecord(Line line, ScannedLines& lines)
{
    m_tables.SubmitterLines.clear();
    m_tables.SubmitterLineCount = 0;
    for (;;) {
        if (m_tables.SubmitterLines.size() >= kMaxSubmitterLines)
            throw CapacityExceeded(kTooManySubmitterLines);
        m_tables.SubmitterLines.push_back(slice(line.text()));
        ScannedLine* next = lines.next(); // no progress step
        if (!next)
            throw UnexpectedEnd();
        decodeAndScan(*next, lines);
        line = next->line;
        if (line.text().starts_with("0 ")) {
            m_tables.SubmitterLineCount = static_cast<int>(m_tables.SubmitterLines.size());
            return *next;
        }
    }
}

} // namespace

std::int64_t fileSizeKB(std::int64_t bytes)
{
    return divideRoundHalfEven(bytes, 1024);
}

std::vector<Text> submitterDetail(const GedcomTables& tables)
{
    std::vector<Text> lines;
    for (int i = 1; i < tables.SubmitterLineCount; ++i) {
        TextView line = tables.text(tables.SubmitterLines[static_cast<std::size_t>(i)]);
        line = line.substr(utf8::advance(line, 0, 7));
        if (line.starts_with(' '))
            line.remove_prefix(1);
        lines.emplace_back(line);
    }
    return lines;
}

namespace {

ReadResult readPrepared(ReadHost& host, FileContent content)
{
    auto tables = std::make_unique<GedcomTables>();
    ReadResult result;
    try {
        result = Reader(*tables, host).run(std::move(content));
    } catch (const CapacityExceeded& limit) {
        return {.limit = QString::fromUtf8(limit.what())};
    } catch (const UnexpectedEnd&) {
        return {.limit = u"The file ends inside its submitter record."_qs};
    } catch (const std::bad_alloc&) {
        return {.limit = outOfMemoryText()};
    }
    if (result.outcome == ReadOutcome::Loaded)
        result.tables = std::move(tables);
    return result;
}

} // namespace

ReadResult readGedcomFile(const QString& path, ReadHost& host)
{
    host.enterStage(ReadStage::Reading);
    host.showProgress({.percent = 0});
    QFile file;
    if (const QString failure = openForReading(file, path); !failure.isEmpty())
        return {.failure = failure};
    std::optional<FileContent> content;
    try {
        content = readContent(file, host);
    } catch (const ReadFailure& failure) {
        return {.failure = failure.reason};
    } catch (const std::bad_alloc&) {
        return {.limit = outOfMemoryText()};
    }
    if (!content)
        return {.outcome = ReadOutcome::Cancelled};
    const QDateTime lastModified = file.fileTime(QFileDevice::FileModificationTime);
    file.close();
    ReadResult result = readPrepared(host, std::move(*content));
    result.lastModified = lastModified;
    return result;
}

ReadResult readGedcomBytes(TextView bytes, ReadHost& host)
{
    host.enterStage(ReadStage::Reading);
    host.showProgress({.percent = 0});
    if (!startsLikeGedcom(bytes))
        return {.failure = kNotGedcom};
    if (!fitsStore(bytes.size()))
        return {};
    auto raw = std::make_unique_for_overwrite<char[]>(bytes.size() + kTail);
    std::memcpy(raw.get(), bytes.data(), bytes.size());
    std::optional<FileContent> content = prepareContent(std::move(raw), bytes.size());
    if (!content)
        return {};
    return readPrepared(host, std::move(*content));
}

} // namespace kinscope
