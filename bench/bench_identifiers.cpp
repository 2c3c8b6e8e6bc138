// Times loading files whose identifiers are not of the usual @I123@ form, at growing sizes, to
// show that the identifier lookups of the linkages stay linear whatever the identifiers look
// like. Usage: bench_identifiers [--runs N]

#include "data/gedcom_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace kinscope;

namespace {

// Letters only: none of these takes the numbered path of the index.
std::string letters(int i)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('A' + i % 26));
        i /= 26;
    } while (i > 0);
    return text;
}

struct Shape
{
    const char* name;
    std::function<std::string(int)> id;
};

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = {
        {"letters (@PABC@)", [](int i) { return letters(i); }},
        // Identifiers that agree in their first 40 characters, so the index must read them whole.
        {"long, shared head", [](int i) { return std::string(40, 'X') + letters(i); }},
        {"usual (@I123@)", [](int i) { return std::to_string(i + 1); }},
    };
    return all;
}

// n individuals, each the husband of a family of its own, so that every family resolves its
// husband and every individual its spouse family through the index.
std::string file(const Shape& shape, int n)
{
    std::string text = "0 HEAD\n1 CHAR ASCII\n";
    text.reserve(static_cast<std::size_t>(n) * 90);
    for (int i = 0; i < n; ++i) {
        const std::string id = shape.id(i);
        text += "0 @I" + id + "@ INDI\n1 NAME A /B/\n1 SEX M\n1 FAMS @F" + id + "@\n";
    }
    for (int i = 0; i < n; ++i) {
        const std::string id = shape.id(i);
        text += "0 @F" + id + "@ FAM\n1 HUSB @I" + id + "@\n";
    }
    return text;
}

double medianSeconds(const std::string& text, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        SilentReadHost host;
        QElapsedTimer timer;
        timer.start();
        const ReadResult result = readGedcomBytes(text, host);
        times.push_back(timer.nsecsElapsed() / 1e9);
        if (result.outcome != ReadOutcome::Loaded) {
            std::fputs("bench_identifiers: a generated file did not load\n", stderr);
            std::exit(1);
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const int runs = args.size() == 2 && args[0] == u"--runs" ? std::max(1, args[1].toInt()) : 3;
    const std::vector<int> sizes = {50'000, 100'000, 200'000, 500'000};
    std::printf("%-20s %10s %12s %14s\n", "identifiers", "individuals", "median", "us/individual");
    for (const Shape& shape : shapes()) {
        double first = 0;
        double last = 0;
        for (const int n : sizes) {
            const double seconds = medianSeconds(file(shape, n), runs);
            const double perIndividual = seconds * 1e6 / n;
            if (n == sizes.front())
                first = perIndividual;
            last = perIndividual;
            std::printf("%-20s %10d %10.3f s %14.3f\n", shape.name, n, seconds, perIndividual);
        }
        std::printf("%-20s cost per individual at %d over %d: %.2fx (linear: about 1)\n\n",
                    shape.name, sizes.back(), sizes.front(), last / first);
    }
    return 0;
}
