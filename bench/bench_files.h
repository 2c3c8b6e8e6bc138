#pragma once

// The generated files the benchmark reads: their names, and the fixed seed that makes them the
// same on every machine.

#include "bench/name_lists.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kinscope::bench {

inline constexpr std::uint64_t kSeed = 0x4B696E73636F7065ull;
// Raised whenever the generator's output changes, so that files of an older version are made
// anew instead of reused.
inline constexpr int kGeneratorVersion = 2;

enum class Charset
{
    Utf8,
    Ansel,
};

enum class LineEnd
{
    CrLf,
    Lf,
};

struct FileVariant
{
    int individuals = 0;
    Charset charset = Charset::Utf8;
    LineEnd lineEnd = LineEnd::CrLf;
    NameSet names = NameSet::Western;
};

inline std::string charsetName(Charset c)
{
    return c == Charset::Utf8 ? "UTF-8" : "ANSEL";
}

inline std::string lineEndName(LineEnd e)
{
    return e == LineEnd::CrLf ? "CR LF" : "LF";
}

inline std::string fileName(const FileVariant& v)
{
    return "individuals-" + std::to_string(v.individuals) +
           (v.names == NameSet::Eastern ? "-eastern" : "") +
           (v.charset == Charset::Utf8 ? "-utf8" : "-ansel") +
           (v.lineEnd == LineEnd::CrLf ? "-crlf" : "-lf") + ".ged";
}

// Beside each file: its counts and the grid rows of a sample of its individuals.
inline std::string expectationName(const FileVariant& v)
{
    return fileName(v) + ".expect";
}

// The first line of an expectation file; a file whose first line differs is made anew.
inline std::string expectationStamp(const FileVariant& v)
{
    return "kinscope-bench-generator " + std::to_string(kGeneratorVersion) + " seed " +
           std::to_string(kSeed) + ' ' + fileName(v);
}

// The main series at every size; the other character set and line end at the largest; and at
// the largest, the eastern families, whose names are nearly all beyond ASCII, in both
// character sets.
inline std::vector<FileVariant> benchmarkFiles()
{
    return {{10'000, Charset::Utf8, LineEnd::CrLf},
            {100'000, Charset::Utf8, LineEnd::CrLf},
            {500'000, Charset::Utf8, LineEnd::CrLf},
            {500'000, Charset::Ansel, LineEnd::Lf},
            {500'000, Charset::Utf8, LineEnd::CrLf, NameSet::Eastern},
            {500'000, Charset::Ansel, LineEnd::Lf, NameSet::Eastern}};
}

} // namespace kinscope::bench
