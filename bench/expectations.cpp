#include "bench/expectations.h"

#include "bench/records.h"

#include <algorithm>
#include <fstream>

namespace kinscope::bench {
namespace {

// How many individuals' rows an expectation file holds.
constexpr int kSampledRows = 250;

// The capital of a letter of the generated names: Latin-1, Latin Extended-A, Greek and
// Cyrillic, by the pairs of those blocks, one letter to one as Unicode's simple mapping has it.
char32_t upper(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Capitals are even, except in two runs where they are odd.
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        return (c % 2 == 1) != oddCapitals ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9)
        return c == 0x3C2 ? 0x3A3 : c - 0x20; // final sigma
    switch (c) {
    case 0x3AC:
        return 0x386;
    case 0x3AD:
    case 0x3AE:
    case 0x3AF:
        return c - 0x25;
    case 0x3CC:
        return 0x38C;
    case 0x3CD:
    case 0x3CE:
        return c - 0x3F;
    default:
        break;
    }
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

// UTF-8 in the two-byte forms the names use, and ASCII.
std::string upperCase(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(upper(lead));
            continue;
        }
        const auto trail = static_cast<unsigned char>(utf8[++i]);
        const char32_t c = upper(static_cast<char32_t>((lead & 0x1F) << 6 | (trail & 0x3F)));
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Dates are ASCII: every word starts with a capital and goes on in small letters.
std::string properCaseDate(std::string_view date)
{
    std::string out(date);
    bool wordStart = true;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z' && !wordStart)
            c = static_cast<char>(c + ('a' - 'A'));
        wordStart = c == ' ';
    }
    return out;
}

std::string fullName(const Person& p)
{
    return upperCase(surnameOf(p)) + ", " + givenNamesOf(p);
}

// A birth without a date or place takes the christening's.
std::pair<std::string, std::string> birthOrChristening(const PersonRecord& r)
{
    std::string date = r.birth ? r.birth->date : std::string();
    std::string place = r.birth ? r.birth->place : std::string();
    if (date.empty() && r.christening)
        date = r.christening->date;
    if (place.empty() && r.christening)
        place = r.christening->place;
    return {properCaseDate(date), place};
}

// The spouse and marriage cells come from the person's last family as a spouse.
std::string spouseCells(const Population& pop, const Person& p, std::uint64_t seed)
{
    const int f = p.fams[1] != 0 ? p.fams[1] : p.fams[0];
    if (f == 0)
        return "\t\t";
    const Family& family = pop.families[static_cast<std::size_t>(f)];
    const int spouse = p.sex == 'F' ? family.husband : family.wife;
    const FamilyRecord r = makeFamilyRecord(pop, f, seed);
    std::string cells = spouse != 0 ? fullName(pop.people[static_cast<std::size_t>(spouse)]) : ", ";
    cells += '\t';
    if (r.marriage)
        cells += r.marriage->date + '\t' + r.marriage->place;
    else
        cells += '\t';
    return cells;
}

std::string expectedRow(const Population& pop, int k, std::uint64_t seed)
{
    const Person& p = pop.people[static_cast<std::size_t>(k)];
    const auto [date, place] = birthOrChristening(makePersonRecord(pop, k, seed));
    return std::to_string(k) + '\t' + fullName(p) + '\t' + std::string(1, p.sex) + '\t' + date +
           '\t' + place + '\t' + spouseCells(pop, p, seed);
}

} // namespace

Expectations expectationsFor(const Population& pop, std::uint64_t seed, const FileVariant& variant)
{
    Expectations e;
    e.stamp = expectationStamp(variant);
    e.individuals = pop.individualCount();
    e.families = pop.familyCount();
    const int step = std::max(1, e.individuals / kSampledRows);
    for (int k = 1; k <= e.individuals; k += step)
        e.rows.push_back({k, expectedRow(pop, k, seed)});
    if (e.rows.empty() || e.rows.back().individual != e.individuals)
        e.rows.push_back({e.individuals, expectedRow(pop, e.individuals, seed)});
    return e;
}

bool writeExpectations(const Expectations& e, const std::string& path, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << e.stamp << '\n'
        << "individuals " << e.individuals << '\n'
        << "families " << e.families << '\n';
    for (const ExpectedRow& row : e.rows)
        out << "row " << row.text << '\n';
    out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<Expectations> readExpectations(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    Expectations e;
    std::string word;
    if (!std::getline(in, e.stamp) || !(in >> word >> e.individuals) || word != "individuals" ||
        !(in >> word >> e.families) || word != "families")
        return std::nullopt;
    in.ignore(1);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("row "))
            return std::nullopt;
        line.erase(0, 4);
        e.rows.push_back({std::stoi(line), line});
    }
    return e;
}

} // namespace kinscope::bench
