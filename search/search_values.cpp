/*
 * Builds the values that search addresses are made of for one individual. It copies table columns
 * and spouse-family cells into a SearchPerson, then derives years, name forms, places and the
 * couple from that person, and can tidy names and places for current sites. The character helpers
 * take a byte path when every byte is ASCII. Otherwise they go through QString, counting a
 * surrogate pair as one character, so a cut never splits a character. extractYear also writes the
 * caller's SearchYear, while yearOfDate passes a scratch copy and leaves it alone.
 */
#include "search/search_values.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <charconv>

namespace kinscope {
namespace {

// Also true for empty text, so empty input takes the byte paths below, where one byte is one
// character.
bool isAscii(TextView text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// UTF-16 position after count characters from the start (a surrogate pair is one character).
qsizetype afterCharacters(const QString& text, int count)
{
    // Stops at the end of the text, so a count beyond the length gives text.size(). A high
    // surrogate with no low surrogate after it counts as one unit. Example: "a", a surrogate pair,
    // then "b" with count 2 moves i from 0 to 1 to 3.
    qsizetype i = 0;
    for (int n = 0; n < count && i < text.size(); ++n)
        i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                              : 1;
    return i;
}

// Mirrors afterCharacters from the end and returns where the last count characters begin. It
// returns 0 when count exceeds the length, and text.size() when count is zero or negative.
qsizetype beforeCharacters(const QString& text, int count)
{
    qsizetype i = text.size();
    for (int n = 0; n < count && i > 0; ++n)
        i -= text[i - 1].isLowSurrogate() && i > 1 && text[i - 2].isHighSurrogate() ? 2 : 1;
    return i;
}

TextView upTo(TextView text, char c)
{
    // When c is absent, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(c));
}

} // namespace

// Counts UTF-16 units, skipping a low surrogate that completes a pair. Example: a surrogate pair
// followed by "é" is three units and counts as 2.
int characterCount(TextView text)
{
    if (isAscii(text))
        return static_cast<int>(text.size());
    const QString unicode = toUnicode(text);
    int count = 0;
    for (qsizetype i = 0; i < unicode.size(); ++i) {
        if (!(unicode[i].isLowSurrogate() && i > 0 && unicode[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

Text firstCharacters(TextView text, int count)
{
    // Negative counts become 0, and a length past the end is clamped by substr, so count 10 on
    // "abc" gives "abc".
    if (isAscii(text))
        return Text(text.substr(0, static_cast<std::size_t>(std::max(count, 0))));
    const QString unicode = toUnicode(text);
    return fromUnicode(unicode.left(afterCharacters(unicode, count)));
}

Text lastCharacters(TextView text, int count)
{
    if (isAscii(text)) {
        // n is clamped to the size, so text.size() - n cannot wrap. Count 5 on "abc" gives "abc".
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(count, 0)));
        return Text(text.substr(text.size() - n));
    }
    const QString unicode = toUnicode(text);
    return fromUnicode(unicode.mid(beforeCharacters(unicode, count)));
}

Text withoutFirstCharacter(TextView text)
{
    // Empty text stays empty, and otherwise one byte is dropped.
    if (isAscii(text))
        return Text(text.empty() ? text : text.substr(1));
    const QString unicode = toUnicode(text);
    return fromUnicode(unicode.mid(afterCharacters(unicode, 1)));
}

SearchPerson searchPersonOf(const GedcomTables& tables, int k)
{
    const IndividualTable& people = tables.individuals;
    SearchPerson person;
    // An out-of-range k returns the default person with every field empty.
    if (k < 1 || k > kMaxIndex)
        return person;
    person.Surname = people.Surname[k];
    person.GivenName = people.GivenName[k];
    person.Sex = people.Sex[k];
    person.BirthOrChrDate = people.BirthOrChrDate[k];
    person.BirthOrChrPlace = people.BirthOrChrPlace[k];
    person.DeathDate = people.DeathDate[k];
    person.deathPlace = people.DeathPlace[k];
    person.SpouseSurname = people.SpouseSurname[k];
    person.SpouseGivenName = people.SpouseGivenName[k];
    person.nameAffixes = people.NameAffixes[k];
    // The grid fills its spouse and marriage cells only for an individual with a spouse family.
    const auto& spouseFamily = people.SpouseFamily;
    // An index past the end of SpouseFamily is read as 0, meaning no spouse family, so short
    // tables are never overread.
    const int family = static_cast<std::size_t>(k) < spouseFamily.size() ? spouseFamily[k] : 0;
    if (family > 0) {
        // Gives "SURNAME, Given", which marriedSurname later cuts at the comma.
        person.spouseFullNameCell = person.SpouseSurname + ", " + person.SpouseGivenName;
        person.marriageDateCell = tables.families.MarriageDate[family];
        person.marriagePlaceCell = tables.families.MarriagePlace[family];
    }
    return person;
}

std::optional<int> yearNumber(TextView year)
{
    // Rejects empty text, more than four characters, or any non-digit. At most four digits always
    // fit an int, so from_chars cannot fail here. "0042" gives 42.
    if (year.empty() || year.size() > 4 ||
        !std::ranges::all_of(year, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(year.data(), year.data() + year.size(), value);
    return value;
}

Text extractYear(TextView date, Text& SearchYear)
{
    // Short dates, including empty ones and non-digit text, become the year unchanged; yearNumber
    // judges them later.
    if (characterCount(date) <= 4) {
        SearchYear = Text(date);
        return SearchYear;
    }
    TextView s = date;
    // Example: "ABT <12 MAR 1850> X" becomes "12 MAR 1850> X" after the "<", then "12 MAR 1850" up
    // to the ">", then "1850". With no "<", only the cut at ">" applies.
    if (const auto open = s.find('<'); open != TextView::npos)
        s = s.substr(open + 1);
    s = upTo(s, '>');
    // A remainder shorter than four characters is the year as it stands.
    SearchYear = lastCharacters(s, 4);
    return SearchYear;
}

int yearRangeFor(int index, std::optional<ResourceGroup> group)
{
    // The second column is the first shifted one place to the right. An index outside 0 to 5, or a
    // group that is neither of the two, gives 0.
    static constexpr std::array<int, 6> ancestry = {1, 2, 5, 10, 20, 0};
    static constexpr std::array<int, 6> familySearch = {0, 1, 2, 5, 10, 20};
    if (index < 0 || index >= 6)
        return 0;
    if (group == ResourceGroup::Ancestry)
        return ancestry[static_cast<std::size_t>(index)];
    if (group == ResourceGroup::FamilySearch)
        return familySearch[static_cast<std::size_t>(index)];
    return 0;
}

Text firstGivenName(TextView givenNames)
{
    return Text(upTo(givenNames, ' '));
}

Text givenInitial(TextView givenNames)
{
    return firstCharacters(givenNames, 1);
}

Text marriedSurname(TextView spouseFullNameCell)
{
    return Text(upTo(spouseFullNameCell, ','));
}

bool isWoman(const SearchPerson& person)
{
    // An exact comparison: "f" or an empty Sex counts as a man.
    return person.Sex == "F";
}

Text marriedOrBirthSurname(const SearchPerson& person)
{
    Text married = marriedSurname(person.spouseFullNameCell);
    // Example: a woman whose spouse cell is "SMITH, John" gives "SMITH". Without a spouse cell she
    // keeps her own Surname.
    return isWoman(person) && !married.empty() ? married : person.Surname;
}

Text searchPlace(const SearchPerson& person)
{
    if (!person.marriagePlaceCell.empty())
        return person.marriagePlaceCell;
    if (!person.BirthOrChrPlace.empty())
        return person.BirthOrChrPlace;
    return "United States";
}

Couple parentsOf(const SearchPerson& person)
{
    // For a woman, the spouse's names fill the father fields and hers fill the mother fields.
    if (isWoman(person))
        return {person.SpouseGivenName, person.SpouseSurname, person.GivenName, person.Surname};
    return {person.GivenName, person.Surname, person.SpouseGivenName, person.SpouseSurname};
}

Text truncatedWithPlus(TextView text, int limit)
{
    // Example: "Elizabeth" with limit 5 keeps 4 characters and gives "Eliz+". With limit 0 or
    // less, any non-empty text gives "+".
    if (characterCount(text) <= limit)
        return Text(text);
    return firstCharacters(text, std::max(limit - 1, 0)) + "+";
}

std::optional<int> yearOfDate(TextView date)
{
    // Empty dates skip extractYear. The local year means the caller's SearchYear is never touched.
    if (date.empty())
        return std::nullopt;
    Text year;
    return yearNumber(extractYear(date, year));
}

Text tidiedGivenNames(TextView givenNames, TextView affixes)
{
    const auto words = [](TextView text) {
        QString unicode = toUnicode(text);
        // Commas become blanks before the split, so "Mary,Ann" gives two words, and SkipEmptyParts
        // drops the runs of blanks.
        unicode.replace(u',', u' ');
        return unicode.split(u' ', Qt::SkipEmptyParts);
    };
    QStringList given = words(givenNames);
    // Each non-empty line of affixes is one phrase, removed wherever it occurs.
    for (const QString& affix : toUnicode(affixes).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList phrase = words(fromUnicode(affix));
        if (phrase.isEmpty())
            continue;
        // After a removal, at stays put so that adjacent repeats also go. Example: "Dr John Dr"
        // with the affix "dr" leaves "John". The loop ends when fewer words remain than the phrase
        // has.
        for (qsizetype at = 0; at + phrase.size() <= given.size();) {
            const bool matches = std::ranges::equal(
                phrase, given.mid(at, phrase.size()), [](const QString& a, const QString& b) {
                    return a.compare(b, Qt::CaseInsensitive) == 0;
                });
            if (matches)
                given.remove(at, phrase.size());
            else
                ++at;
        }
    }
    return fromUnicode(given.join(u' '));
}

Text withoutEmptyParts(TextView place)
{
    Text tidied;
    std::size_t from = 0;
    // The <= also handles the part after the last comma, or the whole text when there is no comma.
    // The final comma = size sets from past the end and ends the loop.
    while (from <= place.size()) {
        const std::size_t comma = std::min(place.find(',', from), place.size());
        TextView part = place.substr(from, comma - from);
        const auto first = part.find_first_not_of(" \t\r\n\v\f");
        // A part of only whitespace becomes empty and is skipped. Example: " Boston, , MA ," gives
        // "Boston, MA".
        part = first == TextView::npos
                   ? TextView()
                   : part.substr(first, part.find_last_not_of(" \t\r\n\v\f") - first + 1);
        if (!part.empty()) {
            if (!tidied.empty())
                tidied += ", ";
            tidied += part;
        }
        from = comma + 1;
    }
    return tidied;
}

SearchPerson tidiedForCurrentSites(const SearchPerson& person)
{
    SearchPerson tidied = person;
    tidied.GivenName = tidiedGivenNames(person.GivenName, person.nameAffixes);
    // Spouse names get only the comma and blank tidying, since no affixes are passed for them.
    tidied.SpouseGivenName = tidiedGivenNames(person.SpouseGivenName);
    tidied.BirthOrChrPlace = withoutEmptyParts(person.BirthOrChrPlace);
    tidied.marriagePlaceCell = withoutEmptyParts(person.marriagePlaceCell);
    return tidied;
}

} // namespace kinscope
