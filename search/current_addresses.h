#pragma once

// The "Current sites" address set: searches as today's sites take them. The set is data, a text
// file that Kinscope carries inside itself, and a user's file of the same form amends it entry
// by entry, so that a site that changes its addresses needs a changed line, not a new release.
// The help page documents the form; in short, one entry per line,
//
//   WHAT  KIND  SITE  STYLE  TEMPLATE
//
// WHAT being resource codes or general searches, KIND the kinds (or *, or General), SITE a key
// of the settings' Hosts section, STYLE %20 or + (how a blank is sent, optionally with
// ",keep-empty") or form, and TEMPLATE the path and query with {Field} names; a line
// "note WHAT TEXT" gives a resource its tool tip, and # begins a comment line.

#include "search/address_template.h"
#include "search/search_resources.h"
#include "search/site_origins.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kinscope {

enum class AddressSet
{
    Current,
    AsDesigned,
};

// How a blank inside a query value is sent.
enum class BlankStyle
{
    Percent20,
    Plus,
};

struct FormStep
{
    QString element;
    bool selectedIndex = false; // choose the list entry at this index rather than set a value
    QString value;

    bool operator==(const FormStep&) const = default;
};

// A search page's form to fill: the page, the elements in writing order and the element whose
// click starts the search.
struct PageForm
{
    QString address;
    std::vector<FormStep> steps;
    QString submit;
};

struct CurrentEntry
{
    Site site = Site::FamilySearch;
    BlankStyle blanks = BlankStyle::Percent20;
    // Also send a query parameter whose fields all came out empty.
    bool keepEmpty = false;
    bool form = false;
    // The path and query after the origin; of a form, the form page's.
    QString path;
    // A form's elements, each value a template.
    std::vector<FormStep> steps;
    QString submit;
};

class CurrentAddresses
{
public:
    // The entries and notes of a file's text. A line that cannot be used is left out and
    // described in problems as "NAME line N: reason".
    static CurrentAddresses parse(const QString& text, const QString& name, QStringList& problems);

    // Takes other's entries and notes in place of these for the same resource and kind.
    void amend(const CurrentAddresses& other);

    const CurrentEntry* find(int code, SearchKind kind) const;
    const CurrentEntry* general(GeneralSearch search) const;
    // A resource's or a general search's tool tip; empty when it has none.
    QString note(int code) const;
    QString note(GeneralSearch search) const;
    std::size_t entryCount() const { return m_entries.size(); }

private:
    // A resource code with a kind's slot; a general search has code -1 and its number as slot.
    using Key = std::pair<int, int>;
    std::map<Key, CurrentEntry> m_entries;
    std::map<Key, QString> m_notes;

    friend class CurrentFileParser;
};

// The set Kinscope ships.
const CurrentAddresses& builtInCurrentAddresses();
// The name of the set's file, inside Kinscope and in the user's configuration folder.
inline constexpr char16_t kCurrentSitesFileName[] = u"current-sites.txt";

struct LoadedAddresses
{
    CurrentAddresses addresses;
    QStringList problems;
};
// The built-in set amended by the file at userFile. A file that is not there amends nothing; a
// file that cannot be read is a problem of its own.
LoadedAddresses loadCurrentAddresses(const QString& userFile);

// The name of a general search in the file: its listing name, or CatalogGeneral.
std::optional<GeneralSearch> generalSearchNamed(QStringView name);

// A field's value, as Unicode text.
using FieldLookup = std::function<QString(QStringView name)>;
// The entry's path and query with every field filled and encoded by the entry's rules.
QString expandAddress(const CurrentEntry& entry, const FieldLookup& lookup);
// A form's steps with their values filled in, as text for the page.
std::vector<FormStep> expandSteps(const CurrentEntry& entry, const FieldLookup& lookup);

} // namespace kinscope
