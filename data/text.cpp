#include "data/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace kinscope {
namespace {

// Unicode code points of Windows-1252 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char toWindows1252Char(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

unsigned char byteAt(TextView text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

// A byte that starts no well-formed sequence: a character of its own that no rule maps.
constexpr char32_t kNotWellFormed = 0xFFFF'FFFF;

struct Char
{
    char32_t c;
    std::size_t length;
};

Char longerCharAt(TextView text, std::size_t i)
{
    const std::size_t n = utf8::sequenceLength(text.substr(i));
    if (n == 0)
        return {kNotWellFormed, 1};
    return {utf8::decode(text.data() + i, n), n};
}

// Latin, Greek and Cyrillic letters take two bytes, so those are read without a call.
inline Char charAt(TextView text, std::size_t i)
{
    const unsigned char b = byteAt(text, i);
    if (b < 0x80)
        return {b, 1};
    if (b >= 0xC2 && b <= 0xDF && i + 1 < text.size() && (byteAt(text, i + 1) & 0xC0) == 0x80)
        return {static_cast<char32_t>((b & 0x1F) << 6 | (byteAt(text, i + 1) & 0x3F)), 2};
    return longerCharAt(text, i);
}

enum class CaseRule
{
    Upper,
    Proper,
};

constexpr bool startsWord(char32_t previous)
{
    switch (previous) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\r':
    case U'\v':
    case U'\f':
    case U'\0':
        return true;
    default:
        return false;
    }
}

// QChar leaves a letter as it is when Unicode's special casing maps it to more than one
// character, even where UnicodeData gives it a simple mapping too: İ lowers to i, ᾳ uppers to ᾼ.
// These are those simple mappings, by ranges whose letters all move by the same distance.
struct SpecialCased
{
    char32_t first;
    char32_t last;
    int upper; // distance to the upper-case letter, 0 for none
    int lower;
};

constexpr std::array<SpecialCased, 7> kSpecialCased = {{
    {0x0130, 0x0130, 0, 0x69 - 0x130}, // İ
    {0x1F80, 0x1F87, 8, 0},            // ᾀ to ᾇ
    {0x1F90, 0x1F97, 8, 0},            // ᾐ to ᾗ
    {0x1FA0, 0x1FA7, 8, 0},            // ᾠ to ᾧ
    {0x1FB3, 0x1FB3, 9, 0},            // ᾳ
    {0x1FC3, 0x1FC3, 9, 0},            // ῃ
    {0x1FF3, 0x1FF3, 9, 0},            // ῳ
}};

const SpecialCased* specialCased(char32_t c)
{
    if (c < kSpecialCased.front().first || c > kSpecialCased.back().last)
        return nullptr;
    for (const SpecialCased& range : kSpecialCased) {
        if (c >= range.first && c <= range.last)
            return &range;
    }
    return nullptr;
}

char32_t simpleUpper(char32_t c)
{
    const SpecialCased* special = specialCased(c);
    return special ? static_cast<char32_t>(static_cast<int>(c) + special->upper)
                   : QChar::toUpper(c);
}

char32_t simpleLower(char32_t c)
{
    const SpecialCased* special = specialCased(c);
    return special ? static_cast<char32_t>(static_cast<int>(c) + special->lower)
                   : QChar::toLower(c);
}

// The mappings of every character below U+0800, the one- and two-byte forms that Latin,
// Greek and Cyrillic letters take, made once: a name is mapped without a call per letter.
struct CaseTable
{
    static constexpr char32_t kSize = 0x800;
    std::array<char16_t, kSize> upper;
    std::array<char16_t, kSize> lower;
};

const CaseTable& caseTable()
{
    static const CaseTable table = [] {
        CaseTable t;
        for (char32_t c = 0; c < CaseTable::kSize; ++c) {
            t.upper[c] = static_cast<char16_t>(simpleUpper(c));
            t.lower[c] = static_cast<char16_t>(simpleLower(c));
        }
        return t;
    }();
    return table;
}

template <CaseRule rule>
inline char32_t mapped(const CaseTable& table, char32_t previous, char32_t c)
{
    if (c == kNotWellFormed)
        return c;
    const bool small = c < CaseTable::kSize;
    if (rule == CaseRule::Upper || startsWord(previous))
        return small ? table.upper[c] : simpleUpper(c);
    return small ? table.lower[c] : simpleLower(c);
}

// ASCII by table, as cheap as a case mapping can be.
struct AsciiTable
{
    std::array<char, 128> upper;
    std::array<char, 128> lower;
    std::array<bool, 128> startsWord; // after this character
};

constexpr AsciiTable makeAsciiTable()
{
    AsciiTable t{};
    for (char32_t c = 0; c < 128; ++c) {
        t.upper[c] = upperChar(static_cast<char>(c));
        t.lower[c] = lowerChar(static_cast<char>(c));
        t.startsWord[c] = startsWord(c);
    }
    return t;
}

constexpr AsciiTable kAscii = makeAsciiTable();

// Eight ASCII bytes at once. Each test sets the high bit of every byte that passes it; no sum
// carries into the next byte, as every byte is below 0x80 and every addend below 0x80 too.
namespace ascii8 {

constexpr std::uint64_t kHigh = 0x8080808080808080ull;

constexpr std::uint64_t every(unsigned char b)
{
    return 0x0101010101010101ull * b;
}

// Bytes from lo to hi, both included.
constexpr std::uint64_t inRange(std::uint64_t bytes, unsigned char lo, unsigned char hi)
{
    return (bytes + every(static_cast<unsigned char>(0x80 - lo))) &
           ~(bytes + every(static_cast<unsigned char>(0x80 - hi - 1))) & kHigh;
}

constexpr std::uint64_t equal(std::uint64_t bytes, unsigned char b)
{
    return inRange(bytes, b, b);
}

// The bytes after which a word starts, as startsWord has them.
constexpr std::uint64_t startWord(std::uint64_t bytes)
{
    return equal(bytes, ' ') | equal(bytes, '\0') | inRange(bytes, '\t', '\r');
}

// Flipping bit 5 turns a letter's case; the high bit of a test's result, moved to bit 5, does it.
constexpr std::uint64_t flipCase(std::uint64_t bytes, std::uint64_t which)
{
    return bytes ^ (which >> 2);
}

} // namespace ascii8

// Maps the ASCII at the start of a text and returns where its first byte beyond ASCII stands.
// previous is the character before that byte.
template <CaseRule rule> std::size_t mapAscii(char* data, std::size_t length, char32_t& previous)
{
    auto before = static_cast<unsigned char>(previous);
    // Most values are ASCII through and through: their letters are mapped eight at a time.
    // The previous bytes are found by shifting, which takes the words' byte order as known.
    constexpr bool wordsAtOnce = std::endian::native == std::endian::little;
    // False, and nothing written, when the eight bytes at `at` are not all ASCII.
    const auto mapWord = [&](std::size_t at, unsigned char byteBefore) {
        std::uint64_t word;
        std::memcpy(&word, data + at, 8);
        if (word & ascii8::kHigh)
            return false;
        const std::uint64_t small = ascii8::inRange(word, 'a', 'z');
        if constexpr (rule == CaseRule::Upper) {
            word = ascii8::flipCase(word, small);
        } else {
            // Byte k's previous byte is byte k - 1 (the words are read little-endian).
            const std::uint64_t starts = ascii8::startWord(word << 8 | byteBefore);
            const std::uint64_t capital = ascii8::inRange(word, 'A', 'Z');
            word = ascii8::flipCase(word, (starts & small) | (~starts & capital));
        }
        std::memcpy(data + at, &word, 8);
        return true;
    };
    // A mapped byte starts a word exactly when it did before, so bytes already mapped serve
    // as the previous ones.
    std::size_t i = 0;
    for (; wordsAtOnce && i + 8 <= length && mapWord(i, before); i += 8)
        before = static_cast<unsigned char>(data[i + 7]);
    // The few bytes left over end the last eight, which may overlap mapped ones: mapping a
    // byte again leaves it as it is.
    if (wordsAtOnce && length > 8 && i < length && length - 8 < i &&
        mapWord(length - 8, static_cast<unsigned char>(data[length - 9]))) {
        i = length;
        before = static_cast<unsigned char>(data[length - 1]);
    }
    for (; i < length && static_cast<unsigned char>(data[i]) < 0x80; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        data[i] = rule == CaseRule::Upper || kAscii.startsWord[before] ? kAscii.upper[c]
                                                                       : kAscii.lower[c];
        before = c;
    }
    previous = before;
    return i;
}

// ASCII, nearly every value a file holds, is mapped in one pass; the rest with Unicode's tables,
// in place for as long as each mapping keeps the length of its character. From the first one
// that does not, the whole mapped text is written to moved instead.
// The rule is a template argument, so that the loop over a name's letters tests it not at all.
template <CaseRule rule> bool mapInPlace(char* data, std::size_t length, Text& moved)
{
    char32_t previous = U' ';
    std::size_t i = mapAscii<rule>(data, length, previous);
    if (i == length)
        return true;
    const CaseTable& table = caseTable();
    const TextView text(data, length);
    while (i < length) {
        const Char ch = charAt(text, i);
        const char32_t to = mapped<rule>(table, previous, ch.c);
        if (to != ch.c) {
            if (utf8::encodedLength(to) != ch.length)
                break;
            utf8::encode(to, data + i);
        }
        previous = ch.c;
        i += ch.length;
    }
    if (i == length)
        return true;
    moved.assign(data, i);
    while (i < length) {
        const Char ch = charAt(text, i);
        if (ch.c == kNotWellFormed)
            moved.push_back(text[i]);
        else
            utf8::append(moved, mapped<rule>(table, previous, ch.c));
        previous = ch.c;
        i += ch.length;
    }
    return false;
}

template <CaseRule rule> Text mapCopy(TextView text)
{
    Text result(text);
    Text moved;
    return mapInPlace<rule>(result.data(), result.size(), moved) ? result : moved;
}

} // namespace

namespace utf8 {

char32_t decode(const char* sequence, std::size_t length)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(sequence[i]));
    };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
               (byte(3) & 0x3F);
    }
}

std::size_t advance(TextView text, std::size_t from, std::size_t count)
{
    std::size_t i = from;
    for (; count > 0 && i < text.size(); --count) {
        const std::size_t n =
            static_cast<unsigned char>(text[i]) < 0x80 ? 1 : sequenceLength(text.substr(i));
        i += n == 0 ? 1 : n;
    }
    return i < text.size() ? i : text.size();
}

std::size_t lastCharacter(TextView text)
{
    if (text.empty())
        return 0;
    // A well-formed sequence is at most four bytes long.
    const std::size_t earliest = text.size() > 4 ? text.size() - 4 : 0;
    for (std::size_t i = earliest; i < text.size(); ++i) {
        if (sequenceLength(text.substr(i)) == text.size() - i)
            return i;
    }
    return text.size() - 1;
}

} // namespace utf8

QString toUnicode(TextView text)
{
    // Qt would take a leading U+FEFF for a byte-order mark and drop it.
    if (text.starts_with("\xEF\xBB\xBF"))
        return QChar(0xFEFF) + toUnicode(text.substr(3));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Text fromUnicode(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void appendUtf8(std::string& out, TextView text)
{
    out.append(text);
}

void appendEscaped(std::string& out, TextView text, std::span<const Escape> escapes)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = byteAt(i);
        const auto escape = std::ranges::find(escapes, text[i], &Escape::character);
        // U+0080 to U+009F are C2 80 to C2 9F.
        const bool c1 =
            byte == 0xC2 && i + 1 < text.size() && byteAt(i + 1) <= 0x9F && byteAt(i + 1) >= 0x80;
        if (escape == escapes.end() && byte >= 0x20 && byte != 0x7F && !c1)
            continue;
        out.append(text.substr(start, i - start));
        out.push_back('\\');
        if (escape != escapes.end()) {
            out.push_back(escape->letter);
        } else {
            const unsigned char code = c1 ? byteAt(++i) : byte;
            constexpr char kHex[] = "0123456789ABCDEF";
            out.push_back('x');
            out.push_back(kHex[code >> 4]);
            out.push_back(kHex[code & 0xF]);
        }
        start = i + 1;
    }
    out.append(text.substr(start));
}

char32_t fromWindows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

Text toWindows1252(TextView text)
{
    Text result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Char ch = charAt(text, i);
        result.push_back(ch.c == kNotWellFormed ? '?' : toWindows1252Char(ch.c));
        i += ch.length;
    }
    return result;
}

bool upperInPlace(char* data, std::size_t length, Text& moved)
{
    return mapInPlace<CaseRule::Upper>(data, length, moved);
}

bool properCaseInPlace(char* data, std::size_t length, Text& moved)
{
    return mapInPlace<CaseRule::Proper>(data, length, moved);
}

Text upperCase(TextView text)
{
    return mapCopy<CaseRule::Upper>(text);
}

Text properCase(TextView text)
{
    return mapCopy<CaseRule::Proper>(text);
}

std::size_t firstHighByte(const char* data, std::size_t length)
{
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    for (; i < length; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return i;
    }
    return length;
}

TextView trimSpaces(TextView text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == TextView::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

Text rinFromIdentifier(TextView identifier)
{
    const std::size_t first = utf8::advance(identifier, 0, 2);
    const std::size_t last = utf8::lastCharacter(identifier);
    if (first >= last)
        return {};
    return Text(identifier.substr(first, last - first));
}

Text numberText(std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Text(buffer, result.ptr);
}

std::int64_t divideRoundHalfEven(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace kinscope
