#include "familysearch/ordinance_record.h"

#include <QString>

namespace kinscope {
namespace {

// The ordinance window is this much longer than its label.
constexpr qsizetype kOrdinanceWindowExtra = 9;
constexpr qsizetype kTempleLength = 5;

QStringView afterLabel(QStringView page, QStringView label, bool& found)
{
    const qsizetype at = page.indexOf(label);
    found = at >= 0;
    return found ? page.sliced(at + label.size()) : QStringView();
}

// The text up to its first line break, or all of it on the last line.
QStringView firstLine(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n')
            return text.first(i);
    }
    return text;
}

QStringView trimmedSpaces(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// The first count characters of text, or all of it. A character beyond the BMP takes two UTF-16
// units: a cut between them would leave half a character, which shows as "?".
QStringView firstCharacters(QStringView text, qsizetype count)
{
    qsizetype end = 0;
    for (; count > 0 && end < text.size(); --count) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.first(end);
}

Text textOf(QStringView text)
{
    return fromUnicode(text.toString());
}

} // namespace

EventField readEventField(QStringView page, QStringView label)
{
    bool found = false;
    const QStringView line = firstLine(afterLabel(page, label, found));
    if (!found)
        return {};
    const qsizetype pair = line.indexOf(u"  ");
    if (pair < 0)
        return {textOf(line), {}};
    return {properCase(textOf(trimmedSpaces(line.first(pair)))),
            textOf(trimmedSpaces(line.sliced(pair + 2)))};
}

Text readNameField(QStringView page, QStringView label)
{
    bool found = false;
    QStringView name = firstLine(afterLabel(page, label, found));
    if (!found)
        return {};
    const qsizetype family = name.indexOf(u" Family");
    if (family >= 0)
        name = name.first(family);
    return properCase(textOf(trimmedSpaces(name)));
}

OrdinanceField readOrdinanceField(QStringView page, QStringView label)
{
    bool found = false;
    const QStringView rest = afterLabel(page, label, found);
    if (!found)
        return {};
    // The window ends at the line break too: a short date without a temple would otherwise take
    // the next line's start into the date.
    const QStringView window =
        firstLine(firstCharacters(rest, label.size() + kOrdinanceWindowExtra));
    const qsizetype pair = window.indexOf(u"  ");
    if (pair < 0)
        return {properCase(textOf(window)), {}};
    QStringView temple = window.sliced(pair + 2);
    temple = firstCharacters(temple, kTempleLength);
    if (!temple.isEmpty() && temple.front() < u' ')
        temple = {};
    return {properCase(textOf(window.first(pair))), textOf(temple)};
}

bool readOrdinanceRecord(QStringView page, OrdinancePageRecord& record,
                         const std::function<void(bool)>& busy)
{
    if (!page.contains(u"Ordinance Record"))
        return false;
    if (busy)
        busy(true);
    OrdinancePageRecord read;
    const auto event = [&](QStringView label, Text& date, Text& place) {
        EventField field = readEventField(page, label);
        date = std::move(field.date);
        place = std::move(field.place);
    };
    event(u"Birth:", read.BirthDate, read.BirthPlace);
    event(u"Christening:", read.ChristeningDate, read.ChristeningPlace);
    event(u"Marriage:", read.MarriageDate, read.MarriagePlace);
    event(u"Death:", read.DeathDate, read.DeathPlace);
    event(u"Burial:", read.BurialDate, read.BurialPlace);
    // The person's name is the first line after the page's run of empty lines.
    read.PersonName = readNameField(page, u"\r\n\r\n\r\n\r\n\r\n");
    read.FatherName = readNameField(page, u"Father:");
    read.MotherName = readNameField(page, u"Mother:");
    read.SpouseName = readNameField(page, u"\r\n Spouse:");
    const auto ordinance = [&](QStringView label, Text& date, Text& temple) {
        OrdinanceField field = readOrdinanceField(page, label);
        date = std::move(field.date);
        temple = std::move(field.temple);
    };
    ordinance(u"Baptism: ", read.BaptismDate, read.BaptismTemple);
    ordinance(u"Endowment: ", read.EndowmentDate, read.EndowmentTemple);
    ordinance(u"Sealing to Parents: ", read.SealToParentsDate, read.SealToParentsTemple);
    ordinance(u"Sealing to Spouse: ", read.SealToSpouseDate, read.SealToSpouseTemple);
    record = std::move(read);
    if (busy)
        busy(false);
    return !record.BaptismDate.empty() || !record.EndowmentDate.empty() ||
           !record.SealToParentsDate.empty() || !record.SealToSpouseDate.empty();
}

} // namespace kinscope
