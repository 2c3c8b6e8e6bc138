#pragma once

// The research log written out: CSV for spreadsheets, an HTML report to read or print, and the
// tab-separated lines of kinscope --research for scripts.

#include "research/research_store.h"

#include <QString>

#include <string>
#include <vector>

namespace kinscope {

// "Found", "Nothing found", "Revisit", or empty text for no mark.
QString outcomeText(Outcome outcome);
// The resource's name as the combo box shows it, else its code.
QString resourceText(int code);

// One row a search, an outcome and a citation, in the order the logs give; RFC 4180 quoting,
// CRLF line ends, UTF-8 after a byte order mark so that spreadsheets read it as such. A field
// that a spreadsheet would take for a formula is written with a leading apostrophe: a page title
// is text from the web.
QByteArray researchCsv(const std::vector<PersonLog>& logs);

// A page per file: for each person their searches, outcomes, notes and citations. Every text is
// escaped; only http and https addresses become links.
QByteArray researchHtml(const QString& title, const std::vector<PersonLog>& logs);

// One line per search after a header line, with the outcome and note the person has for the
// search's resource: the columns joined by TAB, UTF-8, each line ended by LF, cells escaped as
// in kinscope --list.
std::string researchTsv(const std::vector<PersonLog>& logs);

} // namespace kinscope
