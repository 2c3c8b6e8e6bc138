#pragma once

// A GEDCOM file's text as a viewer shows it: its lines as they stand in the file, decoded by
// the file's character set, with nothing interpreted.

#include "data/text.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kinscope {

class RawFileLines
{
public:
    // The file at path; nothing when it cannot be read, and then error says why.
    static std::optional<RawFileLines> read(const QString& path, QString* error = nullptr);
    // The same for bytes already in memory.
    static RawFileLines fromBytes(TextView bytes);

    int count() const { return static_cast<int>(m_starts.size()); }
    QString line(int index) const;
    // The character set the lines are decoded by, as the file names it.
    const QString& characterSet() const { return m_characterSet; }

private:
    enum class Decoding
    {
        Utf8,
        Ansel,
        Windows1252,
    };

    Text m_bytes;
    std::vector<std::size_t> m_starts; // each line's first byte; a line ends where the next
                                       // starts, less its separator
    std::vector<std::uint32_t> m_lengths;
    Decoding m_decoding = Decoding::Windows1252;
    QString m_characterSet;
};

// The viewer's texts for the file at path: its title, and what it shows while the file is read
// and when the file cannot be read for reason.
QString rawFileTitle(const QString& path);
QString rawFileReadingText(const QString& path);
QString rawFileErrorText(const QString& path, const QString& reason);

} // namespace kinscope
