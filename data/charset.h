#pragma once

// Turning the lines of a GEDCOM file into Kinscope's UTF-8 text by the character set the file
// declares. No decoder keeps state between lines, so a sequence never continues across a line
// break, and none fails: a byte that means nothing in its character set is read as the
// Windows-1252 character it would be there.

#include "data/text.h"

#include <cstddef>

namespace kinscope {

enum class LineCharset
{
    Windows1252,
    Utf8,
    Ansel,
};

// True when decoding would give the line back as it is, found without a copy: the line has no
// byte of 0x80 or above, or it is well-formed UTF-8 and the character set is UTF-8.
bool decodesToItself(LineCharset charset, TextView line);
// Appends the decoded line to out. A decoded line can be longer than the line: a Windows-1252
// é takes two bytes of UTF-8 and € three.
void decodeLine(LineCharset charset, TextView line, Text& out);

// Well-formed UTF-8 stays; a byte that starts no well-formed sequence is its Windows-1252
// character, and decoding goes on at the next byte: C3 41 gives "ÃA".
Text decodedUtf8Line(TextView line);
// The ANSEL of GEDCOM (ANSI Z39.47 with the GEDCOM additions). A combining mark comes before its
// base character in ANSEL and after it in Unicode: the marks follow their base in the order read
// and the line is composed (NFC), so E2 65 gives é and E3 E1 61 gives ầ. Marks with no base at
// the end of the line are dropped; bytes the table does not list are Windows-1252.
Text decodedAnselLine(TextView line);
Text decodedWindows1252Line(TextView line);

bool isWellFormedUtf8(TextView text);

// A whole UTF-16 content (its byte-order mark, if any, is a character like any other) as UTF-8:
// surrogate pairs join, an unpaired surrogate gives U+FFFD and an odd last byte is dropped.
// utf16AsUtf8Size gives the number of bytes decodeUtf16 writes to out.
std::size_t utf16AsUtf8Size(const unsigned char* bytes, std::size_t size, bool bigEndian);
std::size_t decodeUtf16(const unsigned char* bytes, std::size_t size, bool bigEndian, char* out);

} // namespace kinscope
