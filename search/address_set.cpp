/*
 * Reads the address files, meaning the built-in current and classic sets and a user's file that
 * amends the current set, into Addresses, and expands an entry's template with a person's field
 * values. AddressFileParser checks each line column by column and files entries under a key: a
 * resource code with a kind's slot, or kGeneralCode with a general search. Entries for one key
 * form a choice in file order, which find() searches for the first whose condition holds.
 * expandAddress(), expandQuery() and fill() then put the values in, encoding each one for the
 * style the entry names and once more for every address it is nested in.
 */
#include "search/address_set.h"

#include "data/native_path.h"
#include "search/search_fields.h"
#include "search/search_menus.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <set>

namespace kinscope {
namespace {

// As the first half of a key, -1 marks a general search; the second half is then the GeneralSearch
// value instead of a kind's slot.
constexpr int kGeneralCode = -1;
// The built-in current file is some 13 KB; a user's changes to it are smaller still.
constexpr qint64 kMaxUserFileBytes = qint64{1} << 20;
constexpr char16_t kHex[] = u"0123456789ABCDEF";

// Writes only the low byte as %XX. Both callers pass values below 0x100, for example '&' (0x26),
// which gives "%26".
void appendEscape(QString& out, unsigned value)
{
    out.append(u'%');
    out.append(QChar(kHex[(value >> 4) & 0xF]));
    out.append(QChar(kHex[value & 0xF]));
}

// The unreserved characters of RFC 3986, which an address may carry without escaping.
bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The UTF-8 bytes of text as an address carries them: keep says which bytes go as they are, a
// blank goes as the style says, and every other byte as %XX.
template <typename Keep> QString percentEncoded(QStringView text, BlankStyle blanks, Keep keep)
{
    QString encoded;
    // Works on UTF-8 bytes, so "é" becomes its two bytes C3 A9, written "%C3%A9". The byte < 0x80
    // test means keep only ever judges ASCII.
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        // "Mary Ann" becomes "Mary+Ann" in the Plus style and "Mary%20Ann" otherwise.
        if (c == ' ')
            encoded.append(blanks == BlankStyle::Plus ? u"+"_qs : u"%20"_qs);
        else if (byte < 0x80 && keep(c))
            encoded.append(QLatin1Char(c));
        else
            appendEscape(encoded, byte);
    }
    return encoded;
}

// The characters that would end a value or change what the address says; the classic
// addresses leave everything else, blanks and letters outside ASCII included, to the browser.
bool endsOrAltersAnAddress(char16_t c)
{
    switch (c) {
    case u'%':
    case u'&':
    case u'#':
    case u'+':
    case u'/':
    case u'?':
    case u'=':
    case u';':
        return true;
    default:
        return c < 0x20 || c == 0x7F;
    }
}

// Works on UTF-16 units, so blanks and letters outside ASCII pass unchanged, and only the
// characters listed above are escaped. For example, "Smith & Co" becomes "Smith %26 Co".
QString classicEncoded(QStringView text)
{
    QString encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        if (endsOrAltersAnAddress(c.unicode()))
            appendEscape(encoded, c.unicode());
        else
            encoded.append(c);
    }
    return encoded;
}

QString encodeValue(QStringView text, BlankStyle blanks)
{
    if (blanks == BlankStyle::Classic)
        return classicEncoded(text);
    return percentEncoded(text, blanks, isUnreserved);
}

// A path keeps its slashes; a blank in a path is never a plus.
QString encodePath(QStringView text)
{
    // For example, "/family tree/{Surname}" keeps its slashes and gives "/family%20tree/" for the
    // literal text.
    return percentEncoded(text, BlankStyle::Percent20,
                          [](char c) { return isUnreserved(c) || c == '/'; });
}

// A piece of a template: its own text (depth 0), a {Field} (1), or a {{Field}} of an address
// nested in a value (2).
struct Piece
{
    QStringView text;
    int depth;
};

// Calls piece() for each piece in order. The parser has made sure every brace is closed.
template <typename Visit> void splitFields(QStringView text, Visit&& piece)
{
    // Precondition: checkFields() has accepted the text, since a brace without a close would make
    // close -1.
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'{', at);
        if (open < 0) {
            piece(Piece{text.mid(at), 0});
            return;
        }
        if (open > at)
            piece(Piece{text.mid(at, open - at), 0});
        // A second '{' right after the first makes a nested field, and its name and close are
        // found two characters on.
        const int depth = open + 1 < text.size() && text[open + 1] == u'{' ? 2 : 1;
        const qsizetype close = text.indexOf(u'}', open + depth);
        piece(Piece{text.mid(open + depth, close - open - depth), depth});
        // This skips the closing brace or braces, so "/a/{{Surname}}?x" gives "/a/" (depth 0),
        // "Surname" (depth 2) and "?x" (depth 0).
        at = close + depth;
    }
}

// A field's value as the text around it takes it: a value of a nested address is encoded for
// that address first, so that the outer encoding leaves it whole for the inner one.
QString valueOf(const Piece& field, const FieldLookup& lookup, BlankStyle blanks)
{
    QString value = lookup(field.text);
    // Outside the classic style, a value is trimmed and its runs of whitespace become one blank.
    if (blanks != BlankStyle::Classic)
        value = value.simplified();
    // A nested value is encoded here, and the caller encodes the result again. In the Percent20
    // style "Mary Ann" therefore reaches the address as "Mary%2520Ann", which the inner address
    // decodes back to "Mary%20Ann".
    return field.depth == 2 ? encodeValue(value, blanks) : value;
}

// hadFields is set when the text held any field, and anyValue when at least one field gave a
// non-empty value. expandQuery() uses both to drop a parameter whose fields are all empty.
struct Filled
{
    QString text;
    bool hadFields = false;
    bool anyValue = false;
};

// The template's text with the values in place, blanks run together as a reader would.
Filled fill(QStringView text, const FieldLookup& lookup, BlankStyle blanks)
{
    Filled filled;
    splitFields(text, [&](const Piece& piece) {
        if (piece.depth == 0) {
            filled.text += piece.text;
            return;
        }
        const QString value = valueOf(piece, lookup, blanks);
        filled.hadFields = true;
        filled.anyValue = filled.anyValue || !value.isEmpty();
        filled.text += value;
    });
    // Every style has its whitespace runs joined after filling. The quote and underscore repairs
    // below apply only to non-classic text that held fields, so literal text keeps its quotes as
    // written.
    filled.text = filled.text.simplified();
    if (blanks != BlankStyle::Classic && filled.hadFields) {
        // An empty field leaves no blank inside quotes ("Blichilde ") and no joining "_" at the
        // end (given_surname without a surname); a leading "_" means "surname only" to Ancestry.
        static const QRegularExpression padded(u"\"\\s*([^\"]*?)\\s*\""_qs);
        // The non-greedy inner group with \s* on each side strips blanks just inside every quoted
        // run, and leaves the blanks between runs alone.
        filled.text.replace(padded, u"\"\\1\""_qs);
        if (filled.text.endsWith(u'_'))
            filled.text.chop(1);
    }
    return filled;
}

// A classic template: its text as written, each value encoded once for every level it sits at.
QString expandAsWritten(QStringView path, const FieldLookup& lookup)
{
    QString address;
    // Doubling the reserve leaves room for escapes, which turn one character into three.
    address.reserve(path.size() * 2);
    splitFields(path, [&](const Piece& piece) {
        if (piece.depth == 0)
            address += piece.text;
        else
            address += classicEncoded(valueOf(piece, lookup, BlankStyle::Classic));
    });
    return address;
}

QString expandQuery(QStringView query, const AddressEntry& entry, const FieldLookup& lookup)
{
    QStringList parameters;
    // Empty parameters, as from "&&" or a trailing "&", are skipped.
    for (const QStringView parameter : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0) {
            // A parameter without '=' is literal text and is encoded whole.
            parameters << encodeValue(parameter, entry.blanks);
            continue;
        }
        const Filled value = fill(parameter.mid(equals + 1), lookup, entry.blanks);
        // For example, "surname={Surname}&given={Given}" with an empty Given gives
        // "?surname=Smith". A parameter with no fields at all is always kept.
        if (value.hadFields && !value.anyValue && !entry.keepEmpty)
            continue;
        // The filled value is encoded after filling, so any nested field inside it ends up encoded
        // twice.
        parameters << encodeValue(parameter.left(equals), entry.blanks) + u'=' +
                          encodeValue(value.text, entry.blanks);
    }
    // When every parameter was dropped, the address carries no '?' at all.
    return parameters.isEmpty() ? QString() : u'?' + parameters.join(u'&');
}

// The condition options that may follow the style, after commas.
constexpr std::array<std::pair<const char16_t*, Condition>, 4> kConditions = {{
    {u"if=woman", Condition::Woman},
    {u"if=not-woman", Condition::NotWoman},
    {u"if=vri-region", Condition::VriRegionSet},
    {u"if=no-vri-region", Condition::VriRegionZero},
}};

// Style words that make an entry a form or a FreeBMD form instead of an address; they leave the
// entry's blank style as it was.
constexpr std::array<std::pair<const char16_t*, EntryUse>, 2> kUses = {{
    {u"form", EntryUse::Form},
    {u"freebmd", EntryUse::FreeBmdForm},
}};

} // namespace

// Reads one file; each method checks one column.
class AddressFileParser
{
public:
    // Holds references only, so the addresses, the name and the problem list must outlive the
    // parser; parse() keeps all of them on its stack.
    AddressFileParser(Addresses& addresses, const QString& name, QStringList& problems)
        : m_addresses(addresses), m_name(name), m_problems(problems)
    {}

    void parseLine(QStringView line, int number)
    {
        m_line = number;
        const QStringView text = line.trimmed();
        // Trimming also removes a '\r' left by CRLF line ends.
        if (text.isEmpty() || text.startsWith(u'#'))
            return;
        static const QRegularExpression columns(
            u"^(\\S+)\\s+(\\S+)(?:\\s+(\\S+)\\s+(\\S+)\\s+(.*))?$"_qs);
        // The keyword must stand alone, so a resource or general search whose name starts with
        // "note" still reads as an entry.
        if (text.startsWith(u"note") && (text.size() == 4 || text[4].isSpace()))
            return parseNote(text);
        if (text.startsWith(u"covers") && (text.size() == 6 || text[6].isSpace()))
            return parseCovers(text);
        const QRegularExpressionMatch match = columns.match(text);
        if (!match.hasMatch() || match.capturedView(5).trimmed().isEmpty())
            return problem(u"an entry needs WHAT, KIND, SITE, STYLE and a template"_qs);
        std::vector<Addresses::Key> keys;
        AddressEntry entry;
        // Keys are added only after every column has checked out, so a line with any fault adds
        // nothing.
        if (!readKeys(match.capturedView(1), match.capturedView(2), keys) ||
            !readSite(match.capturedView(3), entry) || !readStyle(match.capturedView(4), entry) ||
            !readTemplate(match.capturedView(5).trimmed(), entry))
            return;
        for (const auto& key : keys)
            m_addresses.add(key, entry);
    }

private:
    void problem(const QString& reason)
    {
        m_problems << u"%1 line %2: %3"_qs.arg(m_name).arg(m_line).arg(reason);
    }

    void parseNote(QStringView text)
    {
        static const QRegularExpression note(u"^note\\s+(\\S+)\\s+(.+)$"_qs);
        const QRegularExpressionMatch match = note.match(text);
        if (!match.hasMatch())
            return problem(u"a note needs WHAT and its text"_qs);
        // WHAT may list several comma-separated names. An unknown name ends the line, but names
        // before it keep the note. A later note for the same key replaces an earlier one.
        for (const QStringView what : match.capturedView(1).split(u',')) {
            const std::optional<Addresses::Key> key = noteKey(what);
            if (!key)
                return problem(u"no resource or general search is called \"%1\""_qs.arg(what));
            m_addresses.m_notes.insert_or_assign(*key, match.captured(2).trimmed());
        }
    }

    void parseCovers(QStringView text)
    {
        static const QRegularExpression covers(
            u"^covers\\s+(\\S+)\\s+years\\s+(\\S+)\\s+places\\s+(.+?)\\s+kinds\\s+(\\S+)"
            u"\\s+name\\s+(.+)$"_qs);
        const QRegularExpressionMatch match = covers.match(text);
        if (!match.hasMatch())
            return problem(u"coverage is \"covers WHAT years FROM-TO places PLACES kinds KINDS "
                           u"name TEXT\""_qs);
        Coverage coverage;
        coverage.name = match.captured(5).trimmed();
        if (!readYears(match.capturedView(2), coverage) ||
            !readPlaces(match.capturedView(3), coverage) ||
            !readRecordKinds(match.capturedView(4), coverage))
            return;
        std::vector<int> codes;
        // Every code is checked before any coverage is stored, so a bad code stores nothing for
        // the line.
        for (const QStringView what : match.capturedView(1).split(u',')) {
            bool number = false;
            const int code = what.toInt(&number);
            if (!number || !resourceByCode(code))
                return problem(u"no resource is called \"%1\""_qs.arg(what));
            codes.push_back(code);
        }
        for (const int code : codes) {
            // A file's first line for a resource starts its coverage afresh.
            if (m_covered.insert(code).second)
                m_addresses.m_coverage[code].clear();
            m_addresses.m_coverage[code].push_back(coverage);
        }
    }

    bool readYears(QStringView text, Coverage& coverage)
    {
        if (text == u"*")
            return true;
        static const QRegularExpression span(u"^(\\d{1,4})-(\\d{1,4})$"_qs);
        // "1837-1911,1920-1930" gives two spans. "1911-1837" is rejected, and so is a five-digit
        // year.
        for (const QStringView part : text.split(u',')) {
            const QRegularExpressionMatch match = span.match(part);
            if (!match.hasMatch() || match.captured(1).toInt() > match.captured(2).toInt()) {
                problem(u"\"%1\" is not FROM-TO, two years in order"_qs.arg(part));
                return false;
            }
            coverage.years.push_back({match.captured(1).toInt(), match.captured(2).toInt()});
        }
        return true;
    }

    bool readPlaces(QStringView text, Coverage& coverage)
    {
        // "*" leaves places empty. Each part is trimmed, so "England, Wales" reads as two areas.
        if (text.trimmed() == u"*")
            return true;
        for (const QStringView part : text.split(u',')) {
            const std::optional<PlaceArea> area = areaNamed(part.trimmed());
            if (!area) {
                problem(u"\"%1\" is no country or region Kinscope knows"_qs.arg(part.trimmed()));
                return false;
            }
            coverage.places.push_back(*area);
        }
        return true;
    }

    bool readRecordKinds(QStringView text, Coverage& coverage)
    {
        // "*" leaves kinds at the Coverage's own value. A list resets it and ORs the bits, so
        // "Birth,Death" gives BirthRecords | DeathRecords.
        if (text == u"*")
            return true;
        static constexpr std::pair<const char16_t*, RecordKind> kKinds[] = {
            {u"Birth", BirthRecords},
            {u"Marriage", MarriageRecords},
            {u"Death", DeathRecords},
            {u"Life", LifeRecords},
        };
        coverage.kinds = 0;
        for (const QStringView part : text.split(u',')) {
            const auto found =
                std::ranges::find_if(kKinds, [&](const auto& kind) { return part == kind.first; });
            if (found == std::end(kKinds)) {
                problem(
                    u"\"%1\" is not a kind of record (Birth, Marriage, Death, Life or *)"_qs.arg(
                        part));
                return false;
            }
            coverage.kinds |= found->second;
        }
        return true;
    }

    static std::optional<Addresses::Key> noteKey(QStringView what)
    {
        // General search names are tried before numbers. A resource's note goes under slot 0,
        // where note(int) looks for it.
        if (const auto general = generalSearchNamed(what))
            return Addresses::Key{kGeneralCode, static_cast<int>(*general)};
        bool number = false;
        const int code = what.toInt(&number);
        if (!number || !resourceByCode(code))
            return std::nullopt;
        return Addresses::Key{code, 0};
    }

    bool readKeys(QStringView whats, QStringView kinds, std::vector<Addresses::Key>& keys)
    {
        for (const QStringView what : whats.split(u',')) {
            if (const auto general = generalSearchNamed(what)) {
                // A general search takes only the single kind "General", never a list or "*".
                if (kinds != u"General") {
                    problem(u"the kind of a general search is General, not \"%1\""_qs.arg(kinds));
                    return false;
                }
                keys.emplace_back(kGeneralCode, static_cast<int>(*general));
                continue;
            }
            bool number = false;
            const int code = what.toInt(&number);
            if (!number || !resourceByCode(code)) {
                problem(u"no resource or general search is called \"%1\""_qs.arg(what));
                return false;
            }
            // One key per kind for every resource named, so "101,102 Birth,Marriage" gives four
            // keys, provided both numbers are resource codes.
            if (!readKinds(code, kinds, keys))
                return false;
        }
        return true;
    }

    bool readKinds(int code, QStringView kinds, std::vector<Addresses::Key>& keys)
    {
        for (const QStringView kind : kinds.split(u',')) {
            bool known = false;
            for (const SearchKind k : kSearchKinds) {
                // "*" matches every kind in kSearchKinds and adds one key for each.
                if (kind == u"*" || kind == toUnicode(kindName(k))) {
                    keys.emplace_back(code, static_cast<int>(slotOf(k)));
                    known = true;
                }
            }
            if (!known) {
                problem(u"\"%1\" is not a kind (Birth, Marriage, Children, AnyEvent or *)"_qs.arg(
                    kind));
                return false;
            }
        }
        return true;
    }

    bool readSite(QStringView key, AddressEntry& entry)
    {
        for (const SiteInfo& info : sites()) {
            // Site keys match without regard to case.
            if (key.compare(QLatin1StringView(info.settingsKey.data(),
                                              static_cast<qsizetype>(info.settingsKey.size())),
                            Qt::CaseInsensitive) == 0) {
                entry.site = info.site;
                return true;
            }
        }
        problem(u"no site has the key \"%1\""_qs.arg(key));
        return false;
    }

    // The style and, after commas, its options.
    bool readStyle(QStringView style, AddressEntry& entry)
    {
        const QList<QStringView> words = style.split(u',');
        // The style word is read before its options, because keep-empty checks the use and blank
        // style that readBlanks() sets.
        if (!readBlanks(words.front(), entry)) {
            problem(u"\"%1\" is not a style (%20, + or classic, form or freebmd)"_qs.arg(
                words.front()));
            return false;
        }
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (!readOption(words[i], entry)) {
                problem(u"\"%1\" is not an option of the style %2 (keep-empty, birth-year, "
                        u"if=woman, if=not-woman, if=vri-region, if=no-vri-region)"_qs.arg(
                            words[i], words.front()));
                return false;
            }
        }
        return true;
    }

    static bool readBlanks(QStringView word, AddressEntry& entry)
    {
        for (const auto& [name, use] : kUses) {
            if (word == name) {
                entry.use = use;
                return true;
            }
        }
        // The three blank styles leave the entry's use as it was.
        if (word == u"%20" || word == u"+" || word == u"classic") {
            entry.blanks = word == u"+"         ? BlankStyle::Plus
                           : word == u"classic" ? BlankStyle::Classic
                                                : BlankStyle::Percent20;
            return true;
        }
        return false;
    }

    static bool readOption(QStringView word, AddressEntry& entry)
    {
        if (word == u"keep-empty") {
            // Only a query of parameters leaves empty ones out.
            entry.keepEmpty = true;
            // keep-empty is refused for forms, FreeBMD forms and the classic style, whose values
            // never pass through expandQuery()'s dropping.
            return entry.use == EntryUse::Address && entry.blanks != BlankStyle::Classic;
        }
        if (word == u"birth-year") {
            entry.year = YearRule::Birth;
            return true;
        }
        for (const auto& [name, condition] : kConditions) {
            if (word == name) {
                // Conditions do not combine: in "+,if=woman,if=not-woman" the last one holds.
                entry.when = condition;
                return true;
            }
        }
        return false;
    }

    bool readTemplate(QStringView text, AddressEntry& entry)
    {
        // Addresses and FreeBMD forms keep the whole text as their path. Only a form is taken
        // apart into a path, steps and a click.
        if (entry.use != EntryUse::Form) {
            entry.path = text.toString();
            return checkPath(text);
        }
        static const QRegularExpression blanks(u"\\s+"_qs);
        // Words are split at whitespace, so a step's value can hold a blank only by way of a
        // field. For example, "/search given={Given} county#=3 click=go".
        const QList<QStringView> words = text.split(blanks, Qt::SkipEmptyParts);
        entry.path = words.front().toString();
        if (!checkPath(words.front()))
            return false;
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (!entry.submit.isEmpty()) {
                problem(u"nothing may follow click=ELEMENT"_qs);
                return false;
            }
            if (!readStep(words[i], entry))
                return false;
        }
        if (entry.submit.isEmpty()) {
            problem(u"a form ends with click=ELEMENT, the element that starts the search"_qs);
            return false;
        }
        return true;
    }

    bool readStep(QStringView word, AddressEntry& entry)
    {
        const qsizetype equals = word.indexOf(u'=');
        // With no '=', equals is -1, so the element comes out empty and is reported below.
        QStringView element = word.left(std::max<qsizetype>(equals, 0));
        const QStringView value = word.mid(equals + 1);
        // A trailing '#' makes the value an index into a list's entries rather than text.
        const bool index = element.endsWith(u'#');
        if (index)
            element.chop(1);
        if (equals < 0 || element.isEmpty() || element.contains(u'{')) {
            problem(u"\"%1\" is not ELEMENT=VALUE, ELEMENT#=INDEX or click=ELEMENT"_qs.arg(word));
            return false;
        }
        // "click#=..." is an ordinary step named click, not the submit.
        if (element == u"click" && !index) {
            entry.submit = value.toString();
            if (value.isEmpty())
                problem(u"click= names no element"_qs);
            return !value.isEmpty();
        }
        entry.steps.push_back({element.toString(), index, value.toString()});
        return checkFields(value);
    }

    bool checkPath(QStringView path)
    {
        if (!path.startsWith(u'/')) {
            problem(u"a template begins with the path's / (the site gives the rest)"_qs);
            return false;
        }
        return checkFields(path);
    }

    bool checkFields(QStringView text)
    {
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (text[at] == u'}') {
                problem(u"a } without its {"_qs);
                return false;
            }
            if (text[at] != u'{')
                continue;
            // Either a '{' or a '{{' opens a field.
            const qsizetype depth = at + 1 < text.size() && text[at + 1] == u'{' ? 2 : 1;
            const qsizetype close = text.indexOf(u'}', at + depth);
            const qsizetype reopen = text.indexOf(u'{', at + depth);
            // Rejects a field with no close, a '{' inside a field, and a "{{" closed by a single
            // '}', so "{{Surname}" and "{Given{x}" fail.
            if (close < 0 || (reopen >= 0 && reopen < close) ||
                (depth == 2 && text.mid(close, 2) != u"}}")) {
                problem(depth == 2 ? u"a {{ without its }}"_qs : u"a { without its }"_qs);
                return false;
            }
            const QStringView name = text.mid(at + depth, close - at - depth);
            const QByteArray latin = name.toLatin1();
            // knownField() takes Latin-1 bytes, so field names are checked in that form.
            if (!knownField(TextView(latin.constData(), static_cast<std::size_t>(latin.size())))) {
                problem(u"there is no field {%1}"_qs.arg(name));
                return false;
            }
            // This skips the closing braces. For "{Surname}}" the second '}' is then met on its
            // own and rejected.
            at = close + depth - 1;
        }
        return true;
    }

    Addresses& m_addresses;
    const QString& m_name;
    QStringList& m_problems;
    int m_line = 0;
    std::set<int> m_covered;
};

Addresses Addresses::parse(const QString& text, const QString& name, QStringList& problems)
{
    Addresses addresses;
    AddressFileParser parser(addresses, name, problems);
    int number = 0;
    // Lines are numbered from 1 at each '\n'. Problems are appended to the caller's list, which is
    // never cleared here.
    for (const QStringView line : QStringView(text).split(u'\n'))
        parser.parseLine(line, ++number);
    return addresses;
}

void Addresses::add(Key key, const AddressEntry& entry)
{
    // Entries for a key build up in file order until one with no condition ends the choice. A
    // later line for the same key then starts a fresh choice, so conditional lines must come
    // before their fallback.
    Choice& choice = m_choices[key];
    if (choice.ended)
        choice = {};
    choice.entries.push_back(entry);
    choice.ended = entry.when == Condition::Always;
}

void Addresses::amend(const Addresses& other)
{
    for (const auto& [key, choice] : other.m_choices)
        m_choices.insert_or_assign(key, choice);
    for (const auto& [key, note] : other.m_notes)
        m_notes.insert_or_assign(key, note);
    for (const auto& [code, lines] : other.m_coverage)
        m_coverage.insert_or_assign(code, lines);
}

std::span<const AddressEntry> Addresses::entriesOf(Key key) const
{
    const auto found = m_choices.find(key);
    if (found == m_choices.end())
        return {};
    return found->second.entries;
}

std::span<const AddressEntry> Addresses::entries(int code, SearchKind kind) const
{
    return entriesOf({code, static_cast<int>(slotOf(kind))});
}

std::span<const AddressEntry> Addresses::entries(GeneralSearch search) const
{
    return entriesOf({kGeneralCode, static_cast<int>(search)});
}

namespace {

// Returns the first entry in file order whose condition is Always or that holds() accepts, or null
// when none does. For example, a key with only an if=woman entry gives null for a man. holds() is
// never called for Always.
const AddressEntry* firstThatHolds(std::span<const AddressEntry> entries,
                                   const std::function<bool(Condition)>& holds)
{
    const auto found = std::ranges::find_if(entries, [&](const AddressEntry& entry) {
        return entry.when == Condition::Always || holds(entry.when);
    });
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

const AddressEntry* Addresses::find(int code, SearchKind kind,
                                    const std::function<bool(Condition)>& holds) const
{
    return firstThatHolds(entries(code, kind), holds);
}

const AddressEntry* Addresses::find(GeneralSearch search,
                                    const std::function<bool(Condition)>& holds) const
{
    return firstThatHolds(entries(search), holds);
}

QString Addresses::note(int code) const
{
    const auto found = m_notes.find({code, 0});
    return found == m_notes.end() ? QString() : found->second;
}

QString Addresses::note(GeneralSearch search) const
{
    const auto found = m_notes.find({kGeneralCode, static_cast<int>(search)});
    return found == m_notes.end() ? QString() : found->second;
}

std::span<const Coverage> Addresses::coverage(int code) const
{
    const auto found = m_coverage.find(code);
    if (found == m_coverage.end())
        return {};
    return found->second;
}

QString builtInFileName(AddressSet set)
{
    return set == AddressSet::Classic ? u"classic-sites.txt"_qs : u"current-sites.txt"_qs;
}

QString builtInText(AddressSet set)
{
    // The file is read from the Qt resource system; if it is missing, qFatal ends the program.
    QFile file(u":/kinscope/"_qs + builtInFileName(set));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the built-in search addresses are missing");
    return QString::fromUtf8(file.readAll());
}

const Addresses& builtInAddresses(AddressSet set)
{
    // Problems in the built-in files are thrown away.
    const auto parsed = [](AddressSet which) {
        QStringList problems;
        return Addresses::parse(builtInText(which), builtInFileName(which), problems);
    };
    // Function-local statics, so both sets are parsed once on the first call whichever set is
    // asked for, and C++ guards their first initialisation across threads.
    static const Addresses current = parsed(AddressSet::Current);
    static const Addresses classic = parsed(AddressSet::Classic);
    return set == AddressSet::Classic ? classic : current;
}

LoadedAddresses loadCurrentAddresses(const QString& userFile)
{
    // Starts from a copy of the built-in current set, which the user's file then amends.
    LoadedAddresses loaded{builtInAddresses(AddressSet::Current), {}};
    if (userFile.isEmpty())
        return loaded;
    const SmallFile file = readSmallFile(userFile, kMaxUserFileBytes);
    // An empty name or a missing file gives the built-ins and no problem; any other read failure
    // is reported with the file's name.
    if (file.missing)
        return loaded;
    if (!file.failure.isEmpty()) {
        loaded.problems << u"%1: %2"_qs.arg(userFile, file.failure);
        return loaded;
    }
    const QString text = QString::fromUtf8(file.bytes);
    loaded.addresses.amend(Addresses::parse(text, userFile, loaded.problems));
    return loaded;
}

std::optional<GeneralSearch> generalSearchNamed(QStringView name)
{
    for (const GeneralSearchItem& item : generalSearchItems()) {
        // The match is exact and case-sensitive against the listing names, so the files name a
        // general search as its General line in the address listing does.
        if (name == toUnicode(item.listingName))
            return item.search;
    }
    return std::nullopt;
}

QString expandAddress(const AddressEntry& entry, const FieldLookup& lookup)
{
    if (entry.blanks == BlankStyle::Classic)
        return expandAsWritten(entry.path, lookup);
    const QStringView path(entry.path);
    // Only the first '?' splits the path from the query.
    const qsizetype question = path.indexOf(u'?');
    QString address;
    // A value is one segment of a path: its own slashes are encoded.
    splitFields(path.left(question < 0 ? path.size() : question), [&](const Piece& piece) {
        // Literal text keeps its slashes, while a field is one segment whose own slashes are
        // escaped. For example, "/search/{Surname}" with "van Dyke/Smith" gives
        // "/search/van%20Dyke%2FSmith". Values in the path always use %20, whatever the entry's
        // style.
        address += piece.depth == 0 ? encodePath(piece.text)
                                    : encodeValue(valueOf(piece, lookup, BlankStyle::Percent20),
                                                  BlankStyle::Percent20);
    });
    if (question >= 0)
        address += expandQuery(path.mid(question + 1), entry, lookup);
    return address;
}

std::vector<FormStep> expandSteps(const AddressEntry& entry, const FieldLookup& lookup)
{
    std::vector<FormStep> steps;
    // Step values are filled and tidied as fill() does, but not percent-encoded.
    for (const FormStep& step : entry.steps)
        steps.push_back(
            {step.element, step.selectedIndex, fill(step.value, lookup, entry.blanks).text});
    return steps;
}

} // namespace kinscope
