/*
 * Turns a GEDCOM file's bytes into lines for a raw viewer. read loads the whole file and hands the
 * bytes to fromBytes. fromBytes picks a decoding from a leading mark or the header's CHAR value,
 * converts UTF-16 to UTF-8 up front, and records each line's start and length. line decodes one
 * line on demand by the chosen decoding, so the text becomes QString only one line at a time.
 */
#include "shell/raw_file.h"

#include "data/charset.h"
#include "data/native_path.h"
#include "shell/file_properties.h"

#include <QFile>

namespace kinscope {
namespace {

constexpr TextView kUtf8Mark = "\xEF\xBB\xBF";

// The value of the header's first "1 CHAR" line; GEDCOM names it before any record.
TextView characterSetOf(TextView text)
{
    constexpr TextView kTag = "1 CHAR ";
    // The whole text is searched, so the first "1 CHAR " anywhere counts. "1 CHAR ANSEL\r\n"
    // yields "ANSEL"; no match gives an empty value.
    const auto at = text.find(kTag);
    if (at == TextView::npos)
        return {};
    const TextView rest = text.substr(at + kTag.size());
    return trimSpaces(rest.substr(0, rest.find_first_of("\r\n")));
}

} // namespace

std::optional<RawFileLines> RawFileLines::read(const QString& path, QString* error)
{
    QFile file;
    // openForReading reports failure as text, empty on success; that text is passed on through
    // error when the caller asks for it.
    const QString failure = openForReading(file, path);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // A read error after a good open fails the whole read rather than showing part of the file.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return fromBytes(TextView(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

RawFileLines RawFileLines::fromBytes(TextView bytes)
{
    RawFileLines lines;
    // A two-byte UTF-16 mark is skipped and the rest is converted to UTF-8 in m_bytes, so line
    // then decodes it as UTF-8.
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (utf16) {
        const bool bigEndian = bytes.starts_with("\xFE\xFF");
        const auto* units = reinterpret_cast<const unsigned char*>(bytes.data()) + 2;
        const std::size_t size = bytes.size() - 2;
        // The buffer is sized first by utf16AsUtf8Size, then filled in place by decodeUtf16.
        lines.m_bytes.resize(utf16AsUtf8Size(units, size, bigEndian));
        decodeUtf16(units, size, bigEndian, lines.m_bytes.data());
        lines.m_characterSet = bigEndian ? u"UTF-16BE"_qs : u"UTF-16LE"_qs;
        lines.m_decoding = Decoding::Utf8;
    } else {
        // A UTF-8 mark is dropped from the stored bytes, and the mark alone forces UTF-8 even when
        // CHAR names another set.
        const bool marked = bytes.starts_with(kUtf8Mark);
        lines.m_bytes = Text(marked ? bytes.substr(kUtf8Mark.size()) : bytes);
        const TextView declared = characterSetOf(lines.m_bytes);
        lines.m_characterSet = toUnicode(declared);
        // Only exact matches of "UTF-8" and "ANSEL" are chosen. Any other name, or none, decodes
        // as Windows-1252, while characterSet still reports the declared name.
        lines.m_decoding = marked || declared == "UTF-8" ? Decoding::Utf8
                           : declared == "ANSEL"         ? Decoding::Ansel
                                                         : Decoding::Windows1252;
    }
    // Lines end at CR LF, LF or CR alone, whichever the file uses.
    const TextView text = lines.m_bytes;
    std::size_t start = 0;
    // The loop runs to i == size, so the last line is closed even without a separator. "A\r\nB"
    // gives starts 0 and 3 with lengths 1 and 1; "A\n" adds a final empty line; empty input gives
    // one empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r')
            continue;
        lines.m_starts.push_back(start);
        lines.m_lengths.push_back(static_cast<std::uint32_t>(i - start));
        // CR followed by LF is one separator; LF followed by CR counts as two, with an empty line
        // between them.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

QString RawFileLines::line(int index) const
{
    // An index out of range gives an empty string.
    if (index < 0 || index >= count())
        return {};
    const auto i = static_cast<std::size_t>(index);
    const TextView bytes = TextView(m_bytes).substr(m_starts[i], m_lengths[i]);
    switch (m_decoding) {
    case Decoding::Utf8:
        return toUnicode(decodedUtf8Line(bytes));
    case Decoding::Ansel:
        return toUnicode(decodedAnselLine(bytes));
    case Decoding::Windows1252:
        return toUnicode(decodedWindows1252Line(bytes));
    }
    return {};
}

QString rawFileTitle(const QString& path)
{
    return displayPath(fileNameOf(path)) + u" - Raw GEDCOM File"_qs;
}

QString rawFileReadingText(const QString& path)
{
    return u"Reading "_qs + displayPath(path) + u"\u2026"_qs;
}

QString rawFileErrorText(const QString& path, const QString& reason)
{
    return u"Error opening file: "_qs + displayPath(path) + u"\n"_qs + reason;
}

} // namespace kinscope
