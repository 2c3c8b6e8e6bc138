#pragma once

// FreeBMD is searched through its search form rather than an address: the browser opens the
// form, and the values worked out here go into its named elements before its first "Action"
// element is clicked.

#include "search/search_resources.h"
#include "search/search_values.h"

#include <QString>

#include <vector>

namespace kinscope {

// The resource whose searches fill the form.
inline constexpr int kFreeBmdCode = 400;

// Also the index of the form's event type list.
enum class FreeBmdKind
{
    All = 0,
    Births = 1,
    Deaths = 2,
    Marriages = 3,
};

// The kind each search slot of the FreeBMD resource runs; the Children slot searches deaths.
FreeBmdKind freeBmdKindOf(SearchKind kind);

struct FreeBmdForm
{
    QString address; // of the form; the page counts as arrived when the browser shows it
    int Type = 0;
    Text Surname;
    Text given;
    int start = 0;
    int sq = 0; // index in the form's "sq" list
    int End = 0;
};

// One element to write, in writing order: its selectedIndex for a list, else its value.
struct FormField
{
    TextView element;
    bool selectedIndex;
    Text value;
};
std::vector<FormField> formFields(const FreeBmdForm& form);
// The search starts with a click on the first element of this name.
inline constexpr TextView kFreeBmdSubmit = "Action";

// freeBmdFormFor's values for the person (the address is the caller's). Reading a year goes
// through extractYear, so SearchYear changes as it did.
FreeBmdForm freeBmdFormFor(FreeBmdKind kind, const SearchPerson& person, Text& SearchYear);

} // namespace kinscope
