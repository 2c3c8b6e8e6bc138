/*
 * Computes the text that a template's {field} stands for and decides the conditions that choose
 * between address entries. fieldRules maps each field name to a rule over a FieldSource.
 * fieldValue runs the rule, and knownField only asks whether one exists, so parsing and expansion
 * agree on one set of names. The map is built once, on first use, and every later lookup shares
 * it. Helpers take places apart at commas for the VRI region, the periodical town and the
 * catalogue locality.
 */
#include "search/search_fields.h"

#include <algorithm>
#include <array>
#include <map>

namespace kinscope {
namespace {

struct VriCountry
{
    TextView country;
    int code;
};

// Not the IGI region numbers: here Denmark is 7.
constexpr auto kVriCountries = std::to_array<VriCountry>({
    {"Denmark", 7},
    {"Finland", 8},
    {"Mexico", 11},
    {"Norway", 13},
    {"Sweden", 18},
});

TextView beforeComma(TextView text)
{
    // With no comma, find gives npos and the whole text is returned.
    return text.substr(0, text.find(','));
}

TextView afterComma(TextView text)
{
    // With no comma, npos + 1 wraps to 0, so the whole text comes back trimmed; "Kent, England"
    // gives "England".
    return trimSpaces(text.substr(text.find(',') + 1));
}

int vriRegion(const FieldSource& s)
{
    // A general search has no kind and so always gives VRI region 0, which makes VriRegionZero
    // hold.
    return s.kind ? vriRegionFor(s.person, *s.kind, s.shortenedPlace) : 0;
}

Text yearText(std::optional<int> year, int offset = 0)
{
    // An unknown year gives an empty field, not 0. offset shifts a known year, so 1850 with -5
    // gives 1845.
    return year ? numberText(*year + offset) : Text();
}

// Find a Grave's year filters offer these spans only; a span between two takes the wider.
int graveSpan(int span)
{
    static constexpr std::array<int, 5> filters = {1, 3, 5, 10, 25};
    // Takes the first filter at least as wide as the span. Span 2 gives 3, span 20 gives 25, and a
    // span over 25 falls back to 25.
    const auto found = std::ranges::find_if(filters, [&](int filter) { return filter >= span; });
    return found == filters.end() ? filters.back() : *found;
}

Text freeBmdType(const FreeBmdForm& form)
{
    // form.Type is read as a FreeBmdKind; All and any other number give All Types.
    switch (static_cast<FreeBmdKind>(form.Type)) {
    case FreeBmdKind::Births:
        return "Births";
    case FreeBmdKind::Deaths:
        return "Deaths";
    case FreeBmdKind::Marriages:
        return "Marriages";
    case FreeBmdKind::All:
        break;
    }
    return "All Types";
}

using FieldRule = Text (*)(const FieldSource&);
using S = const FieldSource&;

Text freeBmdSurname(const FreeBmdForm& form)
{
    return form.Surname;
}
Text freeBmdGiven(const FreeBmdForm& form)
{
    return form.given;
}
Text freeBmdStart(const FreeBmdForm& form)
{
    return numberText(form.start);
}
// The form's quarter list starts with March, the first quarter.
Text freeBmdQuarter(const FreeBmdForm& form)
{
    // sq counts from 0, so sq 0 gives "1".
    return numberText(form.sq + 1);
}
Text freeBmdEnd(const FreeBmdForm& form)
{
    return numberText(form.End);
}

// A FreeBMD field reads the form's values; outside a FreeBMD search it is empty.
template <Text (*Rule)(const FreeBmdForm&)> Text fromFreeBmd(S s)
{
    // Outside a FreeBMD search the pointer is null, so these fields expand to empty text instead
    // of dereferencing it.
    return s.freeBmd ? Rule(*s.freeBmd) : Text();
}

Text birthYear(S s)
{
    return yearText(yearOfDate(s.person.BirthOrChrDate));
}
Text marriageYear(S s)
{
    return yearText(yearOfDate(s.person.marriageDateCell));
}
Text deathYear(S s)
{
    return yearText(yearOfDate(s.person.DeathDate));
}
template <int Sign> Text birthBound(S s)
{
    // Sign -1 gives the From bound and +1 the To bound. With a birth year of 1850 and option 2
    // (span 5), they read 1845 and 1855.
    return yearText(yearOfDate(s.person.BirthOrChrDate), Sign * yearSpan(s.yearRangeOption));
}
template <int Sign> Text marriageBound(S s)
{
    return yearText(yearOfDate(s.person.marriageDateCell), Sign * yearSpan(s.yearRangeOption));
}
template <int Sign> Text deathBound(S s)
{
    return yearText(yearOfDate(s.person.DeathDate), Sign * yearSpan(s.yearRangeOption));
}

const std::map<TextView, FieldRule>& fieldRules()
{
    // The TextView keys point at string literals, which last for the whole run, and lookups are
    // exact and case-sensitive. Y reads the year the command prepared, while BirthYear and the
    // like read the person's own dates. The Fs fields pass the option plus one, so they use a
    // one-based index.
    static const std::map<TextView, FieldRule> rules = {
        // The designed templates' fields.
        {"G", [](S s) { return s.person.GivenName; }},
        {"F1", [](S s) { return firstGivenName(s.person.GivenName); }},
        {"I", [](S s) { return givenInitial(s.person.GivenName); }},
        {"S", [](S s) { return s.person.Surname; }},
        {"S'", [](S s) { return marriedOrBirthSurname(s.person); }},
        {"Y", [](S s) { return Text(s.searchYear); }},
        {"Region", [](S s) { return numberText(s.region.number); }},
        {"VriRegion", [](S s) { return numberText(vriRegion(s)); }},
        {"YearRange", [](S s) { return numberText(yearRangeFor(s.yearRangeOption, s.group)); }},
        {"FsYearRange",
         [](S s) { return numberText(yearRangeFor(s.yearRangeOption + 1, s.group)); }},
        {"FsYearRangeIndex", [](S s) { return numberText(s.yearRangeOption + 1); }},
        {"FatherG", [](S s) { return parentsOf(s.person).fatherGiven; }},
        {"FatherS", [](S s) { return parentsOf(s.person).fatherSurname; }},
        {"MotherG", [](S s) { return parentsOf(s.person).motherGiven; }},
        {"MotherS", [](S s) { return parentsOf(s.person).motherSurname; }},
        {"Town", [](S s) { return persiTown(s.person); }},
        {"BirthTown", [](S s) { return localityOf(localityPlace(s.person, false)).town; }},
        {"BirthLevel1", [](S s) { return localityOf(localityPlace(s.person, false)).level1; }},
        {"BirthLevel2", [](S s) { return localityOf(localityPlace(s.person, false)).level2; }},
        {"MarriageTown", [](S s) { return localityOf(localityPlace(s.person, true)).town; }},
        {"MarriageLevel1", [](S s) { return localityOf(localityPlace(s.person, true)).level1; }},
        {"MarriageLevel2", [](S s) { return localityOf(localityPlace(s.person, true)).level2; }},
        // The current sites' fields: each event's own year and place, whatever the kind.
        {"SpouseG", [](S s) { return s.person.SpouseGivenName; }},
        {"SpouseS", [](S s) { return s.person.SpouseSurname; }},
        {"HusbandF1", [](S s) { return firstGivenName(parentsOf(s.person).fatherGiven); }},
        {"HusbandS", [](S s) { return parentsOf(s.person).fatherSurname; }},
        {"WifeF1", [](S s) { return firstGivenName(parentsOf(s.person).motherGiven); }},
        {"WifeS", [](S s) { return parentsOf(s.person).motherSurname; }},
        {"BirthYear", birthYear},
        {"BirthFrom", birthBound<-1>},
        {"BirthTo", birthBound<1>},
        {"BirthPlace", [](S s) { return s.person.BirthOrChrPlace; }},
        {"MarriageYear", marriageYear},
        {"MarriageFrom", marriageBound<-1>},
        {"MarriageTo", marriageBound<1>},
        {"MarriagePlace", [](S s) { return s.person.marriagePlaceCell; }},
        {"DeathYear", deathYear},
        {"DeathFrom", deathBound<-1>},
        {"DeathTo", deathBound<1>},
        {"Span", [](S s) { return numberText(yearSpan(s.yearRangeOption)); }},
        {"GraveSpan", [](S s) { return numberText(graveSpan(yearSpan(s.yearRangeOption))); }},
        {"FreeBmdType", fromFreeBmd<freeBmdType>},
        {"FreeBmdSurname", fromFreeBmd<freeBmdSurname>},
        {"FreeBmdGiven", fromFreeBmd<freeBmdGiven>},
        {"FreeBmdStart", fromFreeBmd<freeBmdStart>},
        {"FreeBmdQuarter", fromFreeBmd<freeBmdQuarter>},
        {"FreeBmdEnd", fromFreeBmd<freeBmdEnd>},
    };
    return rules;
}

} // namespace

std::optional<Text> fieldValue(TextView name, const FieldSource& source)
{
    const auto rule = fieldRules().find(name);
    // An unknown name gives none, which the search command's lookup turns into an empty string.
    if (rule == fieldRules().end())
        return std::nullopt;
    return rule->second(source);
}

bool knownField(TextView name)
{
    return fieldRules().contains(name);
}

bool conditionHolds(Condition condition, const FieldSource& source)
{
    switch (condition) {
    case Condition::Always:
        return true;
    case Condition::Woman:
        return isWoman(source.person);
    case Condition::NotWoman:
        return !isWoman(source.person);
    case Condition::VriRegionZero:
        return vriRegion(source) == 0;
    case Condition::VriRegionSet:
        return vriRegion(source) != 0;
    }
    // Reached only for a value outside the enumerators, and such a condition never holds.
    return false;
}

int yearSpan(int yearRangeOption)
{
    static constexpr std::array<int, 5> spans = {1, 2, 5, 10, 20};
    // The option is clamped to 0 to 4, so -1 reads as 1 year and 7 reads as 20.
    return spans[static_cast<std::size_t>(
        std::clamp(yearRangeOption, 0, static_cast<int>(spans.size()) - 1))];
}

int vriRegionCode(TextView country)
{
    for (const VriCountry& entry : kVriCountries) {
        // The comparison is exact and case-sensitive, so "denmark" gives 0.
        if (entry.country == country)
            return entry.code;
    }
    return 0;
}

int vriRegionFor(const SearchPerson& person, SearchKind kind, TextView shortenedPlace)
{
    const bool birth = kind == SearchKind::Birth;
    TextView place = shortenedPlace;
    // A Birth search ignores the shortened place and reads the birth or christening place, falling
    // back to the Marriage Place cell.
    if (birth)
        place = person.BirthOrChrPlace.empty() ? person.marriagePlaceCell : person.BirthOrChrPlace;
    if (place.empty())
        return 0;
    // The character after the comma is dropped whatever it is; it is normally a blank.
    const auto comma = place.rfind(',');
    // Only the last level counts. "Aarhus, Denmark" gives " Denmark", then "Denmark" once the
    // first character is dropped, and so code 7. A place without commas is taken whole.
    Text country =
        comma == TextView::npos ? Text(place) : withoutFirstCharacter(place.substr(comma + 1));
    // For kinds other than Birth, the text from the first '>' on is cut from the shortened place;
    // Birth places are left as they are.
    if (!birth)
        country = country.substr(0, country.find('>'));
    return vriRegionCode(country);
}

Text persiTown(const SearchPerson& person)
{
    const TextView place =
        person.BirthOrChrPlace.empty() ? person.marriagePlaceCell : person.BirthOrChrPlace;
    // With no comma the whole place is returned; empty birth and marriage places give empty text.
    return Text(place.substr(0, place.find(',')));
}

Locality localityOf(TextView place)
{
    Locality parts;
    // With no comma, the whole place is the town and both levels stay empty.
    if (place.find(',') == TextView::npos) {
        parts.town = Text(place);
        return parts;
    }
    parts.town = Text(beforeComma(place));
    TextView rest = afterComma(place);
    // With three or more parts, "Perth, West Australia, Australia" gives town Perth, level1
    // Western Australia and level2 Australia; anything past the third part is ignored.
    if (rest.find(',') != TextView::npos) {
        parts.level1 = Text(beforeComma(rest));
        // The catalogue knows the state by its full name.
        if (parts.level1 == "West Australia")
            parts.level1 = "Western Australia";
        rest = afterComma(rest);
    }
    // With two parts, "Perth, Australia" leaves level1 empty and makes level2 Australia.
    parts.level2 = Text(beforeComma(rest));
    return parts;
}

Text localityPlace(const SearchPerson& person, bool marriage)
{
    // An empty Marriage Place cell falls back to the birth or christening place.
    if (marriage && !person.marriagePlaceCell.empty())
        return person.marriagePlaceCell;
    return person.BirthOrChrPlace;
}

} // namespace kinscope
