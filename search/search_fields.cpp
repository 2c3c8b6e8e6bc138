#include "search/search_fields.h"

#include "search/address_book.h"

#include <algorithm>
#include <array>
#include <map>

namespace kinscope {
namespace {

int vriRegion(const FieldSource& s)
{
    return s.kind ? vriRegionFor(s.person, *s.kind, s.shortenedPlace) : 0;
}

// The year of a date as a number, for the fields that compute with it: a date whose year is
// not one to four digits has none.
std::optional<int> yearOfDate(TextView date)
{
    if (date.empty())
        return std::nullopt;
    Text year;
    return yearNumber(ExtractYear(date, year));
}

Text yearText(std::optional<int> year, int offset = 0)
{
    return year ? numberText(*year + offset) : Text();
}

// Find a Grave's year filters offer these spans only; a span between two takes the wider.
int graveSpan(int span)
{
    static constexpr std::array<int, 5> filters = {1, 3, 5, 10, 25};
    const auto found = std::ranges::find_if(filters, [&](int filter) { return filter >= span; });
    return found == filters.end() ? filters.back() : *found;
}

Text freeBmdType(const FreeBmdForm& form)
{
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
    return numberText(form.sq + 1);
}
Text freeBmdEnd(const FreeBmdForm& form)
{
    return numberText(form.End);
}

// A FreeBMD field reads the form's values; outside a FreeBMD search it is empty.
template <Text (*Rule)(const FreeBmdForm&)> Text fromFreeBmd(S s)
{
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
    static const std::map<TextView, FieldRule> rules = {
        // The designed templates' fields.
        {"G", [](S s) { return s.person.GivenName; }},
        {"F1", [](S s) { return FirstGivenName(s.person.GivenName); }},
        {"I", [](S s) { return GivenInitial(s.person.GivenName); }},
        {"S", [](S s) { return s.person.Surname; }},
        {"S'", [](S s) { return MarriedOrBirthSurname(s.person); }},
        {"Y", [](S s) { return Text(s.searchYear); }},
        {"Region", [](S s) { return numberText(s.region.number); }},
        {"VriRegion", [](S s) { return numberText(vriRegion(s)); }},
        {"YearRange", [](S s) { return numberText(GetYearRange(s.yearRangeOption, s.group)); }},
        {"FsYearRange",
         [](S s) { return numberText(GetYearRange(s.yearRangeOption + 1, s.group)); }},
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
        {"HusbandF1", [](S s) { return FirstGivenName(parentsOf(s.person).fatherGiven); }},
        {"HusbandS", [](S s) { return parentsOf(s.person).fatherSurname; }},
        {"WifeF1", [](S s) { return FirstGivenName(parentsOf(s.person).motherGiven); }},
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
    return false;
}

int yearSpan(int yearRangeOption)
{
    static constexpr std::array<int, 5> spans = {1, 2, 5, 10, 20};
    return spans[static_cast<std::size_t>(
        std::clamp(yearRangeOption, 0, static_cast<int>(spans.size()) - 1))];
}

} // namespace kinscope
