#pragma once

// Text inside Kinscope's logic is Unicode as UTF-8 bytes: the decoders turn every file's
// characters into it, and ASCII, most of any GEDCOM file, costs one byte a character as it did
// when text was Windows-1252.

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kinscope {

using Text = std::string;
using TextView = std::string_view;

// The one pair of conversions between Kinscope text and Qt's strings.
QString toUnicode(TextView text);
Text fromUnicode(const QString& text);

// Appends text as UTF-8, for the terminal and UTF-8 files.
void appendUtf8(std::string& out, TextView text);

// A character that text written for a terminal or a script shows as a backslash and a letter.
struct Escape
{
    char character;
    char letter;
};
// Appends text with each character of escapes written as its backslash and letter, and every
// other control character (U+0000 to U+001F, U+007F to U+009F), which a terminal would act on,
// as \xHH, its code in two upper-case hexadecimal digits. text is UTF-8.
void appendEscaped(std::string& out, TextView text, std::span<const Escape> escapes);
// The escapes of a cell in the tab-separated lines Kinscope writes for scripts: what would end
// the cell or the line, and the backslash that begins an escape.
inline constexpr Escape kCellEscapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\r', 'r'}, {'\n', 'n'}};

// Text as Windows-1252 bytes, for files that other programs read in that character set; a
// character it cannot hold becomes '?'.
Text toWindows1252(TextView text);
// The character a Windows-1252 byte stands for. The five bytes Windows leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same number, as in Windows' own
// conversion, so that they come back as they went.
char32_t fromWindows1252(unsigned char byte);

// Reading and writing single characters of UTF-8. The readers are inline: the reader and the
// decoders call them for every character beyond ASCII.
namespace utf8 {
// Length of the well-formed sequence that starts text (1 to 4), or 0 when the first byte starts
// none: no overlong forms, no surrogates, nothing above U+10FFFF. text must not be empty.
inline std::size_t sequenceLength(TextView text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    const auto trail = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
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

// The character of a well-formed sequence of the given length.
char32_t decode(const char* sequence, std::size_t length);
constexpr std::size_t encodedLength(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The index of the byte count characters after from, or text's size when it has fewer. A byte
// that starts no well-formed sequence counts as a character.
std::size_t advance(TextView text, std::size_t from, std::size_t count);
// The index of the last character's first byte; 0 for an empty text.
std::size_t lastCharacter(TextView text);
// Writes the 1 to 4 bytes of c and returns how many.
inline std::size_t encode(char32_t c, char* out)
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

inline void append(Text& out, char32_t c)
{
    char bytes[4];
    out.append(bytes, encode(c, bytes));
}
} // namespace utf8

// Upper case and properCase use the Unicode simple case mappings, one character to one: ß stays
// ß, ÿ gives Ÿ, й gives Й. Bytes that are not well-formed UTF-8 stay as they are.
//
// The in-place forms change the text where it stands and return true. When a mapping changes
// a character's length in bytes (ı gives I, ſ gives S, ȿ gives Ȿ), the mapped text cannot stay
// where it stands: they return false with the whole mapped text in moved, and the text in place
// is then partly mapped, of no further use.
bool upperInPlace(char* data, std::size_t length, Text& moved);
bool properCaseInPlace(char* data, std::size_t length, Text& moved);
Text upperCase(TextView text);

// The first letter of every word in upper case and every other letter in lower case. A word
// begins at the start and after a space, TAB, LF, CR, VT, FF or NUL only, so O'BRIEN-SMITH
// becomes O'brien-smith.
Text properCase(TextView text);

// ASCII letters only, for keys that are ASCII: every other byte of UTF-8 text, the bytes of
// its other letters included, stays as it is.
constexpr char upperChar(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}
constexpr char lowerChar(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Index of the first byte of 0x80 or above, or length when there is none.
std::size_t firstHighByte(const char* data, std::size_t length);

// How many records on a pass over them asks for the text it will read: far enough for memory
// to answer, near enough that the bytes are still in the cache when their turn comes.
inline constexpr int kPrefetchAhead = 8;

// Asks for the bytes of a text that a loop will read kPrefetchAhead steps on. The values of
// consecutive records lie hundreds of bytes apart in a file, too far for the processor to foresee,
// and a pass over 500,000 of them otherwise waits for memory at every one.
inline void prefetch(TextView text)
{
#if defined(__GNUC__)
    __builtin_prefetch(text.data());
#else
    (void)text;
#endif
}

// Leading and trailing spaces (not other white space) removed.
TextView trimSpaces(TextView text);

// An identifier without its first two characters and its last one: @I123@ gives 123.
Text rinFromIdentifier(TextView identifier);

// Decimal text of a number.
Text numberText(std::int64_t value);

// Rounds numerator / denominator to the nearest whole number, halves to even (denominator > 0).
std::int64_t divideRoundHalfEven(std::int64_t numerator, std::int64_t denominator);

} // namespace kinscope
