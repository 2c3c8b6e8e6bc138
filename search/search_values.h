#pragma once

// The values of the highlighted individual that search addresses are made of, and the small
// text rules that produce them.

#include "data/individual_tables.h"
#include "data/text.h"
#include "search/search_resources.h"

#include <optional>

namespace kinscope {

// What the searches read of one individual: columns of the individual table and the spouse and
// marriage cells of the individual's grid row.
struct SearchPerson
{
    Text Surname;   // upper case, as stored
    Text GivenName; // proper case, as stored; it may end in a blank
    Text Sex;
    Text BirthOrChrDate;
    Text BirthOrChrPlace;
    Text DeathDate;
    Text deathPlace; // for the fit of death records; no address reads it
    Text SpouseSurname;
    Text SpouseGivenName;
    Text spouseFullNameCell; // "SURNAME, Given" when the linkage found a spouse family
    Text marriageDateCell;
    Text marriagePlaceCell;
    // The name's prefixes, suffixes and titles as the file marks them, one to a line.
    Text nameAffixes;
};

// Individual k as the grid shows it; every value is empty for a number that names no
// individual.
SearchPerson searchPersonOf(const GedcomTables& tables, int k);

// The person as today's sites take the values: commas between given names become blanks, the
// marked prefixes, suffixes and titles leave the given names, and places lose their empty parts.
SearchPerson tidiedForCurrentSites(const SearchPerson& person);
// Given names with commas as blanks and without the phrases of affixes (one to a line), matched
// as whole words whatever their case.
Text tidiedGivenNames(TextView givenNames, TextView affixes = {});
// A place's parts, trimmed, without the empty ones.
Text withoutEmptyParts(TextView place);

// The year of a date: a text of at most four characters is its own year; otherwise the last
// four characters after cutting to the part between "<" and ">". The year is also the new
// SearchYear, which later searches read.
Text extractYear(TextView date, Text& SearchYear);

// A year as a number: only one to four digits count as one.
std::optional<int> yearNumber(TextView year);
// The year of a date as a number, for what computes with it, leaving SearchYear alone: a date
// whose year is not one to four digits has none.
std::optional<int> yearOfDate(TextView date);

// The years a year-range list index stands for: the Ancestry and FamilySearch templates pass
// the index differently, so each group has its own column.
int yearRangeFor(int index, std::optional<ResourceGroup> group);

// GivenNames up to its first blank.
Text firstGivenName(TextView givenNames);
// The first character of GivenNames.
Text givenInitial(TextView givenNames);
// The Spouse Full Name cell up to its first comma.
Text marriedSurname(TextView spouseFullNameCell);
// Only "F" counts as a woman; any other Sex is searched as a man.
bool isWoman(const SearchPerson& person);
// A married woman's married surname; everyone else's own surname.
Text marriedOrBirthSurname(const SearchPerson& person);
// The Marriage Place cell, else the birth or christening place, else "United States".
Text searchPlace(const SearchPerson& person);

// The couple of a Children search: a woman is the mother, with her own surname, and her spouse
// the father; anyone else is the father.
struct Couple
{
    Text fatherGiven;
    Text fatherSurname;
    Text motherGiven;
    Text motherSurname;
};
Couple parentsOf(const SearchPerson& person);

// At most limit characters: a longer text keeps limit - 1 of them and ends in "+".
Text truncatedWithPlus(TextView text, int limit);

// Character-wise pieces of a text, whatever the number of bytes a character takes.
Text firstCharacters(TextView text, int count);
Text lastCharacters(TextView text, int count);
Text withoutFirstCharacter(TextView text);
int characterCount(TextView text);

} // namespace kinscope
