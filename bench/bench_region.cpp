// Times working out the highlighted person's IGI region from their birth place, as the status
// line does at every move of the highlight, to tell whether keeping regions per person would
// pay. The places are the generated files' own: "town, county, region", the regions of every
// origin and every state. Usage: bench_region [--runs N]

#include "bench/name_lists.h"
#include "search/place_region.h"
#include "search/search_options.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace kinscope;

namespace {

std::vector<Text> places()
{
    std::vector<Text> all;
    for (const bench::Region& region : bench::regions()) {
        for (const bench::Town& town : region.towns)
            all.push_back(Text(std::string(town.name) + ", " + std::string(town.county) + ", " +
                               std::string(region.name)));
    }
    // Places the table does not know go through every key before they give up.
    all.push_back(Text("Somewhere, Atlantis"));
    all.push_back(Text());
    return all;
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(u"--runs"_qs); at >= 0 && at + 1 < args.size())
        runs = std::max(1, args[at + 1].toInt());

    const std::vector<Text> all = places();
    const SearchOptions options;
    constexpr int kRounds = 2000;
    std::vector<double> perCall;
    int checksum = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int round = 0; round < kRounds; ++round) {
            for (const Text& place : all) {
                Text copy = place;
                checksum += regionForPlace(copy, options).number;
            }
        }
        perCall.push_back(static_cast<double>(timer.nsecsElapsed()) /
                          (static_cast<double>(kRounds) * static_cast<double>(all.size())));
    }
    std::sort(perCall.begin(), perCall.end());
    std::printf("region of a birth place: %zu places, median %.0f ns a call (runs %d, check %d)\n",
                all.size(), perCall[perCall.size() / 2], runs, checksum);
    return 0;
}
