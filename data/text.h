#pragma once

// Text inside Kinscope's logic is Windows-1252 bytes, one byte per character, as GEDCOM files
// of the era hold it. Conversion to Unicode happens only where text leaves the logic.

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kinscope {

using Text = std::string;
using TextView = std::string_view;

// The one pair of conversions between Kinscope text and Unicode. Characters that Windows-1252
// cannot hold become '?'.
QString toUnicode(TextView text);
Text fromUnicode(const QString& text);

// Appends text as UTF-8, for the terminal and UTF-8 files.
void appendUtf8(std::string& out, TextView text);

// Text as Windows-1252 bytes, for files that other programs read in that character set; a
// character it cannot hold becomes '?'.
Text toWindows1252(TextView text);

// Case mapping follows the Windows-1252 letter pairs (a-z, the accented Latin-1 letters,
// Š/š, Œ/œ, Ž/ž, Ÿ/ÿ).
namespace detail {
extern const std::array<unsigned char, 256> kUpperTable;
extern const std::array<unsigned char, 256> kLowerTable;
} // namespace detail

inline char upperChar(char c)
{
    return static_cast<char>(detail::kUpperTable[static_cast<unsigned char>(c)]);
}
inline char lowerChar(char c)
{
    return static_cast<char>(detail::kLowerTable[static_cast<unsigned char>(c)]);
}
void upperInPlace(char* data, std::size_t length);
void properCaseInPlace(char* data, std::size_t length);
Text UpperCase(TextView text);

// The first letter of every word in upper case and every other letter in lower case. A word
// begins at the start and after a space, TAB, LF, CR, VT, FF or NUL only, so O'BRIEN-SMITH
// becomes O'brien-smith.
Text ProperCase(TextView text);

// Leading and trailing spaces (not other white space) removed.
TextView trimSpaces(TextView text);

// An identifier without its first two characters and its last one: @I123@ gives 123.
Text Rin(TextView identifier);

// Decimal text of a number.
Text numberText(std::int64_t value);

// Rounds numerator / denominator to the nearest whole number, halves to even (denominator > 0).
std::int64_t divideRoundHalfEven(std::int64_t numerator, std::int64_t denominator);

} // namespace kinscope
