#include "data/charset.h"

#include <cstdint>
#include <cstring>

namespace kinscope {
namespace {

unsigned char byteAt(const char* data, std::size_t i)
{
    return static_cast<unsigned char>(data[i]);
}

char utf8LatinExtended(unsigned char trail)
{
    switch (trail) {
    case 0x92:
        return '\x8C'; // Œ
    case 0x93:
        return '\x9C'; // œ
    case 0xA0:
        return '\x8A'; // Š
    case 0xA1:
        return '\x9A'; // š
    case 0xB8:
        return '\x9F'; // Ÿ
    default:
        return static_cast<char>(trail);
    }
}

char anselDiaeresis(char base)
{
    switch (base) {
    case 'a':
        return '\xE4';
    case 'e':
        return '\xEB';
    case 'i':
        return '\xEF';
    case 'o':
        return '\xF6';
    case 'u':
        return '\xFC';
    case 'y':
        return '\xFF';
    case 'A':
        return '\xC4';
    case 'E':
        return '\xCB';
    case 'I':
        return '\xCF';
    case 'O':
        return '\xD6';
    case 'U':
        return '\xDC';
    case 'Y':
        return '\x9F';
    default:
        return base;
    }
}

char anselRing(char base)
{
    switch (base) {
    case 'a':
        return '\xE5';
    case 'A':
        return '\xC5';
    default:
        return base;
    }
}

} // namespace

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
        if (byteAt(data, i) >= 0x80)
            return i;
    }
    return length;
}

std::size_t decodeUtf8InPlace(char* line, std::size_t length)
{
    std::size_t in = firstHighByte(line, length);
    std::size_t out = in;
    while (in < length) {
        const unsigned char c = byteAt(line, in);
        // A lead byte at the end of the line, or C3 with a trail beyond BF, has no Windows-1252
        // meaning; its bytes are kept as they stand rather than failing the whole file.
        const bool hasTrail = in + 1 < length;
        const unsigned char d = hasTrail ? byteAt(line, in + 1) : 0;
        if (hasTrail && c == 0xC2) {
            line[out++] = static_cast<char>(d);
            in += 2;
        } else if (hasTrail && c == 0xC3 && d <= 0xBF) {
            line[out++] = static_cast<char>(d + 0x40);
            in += 2;
        } else if (hasTrail && c == 0xC5) {
            line[out++] = utf8LatinExtended(d);
            in += 2;
        } else if (c == 0xC3 && hasTrail) {
            line[out++] = static_cast<char>(c);
            line[out++] = static_cast<char>(d);
            in += 2;
        } else {
            line[out++] = static_cast<char>(c);
            in += 1;
        }
    }
    return out;
}

std::size_t decodeAnselInPlace(char* line, std::size_t length)
{
    std::size_t in = firstHighByte(line, length);
    std::size_t out = in;
    while (in < length) {
        const unsigned char c = byteAt(line, in);
        if (c == 0xE8 || c == 0xEA) {
            if (in + 1 < length) {
                const char base = line[in + 1];
                line[out++] = c == 0xE8 ? anselDiaeresis(base) : anselRing(base);
            }
            in += 2;
        } else {
            line[out++] = static_cast<char>(c);
            in += 1;
        }
    }
    return out;
}

Text DecodeUtf8Line(TextView line)
{
    Text result(line);
    result.resize(decodeUtf8InPlace(result.data(), result.size()));
    return result;
}

Text DecodeAnselLine(TextView line)
{
    Text result(line);
    result.resize(decodeAnselInPlace(result.data(), result.size()));
    return result;
}

std::size_t decodeUtf16(const unsigned char* bytes, std::size_t size, bool bigEndian, char* out)
{
    const std::size_t count = size / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char first = bytes[2 * i];
        const unsigned char second = bytes[2 * i + 1];
        const char16_t unit = bigEndian ? static_cast<char16_t>(first << 8 | second)
                                        : static_cast<char16_t>(second << 8 | first);
        out[i] = unit < 0x80 ? static_cast<char>(unit) : fromUnicode(QString(QChar(unit)))[0];
    }
    return count;
}

} // namespace kinscope
