#pragma once

// Whether a file is worth a question before it is read: one that may hold more individuals than
// Kinscope can take, or one that would crowd the memory the computer has free.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kinscope {

class Prompts;

// Why a file of a given size may be too large; None when it is not.
enum class LargeFileReason
{
    None,
    NearIndividualLimit,
    ScarceMemory,
};

// The bytes the computer has free for a new program: MemAvailable of the meminfo file, or
// nothing when it cannot be read.
std::optional<std::int64_t> availableMemoryBytes(const QString& meminfoPath = u"/proc/meminfo"_qs);
using MemoryProbe = std::function<std::optional<std::int64_t>()>;

// The rule: a file whose size could hold more than 450,000 lean individuals, or one larger
// than a quarter of the available memory. Unknown memory asks nothing on its account.
LargeFileReason largeFileReason(std::int64_t bytes, std::optional<std::int64_t> availableMemory);

// True when the user declines to load a file the rule calls large.
bool declinesLargeFile(const QString& path, std::int64_t bytes,
                       std::optional<std::int64_t> availableMemory, Prompts& prompts);

} // namespace kinscope
