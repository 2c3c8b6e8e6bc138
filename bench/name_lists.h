#pragma once

// The names, places and other values the generated files are made of, as UTF-8. Only letters
// that Latin-1 holds appear, because that is what the reader's decoders translate.

#include <span>
#include <string_view>

namespace kinscope::bench {

struct Town
{
    std::string_view name;
    std::string_view county;
};

// A country of origin, or a state of the United States.
struct Region
{
    std::string_view name;
    bool unitedStates = false;
    std::span<const Town> towns;
};

// Where a family's names come from, where it lives before it emigrates and where it settles.
struct Origin
{
    int homeRegion = 0;
    std::span<const std::string_view> maleNames;
    std::span<const std::string_view> femaleNames;
    std::span<const std::string_view> surnames;
    std::span<const int> destinations; // regions of the United States
};

std::span<const Region> regions();
std::span<const Origin> origins();
// The origin whose given names children born in the United States may take.
int americanOrigin();

std::span<const std::string_view> templeCodes();
std::span<const std::string_view> occupations();

} // namespace kinscope::bench
