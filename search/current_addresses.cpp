/*
 * Reads text files of current search addresses, keeps them as entries and notes keyed by resource
 * code and kind slot or by general search, and expands an entry into an address or a list of form
 * steps. CurrentFileParser checks each line column by column and stores an entry only when every
 * column is valid, reporting each fault as "name line N: reason". builtInCurrentAddresses parses
 * the file compiled into the resources once, and loadCurrentAddresses lays a user's file over it
 * key by key through amend. expandAddress and expandSteps then fill the braced fields through a
 * FieldLookup, and expandAddress also percent-encodes the result.
 */
#include "search/current_addresses.h"

#include "data/native_path.h"
#include "search/search_fields.h"
#include "search/search_menus.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace kinscope {
namespace {

// The code half of every general-search key, whose other half is the GeneralSearch value; a
// resource entry is keyed by its code and the kind's slot, and a resource note by its code and 0.
constexpr int kGeneralCode = -1;
// Checked by generalSearchNamed before the listing names, and mapped to
// GeneralSearch::LibraryCatalog.
constexpr std::string_view kCatalogGeneral = "CatalogGeneral";
// The built-in file is some 13 KB; a user's changes to it are smaller still.
constexpr qint64 kMaxUserFileBytes = qint64{1} << 20;

// The unreserved characters of RFC 3986, which an address may carry without encoding.
bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The UTF-8 bytes of text as an address carries them: keep says which bytes go as they are, a
// blank goes as the style says, and every other byte as %XX.
template <typename Keep> QString percentEncoded(QStringView text, BlankStyle blanks, Keep keep)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString encoded;
    // Encoding the UTF-8 form turns a non-ASCII character into one %XX per byte, so "é" gives
    // %C3%A9.
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            encoded.append(blanks == BlankStyle::Plus ? u"+"_qs : u"%20"_qs);
        } else if (byte < 0x80 && keep(c)) {
            encoded.append(QLatin1Char(c));
        } else {
            encoded.append(u'%');
            encoded.append(QLatin1Char(kHex[byte >> 4]));
            encoded.append(QLatin1Char(kHex[byte & 0xF]));
        }
    }
    return encoded;
}

QString encodeValue(QStringView text, BlankStyle blanks)
{
    // Keeps only unreserved characters, so '/', '&', '=' and '?' inside a value are encoded;
    // "O'Brien" becomes O%27Brien.
    return percentEncoded(text, blanks, isUnreserved);
}

// A path keeps its slashes; a blank in a path is never a plus.
QString encodePath(QStringView text)
{
    return percentEncoded(text, BlankStyle::Percent20,
                          [](char c) { return isUnreserved(c) || c == '/'; });
}

// Calls piece(text, false) for the template's own text and piece(name, true) for each field.
// The parser has made sure every brace is closed.
template <typename Piece> void splitFields(QStringView text, Piece&& piece)
{
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'{', at);
        if (open < 0) {
            piece(text.mid(at), false);
            return;
        }
        const qsizetype close = text.indexOf(u'}', open);
        // Example: "/a{S}b{G}{F1}" calls piece for "/a", S, "b", G and F1; this check keeps out
        // the empty text between two adjacent fields.
        if (open > at)
            piece(text.mid(at, open - at), false);
        piece(text.mid(open + 1, close - open - 1), true);
        at = close + 1;
    }
}

struct Filled
{
    QString text;
    // Set when the text named at least one field, even if every value came back empty.
    bool hadFields = false;
    // Set when at least one field gave a value that is not empty after simplified().
    bool anyValue = false;
};

// The template's text with the values in place, blanks run together as a reader would.
Filled fill(QStringView text, const FieldLookup& lookup)
{
    Filled filled;
    splitFields(text, [&](QStringView piece, bool field) {
        if (!field) {
            filled.text += piece;
            return;
        }
        // simplified() trims each value and collapses its inner blanks, so a value made only of
        // blanks counts as empty.
        const QString value = lookup(piece).simplified();
        filled.hadFields = true;
        filled.anyValue = filled.anyValue || !value.isEmpty();
        filled.text += value;
    });
    // The whole text is simplified again so an empty field leaves no double blank: "{G} {M} {S}"
    // with M empty gives "Ann  Lee" and then "Ann Lee".
    filled.text = filled.text.simplified();
    return filled;
}

} // namespace

// Reads one file; each method checks one column.
class CurrentFileParser
{
public:
    // Holds references only: entries and notes go straight into addresses and faults into
    // problems, so addresses, name and problems must all outlive the parser.
    CurrentFileParser(CurrentAddresses& addresses, const QString& name, QStringList& problems)
        : m_addresses(addresses), m_name(name), m_problems(problems)
    {}

    void parseLine(QStringView line, int number)
    {
        m_line = number;
        const QStringView text = line.trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            return;
        // WHAT, KIND, SITE, STYLE and the rest of the line as the template; the last three form
        // one optional group, so a two-column line still matches and is refused by the template
        // check below.
        static const QRegularExpression columns(
            u"^(\\S+)\\s+(\\S+)(?:\\s+(\\S+)\\s+(\\S+)\\s+(.*))?$"_qs);
        // A note is told apart by its first word being exactly note, so a word such as notes is
        // read as the WHAT of an entry.
        if (text.startsWith(u"note") && (text.size() == 4 || text[4].isSpace()))
            return parseNote(text);
        const QRegularExpressionMatch match = columns.match(text);
        if (!match.hasMatch() || match.capturedView(5).trimmed().isEmpty())
            return problem(u"an entry needs WHAT, KIND, SITE, STYLE and a template"_qs);
        // Keys are gathered first and the entry is stored only after every column has been read,
        // so a line with any fault changes nothing.
        std::vector<CurrentAddresses::Key> keys;
        CurrentEntry entry;
        if (!readKeys(match.capturedView(1), match.capturedView(2), keys) ||
            !readSite(match.capturedView(3), entry) || !readStyle(match.capturedView(4), entry) ||
            !readTemplate(match.capturedView(5).trimmed(), entry))
            return;
        // insert_or_assign lets a later line replace an earlier one with the same key; a line with
        // WHAT 3,5 and KIND Birth,Marriage stores the same entry under four keys.
        for (const auto& key : keys)
            m_addresses.m_entries.insert_or_assign(key, entry);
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
        // Every WHAT in the comma list gets the same trimmed text; an unknown one stops the loop,
        // and the names before it keep their notes.
        for (const QStringView what : match.capturedView(1).split(u',')) {
            const std::optional<CurrentAddresses::Key> key = noteKey(what);
            if (!key)
                return problem(u"no resource or general search is called \"%1\""_qs.arg(what));
            m_addresses.m_notes.insert_or_assign(*key, match.captured(2).trimmed());
        }
    }

    // General search names are tried first; otherwise WHAT must be an integer that resourceByCode
    // knows, and the note goes under that code with slot 0, so one note serves every kind of the
    // resource.
    static std::optional<CurrentAddresses::Key> noteKey(QStringView what)
    {
        if (const auto general = generalSearchNamed(what))
            return CurrentAddresses::Key{kGeneralCode, static_cast<int>(*general)};
        bool number = false;
        const int code = what.toInt(&number);
        if (!number || !resourceByCode(code))
            return std::nullopt;
        return CurrentAddresses::Key{code, 0};
    }

    // A general search accepts only the exact KIND General, and a resource code goes on to
    // readKinds; the first fault ends the line, and parseLine then drops the keys already
    // gathered.
    bool readKeys(QStringView whats, QStringView kinds, std::vector<CurrentAddresses::Key>& keys)
    {
        for (const QStringView what : whats.split(u',')) {
            if (const auto general = generalSearchNamed(what)) {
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
            if (!readKinds(code, kinds, keys))
                return false;
        }
        return true;
    }

    // "*" matches every kind in kSearchKinds and adds a key for each; naming a kind twice only
    // adds a key that is stored twice with the same entry.
    bool readKinds(int code, QStringView kinds, std::vector<CurrentAddresses::Key>& keys)
    {
        for (const QStringView kind : kinds.split(u',')) {
            bool known = false;
            for (const SearchKind k : kSearchKinds) {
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

    // Site keys compare without regard to case, and the first site whose key matches is taken.
    bool readSite(QStringView key, CurrentEntry& entry)
    {
        for (const SiteInfo& info : sites()) {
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

    // Example: "+,keep-empty" sets keepEmpty and BlankStyle::Plus; "form" must stand alone, so
    // "form,keep-empty" leaves "form" as the blank part and is refused.
    bool readStyle(QStringView style, CurrentEntry& entry)
    {
        if (style == u"form") {
            entry.form = true;
            return true;
        }
        QStringView blanks = style;
        if (style.endsWith(u",keep-empty")) {
            entry.keepEmpty = true;
            blanks.chop(QStringView(u",keep-empty").size());
        }
        if (blanks == u"%20" || blanks == u"+") {
            entry.blanks = blanks == u"+" ? BlankStyle::Plus : BlankStyle::Percent20;
            return true;
        }
        problem(u"\"%1\" is not a style (%20, +, either with ,keep-empty, or form)"_qs.arg(style));
        return false;
    }

    // A plain template keeps its whole text, inner blanks included, as the path. A form template
    // is split on blanks: the first word is the path, the rest are steps, and click=ELEMENT must
    // come last. words is never empty here, since parseLine refuses a template that is empty after
    // trimming.
    bool readTemplate(QStringView text, CurrentEntry& entry)
    {
        if (!entry.form) {
            entry.path = text.toString();
            return checkPath(text);
        }
        static const QRegularExpression blanks(u"\\s+"_qs);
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

    // Example: "sex#=2" gives element sex with selectedIndex set and value 2; "click=go" names the
    // submit element go; "click#=3" is an ordinary indexed step whose element is click.
    bool readStep(QStringView word, CurrentEntry& entry)
    {
        const qsizetype equals = word.indexOf(u'=');
        QStringView element = word.left(std::max<qsizetype>(equals, 0));
        const QStringView value = word.mid(equals + 1);
        const bool index = element.endsWith(u'#');
        if (index)
            element.chop(1);
        if (equals < 0 || element.isEmpty() || element.contains(u'{')) {
            problem(u"\"%1\" is not ELEMENT=VALUE, ELEMENT#=INDEX or click=ELEMENT"_qs.arg(word));
            return false;
        }
        if (element == u"click" && !index) {
            entry.submit = value.toString();
            if (value.isEmpty())
                problem(u"click= names no element"_qs);
            return !value.isEmpty();
        }
        entry.steps.push_back({element.toString(), index, value.toString()});
        // Step values may hold fields, checked like those of a path; element names may not.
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
        // Walks the text once: a '}' met outside a field is a fault, and each '{' must close
        // before another '{' opens, so "{G{S}" is refused.
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (text[at] == u'}') {
                problem(u"a } without its {"_qs);
                return false;
            }
            if (text[at] != u'{')
                continue;
            const qsizetype close = text.indexOf(u'}', at);
            const qsizetype reopen = text.indexOf(u'{', at + 1);
            if (close < 0 || (reopen >= 0 && reopen < close)) {
                problem(u"a { without its }"_qs);
                return false;
            }
            const QStringView name = text.mid(at + 1, close - at - 1);
            const QByteArray latin = name.toLatin1();
            if (!knownField(TextView(latin.constData(), static_cast<std::size_t>(latin.size())))) {
                problem(u"there is no field {%1}"_qs.arg(name));
                return false;
            }
            at = close;
        }
        return true;
    }

    CurrentAddresses& m_addresses;
    const QString& m_name;
    QStringList& m_problems;
    int m_line = 0;
};

CurrentAddresses CurrentAddresses::parse(const QString& text, const QString& name,
                                         QStringList& problems)
{
    CurrentAddresses addresses;
    CurrentFileParser parser(addresses, name, problems);
    int number = 0;
    // Lines are numbered from 1, and comment and blank lines advance the count too, so messages
    // point at the file's own lines.
    for (const QStringView line : QStringView(text).split(u'\n'))
        parser.parseLine(line, ++number);
    return addresses;
}

void CurrentAddresses::amend(const CurrentAddresses& other)
{
    // Only keys that other has are replaced and every other entry and note stays, so a user file
    // overrides single resource kinds rather than the whole built-in set.
    for (const auto& [key, entry] : other.m_entries)
        m_entries.insert_or_assign(key, entry);
    for (const auto& [key, note] : other.m_notes)
        m_notes.insert_or_assign(key, note);
}

const CurrentEntry* CurrentAddresses::find(int code, SearchKind kind) const
{
    // Looked up by the kind's slot, the same value readKinds stored; nullptr when there is no
    // entry for that code and kind.
    const auto found = m_entries.find({code, static_cast<int>(slotOf(kind))});
    return found == m_entries.end() ? nullptr : &found->second;
}

const CurrentEntry* CurrentAddresses::general(GeneralSearch search) const
{
    const auto found = m_entries.find({kGeneralCode, static_cast<int>(search)});
    return found == m_entries.end() ? nullptr : &found->second;
}

QString CurrentAddresses::note(int code) const
{
    // Resource notes are kept under slot 0, so one note serves all kinds; an empty QString means
    // there is none.
    const auto found = m_notes.find({code, 0});
    return found == m_notes.end() ? QString() : found->second;
}

QString CurrentAddresses::note(GeneralSearch search) const
{
    const auto found = m_notes.find({kGeneralCode, static_cast<int>(search)});
    return found == m_notes.end() ? QString() : found->second;
}

const CurrentAddresses& builtInCurrentAddresses()
{
    // Parsed once, on the first call; a missing built-in resource ends the program through qFatal,
    // and problems in the built-in text are not reported.
    static const CurrentAddresses addresses = [] {
        QFile file(u":/kinscope/"_qs + QString::fromUtf16(kCurrentSitesFileName));
        QStringList problems;
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the built-in search addresses are missing");
        return CurrentAddresses::parse(QString::fromUtf8(file.readAll()),
                                       QString::fromUtf16(kCurrentSitesFileName), problems);
    }();
    return addresses;
}

LoadedAddresses loadCurrentAddresses(const QString& userFile)
{
    // The result starts as a copy of the built-in addresses; an empty file name or a missing file
    // leaves it so with no problem, and a read failure adds one problem and leaves it so too.
    LoadedAddresses loaded{builtInCurrentAddresses(), {}};
    if (userFile.isEmpty())
        return loaded;
    const SmallFile file = readSmallFile(userFile, kMaxUserFileBytes);
    if (file.missing)
        return loaded;
    if (!file.failure.isEmpty()) {
        loaded.problems << u"%1: %2"_qs.arg(userFile, file.failure);
        return loaded;
    }
    const QString text = QString::fromUtf8(file.bytes);
    // Parse problems are appended to loaded.problems, and the valid lines of the user file still
    // take effect through amend.
    loaded.addresses.amend(CurrentAddresses::parse(text, userFile, loaded.problems));
    return loaded;
}

std::optional<GeneralSearch> generalSearchNamed(QStringView name)
{
    if (name ==
        QLatin1StringView(kCatalogGeneral.data(), static_cast<qsizetype>(kCatalogGeneral.size())))
        return GeneralSearch::LibraryCatalog;
    // Items with an empty listing name are skipped, so an empty name matches none of them.
    for (const GeneralSearchItem& item : generalSearchItems()) {
        if (!item.listingName.empty() && name == toUnicode(item.listingName))
            return item.search;
    }
    return std::nullopt;
}

// The part before the first '?' keeps its slashes, and each field in it becomes one encoded
// segment. The query is split on '&' with empty parts dropped; a parameter without '=' is only
// encoded, and one with '=' has its value filled and both sides encoded in the entry's blank
// style.
QString expandAddress(const CurrentEntry& entry, const FieldLookup& lookup)
{
    const QStringView path(entry.path);
    const qsizetype question = path.indexOf(u'?');
    QString address;
    // A value is one segment of a path: its own slashes are encoded.
    splitFields(
        path.left(question < 0 ? path.size() : question), [&](QStringView piece, bool field) {
            address += field ? encodeValue(lookup(piece).simplified(), BlankStyle::Percent20)
                             : encodePath(piece);
        });
    if (question < 0)
        return address;
    QStringList parameters;
    for (const QStringView parameter : path.mid(question + 1).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0) {
            parameters << encodeValue(parameter, entry.blanks);
            continue;
        }
        const Filled value = fill(parameter.mid(equals + 1), lookup);
        // A value whose fields all came out empty is left out unless the entry has keep-empty:
        // with G empty, "a={G}&b=x&c=" becomes ?b=x&c=, since c= names no field.
        if (value.hadFields && !value.anyValue && !entry.keepEmpty)
            continue;
        parameters << encodeValue(parameter.left(equals), entry.blanks) + u'=' +
                          encodeValue(value.text, entry.blanks);
    }
    if (!parameters.isEmpty())
        address += u'?' + parameters.join(u'&');
    return address;
}

// Form values are filled and simplified like query values but not percent-encoded, and element
// names and index flags are copied unchanged.
std::vector<FormStep> expandSteps(const CurrentEntry& entry, const FieldLookup& lookup)
{
    std::vector<FormStep> steps;
    for (const FormStep& step : entry.steps)
        steps.push_back({step.element, step.selectedIndex, fill(step.value, lookup).text});
    return steps;
}

} // namespace kinscope
