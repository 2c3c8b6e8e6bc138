#include "data/text.h"

#include <array>
#include <charconv>

namespace kinscope {
namespace {

// Unicode code points of Windows-1252 0x80 to 0x9F. The five codes Windows leaves undefined map
// to the C1 control of the same value, as Windows' own conversion does, so they round-trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t codePoint(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F)
        return kHighControls[c - 0x80];
    return c;
}

char fromCodePoint(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7)
            table[c] = static_cast<unsigned char>(c - 32);
    }
    table[0x9A] = 0x8A;
    table[0x9C] = 0x8C;
    table[0x9E] = 0x8E;
    table[0xFF] = 0x9F;
    return table;
}

constexpr std::array<unsigned char, 256> makeLowerTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    const auto upper = makeUpperTable();
    for (int c = 0; c < 256; ++c) {
        if (upper[c] != c)
            table[upper[c]] = static_cast<unsigned char>(c);
    }
    return table;
}

bool startsWord(char previous)
{
    switch (previous) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case '\0':
        return true;
    default:
        return false;
    }
}

} // namespace

namespace detail {
constinit const std::array<unsigned char, 256> kUpperTable = makeUpperTable();
constinit const std::array<unsigned char, 256> kLowerTable = makeLowerTable();
} // namespace detail

QString toUnicode(TextView text)
{
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char c : text)
        *out++ = QChar(codePoint(static_cast<unsigned char>(c)));
    return result;
}

Text fromUnicode(const QString& text)
{
    Text result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text)
        result.push_back(fromCodePoint(c.unicode()));
    return result;
}

Text toWindows1252(TextView text)
{
    // Kinscope's text is held in Windows-1252 already.
    return Text(text);
}

void appendUtf8(std::string& out, TextView text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
            continue;
        }
        const char16_t u = codePoint(byte);
        if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        }
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

void upperInPlace(char* data, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        data[i] = upperChar(data[i]);
}

void properCaseInPlace(char* data, std::size_t length)
{
    char previous = ' ';
    for (std::size_t i = 0; i < length; ++i) {
        const char c = data[i];
        data[i] = startsWord(previous) ? upperChar(c) : lowerChar(c);
        previous = c;
    }
}

Text UpperCase(TextView text)
{
    Text result(text);
    upperInPlace(result.data(), result.size());
    return result;
}

Text ProperCase(TextView text)
{
    Text result(text);
    properCaseInPlace(result.data(), result.size());
    return result;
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
    if (identifier.size() <= 3)
        return {};
    return Text(identifier.substr(2, identifier.size() - 3));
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
