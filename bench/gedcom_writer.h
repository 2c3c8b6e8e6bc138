#pragma once

#include "bench/bench_files.h"
#include "bench/population.h"

#include <cstdint>
#include <string>

namespace kinscope::bench {

// Writes the population as a GEDCOM file in the variant's character set and line ends, the way
// a family-history program exports one. False, with a message in error, when it cannot.
bool writeGedcomFile(const Population& pop, std::uint64_t seed, const FileVariant& variant,
                     const std::string& path, std::string& error);

// Latin-1 letters, and the Czech and Polish ones, in ANSEL: a combining mark before its base
// letter, or a letter of its own. Letters ANSEL cannot write become '?'.
std::string anselFromUtf8(std::string_view utf8);

} // namespace kinscope::bench
