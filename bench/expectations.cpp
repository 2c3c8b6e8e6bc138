#include "bench/expectations.h"

#include "bench/records.h"

#include <algorithm>
#include <fstream>

namespace kinscope::bench {
namespace {

// How many individuals' rows an expectation file holds.
constexpr int kSampledRows = 250;

// Latin-1 upper case of UTF-8 text that holds Latin-1 letters only.
std::string upperCase(std::string_view utf8)
{
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0 to U+00FE, less U+00F7, pair with U+00C0 to U+00DE.
            const auto trail = static_cast<unsigned char>(out[i + 1]);
            if (trail >= 0xA0 && trail <= 0xBE && trail != 0xB7)
                out[i + 1] = static_cast<char>(trail - 0x20);
            ++i;
        }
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
    if (variant.charset != Charset::Utf8)
        return e;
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
