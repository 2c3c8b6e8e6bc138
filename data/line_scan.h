#pragma once

// Splitting the text of a GEDCOM file into lines, and finding where in a line the fragments of
// the reader's tag tests first occur.

#include "data/text.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kinscope {

// The fragments of the tag tests. "1 DEAT" and " DATE " each serve two tests.
enum Fragment : int
{
    Sour1,
    Vers2,
    Name2,
    DateSp,
    Time2,
    Char1,
    Dest1,
    Subm0,
    Indi,
    Name1,
    Givn2,
    Surn2,
    Sex1,
    Birt1,
    Chr1,
    Deat1,
    Buri1,
    Chan1,
    StatSp,
    PlacSp,
    Bapl1,
    Endl1,
    Slgc1,
    Slgs1,
    TempSp,
    Fams1,
    Famc1,
    Husb1,
    Wife1,
    Marr1,
    Date2,
    Plac2,
    Fam0,
    Resn1,
    Npfx2,
    Nsfx2,
    Titl1,
    kFragmentCount
};

// Where each fragment first occurs in a line. Every fragment holds a blank, so looking at the
// blanks of a line finds every occurrence of every fragment in one pass.
struct Hits
{
    std::uint64_t mask = 0;
    std::array<std::uint32_t, kFragmentCount> pos;
    bool highBytes = false; // the line holds bytes of 0x80 and above

    bool has(Fragment f) const { return (mask >> f) & 1u; }
    void add(Fragment f, std::size_t at)
    {
        if (!has(f)) {
            mask |= std::uint64_t{1} << f;
            pos[f] = static_cast<std::uint32_t>(at);
        }
    }
};

// The fragments of one line. The text must be followed by at least twenty readable bytes, as
// the search reads sixteen bytes at a time and looks five bytes further.
Hits scanFragments(const char* line, std::size_t length);

struct Line
{
    char* data = nullptr;
    std::size_t length = 0;
    TextView text() const { return {data, length}; }
};

// Every kind of line end a text holds. A CR LF pair counts as one of each kind, and in crLf.
struct LineEnds
{
    std::int64_t crLf = 0;
    std::int64_t lf = 0;
    std::int64_t cr = 0;

    LineEnds& operator+=(const LineEnds& more)
    {
        crLf += more.crLf;
        lf += more.lf;
        cr += more.cr;
        return *this;
    }
};

// The line ends of size bytes, in one pass. A pair split by data's start is not seen.
LineEnds countLineEnds(const char* data, std::size_t size);

// The lines of a text, one after the other. Lines end at every CR LF pair; a text without one
// splits at LF, and a text with neither at CR, so that old Macintosh exports read too.
class LineCursor
{
public:
    LineCursor(char* data, std::size_t size);
    // The same, with the text's line ends already counted.
    LineCursor(char* data, std::size_t size, const LineEnds& ends);

    // The text the lines are cut from.
    char* text() const { return m_data; }
    // U: the number of the last line; -1 for an empty text.
    std::int64_t lastLine() const { return m_lastLine; }
    // Number of the line the last next() gave.
    std::int64_t lineNumber() const { return m_lineNumber; }
    // The next line, or nothing after the last.
    std::optional<Line> next();

private:
    enum class Separator
    {
        CrLf,
        Lf,
        Cr,
        None
    };

    char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    Separator m_separator = Separator::None;
    std::int64_t m_lastLine = -1;
    std::int64_t m_lineNumber = -1;
    bool m_done;
};

} // namespace kinscope
