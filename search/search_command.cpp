#include "search/search_command.h"

#include "search/address_book.h"

#include <map>

namespace kinscope {
namespace {

// What the fields of a template are computed from.
struct FieldSource
{
    const SearchPerson& person;
    std::optional<SearchKind> kind; // none for a general search
    const SearchOutcome& prepared;  // the year and region as prepared
    std::optional<ResourceGroup> group;
    int yearRangeOption;
    TextView shortenedPlace; // SearchPlace as ConvertPlaceToRegion left it
};

int vriRegion(const FieldSource& s)
{
    return s.kind ? vriRegionFor(s.person, *s.kind, s.shortenedPlace) : 0;
}

using FieldRule = Text (*)(const FieldSource&);

const std::map<TextView, FieldRule>& fieldRules()
{
    using S = const FieldSource&;
    static const std::map<TextView, FieldRule> rules = {
        {"G", [](S s) { return s.person.GivenName; }},
        {"F1", [](S s) { return FirstGivenName(s.person.GivenName); }},
        {"I", [](S s) { return GivenInitial(s.person.GivenName); }},
        {"S", [](S s) { return s.person.Surname; }},
        {"S'", [](S s) { return MarriedOrBirthSurname(s.person); }},
        {"Y", [](S s) { return s.prepared.SearchYear; }},
        {"Region", [](S s) { return numberText(s.prepared.region.number); }},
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
    };
    return rules;
}

bool holds(Condition condition, const FieldSource& source)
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

QString addressOf(const SiteOrigins& origins, Site site, TextView path, const FieldSource& source)
{
    return origins.origin(site) + expandPath(path, [&](TextView name) -> std::optional<Text> {
               const auto rule = fieldRules().find(name);
               if (rule == fieldRules().end())
                   return std::nullopt;
               return rule->second(source);
           });
}

FreeBmdForm freeBmdForm(FreeBmdKind kind, const SearchPerson& person, SearchOutcome& outcome,
                        const SiteOrigins& origins, const AddressTemplate* page)
{
    FreeBmdForm form = FreeBmdSearch(kind, person, outcome.SearchYear);
    if (page)
        form.address = origins.origin(page->site) + toUnicode(page->path);
    return form;
}

// The common course of the four search commands.
void runKind(SearchKind kind, const SearchPerson& person, const SearchState& state,
             const SearchSetup& setup, SearchOutcome& outcome)
{
    // Every kind prepares its year and region, also for a resource that has no template for it.
    Text place;
    if (kind == SearchKind::Birth)
        ExtractYear(person.BirthOrChrDate, outcome.SearchYear);
    else if (kind != SearchKind::AnyEvent)
        ExtractYear(person.marriageDateCell, outcome.SearchYear);
    if (kind != SearchKind::Birth) {
        place = SearchPlace(person);
        outcome.region = ConvertPlaceToRegion(place, setup.options);
    }

    const int code = state.resource.CurrentResourceCode;
    const FieldSource source{person,
                             kind,
                             outcome,
                             state.resource.CurrentResourceGroup,
                             setup.options.OptionYearRangeIndex,
                             place};
    const AddressTemplate* found = setup.addresses->find(
        code, kind, [&](Condition condition) { return holds(condition, source); });
    if (!found)
        return;
    if (found->use == TemplateUse::FreeBmdForm) {
        outcome.opens = freeBmdForm(freeBmdKindOf(kind), person, outcome, setup.origins, found);
        return;
    }
    if (found->year == YearRule::Birth)
        ExtractYear(person.BirthOrChrDate, outcome.SearchYear);
    outcome.opens = addressOf(setup.origins, found->site, found->path, source);
}

void runGeneral(GeneralSearch search, const SearchPerson& person, const SearchState& state,
                const SearchSetup& setup, SearchOutcome& outcome)
{
    const GeneralTemplate* found = setup.addresses->general(search);
    if (!found)
        return;
    const FieldSource source{person,
                             std::nullopt,
                             outcome,
                             state.resource.CurrentResourceGroup,
                             setup.options.OptionYearRangeIndex,
                             {}};
    outcome.opens = addressOf(setup.origins, found->site, found->path, source);
    // The search is not repeated for the resource it selects.
    if (state.resource.CurrentResourceGroup != found->ownGroup)
        outcome.selectResource = found->selectCode;
}

} // namespace

SearchOutcome runSearch(const SearchPerson& person, const SearchCommand& command,
                        const SearchState& state, const SearchSetup& setup)
{
    SearchOutcome outcome;
    outcome.region = state.region;
    outcome.SearchYear = state.SearchYear;
    if (const auto* kind = std::get_if<SearchKind>(&command))
        runKind(*kind, person, state, setup, outcome);
    else if (const auto* general = std::get_if<GeneralSearch>(&command))
        runGeneral(*general, person, state, setup, outcome);
    else
        outcome.opens = freeBmdForm(std::get<FreeBmdKind>(command), person, outcome, setup.origins,
                                    setup.addresses->form(kFreeBmdCode));
    return outcome;
}

SearchOutcome runSearch(const GedcomTables& tables, int k, const SearchCommand& command,
                        const SearchState& state, const SearchSetup& setup)
{
    return runSearch(searchPersonOf(tables, k), command, state, setup);
}

} // namespace kinscope
