#include "grid/find_fold.h"

#include <QChar>
#include <QString>

#include <span>
#include <string_view>

namespace kinscope {
namespace {

// Letters with a stroke, a slash or a ligature have no decomposition; a reader types them as
// the letters they look like.
bool appendBaseLetters(std::u32string& out, char32_t folded)
{
    struct BaseLetters
    {
        char32_t letter;
        std::u32string_view base;
    };
    static constexpr BaseLetters kBaseLetters[] = {
        {U'ł', U"l"},  {U'đ', U"d"},  {U'ø', U"o"},  {U'æ', U"ae"},
        {U'œ', U"oe"}, {U'ß', U"ss"}, {U'ẞ', U"ss"},
    };
    for (const BaseLetters& entry : kBaseLetters) {
        if (entry.letter == folded) {
            out.append(entry.base);
            return true;
        }
    }
    return false;
}

// Cyrillic and Greek letters as a reader with a Latin keyboard spells them, so that "elkina"
// finds Ёлкина: the common romanisations (ж zh, х kh, ц ts, щ shch; θ th, χ ch, ψ ps). Letters
// with marks arrive here without them, as й arrives as и. The tables are indexed by the
// lower-case letter, which folding has made of every capital.
constexpr char32_t kFirstCyrillic = U'а';
constexpr std::u32string_view kCyrillic[] = {U"a",  U"b",    U"v", U"g", U"d", U"e",  U"zh", U"z",
                                             U"i",  U"i",    U"k", U"l", U"m", U"n",  U"o",  U"p",
                                             U"r",  U"s",    U"t", U"u", U"f", U"kh", U"ts", U"ch",
                                             U"sh", U"shch", U"",  U"y", U"",  U"e",  U"yu", U"ya"};
// ѐ to џ: the Serbian, Macedonian, Ukrainian and Belarusian letters.
constexpr char32_t kFirstCyrillicExtra = U'ѐ';
constexpr std::u32string_view kCyrillicExtra[] = {U"e", U"e", U"dj", U"g",  U"ye", U"dz",
                                                  U"i", U"i", U"j",  U"lj", U"nj", U"c",
                                                  U"k", U"i", U"u",  U"dz"};
constexpr char32_t kFirstGreek = U'α';
constexpr std::u32string_view kGreek[] = {U"a", U"v", U"g", U"d", U"e",  U"z",  U"i", U"th", U"i",
                                          U"k", U"l", U"m", U"n", U"x",  U"o",  U"p", U"r",  U"s",
                                          U"s", U"t", U"y", U"f", U"ch", U"ps", U"o"};

bool appendRomanised(std::u32string& out, char32_t folded)
{
    const auto from = [&](char32_t first, std::span<const std::u32string_view> table) {
        if (folded < first || folded - first >= table.size())
            return false;
        out.append(table[folded - first]);
        return true;
    };
    return from(kFirstCyrillic, kCyrillic) || from(kFirstCyrillicExtra, kCyrillicExtra) ||
           from(kFirstGreek, kGreek) || (folded == U'ґ' && (out.push_back(U'g'), true));
}

void appendFoldedText(std::u32string& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        appendFolded(out, c);
    }
}

} // namespace

void appendFolded(std::u32string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c);
        return;
    }
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        appendFoldedText(out, QChar::decomposition(c));
        return;
    }
    if (QChar::category(c) == QChar::Mark_NonSpacing)
        return;
    const char32_t folded = QChar::toCaseFolded(c);
    if (!appendBaseLetters(out, folded) && !appendRomanised(out, folded))
        out.push_back(folded);
}

std::u32string foldedForFind(QStringView text)
{
    std::u32string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    appendFoldedText(out, text);
    return out;
}

void foldInto(std::u32string& out, TextView text)
{
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = utf8::sequenceLength(text.substr(i));
        if (length == 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        appendFolded(out, length == 1 ? static_cast<unsigned char>(text[i])
                                      : utf8::decode(text.data() + i, length));
        i += length;
    }
}

} // namespace kinscope
