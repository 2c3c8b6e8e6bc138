#include "search/search_command.h"

#include "search/search_fields.h"

namespace kinscope {
namespace {

QString addressOf(const SiteOrigins& origins, Site site, TextView path, const FieldSource& source)
{
    return origins.origin(site) +
           expandPath(path, [&](TextView name) { return fieldValue(name, source); });
}

// What a current sites' entry opens: its address, or its form to fill.
SearchTarget currentTarget(const CurrentEntry* entry, const SiteOrigins& origins,
                           const FieldSource& source)
{
    if (!entry)
        return std::monostate{};
    const FieldLookup lookup = [&](QStringView name) {
        const QByteArray latin = name.toLatin1();
        const std::optional<Text> value =
            fieldValue(TextView(latin.constData(), static_cast<std::size_t>(latin.size())), source);
        return value ? toUnicode(*value) : QString();
    };
    const QString address = origins.origin(entry->site) + expandAddress(*entry, lookup);
    if (!entry->form)
        return address;
    return PageForm{address, expandSteps(*entry, lookup), entry->submit};
}

SearchKind searchKindOf(FreeBmdKind kind)
{
    switch (kind) {
    case FreeBmdKind::Births:
        return SearchKind::Birth;
    case FreeBmdKind::Marriages:
        return SearchKind::Marriage;
    case FreeBmdKind::Deaths:
        return SearchKind::Children;
    case FreeBmdKind::All:
        break;
    }
    return SearchKind::AnyEvent;
}

FreeBmdForm freeBmdForm(FreeBmdKind kind, const SearchPerson& person, SearchOutcome& outcome,
                        const SiteOrigins& origins, const AddressTemplate* page)
{
    FreeBmdForm form = FreeBmdSearch(kind, person, outcome.SearchYear);
    if (page)
        form.address = origins.origin(page->site) + toUnicode(page->path);
    return form;
}

// What the fields of a template read; the year and region as the command has prepared them.
FieldSource fieldSource(const SearchPerson& person, std::optional<SearchKind> kind,
                        const SearchState& state, const SearchSetup& setup,
                        const SearchOutcome& outcome, TextView place)
{
    return {person,
            kind,
            outcome.region,
            outcome.SearchYear,
            state.resource.CurrentResourceGroup,
            setup.options.OptionYearRangeIndex,
            place};
}

// A search of the current sites. A FreeBMD search works its values out as the FreeBMD form
// does, SearchYear included.
void runCurrent(int code, SearchKind kind, const SearchPerson& person, const SearchState& state,
                const SearchSetup& setup, SearchOutcome& outcome, TextView place,
                std::optional<FreeBmdKind> freeBmdKind = std::nullopt)
{
    std::optional<FreeBmdForm> freeBmd;
    if (code == kFreeBmdCode)
        freeBmd =
            FreeBmdSearch(freeBmdKind.value_or(freeBmdKindOf(kind)), person, outcome.SearchYear);
    FieldSource source = fieldSource(person, kind, state, setup, outcome, place);
    source.freeBmd = freeBmd ? &*freeBmd : nullptr;
    outcome.opens = currentTarget(setup.current->find(code, kind), setup.origins, source);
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
    if (setup.current) {
        runCurrent(code, kind, person, state, setup, outcome, place);
        return;
    }
    const FieldSource source = fieldSource(person, kind, state, setup, outcome, place);
    const AddressTemplate* found = setup.addresses->find(
        code, kind, [&](Condition condition) { return conditionHolds(condition, source); });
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
    const FieldSource source = fieldSource(person, std::nullopt, state, setup, outcome, {});
    if (setup.current)
        outcome.opens = currentTarget(setup.current->general(search), setup.origins, source);
    else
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
    else if (setup.current)
        runCurrent(kFreeBmdCode, searchKindOf(std::get<FreeBmdKind>(command)), person, state, setup,
                   outcome, {}, std::get<FreeBmdKind>(command));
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
