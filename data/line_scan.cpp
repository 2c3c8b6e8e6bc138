#include "data/line_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kinscope {
namespace {

constexpr std::uint32_t tag(const char (&s)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

std::uint32_t load4(const char* p)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

// " DATE " and the like: the blank at i opens the fragment.
void matchSpaced(Hits& hits, const char* line, std::size_t i)
{
    switch (load4(line + i + 1)) {
    case tag("DATE"):
        hits.add(DateSp, i);
        break;
    case tag("STAT"):
        hits.add(StatSp, i);
        break;
    case tag("PLAC"):
        hits.add(PlacSp, i);
        break;
    case tag("TEMP"):
        hits.add(TempSp, i);
        break;
    default:
        break;
    }
}

// "1 XXXX": the blank at i follows the level digit 1.
void matchLevel1(Hits& hits, const char* line, std::size_t i, std::size_t rest)
{
    const std::size_t at = i - 1;
    if (rest >= 4) {
        if (line[i + 1] == 'S' && line[i + 2] == 'E' && line[i + 3] == 'X')
            hits.add(Sex1, at);
        else if (line[i + 1] == 'C' && line[i + 2] == 'H' && line[i + 3] == 'R')
            hits.add(Chr1, at);
    }
    if (rest < 5)
        return;
    switch (load4(line + i + 1)) {
    case tag("SOUR"):
        hits.add(Sour1, at);
        break;
    case tag("CHAR"):
        hits.add(Char1, at);
        break;
    case tag("DEST"):
        hits.add(Dest1, at);
        break;
    case tag("NAME"):
        hits.add(Name1, at);
        break;
    case tag("BIRT"):
        hits.add(Birt1, at);
        break;
    case tag("DEAT"):
        hits.add(Deat1, at);
        break;
    case tag("BURI"):
        hits.add(Buri1, at);
        break;
    case tag("CHAN"):
        hits.add(Chan1, at);
        break;
    case tag("BAPL"):
        hits.add(Bapl1, at);
        break;
    case tag("ENDL"):
        hits.add(Endl1, at);
        break;
    case tag("SLGC"):
        hits.add(Slgc1, at);
        break;
    case tag("SLGS"):
        hits.add(Slgs1, at);
        break;
    case tag("HUSB"):
        hits.add(Husb1, at);
        break;
    case tag("WIFE"):
        hits.add(Wife1, at);
        break;
    case tag("MARR"):
        hits.add(Marr1, at);
        break;
    case tag("FAMS"):
        if (rest >= 7 && line[i + 5] == ' ' && line[i + 6] == '@')
            hits.add(Fams1, at);
        break;
    case tag("FAMC"):
        if (rest >= 7 && line[i + 5] == ' ' && line[i + 6] == '@')
            hits.add(Famc1, at);
        break;
    default:
        break;
    }
}

void matchLevel2(Hits& hits, const char* line, std::size_t i, std::size_t rest)
{
    if (rest < 5)
        return;
    const std::size_t at = i - 1;
    switch (load4(line + i + 1)) {
    case tag("VERS"):
        hits.add(Vers2, at);
        break;
    case tag("NAME"):
        hits.add(Name2, at);
        break;
    case tag("TIME"):
        hits.add(Time2, at);
        break;
    case tag("GIVN"):
        hits.add(Givn2, at);
        break;
    case tag("SURN"):
        hits.add(Surn2, at);
        break;
    case tag("DATE"):
        hits.add(Date2, at);
        break;
    case tag("PLAC"):
        hits.add(Plac2, at);
        break;
    default:
        break;
    }
}

void matchAt(Hits& hits, const char* line, std::size_t length, std::size_t i)
{
    const std::size_t rest = length - i;
    if (rest >= 6 && line[i + 5] == ' ')
        matchSpaced(hits, line, i);
    if (i == 0)
        return;
    switch (line[i - 1]) {
    case '1':
        matchLevel1(hits, line, i, rest);
        break;
    case '2':
        matchLevel2(hits, line, i, rest);
        break;
    case '0':
        if (rest >= 3 && line[i + 1] == '@' && line[i + 2] == 'F')
            hits.add(Fam0, i - 1);
        if (rest >= 12 && std::memcmp(line + i - 1, "0 @SUB1@ SUBM", 13) == 0)
            hits.add(Subm0, i - 1);
        break;
    case '@':
        if (rest >= 5 && load4(line + i + 1) == tag("INDI"))
            hits.add(Indi, i - 1);
        break;
    default:
        break;
    }
}

} // namespace

static_assert(std::endian::native == std::endian::little, "the blank search reads words");

Hits scanFragments(const char* line, std::size_t length)
{
    Hits hits;
    // Eight bytes at a time: the blanks of a word show as set high bits. The borrow of the
    // subtraction can mark a byte after a blank too, so each candidate is checked.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    for (std::size_t base = 0; base < length; base += 8) {
        // A whole word even at the line's end; blanks beyond it are passed over below.
        std::uint64_t word;
        std::memcpy(&word, line + base, 8);
        const std::size_t inLine = length - base;
        const std::uint64_t highs =
            word & kHighs &
            (inLine >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << inLine * 8) - 1);
        hits.highBytes = hits.highBytes || highs != 0;
        const std::uint64_t x = word ^ kBlanks;
        std::uint64_t candidates = (x - kOnes) & ~x & kHighs;
        while (candidates) {
            const std::size_t i = base + static_cast<std::size_t>(std::countr_zero(candidates)) / 8;
            candidates &= candidates - 1;
            if (i < length && line[i] == ' ')
                matchAt(hits, line, length, i);
        }
    }
    return hits;
}

LineCursor::LineCursor(char* data, std::size_t size)
    : m_data(data), m_size(size), m_separator(pickSeparator()),
      m_lastLine(size == 0 ? -1 : countSeparators()), m_done(size == 0)
{}

std::optional<Line> LineCursor::next()
{
    if (m_done)
        return std::nullopt;
    char* begin = m_data + m_pos;
    const std::size_t available = m_size - m_pos;
    std::size_t length = available;
    std::size_t skip = 0;
    if (m_separator == Separator::CrLf) {
        std::size_t from = 0;
        while (const void* hit = std::memchr(begin + from, '\n', available - from)) {
            const auto i = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
            if (i > 0 && begin[i - 1] == '\r') {
                length = i - 1;
                skip = 2;
                break;
            }
            from = i + 1;
        }
    } else if (m_separator != Separator::None) {
        const char c = m_separator == Separator::Lf ? '\n' : '\r';
        if (const void* hit = std::memchr(begin, c, available)) {
            length = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
            skip = 1;
        }
    }
    if (skip == 0)
        m_done = true;
    m_pos += length + skip;
    ++m_lineNumber;
    return Line{begin, length};
}

LineCursor::Separator LineCursor::pickSeparator() const
{
    const char* end = m_data + m_size;
    for (const char* p = m_data; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        if (!p)
            break;
        if (p + 1 < end && p[1] == '\n')
            return Separator::CrLf;
    }
    if (std::memchr(m_data, '\n', m_size))
        return Separator::Lf;
    if (std::memchr(m_data, '\r', m_size))
        return Separator::Cr;
    return Separator::None;
}

std::int64_t LineCursor::countSeparators() const
{
    const char* end = m_data + m_size;
    switch (m_separator) {
    case Separator::CrLf: {
        // Branch-free with a byte-wide tally per block, so that the compiler counts many
        // pairs at once: several times faster than a search per line.
        std::int64_t count = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(m_data);
        for (std::size_t i = 1; i < m_size;) {
            const std::size_t blockEnd = std::min(i + 255, m_size);
            unsigned char tally = 0;
            for (; i < blockEnd; ++i)
                tally += (bytes[i] == '\n') & (bytes[i - 1] == '\r');
            count += tally;
        }
        return count;
    }
    case Separator::Lf:
        return std::count(static_cast<const char*>(m_data), end, '\n');
    case Separator::Cr:
        return std::count(static_cast<const char*>(m_data), end, '\r');
    case Separator::None:
        break;
    }
    return 0;
}

} // namespace kinscope
