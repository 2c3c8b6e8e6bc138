#pragma once

// What a correct load of a generated file shows: its counts and, for a sample of individuals,
// their grid rows in the listing's format (TAB-separated, UTF-8). The benchmark compares its
// loads with them so that a fast but wrong reader does not go unnoticed.

#include "bench/bench_files.h"
#include "bench/population.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kinscope::bench {

struct ExpectedRow
{
    int individual = 0;
    std::string text; // the row without its line end
};

struct Expectations
{
    std::string stamp;
    int individuals = 0;
    int families = 0;
    std::vector<ExpectedRow> rows;
};

Expectations expectationsFor(const Population& pop, std::uint64_t seed, const FileVariant& variant);

bool writeExpectations(const Expectations& e, const std::string& path, std::string& error);
// Nothing when the file is missing or not in this format.
std::optional<Expectations> readExpectations(const std::string& path);

} // namespace kinscope::bench
