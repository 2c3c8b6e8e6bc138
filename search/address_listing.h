#pragma once

// The addresses of every search for one individual, as `kinscope --addresses` prints them for
// users' scripts and checks. The format does not change: one line per resource code in
// catalogue order and kind (Birth, Marriage, Children, AnyEvent), "code TAB kind TAB target",
// where the target is the full address, "-" when the kind has no template for the code, or for
// FreeBMD "FreeBMD Type=K Surname=S given=G start=A sq=Q End=B"; then one line per general
// search with the kind "General". UTF-8, each line ended by LF. A form of the current sites is
// "Form ADDRESS ELEMENT=VALUE ... click=ELEMENT", with ELEMENT#INDEX for a list's entry. A TAB
// is written as \t and every other control character as \xHH; a form's or FreeBMD's value that
// holds a blank, a double quote or a backslash is written in double quotes, with \" and \\.

#include "data/individual_tables.h"
#include "search/address_set.h"
#include "search/site_origins.h"

#include <string>

namespace kinscope {

// Every search starts from the state that highlighting the individual's row gives: the search
// options at their start-up values, the region of the birth or christening place, an empty
// SearchYear, and the search's own resource selected. Without addresses, the classic set's.
std::string addressListing(const GedcomTables& tables, int k, const SiteOrigins& origins);
std::string addressListing(const GedcomTables& tables, int k, const SiteOrigins& origins,
                           const Addresses& addresses);

} // namespace kinscope
