#pragma once

// Text as Find compares it: without regard to case or accents, so that "dvorak" finds Dvořák.
// Each character is decomposed, loses its combining marks and is case-folded; a few letters
// whose stroke or ligature no decomposition removes (ł, đ, ø, æ, œ, ß) become the letters a
// reader without them would type, and Cyrillic and Greek letters their Latin spellings.

#include "data/text.h"

#include <QStringView>

#include <string>

namespace kinscope {

// Appends the folded form of one character.
void appendFolded(std::u32string& out, char32_t c);
// The folded form of text the user typed.
std::u32string foldedForFind(QStringView text);
// Replaces out with the folded form of UTF-8 text; out keeps its room, so a caller that folds
// many names in turn allocates only while the longest grows.
void foldInto(std::u32string& out, TextView text);

} // namespace kinscope
