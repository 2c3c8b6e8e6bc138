#include "data/charset.h"

#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kinscope {
namespace {

unsigned char byteAt(TextView text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

void appendWindows1252(Text& out, unsigned char byte)
{
    utf8::append(out, fromWindows1252(byte));
}

// ANSEL's letters and marks above 0x7F, as ANSI Z39.47 and the GEDCOM standard give them.
enum class Kind : bool
{
    Spacing,
    Combining,
};

// Laid out in the order the standard's tables read; the padding costs a few hundred bytes once.
struct AnselCode // NOLINT(clang-analyzer-optin.performance.Padding)
{
    unsigned char byte;
    char16_t unicode;
    Kind kind;
};

constexpr Kind S = Kind::Spacing;
constexpr Kind C = Kind::Combining;

constexpr AnselCode kAnselCodes[] = {
    {0xA1, 0x0141, S}, // latin capital letter L with stroke
    {0xA2, 0x00D8, S}, // latin capital letter O with stroke
    {0xA3, 0x0110, S}, // latin capital letter D with stroke
    {0xA4, 0x00DE, S}, // latin capital letter thorn
    {0xA5, 0x00C6, S}, // latin capital letter AE
    {0xA6, 0x0152, S}, // latin capital ligature OE
    {0xA7, 0x02B9, S}, // modifier letter prime
    {0xA8, 0x00B7, S}, // middle dot
    {0xA9, 0x266D, S}, // music flat sign
    {0xAA, 0x00AE, S}, // registered sign
    {0xAB, 0x00B1, S}, // plus-minus sign
    {0xAC, 0x01A0, S}, // latin capital letter O with horn
    {0xAD, 0x01AF, S}, // latin capital letter U with horn
    {0xAE, 0x02BC, S}, // modifier letter apostrophe
    {0xB0, 0x02BB, S}, // modifier letter turned comma
    {0xB1, 0x0142, S}, // latin small letter l with stroke
    {0xB2, 0x00F8, S}, // latin small letter o with stroke
    {0xB3, 0x0111, S}, // latin small letter d with stroke
    {0xB4, 0x00FE, S}, // latin small letter thorn
    {0xB5, 0x00E6, S}, // latin small letter ae
    {0xB6, 0x0153, S}, // latin small ligature oe
    {0xB7, 0x02BA, S}, // modifier letter double prime
    {0xB8, 0x0131, S}, // latin small letter dotless i
    {0xB9, 0x00A3, S}, // pound sign
    {0xBA, 0x00F0, S}, // latin small letter eth
    {0xBC, 0x01A1, S}, // latin small letter o with horn
    {0xBD, 0x01B0, S}, // latin small letter u with horn
    {0xBE, 0x25A1, S}, // white square (GEDCOM extension: empty box)
    {0xBF, 0x25A0, S}, // black square (GEDCOM extension: black box)
    {0xC0, 0x00B0, S}, // degree sign
    {0xC1, 0x2113, S}, // script small l
    {0xC2, 0x2117, S}, // sound recording copyright
    {0xC3, 0x00A9, S}, // copyright sign
    {0xC4, 0x266F, S}, // music sharp sign
    {0xC5, 0x00BF, S}, // inverted question mark
    {0xC6, 0x00A1, S}, // inverted exclamation mark
    {0xC7, 0x00DF, S}, // latin small letter sharp s
    {0xC8, 0x20AC, S}, // euro sign
    {0xCD, 0x0065, S}, // latin small letter e (GEDCOM extension: midline e)
    {0xCE, 0x006F, S}, // latin small letter o (GEDCOM extension: midline o)
    {0xCF, 0x00DF, S}, // latin small letter sharp s (GEDCOM extension: es zet)
    {0xE0, 0x0309, C}, // hook above
    {0xE1, 0x0300, C}, // grave accent
    {0xE2, 0x0301, C}, // acute accent
    {0xE3, 0x0302, C}, // circumflex accent
    {0xE4, 0x0303, C}, // tilde
    {0xE5, 0x0304, C}, // macron
    {0xE6, 0x0306, C}, // breve
    {0xE7, 0x0307, C}, // dot above
    {0xE8, 0x0308, C}, // diaeresis
    {0xE9, 0x030C, C}, // caron
    {0xEA, 0x030A, C}, // ring above
    {0xEB, 0xFE20, C}, // ligature left half
    {0xEC, 0xFE21, C}, // ligature right half
    {0xED, 0x0315, C}, // comma above right
    {0xEE, 0x030B, C}, // double acute accent
    {0xEF, 0x0310, C}, // candrabindu
    {0xF0, 0x0327, C}, // cedilla
    {0xF1, 0x0328, C}, // ogonek
    {0xF2, 0x0323, C}, // dot below
    {0xF3, 0x0324, C}, // diaeresis below
    {0xF4, 0x0325, C}, // ring below
    {0xF5, 0x0333, C}, // double low line
    {0xF6, 0x0332, C}, // low line
    {0xF7, 0x0326, C}, // comma below
    {0xF8, 0x031C, C}, // left half ring below
    {0xF9, 0x032E, C}, // breve below
    {0xFA, 0xFE22, C}, // double tilde left half
    {0xFB, 0xFE23, C}, // double tilde right half
    {0xFE, 0x0313, C}, // comma above
};

// ANSEL bytes 0x80 to 0xFF: their character and whether it is a combining mark.
struct AnselTable
{
    std::array<char32_t, 128> character;
    std::array<bool, 128> combining;
};

const AnselTable& anselTable()
{
    static const AnselTable table = [] {
        AnselTable t{};
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            t.character[byte - 0x80] = fromWindows1252(static_cast<unsigned char>(byte));
        for (const AnselCode& code : kAnselCodes) {
            t.character[code.byte - 0x80] = code.unicode;
            t.combining[code.byte - 0x80] = code.kind == Kind::Combining;
        }
        return t;
    }();
    return table;
}

// The precomposed character of an ASCII base with one ANSEL mark, or 0 when Unicode has none
// (NFC leaves the pair as it is then). Marks are indexed by their byte less 0xE0. Asked of Qt
// once, so that a line of common accented letters needs no normalization of its own.
using Compositions = std::array<std::array<char32_t, 32>, 128>;

const Compositions& asciiCompositions()
{
    static const Compositions table = [] {
        Compositions t{};
        for (const AnselCode& code : kAnselCodes) {
            if (code.kind != Kind::Combining)
                continue;
            for (char16_t base = 0; base < 128; ++base) {
                const QString pair = QString(QChar(base)) + QChar(code.unicode);
                const QString composed = pair.normalized(QString::NormalizationForm_C);
                if (composed.size() == 1)
                    t[base][code.byte - 0xE0] = composed.front().unicode();
            }
        }
        return t;
    }();
    return table;
}

void decodeAnsel(TextView line, Text& out)
{
    const AnselTable& table = anselTable();
    const Compositions& compositions = asciiCompositions();
    const std::size_t start = out.size();
    // The ASCII before the first byte beyond it, most of a line, is taken as it stands: only
    // the rest needs room for the worst case, and a byte at a time.
    const std::size_t ascii = firstHighByte(line.data(), line.size());
    out.append(line.substr(0, ascii));
    // No byte gives more than three of UTF-8: a letter of its own, a mark, or a mark and the
    // ASCII letter it composes with.
    out.resize(start + ascii + 3 * (line.size() - ascii));
    char* written = out.data() + start + ascii;
    std::size_t marks = 0; // combining bytes just read, which wait for their base
    bool compose = false;
    for (std::size_t i = ascii; i < line.size(); ++i) {
        const unsigned char byte = byteAt(line, i);
        if (byte < 0x80 && marks == 0) {
            *written++ = static_cast<char>(byte);
            continue;
        }
        char32_t base = byte;
        if (byte >= 0x80) {
            if (table.combining[byte - 0x80]) {
                ++marks;
                continue;
            }
            base = table.character[byte - 0x80];
        }
        if (marks == 0) {
            written += utf8::encode(base, written);
            continue;
        }
        const TextView read = line.substr(i - marks, marks);
        const char32_t composed =
            marks == 1 && base < 0x80 ? compositions[base][byteAt(read, 0) - 0xE0] : 0;
        if (composed != 0) {
            written += utf8::encode(composed, written);
        } else {
            written += utf8::encode(base, written);
            for (std::size_t m = 0; m < read.size(); ++m)
                written += utf8::encode(table.character[byteAt(read, m) - 0x80], written);
            // More than one mark, or a base beyond ASCII, may compose further.
            compose = compose || marks > 1 || base >= 0x80;
        }
        marks = 0;
    }
    out.resize(static_cast<std::size_t>(written - out.data()));
    if (!compose)
        return;
    const QString composedLine =
        toUnicode(TextView(out).substr(start)).normalized(QString::NormalizationForm_C);
    out.resize(start);
    out += fromUnicode(composedLine);
}

void decodeUtf8(TextView line, Text& out)
{
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t run = firstHighByte(line.data() + i, line.size() - i);
        out.append(line.substr(i, run));
        i += run;
        if (i == line.size())
            break;
        const std::size_t n = utf8::sequenceLength(line.substr(i));
        if (n == 0) {
            appendWindows1252(out, byteAt(line, i));
            ++i;
        } else {
            out.append(line.substr(i, n));
            i += n;
        }
    }
}

void decodeWindows1252(TextView line, Text& out)
{
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t run = firstHighByte(line.data() + i, line.size() - i);
        out.append(line.substr(i, run));
        i += run;
        if (i < line.size())
            appendWindows1252(out, byteAt(line, i++));
    }
}

// Calls take with every character of UTF-16 content.
template <class Take>
void forEachUtf16(const unsigned char* bytes, std::size_t size, bool bigEndian, Take take)
{
    const std::size_t count = size / 2;
    const auto unit = [&](std::size_t i) {
        const unsigned char first = bytes[2 * i];
        const unsigned char second = bytes[2 * i + 1];
        return bigEndian ? static_cast<char32_t>(first << 8 | second)
                         : static_cast<char32_t>(second << 8 | first);
    };
    const auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t u = unit(i);
        if (isHigh(u) && i + 1 < count && isLow(unit(i + 1))) {
            take(0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            take(isHigh(u) || isLow(u) ? char32_t{0xFFFD} : u);
        }
    }
}

} // namespace

namespace {

// True when eight bytes are four well-formed two-byte sequences (C2 to DF, then 80 to BF), the
// form of every Greek and Cyrillic letter and most Latin ones beyond ASCII. The words are read
// little-endian: each pair's lead is its low byte.
bool fourPairs(const char* p)
{
    if constexpr (std::endian::native != std::endian::little)
        return false;
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    constexpr std::uint64_t kForm = 0xC0E0C0E0C0E0C0E0ull; // 110xxxxx 10xxxxxx
    constexpr std::uint64_t kPairs = 0x80C080C080C080C0ull;
    constexpr std::uint64_t kLeadBits = 0x001E001E001E001Eull; // none set only in C0 and C1
    // Adding 7F to a lead's bits (at most 1E) sets its high bit exactly when one is set.
    constexpr std::uint64_t kLeadHigh = 0x0080008000800080ull;
    return (word & kForm) == kPairs &&
           (((word & kLeadBits) + 0x007F007F007F007Full) & kLeadHigh) == kLeadHigh;
}

} // namespace

bool isWellFormedUtf8(TextView text)
{
    const std::size_t size = text.size();
    for (std::size_t i = firstHighByte(text.data(), size); i < size;) {
        const unsigned char byte = byteAt(text, i);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        // Eastern names and places are mostly runs of two-byte letters: four at a time.
        if (i + 8 <= size && fourPairs(text.data() + i)) {
            i += 8;
            continue;
        }
        // The common letters quickly, the rest by the full rules.
        const std::size_t n = byte >= 0xC2 && byte <= 0xDF && i + 1 < size
                                  ? ((byteAt(text, i + 1) & 0xC0) == 0x80 ? 2 : 0)
                                  : utf8::sequenceLength(text.substr(i));
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

bool decodesToItself(LineCharset charset, TextView line)
{
    if (charset == LineCharset::Utf8)
        return isWellFormedUtf8(line);
    return firstHighByte(line.data(), line.size()) == line.size();
}

void decodeLine(LineCharset charset, TextView line, Text& out)
{
    switch (charset) {
    case LineCharset::Windows1252:
        decodeWindows1252(line, out);
        return;
    case LineCharset::Utf8:
        decodeUtf8(line, out);
        return;
    case LineCharset::Ansel:
        decodeAnsel(line, out);
        return;
    }
}

Text decodedUtf8Line(TextView line)
{
    Text out;
    decodeUtf8(line, out);
    return out;
}

Text decodedAnselLine(TextView line)
{
    Text out;
    decodeAnsel(line, out);
    return out;
}

Text decodedWindows1252Line(TextView line)
{
    Text out;
    decodeWindows1252(line, out);
    return out;
}

std::size_t utf16AsUtf8Size(const unsigned char* bytes, std::size_t size, bool bigEndian)
{
    std::size_t total = 0;
    forEachUtf16(bytes, size, bigEndian, [&](char32_t c) { total += utf8::encodedLength(c); });
    return total;
}

std::size_t decodeUtf16(const unsigned char* bytes, std::size_t size, bool bigEndian, char* out)
{
    std::size_t written = 0;
    forEachUtf16(bytes, size, bigEndian,
                 [&](char32_t c) { written += utf8::encode(c, out + written); });
    return written;
}

} // namespace kinscope
