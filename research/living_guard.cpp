/*
 * Reads years out of free-form date text and judges from them whether an individual may still be
 * living, then words the question shown before a search. possiblyLiving checks the record's
 * restriction first, then any sign of death or burial. Last, it estimates a birth year from the
 * birth, the christening or the marriage.
 */
#include "research/living_guard.h"

#include "data/individual_tables.h"

namespace kinscope {

std::optional<int> yearOf(TextView date)
{
    std::optional<int> year;
    std::size_t i = 0;
    while (i < date.size()) {
        if (date[i] < '0' || date[i] > '9') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        int value = 0;
        for (; i < date.size() && date[i] >= '0' && date[i] <= '9'; ++i) {
            // Only the first five digits are accumulated, so a long run cannot overflow; runs
            // longer than four digits are discarded below anyway.
            if (i - start < 5)
                value = value * 10 + (date[i] - '0');
        }
        // The part after a slash is the other reading of a year (1750/51), not a year itself.
        const bool dualEnding = start > 0 && date[start - 1] == '/';
        // Runs of three or four digits that do not follow a slash are years, and the last one
        // wins. In "12 MAR 1850" the 12 is too short and 1850 stays.
        if (i - start >= 3 && i - start <= 4 && !dualEnding)
            year = value;
    }
    return year;
}

int birthYearOf(const GedcomTables& tables, int k)
{
    const IndividualTable& people = tables.individuals;
    if (const auto year = yearOf(people.BirthDate[k]))
        return *year;
    return yearOf(people.ChrDate[k]).value_or(0);
}

namespace {

bool restricted(TextView value)
{
    const Text lower = [&] {
        Text text(value);
        for (char& c : text)
            c = lowerChar(c);
        return text;
    }();
    // The whole value must match after lowering case, so "Privacy" counts but "privacy locked"
    // does not.
    return lower == "privacy" || lower == "confidential";
}

std::optional<int> marriageYearOf(const GedcomTables& tables, int k)
{
    const auto at = static_cast<std::size_t>(k);
    const std::vector<std::int32_t>& families = tables.individuals.SpouseFamily;
    if (at >= families.size() || families[at] <= 0)
        return std::nullopt;
    return yearOf(tables.families.MarriageDate[families[at]]);
}

} // namespace

LivingReason possiblyLiving(const GedcomTables& tables, int k, QDate today)
{
    const IndividualTable& people = tables.individuals;
    // A restriction wins even over a recorded death.
    if (restricted(people.Restriction[k]))
        return LivingReason::Restricted;
    const bool died = !people.DeathDate.isEmpty(k) || !people.DeathPlace.isEmpty(k) ||
                      !people.BurialDate.isEmpty(k) || !people.BurialPlace.isEmpty(k);
    if (died)
        return LivingReason::None;
    std::optional<int> born = yearOf(people.BirthDate[k]);
    if (!born)
        born = yearOf(people.ChrDate[k]);
    if (!born) {
        if (const auto married = marriageYearOf(tables, k))
            born = *married - 20;
    }
    return born && today.year() - *born <= kLivingYears ? LivingReason::RecentYear
                                                        : LivingReason::None;
}

QString guardText(const GuardQuestion& question)
{
    QString text = question.person + u" may still be living"_qs;
    // Every reason but Restricted, None included, gets the recent-birth wording.
    text += question.reason == LivingReason::Restricted
                ? u": the file marks the record as private.\n\n"_qs
                : u": the file gives no death or burial, and a birth within the last "_qs +
                      QString::number(kLivingYears) + u" years.\n\n"_qs;
    text += u"This search sends to "_qs + question.host + u":\n"_qs;
    for (const auto& [label, value] : question.values)
        text += u"    "_qs + label + u": "_qs + value + u'\n';
    return text + u"\nSearch anyway?"_qs;
}

} // namespace kinscope
