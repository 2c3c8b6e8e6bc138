/*
 * Measures one load for the benchmark. probeLoad times readGedcomFile plus
 * IndividualGrid::showFile, then checks the counts and sampled grid rows against the expectations.
 * probeFloor times only reading the whole file and splitting it into lines, as a lower bound to
 * compare against. Both record wall and CPU time, plus the peak resident size before and after the
 * work. formatProbe and parseProbe carry a ProbeResult as one text line, with the free-text check
 * kept last.
 */
#include "bench/load_probe.h"

#include "data/gedcom_reader.h"
#include "grid/individual_grid.h"
#include "shell/listing.h"

#include <QString>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kinscope::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Returns ru_maxrss, which Linux reports in kilobytes. It is a peak that never falls, so usedKb is
// the growth that the measured work caused beyond the earlier peak.
std::int64_t peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// User plus system time of this process, in seconds.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// TABs would split the probe's line; the message is for people.
std::string readable(std::string text)
{
    std::string out;
    for (const char c : text)
        out += c == '\t' ? std::string(" | ") : std::string(1, c);
    return out;
}

// The trailing LF is removed so the row compares with ExpectedRow::text, which is stored without
// its line end.
std::string listingRow(const IndividualGrid& grid, int row)
{
    std::string text;
    appendListingRow(text, grid, row);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string compareCounts(const char* what, int got, int expected)
{
    return std::string(what) + ": " + std::to_string(got) + " loaded, " + std::to_string(expected) +
           " in the file";
}

// Counts are compared first, and a mismatch returns at once. Otherwise every sampled row is
// compared, and the result reports how many differ but shows only the first, e.g. "3 of 200
// sampled rows differ; first: ...".
std::string compare(const GedcomTables& tables, const IndividualGrid& grid, const Expectations& e)
{
    if (tables.IndividualCount != e.individuals)
        return compareCounts("individuals", tables.IndividualCount, e.individuals);
    if (tables.FamilyCount != e.families)
        return compareCounts("families", tables.FamilyCount, e.families);
    int differing = 0;
    std::string first;
    for (const ExpectedRow& row : e.rows) {
        // Grid row k shows individual k: rows are appended in file order.
        const std::string got = listingRow(grid, row.individual);
        if (got == row.text)
            continue;
        if (differing++ == 0)
            first = "expected [" + readable(row.text) + "] got [" + readable(got) + "]";
    }
    if (differing == 0)
        return "ok";
    return std::to_string(differing) + " of " + std::to_string(e.rows.size()) +
           " sampled rows differ; first: " + first;
}

struct FileBytes
{
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// nullopt only when the file cannot be opened. If fstat fails, the result is empty with size 0; a
// short or failed read keeps the bytes read so far, and size is cut down to them.
std::optional<FileBytes> readWhole(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    struct stat info
    {};
    FileBytes file;
    if (::fstat(fd, &info) == 0) {
        file.size = static_cast<std::size_t>(info.st_size);
        // make_unique_for_overwrite skips zero-filling, because read overwrites every byte that is
        // kept.
        file.data = std::make_unique_for_overwrite<char[]>(file.size);
        std::size_t done = 0;
        while (done < file.size) {
            const ssize_t n = ::read(fd, file.data.get() + done, file.size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        file.size = done;
    }
    ::close(fd);
    return file;
}

// Lines end at LF, and a CR before it is not part of the line. GEDCOM lines average well over
// 16 bytes, so the vector rarely grows; counting the lines first would cost a third pass.
std::vector<std::string_view> splitLines(const char* data, std::size_t size)
{
    std::vector<std::string_view> lines;
    // For example, a 1 MB file reserves room for 62501 lines.
    lines.reserve(size / 16 + 1);
    const char* end = data + size;
    const char* p = data;
    while (p < end) {
        const auto* lf =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = lf ? lf : end;
        // For example, "a\r\nb" gives "a" then "b". A final LF at the very end adds no empty line,
        // because p then equals end; a last line without an LF runs to end.
        const char* lineEnd = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
        lines.emplace_back(p, static_cast<std::size_t>(lineEnd - p));
        p = stop + 1;
    }
    return lines;
}

} // namespace

// The timed span covers parsing and filling the grid, but not the comparison. showFile runs
// whenever tables exist, even if the outcome is not Loaded.
ProbeResult probeLoad(const std::string& path, const std::optional<Expectations>& expected)
{
    IndividualGrid grid;
    SilentReadHost host;
    const QString file = QString::fromStdString(path);
    ProbeResult r;
    // The baseline is taken before any work, so that usedKb reflects only this load.
    r.baselineKb = peakResidentKb();
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    const ReadResult result = readGedcomFile(file, host);
    if (result.tables)
        grid.showFile(*result.tables);
    r.seconds = secondsSince(start);
    r.cpuSeconds = cpuSeconds() - cpuStart;
    r.peakKb = peakResidentKb();
    if (result.outcome != ReadOutcome::Loaded) {
        r.check = "the file did not load";
        return r;
    }
    const GedcomTables& tables = *result.tables;
    r.individuals = tables.IndividualCount;
    r.families = tables.FamilyCount;
    r.check = expected ? compare(tables, grid, *expected) : "not checked";
    return r;
}

// If the file cannot be read, the timings stay at 0 and check says why.
ProbeResult probeFloor(const std::string& path)
{
    ProbeResult r;
    r.baselineKb = peakResidentKb();
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    const auto file = readWhole(path);
    if (!file) {
        r.check = "cannot read the file";
        return r;
    }
    const auto lines = splitLines(file->data.get(), file->size);
    r.seconds = secondsSince(start);
    r.cpuSeconds = cpuSeconds() - cpuStart;
    r.peakKb = peakResidentKb();
    r.lines = static_cast<std::int64_t>(lines.size());
    r.check = "ok";
    return r;
}

std::string formatProbe(const ProbeResult& r)
{
    // The fixed part, with seven numbers, fits well within 256 bytes. check is appended afterwards
    // so that it can be of any length and hold spaces.
    char fixed[256];
    std::snprintf(fixed, sizeof fixed,
                  "seconds=%.6f cpu=%.6f baseline_kb=%" PRId64 " peak_kb=%" PRId64 " lines=%" PRId64
                  " individuals=%d families=%d check=",
                  r.seconds, r.cpuSeconds, r.baselineKb, r.peakKb, r.lines, r.individuals,
                  r.families);
    return fixed + r.check;
}

// Reads back formatProbe's line. It needs all seven numbers and a " check=" field, and takes the
// rest of the line as check after dropping trailing CR and LF.
std::optional<ProbeResult> parseProbe(const std::string& line)
{
    ProbeResult r;
    const int fields = std::sscanf(line.c_str(),
                                   "seconds=%lf cpu=%lf baseline_kb=%" SCNd64 " peak_kb=%" SCNd64
                                   " lines=%" SCNd64 " individuals=%d families=%d",
                                   &r.seconds, &r.cpuSeconds, &r.baselineKb, &r.peakKb, &r.lines,
                                   &r.individuals, &r.families);
    const auto check = line.find(" check=");
    if (fields != 7 || check == std::string::npos)
        return std::nullopt;
    r.check = line.substr(check + 7);
    while (!r.check.empty() && (r.check.back() == '\n' || r.check.back() == '\r'))
        r.check.pop_back();
    return r;
}

} // namespace kinscope::bench
