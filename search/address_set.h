#pragma once

// Search addresses as data. Both address sets, the current sites' and the classic (2005) one,
// are text files that Kinscope carries inside itself, read by one parser and expanded by one
// expander; a user's file of the same form amends the current set entry by entry, so that a
// site that changes its addresses needs a changed line, not a new release. The help page
// documents the form; in short, one entry per line,
//
//   WHAT  KIND  SITE  STYLE  TEMPLATE
//
// WHAT being resource codes or general searches, KIND the kinds (or *, or General), SITE a key
// of the settings' Hosts section, STYLE how values are written (%20, + or classic, each with
// options after commas) or form or freebmd, and TEMPLATE the path and query with {Field} names;
// a line "note WHAT TEXT" gives a resource its tool tip, a line "covers WHAT ..." says which
// people its records can hold (see Coverage), and # begins a comment line.

#include "search/place_match.h"
#include "search/search_resources.h"
#include "search/site_origins.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kinscope {

enum class AddressSet
{
    Current,
    Classic,
};

// How a value goes into an address.
enum class BlankStyle
{
    Percent20, // UTF-8, percent-encoded, a blank as %20
    Plus,      // the same, a blank as +
    // The template's text as written and a value as it stands, but for the characters that
    // would end or alter the address.
    Classic,
};

enum class EntryUse
{
    Address,     // the browser opens the address
    Form,        // the browser opens the page and fills its form with the entry's steps
    FreeBmdForm, // the browser opens the page and fills FreeBMD's search form
};

// A choice between entries of the same search.
enum class Condition
{
    Always,
    Woman,
    NotWoman,
    VriRegionZero,
    VriRegionSet,
};

enum class YearRule
{
    AsPrepared, // {Y} as the command prepared it for its kind
    Birth,      // {Y} taken again from the birth or christening date first
};

// The searches of the lower part of the Search menu.
enum class GeneralSearch
{
    FamilySearch,
    Ancestry,
    Rootsweb,
    Usa,
    Uk,
    Australian,
    LibraryCatalog,
    Web,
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

struct AddressEntry
{
    Site site = Site::FamilySearch;
    BlankStyle blanks = BlankStyle::Percent20;
    // Also send a query parameter whose fields all came out empty.
    bool keepEmpty = false;
    EntryUse use = EntryUse::Address;
    Condition when = Condition::Always;
    YearRule year = YearRule::AsPrepared;
    // The path and query after the origin; of a form, the form page's.
    QString path;
    // A form's elements, each value a template.
    std::vector<FormStep> steps;
    QString submit;
};

// The kinds of record a coverage line speaks of: those of one event, and Life for records made
// while a person lived (censuses, passenger lists, family trees).
enum RecordKind : unsigned
{
    BirthRecords = 1,
    MarriageRecords = 2,
    DeathRecords = 4,
    LifeRecords = 8,
    AllRecords = 15,
};

struct YearSpan
{
    int from = 0;
    int to = 0;
};

// What a resource's records can hold, from a line
//   covers WHAT years FROM-TO[,FROM-TO...] places PLACE[,PLACE...] kinds KIND[,KIND...] name TEXT
// where * stands for every year, place or kind, and TEXT names the records in a reason ("FreeBMD
// covers England and Wales, 1837-1992"). A resource may have several lines, one per kind of
// record with years of its own; a user's file that covers a resource replaces all its lines.
struct Coverage
{
    QString name;
    std::vector<YearSpan> years;   // empty: every year
    std::vector<PlaceArea> places; // empty: everywhere
    unsigned kinds = AllRecords;
};

class Addresses
{
public:
    // The entries and notes of a file's text. A line that cannot be used is left out and
    // described in problems as "NAME line N: reason".
    static Addresses parse(const QString& text, const QString& name, QStringList& problems);

    // Takes other's entries and notes in place of these for the same resource and kind.
    void amend(const Addresses& other);

    // The entries of a search in the order they are tried; empty when it has none.
    std::span<const AddressEntry> entries(int code, SearchKind kind) const;
    std::span<const AddressEntry> entries(GeneralSearch search) const;
    // The first of those whose condition holds.
    const AddressEntry* find(int code, SearchKind kind,
                             const std::function<bool(Condition)>& holds) const;
    const AddressEntry* find(GeneralSearch search,
                             const std::function<bool(Condition)>& holds) const;
    // A resource's or a general search's tool tip; empty when it has none.
    QString note(int code) const;
    QString note(GeneralSearch search) const;
    // A resource's coverage lines; empty when the file says nothing of it.
    std::span<const Coverage> coverage(int code) const;
    // The searches that have entries.
    std::size_t searchCount() const { return m_choices.size(); }

private:
    // A resource code with a kind's slot; a general search has code -1 and its number as slot.
    using Key = std::pair<int, int>;
    // The entries of one search. Lines with a condition add to it; a line without one ends it,
    // and the next line for the search starts it afresh.
    struct Choice
    {
        std::vector<AddressEntry> entries;
        bool ended = false;
    };
    void add(Key key, const AddressEntry& entry);
    std::span<const AddressEntry> entriesOf(Key key) const;

    std::map<Key, Choice> m_choices;
    std::map<Key, QString> m_notes;
    std::map<int, std::vector<Coverage>> m_coverage;

    friend class AddressFileParser;
};

// The sets Kinscope ships, and their files' names: inside Kinscope, and for the current set
// in the user's configuration folder too.
const Addresses& builtInAddresses(AddressSet set);
QString builtInFileName(AddressSet set);
// The text of a built-in file.
QString builtInText(AddressSet set);

struct LoadedAddresses
{
    Addresses addresses;
    QStringList problems;
};
// The built-in current set amended by the file at userFile. A file that is not there amends
// nothing; a file that cannot be read is a problem of its own.
LoadedAddresses loadCurrentAddresses(const QString& userFile);

// The general search of a listing name, as the file names it.
std::optional<GeneralSearch> generalSearchNamed(QStringView name);

// A field's value, as Unicode text.
using FieldLookup = std::function<QString(QStringView name)>;
// The entry's path and query with every field filled and encoded by the entry's rules.
QString expandAddress(const AddressEntry& entry, const FieldLookup& lookup);
// A form's steps with their values filled in, as text for the page.
std::vector<FormStep> expandSteps(const AddressEntry& entry, const FieldLookup& lookup);

} // namespace kinscope
