/*
 * Cuts a GEDCOM NAME value at its first slash and turns the parts into an upper-case surname and
 * proper-cased given names.
 */
#include "data/names.h"

namespace kinscope {

NameParts splitNameValue(TextView value)
{
    const auto slash = value.find('/');
    if (slash == TextView::npos)
        return {value, std::nullopt};
    NameParts parts{value.substr(0, slash), std::nullopt};
    if (slash + 1 < value.size()) {
        const std::size_t last = utf8::lastCharacter(value);
        // For "Jo /Smith/", slash 3 and last character 9 give substr(4, 5), "Smith".
        parts.surname = value.substr(slash + 1, last - slash - 1);
    }
    return parts;
}

GedcomName gridNameOf(TextView value)
{
    const NameParts parts = splitNameValue(value);
    return {parts.surname ? upperCase(*parts.surname) : Text{}, properCase(parts.givenNames)};
}

} // namespace kinscope
