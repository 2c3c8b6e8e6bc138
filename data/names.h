#pragma once

#include "data/text.h"

#include <optional>

namespace kinscope {

// Where a GEDCOM NAME value splits: the given names are the characters before the first "/";
// the surname, when the "/" is not the value's last character, the characters after it less
// the value's very last one (so the closing "/" goes, and so does whatever else ends the value).
struct NameParts
{
    TextView givenNames;
    std::optional<TextView> surname;
};
NameParts splitNameValue(TextView value);

struct GedcomName
{
    Text surname;    // upper case
    Text givenNames; // properCase, untrimmed
};
GedcomName gridNameOf(TextView value);

} // namespace kinscope
