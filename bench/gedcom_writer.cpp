/*
 * Turns a Population into GEDCOM text. writeGedcomFile opens the file and sends the header, each
 * individual, each family, the sources and the trailer, in that order, through one LineSink. The
 * details of each record come from the make*Record functions with the given seed, while the links
 * (FAMS, FAMC, HUSB, WIFE, CHIL) are read straight from the Population. LineSink builds each
 * "level tag value" line, converts it to ANSEL when the variant asks for that, adds the chosen
 * line end and writes the file in pieces of about a megabyte. anselFromUtf8 decodes two-byte UTF-8
 * and has appendAnsel choose the ANSEL bytes for each letter.
 */
#include "bench/gedcom_writer.h"

#include "bench/records.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace kinscope::bench {
namespace {

// These are the combining-mark bytes shared by both tables below. appendAnsel writes one of them
// and then the base letter it belongs to.
constexpr unsigned char kGrave = 0xE1, kAcute = 0xE2, kCircumflex = 0xE3, kTilde = 0xE4,
                        kDotAbove = 0xE7, kDiaeresis = 0xE8, kCaron = 0xE9, kRing = 0xEA,
                        kCedilla = 0xF0, kOgonek = 0xF1;

// The capitals U+00C0 to U+00DF: a mark and a base letter, or (mark 0) the codes of the
// capital and the small letter that ANSEL holds as letters of their own.
struct AnselLetter
{
    // Zero when the letter is written with a single code of its own, taken from capital or small.
    unsigned char mark;
    // Always the capital. appendAnsel makes the small letter from it by adding 'a' - 'A'.
    char base;
    // Read only when mark is 0. small stays 0 in the last slot, because U+00FF is dealt with
    // before the table is used.
    unsigned char capital = 0;
    unsigned char small = 0;
};

// Indexed by code & 0x1F, so entry i serves both U+00C0+i and U+00E0+i, and the entries must
// follow Unicode order exactly. For example, U+00C9 and U+00E9 both reach entry 9, {kAcute, 'E'},
// which yields the acute byte followed by 'E' or 'e'. Entry 0x17 holds '*' and '/' for U+00D7 and
// U+00F7, which are not letters.
constexpr std::array<AnselLetter, 32> kLetters = {{
    {kGrave, 'A'},      {kAcute, 'A'}, {kCircumflex, 'A'}, {kTilde, 'A'},
    {kDiaeresis, 'A'},  {kRing, 'A'},  {0, 0, 0xA5, 0xB5}, {kCedilla, 'C'},
    {kGrave, 'E'},      {kAcute, 'E'}, {kCircumflex, 'E'}, {kDiaeresis, 'E'},
    {kGrave, 'I'},      {kAcute, 'I'}, {kCircumflex, 'I'}, {kDiaeresis, 'I'},
    {0, 0, 0xA3, 0xBA}, {kTilde, 'N'}, {kGrave, 'O'},      {kAcute, 'O'},
    {kCircumflex, 'O'}, {kTilde, 'O'}, {kDiaeresis, 'O'},  {0, 0, '*', '/'},
    {0, 0, 0xA2, 0xB2}, {kGrave, 'U'}, {kAcute, 'U'},      {kCircumflex, 'U'},
    {kDiaeresis, 'U'},  {kAcute, 'Y'}, {0, 0, 0xA4, 0xB4}, {0, 0, 0xCF, 0},
}};

// The letters of Latin Extended-A that Czech and Polish names hold, as a mark and a base
// letter, or (mark 0) as the ANSEL code of a letter of its own.
struct AnselExtended
{
    // A code point in Latin Extended-A; appendAnsel finds it by equality.
    char16_t code;
    unsigned char mark;
    // This is unsigned char because the letters with codes of their own need values above 0x7F,
    // and a signed char could not take those in a braced constant initializer.
    unsigned char base;
};

// Searched linearly, so the order of the entries does not matter. A code point at or above 0x100
// that is missing here, such as any Greek or Cyrillic letter, is written as '?'.
constexpr AnselExtended kExtended[] = {
    {0x0104, kOgonek, 'A'},   {0x0105, kOgonek, 'a'},   {0x0106, kAcute, 'C'},
    {0x0107, kAcute, 'c'},    {0x010C, kCaron, 'C'},    {0x010D, kCaron, 'c'},
    {0x010E, kCaron, 'D'},    {0x010F, kCaron, 'd'},    {0x0118, kOgonek, 'E'},
    {0x0119, kOgonek, 'e'},   {0x011A, kCaron, 'E'},    {0x011B, kCaron, 'e'},
    {0x0141, 0, 0xA1},        {0x0142, 0, 0xB1},        {0x0143, kAcute, 'N'},
    {0x0144, kAcute, 'n'},    {0x0147, kCaron, 'N'},    {0x0148, kCaron, 'n'},
    {0x0158, kCaron, 'R'},    {0x0159, kCaron, 'r'},    {0x015A, kAcute, 'S'},
    {0x015B, kAcute, 's'},    {0x0160, kCaron, 'S'},    {0x0161, kCaron, 's'},
    {0x0164, kCaron, 'T'},    {0x0165, kCaron, 't'},    {0x016E, kRing, 'U'},
    {0x016F, kRing, 'u'},     {0x0179, kAcute, 'Z'},    {0x017A, kAcute, 'z'},
    {0x017B, kDotAbove, 'Z'}, {0x017C, kDotAbove, 'z'}, {0x017D, kCaron, 'Z'},
    {0x017E, kCaron, 'z'},
};

// code is a code point below 0x800, as anselFromUtf8 builds it. The checks go from Latin
// Extended-A, to the ÿ special case, to the Latin-1 table. For example, U+0141 is found in
// kExtended with mark 0, so a single base byte is written.
void appendAnsel(std::string& out, unsigned code)
{
    if (code >= 0x100) {
        const auto* found = std::find_if(std::begin(kExtended), std::end(kExtended),
                                         [&](const AnselExtended& e) { return e.code == code; });
        if (found == std::end(kExtended)) {
            // One '?' stands for the whole two-byte sequence, so an unwritable letter never leaves
            // a stray byte behind.
            out += '?';
        } else {
            if (found->mark != 0)
                out += static_cast<char>(found->mark);
            out += static_cast<char>(found->base);
        }
        return;
    }
    // This check must come before the table lookup: slot 0x1F belongs to ß and has no small letter
    // to give.
    if (code == 0xFF) { // ÿ shares its slot with ß
        out += static_cast<char>(kDiaeresis);
        out += 'y';
        return;
    }
    // U+0080 to U+00BF are signs and spaces rather than letters, and none of them has a mapping
    // here.
    if (code < 0xC0) {
        out += '?';
        return;
    }
    // In Latin-1, each small letter lies 0x20 above its capital, which is why one table entry
    // serves both cases.
    const bool small = code >= 0xE0;
    const AnselLetter& letter = kLetters[code & 0x1F];
    if (letter.mark == 0) {
        out += static_cast<char>(small ? letter.small : letter.capital);
        return;
    }
    out += static_cast<char>(letter.mark);
    // Adding 32 to an ASCII capital gives its small letter; 'E' becomes 'e'.
    out += small ? static_cast<char>(letter.base + ('a' - 'A')) : letter.base;
}

// Encodes and buffers lines; the file is written in large pieces.
class LineSink
{
public:
    // m_end views a string literal, so it stays valid for the sink's whole life.
    LineSink(std::FILE* file, const FileVariant& variant)
        : m_file(file), m_ansel(variant.charset == Charset::Ansel),
          m_end(variant.lineEnd == LineEnd::CrLf ? "\r\n" : "\n")
    {
        // The extra 4096 bytes leave room for the line that crosses kFlushAt, so the buffer seldom
        // has to reallocate before it is flushed.
        m_buffer.reserve(kFlushAt + 4096);
    }

    // level is written as a single digit, so it must be 0 to 9; this writer uses 0 to 3. The whole
    // line, including pointer, tag and value, goes through ANSEL conversion when asked, and the
    // line end is added afterwards.
    void line(int level, std::string_view tag, std::string_view value = {})
    {
        // m_line is reused from call to call, so its capacity carries over and each new line needs
        // no fresh allocation.
        m_line.clear();
        m_line += static_cast<char>('0' + level);
        m_line += ' ';
        m_line += tag;
        if (!value.empty()) {
            m_line += ' ';
            m_line += value;
        }
        m_buffer += m_ansel ? anselFromUtf8(m_line) : m_line;
        m_buffer += m_end;
        // The buffer therefore never holds more than about one megabyte plus one line.
        if (m_buffer.size() >= kFlushAt)
            flush();
    }

    // Must be the last call, after TRLR. The fwrite results are not checked at each flush, but a
    // failed write sets the stream's error indicator, and ferror reports it here, so a failure
    // anywhere returns false.
    bool finish()
    {
        flush();
        return std::fflush(m_file) == 0 && !std::ferror(m_file);
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 20;

    void flush()
    {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
        m_buffer.clear();
    }

    std::FILE* m_file;
    bool m_ansel;
    std::string_view m_end;
    std::string m_buffer;
    std::string m_line;
};

// pointer('F', 12) gives "@F12@". Numbers start at 1, because the links use 0 to mean "none".
std::string pointer(char kind, int n)
{
    return '@' + std::string(1, kind) + std::to_string(n) + '@';
}

// Only FILE and CHAR depend on the variant. CHAR tells a reader which character set to decode the
// rest with.
void writeHeader(LineSink& out, const FileVariant& variant)
{
    out.line(0, "HEAD");
    out.line(1, "SOUR", "LINDENTREE");
    out.line(2, "VERS", "3.1.4");
    out.line(2, "NAME", "Lindentree Family Records");
    out.line(2, "CORP", "Lindentree Software");
    out.line(1, "DEST", "ANY");
    out.line(1, "DATE", "4 FEB 2024");
    out.line(2, "TIME", "14:32:07");
    out.line(1, "SUBM", "@SUB1@");
    out.line(1, "FILE", fileName(variant));
    out.line(1, "GEDC");
    out.line(2, "VERS", "5.5");
    out.line(2, "FORM", "LINEAGE-LINKED");
    out.line(1, "CHAR", charsetName(variant.charset));
    out.line(1, "LANG", "English");
    out.line(0, "@SUB1@ SUBM");
    out.line(1, "NAME", "Ingrid Solberg");
    out.line(1, "ADDR", "1420 Maple Hollow Road");
    out.line(2, "CONT", "Ephraim, Utah 84627");
    out.line(2, "CONT", "USA");
    out.line(1, "PHON", "(435) 555-0147");
}

// nullopt writes nothing at all. An event that has neither a date nor a place still writes its tag
// line alone.
void writeEvent(LineSink& out, std::string_view tag, const std::optional<EventRecord>& e)
{
    if (!e)
        return;
    out.line(1, tag);
    if (!e->date.empty())
        out.line(2, "DATE", e->date);
    if (!e->place.empty())
        out.line(2, "PLAC", e->place);
}

void writeOrdinance(LineSink& out, std::string_view tag, const std::optional<OrdinanceRecord>& o)
{
    if (!o)
        return;
    out.line(1, tag);
    // The value goes under STAT when isStatus is set, otherwise under DATE.
    out.line(2, o->isStatus ? "STAT" : "DATE", o->value);
    if (!o->temple.empty())
        out.line(2, "TEMP", o->temple);
}

void writeCitation(LineSink& out, const Citation& c)
{
    // A source of 0 means the record has no citation.
    if (c.source == 0)
        return;
    out.line(1, "SOUR", pointer('S', c.source));
    out.line(2, "PAGE", c.page);
}

void writeNames(LineSink& out, const PersonRecord& r)
{
    // The surname sits between slashes in NAME, the way GEDCOM marks it out from the given names.
    out.line(1, "NAME", r.givenNames + " /" + r.surname + '/');
    out.line(2, "GIVN", r.givenNames);
    out.line(2, "SURN", r.surname);
    out.line(1, "SEX", std::string(1, r.sex));
}

// k counts from 1 and becomes @Ik@. Links are read from the Person, and every other detail from
// the PersonRecord built with the same seed.
void writePerson(LineSink& out, const Population& pop, int k, std::uint64_t seed)
{
    const Person& p = pop.people[static_cast<std::size_t>(k)];
    const PersonRecord r = makePersonRecord(pop, k, seed);
    out.line(0, pointer('I', k) + " INDI");
    writeNames(out, r);
    writeEvent(out, "BIRT", r.birth);
    writeEvent(out, "CHR", r.christening);
    if (r.deathWithoutDetails)
        out.line(1, "DEAT", "Y");
    writeEvent(out, "DEAT", r.death);
    writeEvent(out, "BURI", r.burial);
    if (!r.occupation.empty())
        out.line(1, "OCCU", r.occupation);
    writeOrdinance(out, "BAPL", r.baptism);
    writeOrdinance(out, "ENDL", r.endowment);
    writeOrdinance(out, "SLGC", r.sealingToParents);
    // Slots holding 0 are empty and are skipped.
    for (const int f : p.fams) {
        if (f != 0)
            out.line(1, "FAMS", pointer('F', f));
    }
    if (p.famc != 0)
        out.line(1, "FAMC", pointer('F', p.famc));
    // The first line of a note opens it as NOTE at level 1; each further line continues it as CONT
    // at level 2.
    for (std::size_t i = 0; i < r.note.size(); ++i)
        out.line(i == 0 ? 1 : 2, i == 0 ? "NOTE" : "CONT", r.note[i]);
    writeCitation(out, r.citation);
    if (r.changed) {
        out.line(1, "CHAN");
        out.line(2, "DATE", r.changed->date);
        out.line(3, "TIME", r.changed->time);
    }
}

// Children are numbered consecutively: firstChild 40 with children 3 writes CHIL @I40@, @I41@ and
// @I42@. A husband or wife of 0 is left out.
void writeFamily(LineSink& out, const Population& pop, int f, std::uint64_t seed)
{
    const Family& family = pop.families[static_cast<std::size_t>(f)];
    const FamilyRecord r = makeFamilyRecord(pop, f, seed);
    out.line(0, pointer('F', f) + " FAM");
    if (family.husband != 0)
        out.line(1, "HUSB", pointer('I', family.husband));
    if (family.wife != 0)
        out.line(1, "WIFE", pointer('I', family.wife));
    writeEvent(out, "MARR", r.marriage);
    writeOrdinance(out, "SLGS", r.sealing);
    for (int c = 0; c < family.children; ++c)
        out.line(1, "CHIL", pointer('I', family.firstChild + c));
    writeCitation(out, r.citation);
}

void writeSources(LineSink& out, const Population& pop)
{
    // Sources are numbered 1 to sourceCount(), the same numbers that Citation::source points to.
    for (int s = 1; s <= sourceCount(); ++s) {
        const SourceRecord r = makeSourceRecord(pop, s);
        out.line(0, pointer('S', s) + " SOUR");
        out.line(1, "TITL", r.title);
        out.line(1, "AUTH", r.author);
        out.line(1, "PUBL", r.publication);
    }
}

} // namespace

// Bytes below 0x80 are copied unchanged. Any other byte is read as a two-byte lead: its low 5 bits
// and the trail's low 6 bits rebuild the code point. For example, "é" is C3 A9, giving (0x03 << 6)
// | 0x29 = 0xE9, which is written as the acute byte then 'e'.
std::string anselFromUtf8(std::string_view utf8)
{
    std::string out;
    // Combining marks can make the output longer than the input, but most names are mostly ASCII.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80 || i + 1 == utf8.size()) {
            out += static_cast<char>(c);
            continue;
        }
        const auto trail = static_cast<unsigned char>(utf8[++i]);
        appendAnsel(out, static_cast<unsigned>((c & 0x1F) << 6 | (trail & 0x3F)));
    }
    return out;
}

bool writeGedcomFile(const Population& pop, std::uint64_t seed, const FileVariant& variant,
                     const std::string& path, std::string& error)
{
    // The unique_ptr closes the file on every return path, whether it succeeds or fails.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    LineSink out(file.get(), variant);
    writeHeader(out, variant);
    // Individuals are written in ascending order from 1, so the k-th INDI record in the file is
    // @Ik@.
    for (int k = 1; k <= pop.individualCount(); ++k)
        writePerson(out, pop, k, seed);
    for (int f = 1; f <= pop.familyCount(); ++f)
        writeFamily(out, pop, f, seed);
    writeSources(out, pop);
    out.line(0, "TRLR");
    if (!out.finish()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace kinscope::bench
