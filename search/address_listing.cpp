/*
 * Builds the text that `kinscope --addresses` prints for one individual: every resource in
 * catalogue order is run through each search kind, then every general search, and each outcome
 * becomes one "code TAB kind TAB target" line. listing() does the running; appendLine() and
 * appendTarget() turn a search's target into text, escaping it through appendText() and
 * appendValue(). The two public overloads differ only in whether a set of addresses goes into the
 * setup.
 */
#include "search/address_listing.h"

#include "search/search_command.h"
#include "search/search_menus.h"

namespace kinscope {
namespace {

// A line holds no control character a terminal would act on, and no TAB but its two
// separators.
constexpr Escape kTab[] = {{'\t', 't'}};
// Inside double quotes the quote and the backslash are escaped too, so a quoted value can always
// be read back.
constexpr Escape kQuoted[] = {{'\t', 't'}, {'\\', '\\'}, {'"', '"'}};

void appendText(std::string& out, TextView text)
{
    appendEscaped(out, text, kTab);
}

void appendText(std::string& out, const QString& text)
{
    appendText(out, fromUnicode(text));
}

// A value of a form, which blanks separate from the next: one that holds a blank, a double
// quote or a backslash goes in double quotes.
void appendValue(std::string& out, TextView value)
{
    // A value with none of these three characters goes bare, as "Smith"; "Mary Ann" becomes
    // "\"Mary Ann\"" and a"b becomes "\"a\\\"b\"".
    if (value.find_first_of(" \"\\") == TextView::npos) {
        appendText(out, value);
        return;
    }
    out.push_back('"');
    appendEscaped(out, value, kQuoted);
    out.push_back('"');
}

void appendTarget(std::string& out, const SearchTarget& target)
{
    // The target is a variant: a plain address, a form of the current sites, a FreeBMD form, or an
    // alternative with nothing to open.
    if (const auto* address = std::get_if<QString>(&target)) {
        appendText(out, *address);
    } else if (const auto* page = std::get_if<PageForm>(&target)) {
        appendText(out, u"Form "_qs + page->address);
        for (const FormStep& step : page->steps) {
            // The element and its '=' (or '#' for a list's entry index) pass through appendText
            // unquoted; only the value may be quoted.
            appendText(out, u' ' + step.element + (step.selectedIndex ? u'#' : u'='));
            appendValue(out, fromUnicode(step.value));
        }
        appendText(out, u" click="_qs + page->submit);
    } else if (const auto* form = std::get_if<FreeBmdForm>(&target)) {
        out.append("FreeBMD Type=" + numberText(form->Type) + " Surname=");
        appendValue(out, form->Surname);
        out.append(" given=");
        appendValue(out, form->given);
        out.append(" start=" + numberText(form->start) + " sq=" + numberText(form->sq) +
                   " End=" + numberText(form->End));
    } else {
        // Any other alternative of the target, such as a kind with no template for the code,
        // prints as a single "-".
        out.push_back('-');
    }
}

void appendLine(std::string& out, TextView code, TextView kind, const SearchTarget& target)
{
    out.append(code);
    out.push_back('\t');
    out.append(kind);
    out.push_back('\t');
    appendTarget(out, target);
    out.push_back('\n');
}

std::string listing(const GedcomTables& tables, int k, const SearchSetup& setup)
{
    const SearchPerson person = searchPersonOf(tables, k);
    Text place = person.BirthOrChrPlace;
    // The state that highlighting the row gives; each search below copies it, so nothing a search
    // sets can carry into the next.
    SearchState start;
    start.region = regionForPlace(place, setup.options);

    std::string out;
    for (const SearchResource& resource : searchResources()) {
        // Every resource is selected in its own copy of the start state, so the searches are
        // listed as if each were run alone.
        SearchState state = start;
        state.resource = {resource.code, resource.group};
        for (const SearchKind kind : kSearchKinds) {
            const SearchOutcome outcome = runSearch(person, kind, state, setup);
            appendLine(out, numberText(resource.code), kindName(kind), outcome.opens);
        }
    }
    for (const GeneralSearchItem& item : generalSearchItems()) {
        // General searches run from the start state itself, with no resource selected.
        const SearchOutcome outcome = runSearch(person, item.search, start, setup);
        appendLine(out, item.listingName, "General", outcome.opens);
    }
    return out;
}

} // namespace

std::string addressListing(const GedcomTables& tables, int k, const SiteOrigins& origins)
{
    // With no addresses set, the setup keeps its default addresses.
    SearchSetup setup;
    setup.origins = origins;
    return listing(tables, k, setup);
}

std::string addressListing(const GedcomTables& tables, int k, const SiteOrigins& origins,
                           const Addresses& addresses)
{
    SearchSetup setup;
    setup.origins = origins;
    setup.addresses = &addresses;
    return listing(tables, k, setup);
}

} // namespace kinscope
