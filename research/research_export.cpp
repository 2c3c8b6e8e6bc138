/*
 * Turns the person logs into three exports built from shared helpers: outcomeText, resourceText
 * and timeText render enum values, resource codes and times as text, and each format has its own
 * row or fragment writer. researchCsv and researchHtml build one QString and encode it as UTF-8 at
 * the end. researchTsv writes straight into a std::string through appendEscaped. The CSV and HTML
 * list searches, outcomes and citations in the order each PersonLog holds them, while the TSV
 * gives only searches and looks up each one's outcome by resource.
 */
#include "research/research_export.h"

#include "data/text.h"
#include "search/search_resources.h"

#include <QUrl>

namespace kinscope {

QString outcomeText(Outcome outcome)
{
    // Outcome::None falls through to the empty text after the switch, so an unmarked outcome gives
    // an empty cell rather than a word.
    switch (outcome) {
    case Outcome::Found:
        return u"Found"_qs;
    case Outcome::NothingFound:
        return u"Nothing found"_qs;
    case Outcome::Revisit:
        return u"Revisit"_qs;
    case Outcome::None:
        break;
    }
    return {};
}

QString resourceText(int code)
{
    // A code the catalogue does not have, say 999, is still written as the text 999, so the row
    // keeps its resource.
    if (const SearchResource* resource = resourceByCode(code))
        return toUnicode(resource->comboText);
    return QString::number(code);
}

namespace {

QString timeText(const QDateTime& time)
{
    // Converted to UTC before formatting so every exported time is in one zone whatever the
    // machine's zone; Qt's ISO form of a UTC time ends with Z.
    return time.toUTC().toString(Qt::ISODate);
}

QString yearText(int year)
{
    // A year of zero or below gives an empty cell instead of a number.
    return year > 0 ? QString::number(year) : QString();
}

const ResourceOutcome* outcomeOf(const PersonLog& log, int resource)
{
    // Only the first outcome with the resource is returned; nullptr when the person has none for
    // it.
    for (const ResourceOutcome& outcome : log.outcomes) {
        if (outcome.resource == resource)
            return &outcome;
    }
    return nullptr;
}

QString csvField(QString field)
{
    // Checked before quoting, so the apostrophe lands inside any quotes: =A1,B1 becomes '=A1,B1
    // and then "'=A1,B1" because of the comma. A leading minus is prefixed too, so -5 is written
    // as '-5.
    if (!field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front()))
        field.prepend(u'\'');
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    // Inner quotes are doubled inside the outer pair: say "hi" becomes "say ""hi""".
    return u'"' + field.replace(u"\""_qs, u"\"\""_qs) + u'"';
}

void appendCsvRow(QString& out, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        out += csvField(fields[i]);
    }
    out += u"\r\n"_qs;
}

} // namespace

QByteArray researchCsv(const std::vector<PersonLog>& logs)
{
    QString out;
    // Twelve columns; every data row is the three person cells plus nine more, with the cells a
    // row kind does not use left empty so the columns stay aligned.
    appendCsvRow(out, {u"ID"_qs, u"Name"_qs, u"Birth year"_qs, u"Record"_qs, u"Time"_qs,
                       u"Resource"_qs, u"Kind"_qs, u"Address set"_qs, u"Address or values"_qs,
                       u"Outcome"_qs, u"Note"_qs, u"Title"_qs});
    for (const PersonLog& log : logs) {
        const QStringList person = {log.key.xref, log.key.name, yearText(log.key.birthYear)};
        for (const SearchRecord& search : log.searches) {
            appendCsvRow(out, person + QStringList{u"Search"_qs,
                                                   timeText(search.time),
                                                   resourceText(search.resource),
                                                   search.kind,
                                                   search.addressSet,
                                                   search.sent,
                                                   {},
                                                   {},
                                                   {}});
        }
        for (const ResourceOutcome& outcome : log.outcomes) {
            const QString resource = resourceText(outcome.resource);
            // An outcome entry with no mark and no note gets no row of its own, but its citations
            // below are still written.
            if (outcome.outcome != Outcome::None || !outcome.note.isEmpty()) {
                appendCsvRow(out, person + QStringList{u"Outcome"_qs,
                                                       timeText(outcome.time),
                                                       resource,
                                                       {},
                                                       {},
                                                       {},
                                                       outcomeText(outcome.outcome),
                                                       outcome.note,
                                                       {}});
            }
            for (const Citation& citation : outcome.citations) {
                appendCsvRow(out, person + QStringList{u"Citation"_qs,
                                                       timeText(citation.time),
                                                       resource,
                                                       {},
                                                       {},
                                                       citation.address,
                                                       {},
                                                       {},
                                                       citation.title});
            }
        }
    }
    // The byte order mark is prepended as raw bytes to the already encoded text, not as a
    // character of out.
    return "\xEF\xBB\xBF" + out.toUtf8();
}

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A link for the web's addresses only: an address taken from a page could run script.
QString addressHtml(const QString& address)
{
    // Anything QUrl cannot parse, or any other scheme such as javascript:, is shown as escaped
    // text. A link has its address escaped both in href and as its text, so a quote cannot end the
    // attribute.
    const QUrl url(address);
    if (url.isValid() && (url.scheme() == u"http"_qs || url.scheme() == u"https"_qs))
        return u"<a href=\""_qs + escaped(address) + u"\">"_qs + escaped(address) + u"</a>"_qs;
    return escaped(address);
}

void appendSearches(QString& out, const PersonLog& log)
{
    if (log.searches.empty())
        return;
    out += u"<table>\n<tr><th>Time</th><th>Resource</th><th>Kind</th><th>Sent</th></tr>\n"_qs;
    for (const SearchRecord& search : log.searches) {
        out += u"<tr><td>"_qs + escaped(timeText(search.time)) + u"</td><td>"_qs +
               escaped(resourceText(search.resource)) + u"</td><td>"_qs + escaped(search.kind) +
               u"</td><td>"_qs + addressHtml(search.sent) + u"</td></tr>\n"_qs;
    }
    out += u"</table>\n"_qs;
}

void appendOutcomes(QString& out, const PersonLog& log)
{
    if (log.outcomes.empty())
        return;
    out += u"<ul>\n"_qs;
    for (const ResourceOutcome& outcome : log.outcomes) {
        out += u"<li><b>"_qs + escaped(resourceText(outcome.resource)) + u"</b>"_qs;
        // A resource with no mark still gets its item with the bold name, so a note or citations
        // under it are shown.
        if (outcome.outcome != Outcome::None)
            out += u": "_qs + escaped(outcomeText(outcome.outcome));
        if (!outcome.note.isEmpty())
            out += u"<p class=\"note\">"_qs + escaped(outcome.note) + u"</p>"_qs;
        for (const Citation& citation : outcome.citations) {
            out += u"<p class=\"citation\">"_qs + escaped(citation.title) + u"<br>"_qs +
                   addressHtml(citation.address) + u" ("_qs + escaped(timeText(citation.time)) +
                   u")</p>"_qs;
        }
        out += u"</li>\n"_qs;
    }
    out += u"</ul>\n"_qs;
}

} // namespace

QByteArray researchHtml(const QString& title, const std::vector<PersonLog>& logs)
{
    // The title is escaped for both the title element and the heading; the meta charset matches
    // the UTF-8 encoding at the end.
    QString out = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>"_qs +
                  escaped(title) +
                  u"</title>\n<style>body{font-family:sans-serif}td,th{text-align:left;"
                  u"padding:0 1em 0 0;vertical-align:top}.note{white-space:pre-wrap}</style>"
                  u"</head>\n<body>\n<h1>"_qs +
                  escaped(title) + u"</h1>\n"_qs;
    for (const PersonLog& log : logs) {
        QString heading = log.key.name.isEmpty() ? log.key.xref : log.key.name;
        if (log.key.birthYear > 0)
            heading += u", born "_qs + QString::number(log.key.birthYear);
        out += u"<h2>"_qs + escaped(heading) + u"</h2>\n"_qs;
        if (!log.key.xref.isEmpty())
            out += u"<p>"_qs + escaped(log.key.xref) + u"</p>\n"_qs;
        appendSearches(out, log);
        appendOutcomes(out, log);
    }
    return (out + u"</body></html>\n"_qs).toUtf8();
}

namespace {

void appendTsvRow(std::string& out, const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.push_back('\t');
        appendEscaped(out, fromUnicode(cells[i]), kCellEscapes);
    }
    out.push_back('\n');
}

} // namespace

std::string researchTsv(const std::vector<PersonLog>& logs)
{
    std::string out;
    appendTsvRow(out,
                 {u"ID"_qs, u"Name"_qs, u"Birth year"_qs, u"Time"_qs, u"Code"_qs, u"Resource"_qs,
                  u"Kind"_qs, u"Address set"_qs, u"Sent"_qs, u"Outcome"_qs, u"Note"_qs});
    for (const PersonLog& log : logs) {
        // Only searches produce lines: a person with outcomes, notes or citations but no search is
        // absent, and citations never appear.
        for (const SearchRecord& search : log.searches) {
            // The outcome is matched by resource alone, so every search on the same resource
            // repeats that outcome and note; with none the two cells stay empty.
            const ResourceOutcome* outcome = outcomeOf(log, search.resource);
            appendTsvRow(out, {log.key.xref, log.key.name, yearText(log.key.birthYear),
                               timeText(search.time), QString::number(search.resource),
                               resourceText(search.resource), search.kind, search.addressSet,
                               search.sent, outcome ? outcomeText(outcome->outcome) : QString(),
                               outcome ? outcome->note : QString()});
        }
    }
    return out;
}

} // namespace kinscope
