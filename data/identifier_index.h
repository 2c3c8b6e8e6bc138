#pragma once

#include "data/text.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace kinscope {

// Open-addressing hash index from an identifier text to the lowest table index that carries
// it, so a lookup answers exactly what a first-match scan from the lowest index would.
class IdentifierIndex
{
public:
    static constexpr int kNone = -1;

    // keyOf(i) gives the identifier stored at index i, for i from first to last.
    template <class KeyOf> void build(int first, int last, KeyOf keyOf)
    {
        const auto count = static_cast<std::size_t>(last >= first ? last - first + 1 : 0);
        m_slots.assign(std::bit_ceil(count * 2 + 2), Slot{});
        m_mask = m_slots.size() - 1;
        for (int i = first; i <= last; ++i) {
            const TextView key = keyOf(i);
            const std::uint32_t h = hash(key);
            std::size_t s = h & m_mask;
            for (;; s = (s + 1) & m_mask) {
                Slot& slot = m_slots[s];
                if (slot.index == kNone) {
                    slot = {h, i};
                    break;
                }
                if (slot.hash == h && keyOf(slot.index) == key)
                    break; // an earlier index already holds this identifier
            }
        }
    }

    template <class KeyOf> int find(TextView key, KeyOf keyOf) const
    {
        if (m_slots.empty())
            return kNone;
        const std::uint32_t h = hash(key);
        for (std::size_t s = h & m_mask;; s = (s + 1) & m_mask) {
            const Slot& slot = m_slots[s];
            if (slot.index == kNone)
                return kNone;
            if (slot.hash == h && keyOf(slot.index) == key)
                return slot.index;
        }
    }

    void clear()
    {
        m_slots.clear();
        m_slots.shrink_to_fit();
    }
    std::size_t memoryUsed() const { return m_slots.capacity() * sizeof(Slot); }

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::int32_t index = kNone;
    };

    static std::uint32_t hash(TextView key)
    {
        std::uint64_t h = 0xcbf29ce484222325ull; // FNV-1a
        for (const char c : key) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ull;
        }
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
};

} // namespace kinscope
