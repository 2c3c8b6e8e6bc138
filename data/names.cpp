#include "data/names.h"

namespace kinscope {

NameParts splitNameValue(TextView value)
{
    const auto slash = value.find('/');
    if (slash == TextView::npos)
        return {value, std::nullopt};
    NameParts parts{value.substr(0, slash), std::nullopt};
    if (slash + 1 < value.size())
        parts.surname = value.substr(slash + 1, value.size() - slash - 2);
    return parts;
}

GedcomName ExtractFirstLastName(TextView value)
{
    const NameParts parts = splitNameValue(value);
    return {parts.surname ? UpperCase(*parts.surname) : Text{}, ProperCase(parts.givenNames)};
}

} // namespace kinscope
