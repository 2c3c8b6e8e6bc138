#pragma once

// What the research log keeps of a search and what the guard for the living shows before it:
// worked out from what the search opens, so that every control that starts a search is logged
// and guarded alike.

#include "research/research_store.h"
#include "search/search_command.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kinscope {

// The search as the log keeps it; nothing for a search that opens no page, which sends nothing.
// selected is the resource selected when the search ran.
std::optional<SearchRecord> searchRecordOf(const SearchCommand& command, int selected,
                                           const SearchTarget& target, AddressSet set,
                                           const QDateTime& time);

// The values a search sends, label and text as the guard's question lists them: the address
// and each of its query's values, or each form element with the value written into it.
std::vector<std::pair<QString, QString>> sentValuesOf(const SearchTarget& target);
// The host the values go to; empty for a search that opens no page.
QString hostOf(const SearchTarget& target);

// "Birth", "Marriage", "Children" or "AnyEvent" as the log names a kind; nothing for the log's
// other kinds ("General", the FreeBMD ones).
std::optional<SearchKind> searchKindNamed(const QString& name);

// The kind the Research panel runs again on a resource: the kind searched last, else the first
// the resource offers; nothing when it offers none.
std::optional<SearchKind> kindToRerun(int code, const QString& lastKind);

} // namespace kinscope
