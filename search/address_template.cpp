/*
 * Expands address templates and looks them up in the shipped book. splitPath cuts a template into
 * constant text and {field} names, which both fieldsOf and expandPath walk; expandPath passes each
 * known value through encodeValue. standardAddresses joins every group's tables once, and each
 * AddressBook lookup returns the first match in that joined order, so the order of groups and of
 * entries decides which template wins.
 */
#include "search/address_template.h"

#include "search/address_book.h"

#include <algorithm>

namespace kinscope {
namespace {

bool isReserved(char16_t c)
{
    switch (c) {
    case u'%':
    case u'&':
    case u'#':
    case u'+':
    case u'/':
    case u'?':
    case u'=':
    case u';':
        return true;
    default:
        return c < 0x20 || c == 0x7F;
    }
}

// Calls piece(text, false) for constant text and piece(name, true) for each field.
template <typename Piece> void splitPath(TextView path, Piece&& piece)
{
    // Example: "/a?g={G}&s={S}" yields "/a?g=", field G, "&s=", field S. A '{' with no later '}'
    // ends the walk, and the rest, brace included, goes out as constant text; "{}" gives a field
    // with an empty name.
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t open = path.find('{', at);
        const std::size_t close = open == TextView::npos ? open : path.find('}', open);
        if (close == TextView::npos) {
            piece(path.substr(at), false);
            return;
        }
        if (open > at)
            piece(path.substr(at, open - at), false);
        piece(path.substr(open + 1, close - open - 1), true);
        at = close + 1;
    }
}

} // namespace

QString encodeValue(const QString& value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString encoded;
    encoded.reserve(value.size());
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (!isReserved(u)) {
            encoded.append(c);
            continue;
        }
        encoded.append(u'%');
        // Every reserved character is below 0x80, so two hex digits suffice: '&' (0x26) becomes
        // "%26" and a tab (0x09) becomes "%09".
        encoded.append(QLatin1Char(kHex[u >> 4]));
        encoded.append(QLatin1Char(kHex[u & 0xF]));
    }
    return encoded;
}

std::vector<TextView> fieldsOf(TextView path)
{
    // A field used twice is listed twice; the names are views into path's text.
    std::vector<TextView> names;
    splitPath(path, [&](TextView text, bool field) {
        if (field)
            names.push_back(text);
    });
    return names;
}

QString expandPath(TextView path, const std::function<std::optional<Text>(TextView)>& value)
{
    QString address;
    splitPath(path, [&](TextView text, bool field) {
        if (!field) {
            // Constant text is taken as Latin-1 and copied byte for byte, so a template writes
            // already-encoded parts such as "%2C" itself.
            address.append(QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())));
            return;
        }
        if (const std::optional<Text> found = value(text))
            address.append(encodeValue(toUnicode(*found)));
        else
            address.append(u'{' + toUnicode(text) + u'}');
    });
    return address;
}

const AddressTemplate* AddressBook::find(int code, SearchKind kind,
                                         const std::function<bool(Condition)>& holds) const
{
    // Only templates whose kinds include this kind's bit qualify. holds is asked only for a
    // template with a condition, so a conditional template has to come before the unconditional
    // one for the same code and kind, or it is never reached.
    const KindSet bit = kindsOf({kind});
    const auto found = std::ranges::find_if(templates, [&](const AddressTemplate& t) {
        return t.code == code && (t.kinds & bit) && (t.when == Condition::Always || holds(t.when));
    });
    return found == templates.end() ? nullptr : &*found;
}

const GeneralTemplate* AddressBook::general(GeneralSearch search) const
{
    const auto found = std::ranges::find(generals, search, &GeneralTemplate::search);
    return found == generals.end() ? nullptr : &*found;
}

const AddressTemplate* AddressBook::form(int code) const
{
    const auto found = std::ranges::find_if(templates, [&](const AddressTemplate& t) {
        return t.code == code && t.use == TemplateUse::FreeBmdForm;
    });
    return found == templates.end() ? nullptr : &*found;
}

const AddressBook& standardAddresses()
{
    // Built on the first call and never changed afterwards, so the pointers that find, general and
    // form return stay valid from then on.
    static const AddressBook book = [] {
        AddressBook b;
        for (const auto group : {familySearchAddresses(), ancestryAddresses(), rootswebAddresses(),
                                 usaAddresses(), ukAddresses(), australianAddresses(),
                                 libraryCatalogAddresses(), webSearchAddresses()}) {
            b.templates.insert(b.templates.end(), group.templates.begin(), group.templates.end());
            b.generals.insert(b.generals.end(), group.generals.begin(), group.generals.end());
        }
        return b;
    }();
    return book;
}

} // namespace kinscope
