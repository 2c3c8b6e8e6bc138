#include "search/freebmd.h"

#include <algorithm>
#include <optional>

namespace kinscope {
namespace {

// The indexes begin in 1837 (the year civil registration began) and end in 1983.
constexpr int kFirstYear = 1837;
constexpr int kLastYear = 1983;

struct YearRange
{
    int start = kFirstYear;
    int end = kLastYear;
    int sq = 2;
};

// Marks a range that reaches 1837 to start with the first quarter the indexes hold.
YearRange from1837(int start, int end)
{
    if (start <= kFirstYear && end >= kFirstYear)
        return {kFirstYear, end, 2};
    return {start, end, 0};
}

std::optional<int> yearOf(TextView date, Text& SearchYear)
{
    if (date.empty())
        return std::nullopt;
    return yearNumber(extractYear(date, SearchYear));
}

// A century from the year before the birth, or every year when the birth year is unknown.
YearRange fromBirth(const SearchPerson& person, Text& SearchYear)
{
    const std::optional<int> born = yearOf(person.BirthOrChrDate, SearchYear);
    if (!born)
        return {};
    return from1837(*born - 1, std::min(*born + 100, kLastYear));
}

// Around the year of a marriage or death date; from the birth when the date is missing.
YearRange aroundEvent(TextView date, const SearchPerson& person, Text& SearchYear)
{
    if (date.empty())
        return fromBirth(person, SearchYear);
    const std::optional<int> year = yearOf(date, SearchYear);
    if (!year)
        return {};
    return {*year - 1, *year + 1, 0};
}

YearRange yearsFor(FreeBmdKind kind, const SearchPerson& person, Text& SearchYear)
{
    switch (kind) {
    case FreeBmdKind::Births: {
        const std::optional<int> year = yearOf(person.BirthOrChrDate, SearchYear);
        return year ? from1837(*year - 1, *year + 1) : YearRange{};
    }
    case FreeBmdKind::Marriages:
        return aroundEvent(person.marriageDateCell, person, SearchYear);
    case FreeBmdKind::Deaths:
        return aroundEvent(person.DeathDate, person, SearchYear);
    case FreeBmdKind::All:
        break;
    }
    return fromBirth(person, SearchYear);
}

} // namespace

FreeBmdKind freeBmdKindOf(SearchKind kind)
{
    switch (kind) {
    case SearchKind::Birth:
        return FreeBmdKind::Births;
    case SearchKind::Marriage:
        return FreeBmdKind::Marriages;
    case SearchKind::Children:
        return FreeBmdKind::Deaths;
    case SearchKind::AnyEvent:
        break;
    }
    return FreeBmdKind::All;
}

std::vector<FormField> formFields(const FreeBmdForm& form)
{
    return {
        {"Type", true, numberText(form.Type)}, {"Surname", false, form.Surname},
        {"given", false, form.given},          {"start", false, numberText(form.start)},
        {"sq", true, numberText(form.sq)},     {"End", false, numberText(form.End)},
    };
}

FreeBmdForm freeBmdFormFor(FreeBmdKind kind, const SearchPerson& person, Text& SearchYear)
{
    const YearRange years = yearsFor(kind, person, SearchYear);
    FreeBmdForm form;
    form.Type = static_cast<int>(kind);
    // A woman's death is registered under her married surname.
    form.Surname = kind == FreeBmdKind::Deaths ? marriedOrBirthSurname(person) : person.Surname;
    form.given = firstGivenName(person.GivenName);
    form.start = years.start;
    form.sq = years.sq;
    form.End = years.end;
    return form;
}

} // namespace kinscope
