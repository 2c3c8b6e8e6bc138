#pragma once

// Lines of files that declare UTF-8 or ANSEL are translated to Windows-1252 before the reader's
// tag tests see them. Only the accented letters Windows-1252 holds are translated; every other
// byte passes through. Neither translation keeps state between lines.

#include "data/text.h"

#include <cstddef>

namespace kinscope {

Text DecodeUtf8Line(TextView line);
Text DecodeAnselLine(TextView line);

// In-place forms for the reader; the output is never longer than the input. Return the new
// length.
std::size_t decodeUtf8InPlace(char* line, std::size_t length);
std::size_t decodeAnselInPlace(char* line, std::size_t length);

// Index of the first byte of 0x80 or above, or length when there is none.
std::size_t firstHighByte(const char* data, std::size_t length);

// UTF-16 text (without regard to a byte-order mark) as Windows-1252, one character for every
// two bytes; an odd last byte is dropped and characters Windows-1252 cannot hold become '?'.
std::size_t decodeUtf16(const unsigned char* bytes, std::size_t size, bool bigEndian, char* out);

} // namespace kinscope
