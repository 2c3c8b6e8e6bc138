#pragma once

// One measurement, made in a process of its own so that its peak memory is its alone and no
// earlier load has warmed the allocator. The parent starts the probe, which prints one line.

#include "bench/expectations.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kinscope::bench {

struct ProbeResult
{
    double seconds = 0;          // wall-clock time of the measured work
    double cpuSeconds = 0;       // user and system time of it, which other processes disturb less
    std::int64_t baselineKb = 0; // peak resident size before the measured work
    std::int64_t peakKb = 0;     // and after it
    std::int64_t lines = 0;      // floor: lines split
    int individuals = 0;         // load: IndividualCount and FamilyCount
    int families = 0;
    std::string check; // load: "ok", or what differs from the expectations

    std::int64_t usedKb() const { return peakKb - baselineKb; }
};

// Reads and links the file as Kinscope opens it, then compares the result with expectations.
ProbeResult probeLoad(const std::string& path, const std::optional<Expectations>& expected);
// The floor: reads the whole file in one piece and splits it into lines.
ProbeResult probeFloor(const std::string& path);

std::string formatProbe(const ProbeResult& r);
std::optional<ProbeResult> parseProbe(const std::string& line);

} // namespace kinscope::bench
