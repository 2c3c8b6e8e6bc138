#include "data/text.h"

#include <algorithm>
#include <array>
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

Char charAt(TextView text, std::size_t i)
{
    const unsigned char b = byteAt(text, i);
    if (b < 0x80)
        return {b, 1};
    const std::size_t n = utf8::sequenceLength(text.substr(i));
    if (n == 0)
        return {kNotWellFormed, 1};
    return {utf8::decode(text.data() + i, n), n};
}

enum class CaseRule
{
    Upper,
    Proper,
    Fold,
};

bool startsWord(char32_t previous)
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

char32_t mapped(CaseRule rule, char32_t previous, char32_t c)
{
    if (c == kNotWellFormed)
        return c;
    switch (rule) {
    case CaseRule::Upper:
        return QChar::toUpper(c);
    case CaseRule::Proper:
        return startsWord(previous) ? QChar::toUpper(c) : QChar::toLower(c);
    case CaseRule::Fold:
        break;
    }
    return QChar::toCaseFolded(c);
}

// The ASCII part of a text, the whole of it as a rule, by the rule without Unicode's tables.
void mapAscii(char* data, std::size_t length, CaseRule rule)
{
    switch (rule) {
    case CaseRule::Upper:
        for (std::size_t i = 0; i < length; ++i)
            data[i] = upperChar(data[i]);
        return;
    case CaseRule::Proper: {
        char previous = ' ';
        for (std::size_t i = 0; i < length; ++i) {
            const char c = data[i];
            data[i] =
                startsWord(static_cast<unsigned char>(previous)) ? upperChar(c) : lowerChar(c);
            previous = c;
        }
        return;
    }
    case CaseRule::Fold:
        for (std::size_t i = 0; i < length; ++i)
            data[i] = lowerChar(data[i]);
        return;
    }
}

bool keepsLength(TextView text, CaseRule rule, char32_t previous)
{
    for (std::size_t i = 0; i < text.size();) {
        const Char ch = charAt(text, i);
        if (ch.c != kNotWellFormed &&
            utf8::encodedLength(mapped(rule, previous, ch.c)) != ch.length)
            return false;
        previous = ch.c;
        i += ch.length;
    }
    return true;
}

bool mapInPlace(char* data, std::size_t length, CaseRule rule)
{
    const std::size_t high = firstHighByte(data, length);
    const TextView text(data, length);
    // Checked before anything changes, so that a text that cannot be mapped in place stays whole.
    const char32_t beforeHigh = high > 0 ? byteAt(text, high - 1) : U' ';
    if (high < length && !keepsLength(text.substr(high), rule, beforeHigh))
        return false;
    mapAscii(data, high, rule);
    char32_t previous = beforeHigh;
    for (std::size_t i = high; i < length;) {
        const Char ch = charAt(text, i);
        const char32_t to = mapped(rule, previous, ch.c);
        if (to != ch.c)
            utf8::encode(to, data + i);
        previous = ch.c;
        i += ch.length;
    }
    return true;
}

Text mapCopy(TextView text, CaseRule rule)
{
    Text result(text);
    if (mapInPlace(result.data(), result.size(), rule))
        return result;
    result.clear();
    char32_t previous = U' ';
    for (std::size_t i = 0; i < text.size();) {
        const Char ch = charAt(text, i);
        if (ch.c == kNotWellFormed)
            result.push_back(text[i]);
        else
            utf8::append(result, mapped(rule, previous, ch.c));
        previous = ch.c;
        i += ch.length;
    }
    return result;
}

} // namespace

namespace utf8 {

std::size_t sequenceLength(TextView text)
{
    const unsigned char lead = byteAt(text, 0);
    if (lead < 0x80)
        return 1;
    const auto trail = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < text.size() && byteAt(text, i) >= low && byteAt(text, i) <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF)
        return trail(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 would be overlong below A0; ED at A0 and above would be a surrogate.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return trail(1, low, high) && trail(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 would be overlong below 90; F4 at 90 and above would pass U+10FFFF.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return trail(1, low, high) && trail(2, 0x80, 0xBF) && trail(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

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

std::size_t encodedLength(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

std::size_t advance(TextView text, std::size_t from, std::size_t count)
{
    std::size_t i = from;
    for (; count > 0 && i < text.size(); --count)
        i += std::max<std::size_t>(1, sequenceLength(text.substr(i)));
    return std::min(i, text.size());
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

std::size_t encode(char32_t c, char* out)
{
    const auto put = [&](std::size_t i, char32_t bits) { out[i] = static_cast<char>(bits); };
    if (c < 0x80) {
        put(0, c);
        return 1;
    }
    if (c < 0x800) {
        put(0, 0xC0 | (c >> 6));
        put(1, 0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        put(0, 0xE0 | (c >> 12));
        put(1, 0x80 | ((c >> 6) & 0x3F));
        put(2, 0x80 | (c & 0x3F));
        return 3;
    }
    put(0, 0xF0 | (c >> 18));
    put(1, 0x80 | ((c >> 12) & 0x3F));
    put(2, 0x80 | ((c >> 6) & 0x3F));
    put(3, 0x80 | (c & 0x3F));
    return 4;
}

void append(Text& out, char32_t c)
{
    char bytes[4];
    out.append(bytes, encode(c, bytes));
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

bool upperInPlace(char* data, std::size_t length)
{
    return mapInPlace(data, length, CaseRule::Upper);
}

bool properCaseInPlace(char* data, std::size_t length)
{
    return mapInPlace(data, length, CaseRule::Proper);
}

Text UpperCase(TextView text)
{
    return mapCopy(text, CaseRule::Upper);
}

Text ProperCase(TextView text)
{
    return mapCopy(text, CaseRule::Proper);
}

Text foldCase(TextView text)
{
    return mapCopy(text, CaseRule::Fold);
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

Text Rin(TextView identifier)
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
