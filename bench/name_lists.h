#pragma once

// The names, places and other values the generated files are made of, as UTF-8: the western
// families' in the letters of Latin-1, the eastern families' in Czech, Polish, Greek and
// Cyrillic letters.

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
    std::string_view church = {}; // of the old countries; in the United States a ward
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

// Which families a file holds.
enum class NameSet
{
    Western, // Norway, Sweden, Denmark, Germany, England, Mexico, France, the United States
    Eastern, // Bohemia, Poland, Greece, Russia
};

std::span<const Region> regions();
std::span<const Origin> origins();
// The origin whose given names children born in the United States may take.
int americanOrigin();
// The origins of founding couples and of spouses who marry in. ANSEL has no Greek or Cyrillic
// letters, so for it the eastern families come from Bohemia and Poland only.
std::span<const int> founderOrigins(NameSet names, bool latinOnly);

std::span<const std::string_view> templeCodes();
std::span<const std::string_view> occupations();

} // namespace kinscope::bench
