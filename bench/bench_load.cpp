// Times reading and linking the generated GEDCOM files against the floor of merely reading and
// splitting them, and measures the peak memory of a load. Usage: see kUsage.

#include "bench/bench_files.h"
#include "bench/expectations.h"
#include "bench/load_probe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace kinscope::bench;

namespace {

// Printed on standard error, with exit code 2, whenever parseOptions rejects the arguments.
constexpr char kUsage[] =
    "Usage: bench_load [--runs N] [--large-runs N] DIR\n"
    "\n"
    "Loads the files generate_gedcom wrote into DIR, each load in a process of its own, and\n"
    "prints the median times, their ratio to the floor (reading the file and splitting it into\n"
    "lines), the time per individual and the peak memory of a load.\n"
    "\n"
    "  --runs N        loads of each file below 500,000 individuals (default 5)\n"
    "  --large-runs N  loads of each file of 500,000 individuals or more (default 3)\n";

// The goals the figures are held against.
constexpr double kMaxLoadToFloor = 3.0;
// Held only against the largest file of the main series (UTF-8, CR LF, western names). The other
// files of that size are checked only against the ratio and peak goals.
constexpr double kMaxLoadSeconds = 1.0;
// The peak is compared with the file size in the same decimal megabytes. A 200 MB file may
// therefore peak at 500 MB and still meet the goal.
constexpr double kMaxPeakToFile = 2.5;
// Cost per individual is taken as linear while it stays within this factor of the smallest
// file's.
constexpr double kMaxCostGrowth = 1.25;

struct Options
{
    int runs = 5;
    int largeRuns = 3;
    std::string dir;
};

// One file's figures. The times are medians over its runs, while the peaks are the largest seen in
// any run.
struct Measured
{
    FileVariant variant;
    // The file size in decimal megabytes (bytes / 1e6), the same unit megabytes() gives the peaks
    // in, so peakToFile compares like with like.
    double megabytes = 0;
    int runs = 0;
    double floorSeconds = 0;
    double loadSeconds = 0;
    double floorCpuSeconds = 0;
    double loadCpuSeconds = 0;
    double floorPeakMb = 0;
    double loadPeakMb = 0; // the largest of the runs
    // The probe's verdict on the expectations. Only "ok" counts as passing, both in the table and
    // in the exit code.
    std::string check;

    // For example, a 300 ms load over a 120 ms floor gives 2.5.
    double loadToFloor() const { return loadSeconds / floorSeconds; }
    // For example, 0.4 s for 500,000 individuals gives 0.8 us per individual.
    double microsecondsPerIndividual() const { return loadSeconds * 1e6 / variant.individuals; }
    double peakToFile() const { return loadPeakMb / megabytes; }
};

// Flags may come in any order, and each value must be a positive integer. The first argument
// without a leading dash is the folder, and any second one is rejected. An empty result makes main
// print the usage.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--runs" || arg == "--large-runs") && i + 1 < argc) {
            const int n = std::atoi(argv[++i]);
            if (n <= 0)
                return std::nullopt;
            (arg == "--runs" ? o.runs : o.largeRuns) = n;
        } else if (!arg.starts_with("-") && o.dir.empty()) {
            o.dir = arg;
        } else {
            return std::nullopt;
        }
    }
    if (o.dir.empty())
        return std::nullopt;
    return o;
}

// Runs this program again with the arguments and reads the probe's line from its output.
std::optional<ProbeResult> runProbe(const std::vector<std::string>& args)
{
    // The child's standard output becomes the pipe's write end, so the single line the probe
    // prints arrives here.
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    // The child re-executes this same program through /proc/self/exe, so it reaches runProbeMode.
    // If execv fails, _exit(127) gives a non-zero status and the probe counts as failed.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv = {const_cast<char*>("bench_load")};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    // This loop reads until end of file. That only comes once every write end is closed, which is
    // why the parent closes its own copy first.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    // A failed fork, a signal, or any non-zero exit gives no result, and measure then gives up on
    // the file.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return parseProbe(text);
}

// Reads the file once so that every measured run finds it in the page cache.
void warmPageCache(const fs::path& path)
{
    // The contents are read in 4 MiB chunks and thrown away. The loop ends on the first short read
    // at the end of the file.
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(1 << 22);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())))
        ;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With an even count, the two middle values are averaged, so {1, 2, 3, 4} gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double megabytes(std::int64_t kb)
{
    // kb is taken as units of 1024 bytes, so 1000 kb gives 1.024 MB.
    return static_cast<double>(kb) * 1024 / 1e6;
}

// Both the file and its expectation file must exist. Each run starts a fresh process for the floor
// and another for the load, so neither inherits the other's memory.
std::optional<Measured> measure(const fs::path& dir, const FileVariant& v, int runs)
{
    const fs::path path = dir / fileName(v);
    const fs::path expectation = dir / expectationName(v);
    if (!fs::exists(path) || !fs::exists(expectation)) {
        std::fprintf(stderr, "bench_load: %s is missing; run generate_gedcom first\n",
                     path.c_str());
        return std::nullopt;
    }
    // Fills variant, megabytes and runs in member order; the rest stay zero until the runs end.
    Measured m{v, static_cast<double>(fs::file_size(path)) / 1e6, runs};
    warmPageCache(path);
    std::vector<double> floors, loads, floorCpu, loadCpu;
    for (int run = 0; run < runs; ++run) {
        const auto floor = runProbe({"--probe-floor", path.string()});
        // The first load is compared with the expectations; the comparison is not timed.
        std::vector<std::string> loadArgs = {"--probe-load", path.string()};
        if (run == 0)
            loadArgs.push_back(expectation.string());
        const auto load = runProbe(loadArgs);
        if (!floor || !load) {
            std::fprintf(stderr, "bench_load: a probe of %s failed\n", path.c_str());
            return std::nullopt;
        }
        floors.push_back(floor->seconds);
        loads.push_back(load->seconds);
        floorCpu.push_back(floor->cpuSeconds);
        loadCpu.push_back(load->cpuSeconds);
        m.floorPeakMb = std::max(m.floorPeakMb, megabytes(floor->usedKb()));
        m.loadPeakMb = std::max(m.loadPeakMb, megabytes(load->usedKb()));
        // The first run's verdict is kept unless a later run reports one other than "not checked".
        if (run == 0 || load->check != "not checked")
            m.check = load->check;
    }
    m.floorSeconds = median(floors);
    m.loadSeconds = median(loads);
    m.floorCpuSeconds = median(floorCpu);
    m.loadCpuSeconds = median(loadCpu);
    return m;
}

// A comma goes before each digit whose remaining digit count is a multiple of three, so 500000
// becomes "500,000".
std::string grouped(long long n)
{
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string describe(const FileVariant& v)
{
    return grouped(v.individuals) + " individuals, " +
           (v.names == NameSet::Eastern ? "eastern names, " : "") + charsetName(v.charset) + ", " +
           lineEndName(v.lineEnd);
}

// baseCost is the first measured file's cost per individual. The "vs 10k" column divides by it
// because benchmarkFiles lists the 10,000 file first.
void printTable(const std::vector<Measured>& all, double baseCost)
{
    std::printf("%-42s %8s %11s %4s %9s %9s %6s %9s %6s %8s %6s  %s\n", "file", "MB", "individuals",
                "runs", "floor ms", "load ms", "ratio", "us/indiv", "vs 10k", "peak MB", "x file",
                "check");
    for (const Measured& m : all) {
        std::printf("%-42s %8.1f %11s %4d %9.1f %9.1f %5.2fx %9.3f %5.2fx %8.1f %5.2fx  %s\n",
                    fileName(m.variant).c_str(), m.megabytes,
                    grouped(m.variant.individuals).c_str(), m.runs, m.floorSeconds * 1e3,
                    m.loadSeconds * 1e3, m.loadToFloor(), m.microsecondsPerIndividual(),
                    m.microsecondsPerIndividual() / baseCost, m.loadPeakMb, m.peakToFile(),
                    m.check == "ok" ? "ok" : "FAILED");
    }
}

void printSummaries(const std::vector<Measured>& all, double baseCost)
{
    for (const Measured& m : all) {
        std::printf("%s (%.1f MB): read and linked in %.1f ms (CPU %.1f ms), %.2f x the floor "
                    "of %.1f ms (CPU %.1f ms); %.3f us per individual (%.2f x the smallest "
                    "file's); peak memory %.1f MB, %.2f x the file (the floor's: %.1f MB); "
                    "check: %s\n",
                    describe(m.variant).c_str(), m.megabytes, m.loadSeconds * 1e3,
                    m.loadCpuSeconds * 1e3, m.loadToFloor(), m.floorSeconds * 1e3,
                    m.floorCpuSeconds * 1e3, m.microsecondsPerIndividual(),
                    m.microsecondsPerIndividual() / baseCost, m.loadPeakMb, m.peakToFile(),
                    m.floorPeakMb, m.check.c_str());
    }
}

void printGoal(const char* goal, const std::string& figure, bool met)
{
    std::printf("  %-58s %-16s %s\n", goal, figure.c_str(), met ? "met" : "NOT MET");
}

// snprintf truncates to the 64-byte buffer, so a longer result is cut short.
std::string fixed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The files of other character sets and names meet the time and memory goals too.
void printOtherGoals(const std::vector<Measured>& all, const Measured& main)
{
    for (const Measured& m : all) {
        // Skips the main file itself and files of other sizes, leaving the other character sets
        // and name sets at the largest size.
        if (&m == &main || m.variant.individuals != main.variant.individuals)
            continue;
        std::printf("At %s:\n", describe(m.variant).c_str());
        printGoal("read and link at most 3 x the floor", fixed("%.2f x", m.loadToFloor()),
                  m.loadToFloor() <= kMaxLoadToFloor);
        printGoal("peak memory at most 2.5 x the file size", fixed("%.2f x", m.peakToFile()),
                  m.peakToFile() <= kMaxPeakToFile);
    }
}

// Only the main series (UTF-8, CR LF, western names) is used here. worstGrowth is the highest
// per-individual cost ratio within that series, and largest is the biggest file in it.
void printGoals(const std::vector<Measured>& all, double baseCost)
{
    const Measured* largest = nullptr;
    double worstGrowth = 0;
    for (const Measured& m : all) {
        if (m.variant.charset != Charset::Utf8 || m.variant.lineEnd != LineEnd::CrLf ||
            m.variant.names != NameSet::Western)
            continue;
        worstGrowth = std::max(worstGrowth, m.microsecondsPerIndividual() / baseCost);
        if (!largest || m.variant.individuals > largest->variant.individuals)
            largest = &m;
    }
    std::printf("Goals, at %s:\n", describe(largest->variant).c_str());
    printGoal("read and link at most 3 x the floor", fixed("%.2f x", largest->loadToFloor()),
              largest->loadToFloor() <= kMaxLoadToFloor);
    printGoal("read and link in under 1 s", fixed("%.3f s", largest->loadSeconds),
              largest->loadSeconds < kMaxLoadSeconds);
    printGoal("peak memory at most 2.5 x the file size", fixed("%.2f x", largest->peakToFile()),
              largest->peakToFile() <= kMaxPeakToFile);
    printGoal("cost per individual within 1.25 x the smallest file's",
              fixed("%.2f x (worst)", worstGrowth), worstGrowth <= kMaxCostGrowth);
    printOtherGoals(all, *largest);
}

int runBenchmark(const Options& options)
{
    std::vector<Measured> all;
    for (const FileVariant& v : benchmarkFiles()) {
        // The cutoff matches the --large-runs help: files of 500,000 individuals or more take
        // largeRuns.
        const int runs = v.individuals >= 500'000 ? options.largeRuns : options.runs;
        std::fprintf(stderr, "measuring %s (%d runs)\n", fileName(v).c_str(), runs);
        const auto m = measure(options.dir, v, runs);
        if (!m)
            return 1;
        all.push_back(*m);
    }
    // The first file from benchmarkFiles, the 10,000-individual one, is the cost baseline.
    const double baseCost = all.front().microsecondsPerIndividual();
    printTable(all, baseCost);
    std::printf("\n");
    printSummaries(all, baseCost);
    std::printf("\n");
    printGoals(all, baseCost);
    // The goals are only printed. The exit code depends solely on whether every file's check reads
    // "ok".
    const bool allChecked =
        std::all_of(all.begin(), all.end(), [](const Measured& m) { return m.check == "ok"; });
    return allChecked ? 0 : 1;
}

// This is the child's side of runProbe. argv[3], when present, names the expectation file for the
// first run. The single printed line is what parseProbe reads back in the parent.
int runProbeMode(int argc, char** argv)
{
    const std::string mode = argv[1];
    const std::string path = argv[2];
    ProbeResult r;
    if (mode == "--probe-floor") {
        r = probeFloor(path);
    } else {
        const auto expected = argc > 3 ? readExpectations(argv[3]) : std::nullopt;
        r = probeLoad(path, expected);
    }
    std::printf("%s\n", formatProbe(r).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Probe modes are recognised before parseOptions, which would reject their arguments since
    // those start with a dash.
    if (argc >= 3 &&
        (std::string(argv[1]) == "--probe-load" || std::string(argv[1]) == "--probe-floor"))
        return runProbeMode(argc, argv);
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return runBenchmark(*options);
}
