// Writes the GEDCOM files the loading benchmark reads. Usage: see kUsage.

#include "bench/bench_files.h"
#include "bench/expectations.h"
#include "bench/gedcom_writer.h"
#include "bench/population.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using namespace kinscope::bench;

namespace {

// Printed to stderr whenever parseOptions rejects the arguments; main then exits with 2.
constexpr char kUsage[] =
    "Usage: generate_gedcom [--all-variants] [--sizes N,N,...] [--force] [DIR]\n"
    "\n"
    "Writes the loading benchmark's GEDCOM files, and beside each its .expect file, into DIR\n"
    "(default: a new temporary directory), then prints DIR. Files already in DIR from this\n"
    "version of the generator are kept.\n"
    "\n"
    "  --all-variants  every size in UTF-8 and ANSEL, each with CR LF and with LF line ends,\n"
    "                  of the western and of the eastern families; otherwise the benchmark's\n"
    "                  set: western UTF-8 CR LF at every size, and at the largest western\n"
    "                  ANSEL LF, eastern UTF-8 CR LF and eastern ANSEL LF\n"
    "  --sizes N,...   numbers of individuals (default 10000,100000,500000)\n"
    "  --force         write every file anew\n";

struct Options
{
    // Numbers of individuals, one file set per size. This is never empty: parseSizes yields at
    // least one size or fails.
    std::vector<int> sizes = {10'000, 100'000, 500'000};
    bool allVariants = false;
    bool force = false;
    std::string dir;
};

// Splits on commas and requires every piece to be above 0. For example, "10,20" gives 10, then 20,
// then stops once from passes the end. An empty text, an empty piece ("10,,20") or a trailing
// comma yields a piece of 0 and fails. std::atoi reads only the leading digits, so "12k" counts as
// 12.
std::optional<std::vector<int>> parseSizes(const std::string& text)
{
    std::vector<int> sizes;
    std::size_t from = 0;
    // Using <= rather than < makes the piece after the last comma get parsed too.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const int n = std::atoi(text.substr(from, comma - from).c_str());
        if (n <= 0)
            return std::nullopt;
        sizes.push_back(n);
        from = comma + 1;
    }
    return sizes;
}

// --sizes as the last argument, an unknown option, or a second directory all fail, which shows the
// usage text.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--all-variants") {
            o.allVariants = true;
        } else if (arg == "--force") {
            o.force = true;
        } else if (arg == "--sizes" && i + 1 < argc) {
            const auto sizes = parseSizes(argv[++i]);
            if (!sizes)
                return std::nullopt;
            o.sizes = *sizes;
        } else if (!arg.starts_with("-") && o.dir.empty()) {
            o.dir = arg;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

// With the default sizes and no --all-variants this gives six files: western UTF-8 CR LF at each
// of the three sizes, plus western ANSEL LF, eastern UTF-8 CR LF and eastern ANSEL LF at 500000.
// The western UTF-8 CR LF file at the largest size meets both conditions but is added once.
// --all-variants gives 2 × sizes × 2 × 2 files.
std::vector<FileVariant> variantsOf(const Options& o)
{
    std::vector<FileVariant> variants;
    // Needs o.sizes non-empty, which parseOptions guarantees.
    const int largest = *std::max_element(o.sizes.begin(), o.sizes.end());
    for (const NameSet names : {NameSet::Western, NameSet::Eastern}) {
        for (const int n : o.sizes) {
            for (const Charset c : {Charset::Utf8, Charset::Ansel}) {
                for (const LineEnd e : {LineEnd::CrLf, LineEnd::Lf}) {
                    const bool utf8 = c == Charset::Utf8 && e == LineEnd::CrLf;
                    const bool ansel = c == Charset::Ansel && e == LineEnd::Lf;
                    const bool main = names == NameSet::Western && utf8;
                    const bool other = n == largest && (utf8 || ansel);
                    if (o.allVariants || main || other)
                        variants.push_back({n, c, e, names});
                }
            }
        }
    }
    return variants;
}

// A file counts as current only when its .expect file parses, carries this variant's stamp, and
// the GEDCOM file beside it exists.
bool upToDate(const fs::path& dir, const FileVariant& v)
{
    const auto e = readExpectations((dir / expectationName(v)).string());
    return e && e->stamp == expectationStamp(v) && fs::exists(dir / fileName(v));
}

bool generate(const fs::path& dir, const FileVariant& v, const Population& pop)
{
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const fs::path path = dir / fileName(v);
    // The expectations are written only after the GEDCOM file was written without error. Both go
    // into the one error string.
    if (!writeGedcomFile(pop, kSeed, v, path.string(), error) ||
        !writeExpectations(expectationsFor(pop, kSeed, v), (dir / expectationName(v)).string(),
                           error)) {
        std::fprintf(stderr, "generate_gedcom: %s\n", error.c_str());
        return false;
    }
    // The time covers both writes, the file and its expectations.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "wrote %s: %.1f MB, %d individuals, %d families (%.1f s)\n",
                 fileName(v).c_str(), static_cast<double>(fs::file_size(path)) / 1e6,
                 pop.individualCount(), pop.familyCount(), took.count());
    return true;
}

std::optional<fs::path> outputDirectory(const std::string& given)
{
    // create_directories raises no error for a directory that already exists, so a directory from
    // an earlier run is reused.
    if (!given.empty()) {
        std::error_code ec;
        fs::create_directories(given, ec);
        return ec ? std::nullopt : std::optional<fs::path>(given);
    }
    // mkdtemp replaces the trailing XXXXXX in place, which is why it receives the string's own
    // buffer.
    std::string pattern = (fs::temp_directory_path() / "kinscope-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return std::nullopt;
    return fs::path(pattern);
}

} // namespace

// Exits with 2 for bad arguments and 1 for any failure to create or write. Progress goes to
// stderr, so stdout carries only the directory and a caller can capture it.
int main(int argc, char** argv)
{
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto dir = outputDirectory(options->dir);
    if (!dir) {
        std::fprintf(stderr, "generate_gedcom: cannot create the directory\n");
        return 1;
    }
    // One population per size and set of names serves all of their variants, except that the
    // eastern families of ANSEL files leave out the scripts ANSEL cannot write.
    std::map<std::tuple<int, NameSet, bool>, Population> populations;
    for (const FileVariant& v : variantsOf(*options)) {
        if (!options->force && upToDate(*dir, v)) {
            std::fprintf(stderr, "kept %s\n", fileName(v).c_str());
            continue;
        }
        // For example, at 500000 the eastern UTF-8 file uses key (500000, Eastern, false) and the
        // eastern ANSEL file uses (500000, Eastern, true), so two populations are built.
        const bool latinOnly = v.names == NameSet::Eastern && v.charset == Charset::Ansel;
        const auto key = std::make_tuple(v.individuals, v.names, latinOnly);
        auto found = populations.find(key);
        // Populations are built lazily: a size whose files are all kept never builds one.
        if (found == populations.end()) {
            const auto founders = founderOrigins(v.names, latinOnly);
            found = populations.emplace(key, buildPopulation(v.individuals, kSeed, founders)).first;
        }
        if (!generate(*dir, v, found->second))
            return 1;
    }
    std::printf("%s\n", dir->string().c_str());
    return 0;
}
