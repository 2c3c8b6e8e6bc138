#pragma once

#include "data/text.h"

#include <QRandomGenerator>

#include <cstdint>
#include <cstring>

namespace kinscope {

namespace detail {

// 64 x 64 -> 128-bit product, folded: every input bit reaches every output bit.
inline std::uint64_t foldProduct(std::uint64_t a, std::uint64_t b)
{
#ifdef __SIZEOF_INT128__
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
#else
    const std::uint64_t x = (a ^ (a >> 31)) * (b | 1);
    return x ^ (x >> 29);
#endif
}

inline std::uint64_t hashKey()
{
    static const std::uint64_t key = QRandomGenerator::system()->generate64() | 1;
    return key;
}

} // namespace detail

// A mix of all of text's bytes under a key that is random for each run of the program. Every
// table keyed by text from a file hashes with it: with a fixed hash, a file can be written whose
// texts pile up in a few slots and turn every lookup into a probe past all of them.
inline std::uint64_t keyedHash(TextView text)
{
    const std::uint64_t key = detail::hashKey();
    constexpr std::uint64_t kMul = 0x9E37'79B9'7F4A'7C15ull;
    std::uint64_t h = key ^ (text.size() * kMul);
    const char* p = text.data();
    std::size_t left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = detail::foldProduct(h ^ word, kMul);
    }
    std::uint64_t tail = 0;
    if (left > 0)
        std::memcpy(&tail, p, left);
    return detail::foldProduct(h ^ tail, key ^ kMul);
}

} // namespace kinscope
