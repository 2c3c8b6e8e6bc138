#pragma once

// Who the generated people are and how they are related, before any of it is written: family
// lines that start with a founding couple and grow for several generations, with spouses who
// marry in, some second marriages, and emigration from the old country to the United States.

#include <cstdint>
#include <span>
#include <vector>

namespace kinscope::bench {

inline constexpr int kNoName = 0xFFFF;

struct Person
{
    std::int32_t famc = 0;         // family as a child, 0 for none
    std::int32_t fams[2] = {0, 0}; // families as a spouse, in marriage order
    std::int16_t birthYear = 0;
    std::uint16_t surname = 0;             // in the surname list of surnameOrigin
    std::uint16_t given[2] = {0, kNoName}; // in the given-name list of givenOrigin
    std::uint8_t surnameOrigin = 0;
    std::uint8_t givenOrigin = 0;
    std::uint8_t birthRegion = 0;
    char sex = 'M';
    bool diedYoung = false;
};

struct Family
{
    std::int32_t husband = 0; // 0 when unknown
    std::int32_t wife = 0;
    std::int32_t firstChild = 0; // children are numbered consecutively
    std::int16_t marriageYear = 0;
    std::uint8_t children = 0;
    std::uint8_t region = 0; // where the couple lives
};

// People and families are numbered from 1, as in the file (@I1@, @F1@); entry 0 is unused.
struct Population
{
    std::vector<Person> people;
    std::vector<Family> families;
    std::span<const int> founders; // the origins of founding couples, from name_lists.h

    int individualCount() const { return static_cast<int>(people.size()) - 1; }
    int familyCount() const { return static_cast<int>(families.size()) - 1; }
};

// founders: the origins founding couples and spouses who marry in come from.
Population buildPopulation(int individuals, std::uint64_t seed, std::span<const int> founders);

} // namespace kinscope::bench
