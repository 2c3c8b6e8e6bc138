/*
 * Turns a search command and the target it opens into the research log's record and into the
 * values the guard for the living shows. formStepsOf and pageOf reduce a target to form steps or a
 * page address, and both searchRecordOf and sentValuesOf go through them, so the log and the guard
 * describe the same values. A target that is a FreeBmdForm or a PageForm counts as a form; a plain
 * address counts as a page. searchKindNamed turns the log's kind name back into a SearchKind, and
 * kindToRerun checks that name against the buttons the resource enables.
 */
#include "shell/search_log.h"

#include "search/search_menus.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace kinscope {
namespace {

// The log's name for a FreeBMD kind; All, and any value the switch does not list, falls out of it
// to "FreeBMD All".
QString freeBmdKindName(FreeBmdKind kind)
{
    switch (kind) {
    case FreeBmdKind::Births:
        return u"FreeBMD Births"_qs;
    case FreeBmdKind::Deaths:
        return u"FreeBMD Deaths"_qs;
    case FreeBmdKind::Marriages:
        return u"FreeBMD Marriages"_qs;
    case FreeBmdKind::All:
        break;
    }
    return u"FreeBMD All"_qs;
}

// Converts each field formFields gives into a FormStep, in the order given, with its element and
// value converted through toUnicode.
std::vector<FormStep> stepsOf(const FreeBmdForm& form)
{
    std::vector<FormStep> steps;
    for (const FormField& field : formFields(form))
        steps.push_back({toUnicode(field.element), field.selectedIndex, toUnicode(field.value)});
    return steps;
}

// The steps a form search writes; nothing for an address.
std::optional<std::vector<FormStep>> formStepsOf(const SearchTarget& target)
{
    if (const auto* form = std::get_if<FreeBmdForm>(&target))
        return stepsOf(*form);
    if (const auto* page = std::get_if<PageForm>(&target))
        return page->steps;
    return std::nullopt;
}

// A target holding none of the three page-opening alternatives has no address, so it yields an
// empty string.
QString pageOf(const SearchTarget& target)
{
    if (const auto* address = std::get_if<QString>(&target))
        return *address;
    if (const auto* form = std::get_if<FreeBmdForm>(&target))
        return form->address;
    if (const auto* page = std::get_if<PageForm>(&target))
        return page->address;
    return {};
}

} // namespace

std::optional<SearchRecord> searchRecordOf(const SearchCommand& command, int selected,
                                           const SearchTarget& target, AddressSet set,
                                           const QDateTime& time)
{
    // A monostate target opens no page and sends nothing, so there is nothing to log.
    if (std::holds_alternative<std::monostate>(target))
        return std::nullopt;
    SearchRecord record;
    record.time = time;
    // Any set other than Classic is logged as "Current".
    record.addressSet = set == AddressSet::Classic ? u"Classic"_qs : u"Current"_qs;
    // A SearchKind keeps the resource selected when the search ran. A general search logs the
    // select code of its entry in generalSearchItems, or selected when it has no entry. Any other
    // command is read as a FreeBmdKind, and std::get throws if it holds something else.
    if (const auto* kind = std::get_if<SearchKind>(&command)) {
        record.resource = selected;
        record.kind = toUnicode(kindName(*kind));
    } else if (const auto* general = std::get_if<GeneralSearch>(&command)) {
        const auto items = generalSearchItems();
        const auto item = std::ranges::find(items, *general, &GeneralSearchItem::search);
        record.resource = item != items.end() ? item->selectCode : selected;
        record.kind = u"General"_qs;
    } else {
        record.resource = kFreeBmdCode;
        record.kind = freeBmdKindName(std::get<FreeBmdKind>(command));
    }
    // A form is logged as one "element=value" line per step, empty values included. For example,
    // steps (surname, Smith) and (type, 2) give "surname=Smith", a newline, then "type=2". Any
    // other target logs its address.
    if (const auto steps = formStepsOf(target)) {
        QStringList lines;
        for (const FormStep& step : *steps)
            lines << step.element + u'=' + step.value;
        record.sent = lines.join(u'\n');
    } else {
        record.sent = pageOf(target);
    }
    return record;
}

std::vector<std::pair<QString, QString>> sentValuesOf(const SearchTarget& target)
{
    std::vector<std::pair<QString, QString>> values;
    if (const auto steps = formStepsOf(target)) {
        for (const FormStep& step : *steps) {
            // Steps with no value are left out of the guard's list, and a step with a
            // selectedIndex has "list entry " put before its value.
            if (!step.value.isEmpty())
                values.emplace_back(
                    step.element, step.selectedIndex ? u"list entry "_qs + step.value : step.value);
        }
        return values;
    }
    const QString page = pageOf(target);
    // With no page there is nothing sent, so the list stays empty.
    if (page.isEmpty())
        return values;
    // The whole address says everything; the query's values, decoded, say it readably.
    const QUrl address(page, QUrl::TolerantMode);
    values.emplace_back(u"Address"_qs, address.toDisplayString());
    const QUrlQuery query(address);
    // Keys with empty values are skipped. For example, "?surname=Smith&given=" adds only (surname,
    // Smith) after the Address row.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!value.isEmpty())
            values.emplace_back(key, value);
    }
    return values;
}

// An empty address parses to an empty host.
QString hostOf(const SearchTarget& target)
{
    return QUrl(pageOf(target), QUrl::TolerantMode).host();
}

std::optional<SearchKind> searchKindNamed(const QString& name)
{
    // Compares the name with kindName of each entry in kSearchKinds; the log's other names match
    // none of them.
    for (const SearchKind kind : kSearchKinds) {
        if (name == toUnicode(kindName(kind)))
            return kind;
    }
    return std::nullopt;
}

std::optional<SearchKind> kindToRerun(int code, const QString& lastKind)
{
    const SearchButtons buttons = searchButtonsFor(code);
    // The last kind wins only while its button slot is enabled for this resource code. Otherwise
    // the first enabled kind in kSearchKinds order is used.
    if (const auto kind = searchKindNamed(lastKind); kind && buttons[slotOf(*kind)].enabled)
        return kind;
    for (const SearchKind kind : kSearchKinds) {
        if (buttons[slotOf(kind)].enabled)
            return kind;
    }
    return std::nullopt;
}

} // namespace kinscope
