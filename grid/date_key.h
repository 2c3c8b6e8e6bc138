#pragma once

// GEDCOM dates as the grid sorts them: by year, then month, then day.

#include "data/text.h"

#include <cstdint>
#include <optional>

namespace kinscope {

// The date a cell names, as a number that orders dates chronologically: year, month and day,
// where a missing month or day is 0 and so comes before the known ones of the same year. A
// qualifier (ABT, CAL, EST, BEF, AFT, INT) is passed over; a range (BET ... AND ..., FROM ...
// TO ...) sorts by its first date; a dual year (1731/32) by its first year; a date phrase in
// parentheses after INT is ignored. Nothing for text that holds no readable date.
std::optional<std::int64_t> dateSortKey(TextView cell);

} // namespace kinscope
