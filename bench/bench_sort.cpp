// Times sorting the grid by Full Name for names of the usual shape and for names crafted
// against the standard library's string hash, at 100,000 and 500,000 individuals. Usage:
// bench_sort [--runs N] [--sizes 100000,500000]
//
// The crafted names are what a hostile file could hold: libstdc++ hashes strings with a fixed
// seed, so anyone can compute, offline, names whose hashes agree in the low bits that pick a
// slot of the sort's table of distinct names. All of them land in the first sixty-fourth of
// the slots, where a table probing slot by slot would step past every earlier name for each
// new one. The plain names are drawn from the same lists in the same way, without that choice,
// and both sets hold nothing but distinct names, so that the two sorts compare as many texts.

#include "bench/name_lists.h"
#include "bench/prng.h"
#include "data/gedcom_reader.h"
#include "grid/individual_grid.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

using namespace kinscope;

namespace {

// The table of distinct names holds one slot for every two rows, rounded up to a power of two.
std::size_t slotMask(std::size_t rows)
{
    return std::bit_ceil(rows * 2 + 2) - 1;
}

bool inWindow(TextView name, std::size_t mask)
{
    return (std::hash<TextView>{}(name)&mask) < (mask + 1) / 64;
}

struct NameParts
{
    std::vector<Text> surnames;      // as the file writes them
    std::vector<Text> upperSurnames; // as the grid shows them
    std::vector<Text> givenNames;    // already in properCase, as the grid shows them
};

// The surnames and given names of the western families.
NameParts nameParts()
{
    NameParts parts;
    for (const int origin : bench::founderOrigins(bench::NameSet::Western, false)) {
        const bench::Origin& from = bench::origins()[static_cast<std::size_t>(origin)];
        for (const std::string_view surname : from.surnames) {
            parts.surnames.emplace_back(surname);
            parts.upperSurnames.push_back(upperCase(surname));
        }
        for (const auto names : {from.maleNames, from.femaleNames})
            for (const std::string_view name : names)
                parts.givenNames.push_back(properCase(name));
    }
    return parts;
}

struct Person
{
    std::size_t surname = 0;
    std::vector<std::size_t> given;
};

// n distinct names of two or three given names and a surname; crafted ones all in the window
// of a table for n rows.
std::string gedcomOf(const NameParts& parts, int n, bool crafted)
{
    const std::size_t mask = slotMask(static_cast<std::size_t>(n));
    bench::Prng random(crafted ? 0xC4AF7ED : 0x9A1A);
    std::unordered_set<Text> seen;
    std::string text = "0 HEAD\n1 CHAR UTF-8\n";
    text.reserve(static_cast<std::size_t>(n) * 48);
    Text shown;
    Person person;
    for (int k = 1; k <= n;) {
        const auto pick = [&](const std::vector<Text>& list) {
            return static_cast<std::size_t>(random.below(static_cast<std::uint32_t>(list.size())));
        };
        person.surname = pick(parts.surnames);
        person.given.assign(random.percent(50) ? 2 : 3, 0);
        for (std::size_t& given : person.given)
            given = pick(parts.givenNames);
        // The name line's given names end in the blank before the surname's slash.
        shown = parts.upperSurnames[person.surname] + ", ";
        for (const std::size_t given : person.given)
            shown += parts.givenNames[given] + ' ';
        if ((crafted && !inWindow(shown, mask)) || !seen.insert(shown).second)
            continue;
        text += "0 @I" + std::to_string(k) + "@ INDI\n1 NAME ";
        for (const std::size_t given : person.given)
            text += parts.givenNames[given] + ' ';
        text += '/' + parts.surnames[person.surname] + "/\n1 SEX U\n";
        ++k;
    }
    return text + "0 TRLR\n";
}

struct Measured
{
    double seconds = 0;
    int inWindow = 0; // rows whose Full Name falls in the crafted window
};

Measured measure(const std::string& gedcom, int n, int runs)
{
    SilentReadHost host;
    const ReadResult result = readGedcomBytes(gedcom, host);
    if (result.outcome != ReadOutcome::Loaded || result.tables->IndividualCount != n) {
        std::fputs("bench_sort: a generated file did not load\n", stderr);
        std::exit(1);
    }
    IndividualGrid grid;
    grid.showFile(*result.tables);
    Measured measured;
    const std::size_t mask = slotMask(static_cast<std::size_t>(n));
    for (int row = 1; row <= n; ++row)
        measured.inWindow += inWindow(grid.cellText(row, 1), mask);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        grid.showFile(*result.tables); // file order again
        QElapsedTimer timer;
        timer.start();
        grid.sortRows(1, Qt::AscendingOrder);
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    measured.seconds = times[times.size() / 2];
    return measured;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    int runs = 3;
    std::vector<int> sizes = {100'000, 500'000};
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--runs") {
            runs = std::max(1, args[i + 1].toInt());
        } else if (args[i] == u"--sizes") {
            sizes.clear();
            for (const QString& size : args[i + 1].split(u','))
                sizes.push_back(std::max(2, size.toInt()));
        }
    }
    const NameParts parts = nameParts();
    int status = 0;
    std::printf("%-8s %11s %14s %24s\n", "names", "individuals", "sort (median)",
                "in the crafted window");
    for (const int n : sizes) {
        const Measured plain = measure(gedcomOf(parts, n, false), n, runs);
        const Measured crafted = measure(gedcomOf(parts, n, true), n, runs);
        for (const auto& [name, measured] : {std::pair{"plain", plain}, {"crafted", crafted}})
            std::printf("%-8s %11d %12.3f s %14d of %7d\n", name, n, measured.seconds,
                        measured.inWindow, n);
        const double ratio = crafted.seconds / plain.seconds;
        const bool ok = ratio <= 2 && crafted.inWindow == n;
        std::printf("crafted over plain at %d: %.2fx (goal: at most 2) %s\n\n", n, ratio,
                    ok ? "ok" : "MISSED");
        if (!ok)
            status = 1;
    }
    return status;
}
