#pragma once

#include "data/keyed_hash.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace kinscope {

// The distinct texts of a column, each stored once, and numbered in the order first added.
class DistinctTexts
{
public:
    // Room for most distinct texts.
    explicit DistinctTexts(std::size_t most) : m_slots(std::bit_ceil(most * 2 + 2), kEmpty) {}

    // The number of text, which is added when it is new.
    std::uint32_t add(TextView text)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t length = 1;
        for (std::size_t s = keyedHash(text) & mask;; s = (s + 1) & mask, ++length) {
            std::uint32_t& slot = m_slots[s];
            if (slot == kEmpty) {
                slot = static_cast<std::uint32_t>(m_starts.size());
                m_starts.push_back(m_bytes.size());
                m_bytes.append(text);
                m_longestProbe = std::max(m_longestProbe, length);
                return slot;
            }
            if ((*this)[slot] == text) {
                m_longestProbe = std::max(m_longestProbe, length);
                return slot;
            }
        }
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_starts.size()); }
    TextView operator[](std::uint32_t i) const
    {
        const std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_bytes.size();
        return TextView(m_bytes).substr(m_starts[i], end - m_starts[i]);
    }
    // The most slots one call of add looked at: a measure of how well the texts spread.
    std::size_t longestProbe() const { return m_longestProbe; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFF'FFFF;
    Text m_bytes;
    std::vector<std::size_t> m_starts;
    std::vector<std::uint32_t> m_slots; // open addressing: the number of a text, or kEmpty
    std::size_t m_longestProbe = 0;
};

} // namespace kinscope
