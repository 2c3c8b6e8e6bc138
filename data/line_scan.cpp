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

// What a blank followed by a four-letter tag can open, by the byte before the blank. Looking the
// tag up in one small table costs the same for every blank, where a tree of comparisons took an
// unpredictable branch at almost every level.
struct TagFragments
{
    std::uint32_t tag = 0;
    std::int8_t spaced = -1;   // " DATE ": a blank follows the tag
    std::int8_t level1 = -1;   // "1 NAME"
    std::int8_t level2 = -1;   // "2 NAME"
    std::int8_t afterId = -1;  // "@ INDI"
    bool needsPointer = false; // "1 FAMS @": only a link counts
};

constexpr TagFragments kTagFragments[] = {
    {.tag = tag("DATE"), .spaced = DateSp, .level2 = Date2},
    {.tag = tag("STAT"), .spaced = StatSp},
    {.tag = tag("PLAC"), .spaced = PlacSp, .level2 = Plac2},
    {.tag = tag("TEMP"), .spaced = TempSp},
    {.tag = tag("SOUR"), .level1 = Sour1},
    {.tag = tag("CHAR"), .level1 = Char1},
    {.tag = tag("DEST"), .level1 = Dest1},
    {.tag = tag("NAME"), .level1 = Name1, .level2 = Name2},
    {.tag = tag("BIRT"), .level1 = Birt1},
    {.tag = tag("DEAT"), .level1 = Deat1},
    {.tag = tag("BURI"), .level1 = Buri1},
    {.tag = tag("CHAN"), .level1 = Chan1},
    {.tag = tag("RESN"), .level1 = Resn1},
    {.tag = tag("BAPL"), .level1 = Bapl1},
    {.tag = tag("ENDL"), .level1 = Endl1},
    {.tag = tag("SLGC"), .level1 = Slgc1},
    {.tag = tag("SLGS"), .level1 = Slgs1},
    {.tag = tag("HUSB"), .level1 = Husb1},
    {.tag = tag("WIFE"), .level1 = Wife1},
    {.tag = tag("MARR"), .level1 = Marr1},
    {.tag = tag("FAMS"), .level1 = Fams1, .needsPointer = true},
    {.tag = tag("FAMC"), .level1 = Famc1, .needsPointer = true},
    {.tag = tag("VERS"), .level2 = Vers2},
    {.tag = tag("TIME"), .level2 = Time2},
    {.tag = tag("GIVN"), .level2 = Givn2},
    {.tag = tag("SURN"), .level2 = Surn2},
    {.tag = tag("NPFX"), .level2 = Npfx2},
    {.tag = tag("NSFX"), .level2 = Nsfx2},
    {.tag = tag("TITL"), .level1 = Titl1},
    {.tag = tag("INDI"), .afterId = Indi},
};

// A multiplicative hash that gives each tag above a slot of its own (checked below), so a
// lookup is one multiply, one load and one comparison.
constexpr int kTagSlotBits = 6;
constexpr std::uint32_t kTagHash = 0x97B1AC9D;

constexpr std::uint32_t tagSlot(std::uint32_t key)
{
    return (key * kTagHash) >> (32 - kTagSlotBits);
}

using TagTable = std::array<TagFragments, std::size_t{1} << kTagSlotBits>;

// Empty slots keep tag 0, which only four NUL bytes in a line match, and they open nothing.
constexpr std::optional<TagTable> buildTagTable()
{
    TagTable table{};
    for (const TagFragments& entry : kTagFragments) {
        TagFragments& slot = table[tagSlot(entry.tag)];
        if (slot.tag != 0)
            return std::nullopt;
        slot = entry;
    }
    return table;
}

static_assert(buildTagTable().has_value(), "two tags share a slot: choose another kTagHash");
constexpr TagTable kTagTable = *buildTagTable();

constexpr std::uint32_t tag3(const char (&s)[4])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16;
}

void matchAt(Hits& hits, const char* line, std::size_t length, std::size_t i)
{
    const std::size_t rest = length - i;
    // May read up to four bytes past the line; the caller guarantees they are readable.
    const std::uint32_t key = load4(line + i + 1);
    const TagFragments& entry = kTagTable[tagSlot(key)];
    const bool known = rest >= 5 && entry.tag == key;
    if (known && entry.spaced >= 0 && rest >= 6 && line[i + 5] == ' ')
        hits.add(static_cast<Fragment>(entry.spaced), i);
    if (i == 0)
        return;
    const std::size_t at = i - 1;
    switch (line[at]) {
    case '1':
        if (known && entry.level1 >= 0) {
            if (!entry.needsPointer || (rest >= 7 && line[i + 5] == ' ' && line[i + 6] == '@'))
                hits.add(static_cast<Fragment>(entry.level1), at);
        } else if (rest >= 4) {
            // The three-letter tags: whatever follows them, as the tests of "1 SEX" read.
            const std::uint32_t three = key & 0xFFFFFF;
            if (three == tag3("SEX"))
                hits.add(Sex1, at);
            else if (three == tag3("CHR"))
                hits.add(Chr1, at);
        }
        break;
    case '2':
        if (known && entry.level2 >= 0)
            hits.add(static_cast<Fragment>(entry.level2), at);
        break;
    case '0':
        if (rest >= 3 && line[i + 1] == '@' && line[i + 2] == 'F')
            hits.add(Fam0, at);
        if (rest >= 12 && line[i + 2] == 'S' && std::memcmp(line + at, "0 @SUB1@ SUBM", 13) == 0)
            hits.add(Subm0, at);
        break;
    case '@':
        if (known && entry.afterId >= 0)
            hits.add(static_cast<Fragment>(entry.afterId), at);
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

} // namespace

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

LineCursor::LineCursor(char* data, std::size_t size)
    : LineCursor(data, size, countLineEnds(data, size))
{}

LineCursor::LineCursor(char* data, std::size_t size, const LineEnds& ends)
    : m_data(data), m_size(size), m_done(size == 0)
{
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
