#pragma once

// The contents of each generated record, decided from its own pseudo-random sequence so that
// every variant of a file (character set, line ends) holds exactly the same people.

#include "bench/population.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kinscope::bench {

// Either part may be empty: the line is then left out.
struct EventRecord
{
    std::string date;
    std::string place;
};

struct OrdinanceRecord
{
    std::string value;     // a date, or a status such as CHILD
    bool isStatus = false; // written as STAT instead of DATE
    std::string temple;    // empty for a status
};

struct ChangeStamp
{
    std::string date;
    std::string time;
};

struct Citation
{
    int source = 0; // 0 for none
    std::string page;
};

struct PersonRecord
{
    std::string givenNames;
    std::string surname;
    char sex = 'M';
    std::optional<EventRecord> birth, christening, death, burial;
    bool deathWithoutDetails = false; // "1 DEAT Y"
    std::optional<OrdinanceRecord> baptism, endowment, sealingToParents;
    std::string occupation;
    std::vector<std::string> note; // the first line, then CONT lines
    Citation citation;
    std::optional<ChangeStamp> changed;
};

struct FamilyRecord
{
    std::optional<EventRecord> marriage;
    std::optional<OrdinanceRecord> sealing;
    Citation citation;
};

struct SourceRecord
{
    std::string title;
    std::string author;
    std::string publication;
};

std::string givenNamesOf(const Person& p);
std::string surnameOf(const Person& p);

PersonRecord makePersonRecord(const Population& pop, int k, std::uint64_t seed);
FamilyRecord makeFamilyRecord(const Population& pop, int f, std::uint64_t seed);

int sourceCount();
SourceRecord makeSourceRecord(const Population& pop, int s);

} // namespace kinscope::bench
