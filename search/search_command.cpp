/*
 * Turns a search command and a person into the outcome the caller keeps. runSearch seeds the
 * outcome with the window's region and year. runKind, runGeneral or runEntry then prepares the
 * year, region and place and builds a FieldSource whose region and year refer to the outcome
 * itself. The address set gives the first entry whose condition holds, and targetOf expands it
 * into an address, a page form or a FreeBMD form. Because the source refers to the outcome, a year
 * that targetOf extracts late is still the year the fields read.
 */
#include "search/search_command.h"

#include "search/search_fields.h"
#include "search/search_menus.h"

#include <algorithm>
#include <array>

namespace kinscope {
namespace {

// Picks the search kind whose entries a FreeBMD command runs; All, and any value outside the
// switch, falls through to AnyEvent.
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

// What the fields of an entry read; the year and region as the command has prepared them.
FieldSource fieldSource(const SearchPerson& person, std::optional<SearchKind> kind,
                        const SearchState& state, const SearchSetup& setup,
                        const SearchOutcome& outcome, TextView place)
{
    // region and searchYear are bound by reference to the outcome, so the outcome must outlive the
    // source, and any later change to the outcome shows through in the fields.
    return {person,
            kind,
            outcome.region,
            outcome.SearchYear,
            state.resource.CurrentResourceGroup,
            setup.options.OptionYearRangeIndex,
            place};
}

// What an entry opens: its address, or its page with the form to fill.
SearchTarget targetOf(const AddressEntry& entry, const SearchPerson& person,
                      const FieldSource& source, const SiteOrigins& origins, SearchOutcome& outcome)
{
    // Written into the outcome before expansion, so every field that reads the prepared year sees
    // the birth year, even for an entry of another kind.
    if (entry.year == YearRule::Birth)
        extractYear(person.BirthOrChrDate, outcome.SearchYear);
    // Today's sites read values as a person types them; the classic addresses keep the file's.
    const bool current = entry.blanks != BlankStyle::Classic;
    // tidied must stay alive while values is used, because FieldSource holds the person by
    // reference; the classic branch never reads it.
    const SearchPerson tidied = current ? tidiedForCurrentSites(person) : SearchPerson{};
    const FieldSource values = current ? FieldSource{tidied,
                                                     source.kind,
                                                     source.region,
                                                     source.searchYear,
                                                     source.group,
                                                     source.yearRangeOption,
                                                     source.shortenedPlace,
                                                     source.freeBmd}
                                       : source;
    const FieldLookup lookup = [&](QStringView name) {
        // Field names are short and ASCII, as the parser made sure.
        std::array<char, 32> latin{};
        // A name is cut to the array's 32 characters, and each UTF-16 unit is narrowed to one
        // char.
        const std::size_t size = std::min(static_cast<std::size_t>(name.size()), latin.size());
        for (std::size_t i = 0; i < size; ++i)
            latin[i] = static_cast<char>(name[static_cast<qsizetype>(i)].unicode());
        const std::optional<Text> value = fieldValue(TextView(latin.data(), size), values);
        // A name with no rule expands to an empty string instead of stopping the expansion.
        return value ? toUnicode(*value) : QString();
    };
    const QString address = origins.origin(entry.site) + expandAddress(entry, lookup);
    switch (entry.use) {
    case EntryUse::Address:
        break;
    case EntryUse::Form:
        return PageForm{address, expandSteps(entry, lookup), entry.submit};
    case EntryUse::FreeBmdForm:
        // Without a prepared FreeBMD form, a FreeBMD entry falls back to opening its plain
        // address.
        if (source.freeBmd) {
            FreeBmdForm form = *source.freeBmd;
            form.address = address;
            return form;
        }
        break;
    }
    return address;
}

// The search of a resource's kind. A FreeBMD search works its values out as the FreeBMD form
// does, SearchYear included, whichever entry it opens.
void runEntry(int code, SearchKind kind, const SearchPerson& person, const SearchState& state,
              const SearchSetup& setup, SearchOutcome& outcome, TextView place,
              std::optional<FreeBmdKind> freeBmdKind = std::nullopt)
{
    std::optional<FreeBmdForm> freeBmd;
    // Only the FreeBMD resource builds a form. The FreeBMD kind given by a modifier double-click
    // takes precedence over the one derived from the search kind.
    if (code == kFreeBmdCode)
        freeBmd =
            freeBmdFormFor(freeBmdKind.value_or(freeBmdKindOf(kind)), person, outcome.SearchYear);
    FieldSource source = fieldSource(person, kind, state, setup, outcome, place);
    // Points into the local optional, which lives until runEntry returns and so outlasts every use
    // of the source.
    source.freeBmd = freeBmd ? &*freeBmd : nullptr;
    const AddressEntry* entry = setup.addresses->find(
        code, kind, [&](Condition condition) { return conditionHolds(condition, source); });
    // When no entry matches, opens stays monostate, so the command only shows the browser.
    if (entry)
        outcome.opens = targetOf(*entry, person, source, setup.origins, outcome);
}

// The common course of the four search commands.
void runKind(SearchKind kind, const SearchPerson& person, const SearchState& state,
             const SearchSetup& setup, SearchOutcome& outcome)
{
    // Every kind prepares its year and region, also for a resource that has no entry for it.
    Text place;
    // Birth reads the birth or christening date, AnyEvent reads no date, and Marriage and the
    // other kinds read the Marriage Date cell.
    if (kind == SearchKind::Birth)
        extractYear(person.BirthOrChrDate, outcome.SearchYear);
    else if (kind != SearchKind::AnyEvent)
        extractYear(person.marriageDateCell, outcome.SearchYear);
    // Birth keeps the window's region and an empty place. The other kinds shorten the search place
    // in place and look up its region under the options, where Manual Select gives every place the
    // chosen region.
    if (kind != SearchKind::Birth) {
        place = searchPlace(person);
        outcome.region = regionForPlace(place, setup.options);
    }
    runEntry(state.resource.CurrentResourceCode, kind, person, state, setup, outcome, place);
}

void runGeneral(GeneralSearch search, const SearchPerson& person, const SearchState& state,
                const SearchSetup& setup, SearchOutcome& outcome)
{
    // The search must be listed in generalSearchItems(), because the result of find is
    // dereferenced without a check.
    const GeneralSearchItem& item =
        *std::ranges::find(generalSearchItems(), search, &GeneralSearchItem::search);
    // No kind and no place are given, so a general search always reads VRI region 0.
    const FieldSource source = fieldSource(person, std::nullopt, state, setup, outcome, {});
    const AddressEntry* entry = setup.addresses->find(
        search, [&](Condition condition) { return conditionHolds(condition, source); });
    if (entry)
        outcome.opens = targetOf(*entry, person, source, setup.origins, outcome);
    // The search is not repeated for the resource it selects.
    if (state.resource.CurrentResourceGroup != item.ownGroup)
        outcome.selectResource = item.selectCode;
}

} // namespace

SearchOutcome runSearch(const SearchPerson& person, const SearchCommand& command,
                        const SearchState& state, const SearchSetup& setup)
{
    SearchOutcome outcome;
    // Seeded from the state, so a command that extracts no year and looks up no region returns
    // them unchanged.
    outcome.region = state.region;
    outcome.SearchYear = state.SearchYear;
    if (const auto* kind = std::get_if<SearchKind>(&command)) {
        runKind(*kind, person, state, setup, outcome);
    } else if (const auto* general = std::get_if<GeneralSearch>(&command)) {
        runGeneral(*general, person, state, setup, outcome);
    } else {
        // The remaining alternative; std::get cannot throw here because the other two were ruled
        // out.
        const FreeBmdKind freeBmd = std::get<FreeBmdKind>(command);
        runEntry(kFreeBmdCode, searchKindOf(freeBmd), person, state, setup, outcome, {}, freeBmd);
    }
    return outcome;
}

SearchOutcome runSearch(const GedcomTables& tables, int k, const SearchCommand& command,
                        const SearchState& state, const SearchSetup& setup)
{
    // The person is built from the table row of the individual numbered k.
    return runSearch(searchPersonOf(tables, k), command, state, setup);
}

} // namespace kinscope
