#include "data/line_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
        if (rest >= 12 && line[i + 2] == 'S' && std::memcmp(line + i - 1, "0 @SUB1@ SUBM", 13) == 0)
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

// Sixteen bytes of a line at once: bit i of each mask stands for byte i.
struct Block
{
    // The blanks that can open a fragment. Every fragment has a blank with another blank five
    // bytes on (" DATE ") or with 0, 1, 2 or @ just before it ("1 NAME", "0 @F", "@ INDI"); the
    // blanks of names, places and notes seldom have either, and are passed over without a look.
    std::uint32_t blanks = 0;
    std::uint32_t highs = 0; // bytes of 0x80 and above
};

// Reads five bytes past the block and, but for the line's first block, one before it.
Block scanBlock(const char* line, std::size_t base)
{
    const char* p = line + base;
#ifdef __SSE2__
    const auto load = [](const char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    const auto mask = [](__m128i bits) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(bits));
    };
    const auto opener = [](__m128i bytes) {
        const auto is = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
        return _mm_or_si128(_mm_or_si128(is('0'), is('1')), _mm_or_si128(is('2'), is('@')));
    };
    const __m128i bytes = load(p);
    const __m128i blank = _mm_set1_epi8(' ');
    const std::uint32_t blanks = mask(_mm_cmpeq_epi8(bytes, blank));
    const std::uint32_t blankFiveOn = mask(_mm_cmpeq_epi8(load(p + 5), blank));
    const std::uint32_t afterOpener =
        base > 0 ? mask(opener(load(p - 1))) : mask(opener(bytes)) << 1 & 0xFFFF;
    return {blanks & (blankFiveOn | afterOpener), mask(bytes)};
#else
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(p[i]); };
    Block block;
    for (std::size_t i = 0; i < 16; ++i) {
        const bool afterOpener = (base > 0 || i > 0) && std::memchr("012@", byte(i - 1), 4);
        if (byte(i) == ' ' && (byte(i + 5) == ' ' || afterOpener))
            block.blanks |= std::uint32_t{1} << i;
        if (byte(i) >= 0x80)
            block.highs |= std::uint32_t{1} << i;
    }
    return block;
#endif
}

struct LineEnds
{
    std::int64_t crLf = 0;
    std::int64_t lf = 0;
    std::int64_t cr = 0;
};

// Every kind of line end in one pass, so that choosing the separator and counting the lines
// read a large file once.
LineEnds countLineEnds(const char* data, std::size_t size)
{
    LineEnds ends;
    const auto tally = [&](std::size_t i) {
        ends.lf += data[i] == '\n';
        ends.cr += data[i] == '\r';
        ends.crLf += i > 0 && data[i] == '\n' && data[i - 1] == '\r';
    };
    std::size_t i = 0;
#ifdef __SSE2__
    // Byte-wide tallies of sixteen columns, summed before they can overflow. A pair's CR is read
    // from the bytes one back, so the blocks start at byte 1.
    if (size > 0)
        tally(i++);
    const auto load = [&](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    };
    const auto sum = [](__m128i counts) {
        const __m128i halves = _mm_sad_epu8(counts, _mm_setzero_si128());
        return _mm_cvtsi128_si64(_mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves)));
    };
    const __m128i lfByte = _mm_set1_epi8('\n');
    const __m128i crByte = _mm_set1_epi8('\r');
    while (i + 16 <= size) {
        __m128i crLf = _mm_setzero_si128();
        __m128i lf = _mm_setzero_si128();
        __m128i cr = _mm_setzero_si128();
        for (int block = 0; block < 255 && i + 16 <= size; ++block, i += 16) {
            const __m128i isLf = _mm_cmpeq_epi8(load(i), lfByte);
            const __m128i afterCr = _mm_cmpeq_epi8(load(i - 1), crByte);
            lf = _mm_sub_epi8(lf, isLf);
            cr = _mm_sub_epi8(cr, _mm_cmpeq_epi8(load(i), crByte));
            crLf = _mm_sub_epi8(crLf, _mm_and_si128(isLf, afterCr));
        }
        ends.crLf += sum(crLf);
        ends.lf += sum(lf);
        ends.cr += sum(cr);
    }
#endif
    for (; i < size; ++i)
        tally(i);
    return ends;
}

} // namespace

Hits scanFragments(const char* line, std::size_t length)
{
    Hits hits;
    for (std::size_t base = 0; base < length; base += 16) {
        // A whole block even at the line's end; what lies beyond the line is masked off.
        Block block = scanBlock(line, base);
        if (const std::size_t inLine = length - base; inLine < 16) {
            const std::uint32_t keep = (std::uint32_t{1} << inLine) - 1;
            block.blanks &= keep;
            block.highs &= keep;
        }
        hits.highBytes = hits.highBytes || block.highs != 0;
        for (std::uint32_t blanks = block.blanks; blanks != 0; blanks &= blanks - 1)
            matchAt(hits, line, length, base + static_cast<std::size_t>(std::countr_zero(blanks)));
    }
    return hits;
}

LineCursor::LineCursor(char* data, std::size_t size) : m_data(data), m_size(size), m_done(size == 0)
{
    const LineEnds ends = countLineEnds(data, size);
    m_separator = ends.crLf > 0 ? Separator::CrLf
                  : ends.lf > 0 ? Separator::Lf
                  : ends.cr > 0 ? Separator::Cr
                                : Separator::None;
    switch (m_separator) {
    case Separator::CrLf:
        m_lastLine = ends.crLf;
        break;
    case Separator::Lf:
        m_lastLine = ends.lf;
        break;
    case Separator::Cr:
        m_lastLine = ends.cr;
        break;
    case Separator::None:
        m_lastLine = size == 0 ? -1 : 0;
        break;
    }
}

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

} // namespace kinscope
