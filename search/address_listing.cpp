#include "search/address_listing.h"

#include "search/search_command.h"
#include "search/search_menus.h"

namespace kinscope {
namespace {

void appendText(std::string& out, const QString& text)
{
    out.append(text.toUtf8().toStdString());
}

void appendTarget(std::string& out, const SearchTarget& target)
{
    if (const auto* address = std::get_if<QString>(&target)) {
        appendText(out, *address);
    } else if (const auto* page = std::get_if<PageForm>(&target)) {
        appendText(out, u"Form "_qs + page->address);
        for (const FormStep& step : page->steps)
            appendText(out,
                       u' ' + step.element + (step.selectedIndex ? u"#"_qs : u"="_qs) + step.value);
        appendText(out, u" click="_qs + page->submit);
    } else if (const auto* form = std::get_if<FreeBmdForm>(&target)) {
        appendText(out, u"FreeBMD Type=%1 Surname=%2 given=%3 start=%4 sq=%5 End=%6"_qs.arg(
                            QString::number(form->Type), toUnicode(form->Surname),
                            toUnicode(form->given), QString::number(form->start),
                            QString::number(form->sq), QString::number(form->End)));
    } else {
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
    SearchState start;
    start.region = ConvertPlaceToRegion(place, setup.options);

    std::string out;
    for (const SearchResource& resource : searchResources()) {
        SearchState state = start;
        state.resource = {resource.code, resource.group};
        for (const SearchKind kind : kSearchKinds) {
            const SearchOutcome outcome = runSearch(person, kind, state, setup);
            appendLine(out, numberText(resource.code), kindName(kind), outcome.opens);
        }
    }
    for (const GeneralSearchItem& item : generalSearchItems()) {
        if (item.listingName.empty())
            continue;
        const SearchOutcome outcome = runSearch(person, item.search, start, setup);
        appendLine(out, item.listingName, "General", outcome.opens);
    }
    return out;
}

} // namespace

std::string addressListing(const GedcomTables& tables, int k, const SiteOrigins& origins)
{
    SearchSetup setup;
    setup.origins = origins;
    return listing(tables, k, setup);
}

std::string addressListing(const GedcomTables& tables, int k, const SiteOrigins& origins,
                           const CurrentAddresses& current)
{
    SearchSetup setup;
    setup.origins = origins;
    setup.current = &current;
    return listing(tables, k, setup);
}

} // namespace kinscope
