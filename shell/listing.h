#pragma once

// The headless listing: the individual grid as text, for users' scripts and checks. Scripts
// rely on this format, so it does not change: one line per grid row from the header to the
// trailing row, columns 0 to 7 joined by TAB, UTF-8, each line ended by LF; inside a cell a
// backslash, TAB, CR and LF are written as \\, \t, \r and \n, and every other control character
// as \xHH.

#include <QString>

#include <cstdio>
#include <string>

namespace kinscope {

class IndividualGrid;

void appendListingRow(std::string& out, const IndividualGrid& grid, int row);

// Writes text and a line feed to err, with TAB as \t and every other control character as
// \xHH.
void writeMessage(std::FILE* err, const QString& text);
// Flushes out: 0 when everything written reached it (written says whether the writes so far
// did); otherwise writes "Error writing output: " and the reason to err and returns 1.
int finishOutput(bool written, std::FILE* out, std::FILE* err);

// Reads path as File > Open does (a large file is read without asking) and writes the listing
// to out. When the file cannot be opened or read, writes "Error opening file: " + path to err;
// when it opened but held more than the tables take, "Error reading file: " + path and a line
// that says which limit; when out cannot take the listing, "Error writing output" and the
// system's reason. Returns 0 on success, 1 on any failure.
int writeListing(const QString& path, std::FILE* out, std::FILE* err);

// Reads path as writeListing does and writes the address of every search for the individual
// whose ID # is id, in the format of addressListing. Returns 0 on success; 1 with the listing's
// messages when the file cannot be read or out cannot take the lines; 2 when id names no
// individual of the file: id must be the number as the grid shows it, digits only.
int writeAddresses(const QString& path, const QString& id, std::FILE* out, std::FILE* err);
// The same for the current sites' addresses as the file at userFile amends them; the lines of
// that file that cannot be used are reported to err, and the listing uses the built-in ones.
int writeCurrentAddresses(const QString& path, const QString& id, const QString& userFile,
                          std::FILE* out, std::FILE* err);

// Reads path as writeListing does and writes the research log that the database at database
// holds for it, in the format of researchTsv: a header line, then one line per search. A file
// the log does not know, or a database not yet made, gives the header line alone; a file the
// log knows under another path is not taken for it. Returns 0 on success; 1 with the listing's
// messages, or when the database cannot be opened.
int writeResearch(const QString& path, const QString& database, std::FILE* out, std::FILE* err);

} // namespace kinscope
