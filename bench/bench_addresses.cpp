// Times writing the address listing of every individual of a file, with both address sets, as
// `kinscope --addresses` writes it for one. Usage: bench_addresses [--runs N] FILE
//
// The listing runs every search of every resource, so it is the widest use of the address
// engine: a slower engine shows here first.

#include "data/gedcom_reader.h"
#include "search/address_listing.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kinscope;

namespace {

// The median of the runs, in seconds; bytes receives the listing's size, which keeps the
// compiler from dropping the work.
double measure(const GedcomTables& tables, const Addresses* current, int runs, std::size_t& bytes)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        bytes = 0;
        QElapsedTimer timer;
        timer.start();
        for (int k = 1; k <= tables.IndividualCount; ++k)
            bytes += (current ? addressListing(tables, k, SiteOrigins(), *current)
                              : addressListing(tables, k, SiteOrigins()))
                         .size();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    int runs = 3;
    QString path;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            path = args[i];
    }
    if (path.isEmpty()) {
        std::fputs("Usage: bench_addresses [--runs N] FILE\n", stderr);
        return 2;
    }
    SilentReadHost host;
    const ReadResult result = readGedcomFile(path, host);
    if (result.outcome != ReadOutcome::Loaded) {
        std::fputs("bench_addresses: the file did not load\n", stderr);
        return 1;
    }
    const GedcomTables& tables = *result.tables;
    std::printf("%-22s %11s %14s %12s\n", "address set", "individuals", "listing (median)",
                "bytes");
    std::size_t bytes = 0;
    const double classic = measure(tables, nullptr, runs, bytes);
    std::printf("%-22s %11d %14.3f s %12zu\n", "classic", tables.IndividualCount, classic, bytes);
    const double current = measure(tables, &builtInAddresses(AddressSet::Current), runs, bytes);
    std::printf("%-22s %11d %14.3f s %12zu\n", "current", tables.IndividualCount, current, bytes);
    return 0;
}
