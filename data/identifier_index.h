#pragma once

#include "data/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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
            const Slot probe = slotFor(keyOf(i), i);
            for (std::size_t s = probe.hash & m_mask;; s = (s + 1) & m_mask) {
                Slot& slot = m_slots[s];
                if (slot.index == kNone) {
                    slot = probe;
                    break;
                }
                if (same(slot, probe, keyOf(i), keyOf))
                    break; // an earlier index already holds this identifier
            }
        }
    }

    template <class KeyOf> int find(TextView key, KeyOf keyOf) const
    {
        if (m_slots.empty())
            return kNone;
        const Slot probe = slotFor(key, kNone);
        for (std::size_t s = probe.hash & m_mask;; s = (s + 1) & m_mask) {
            const Slot& slot = m_slots[s];
            if (slot.index == kNone)
                return kNone;
            if (same(slot, probe, key, keyOf))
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
    // The slot keeps the start of its identifier, so most lookups are answered without reading
    // the table the identifier lives in.
    static constexpr std::size_t kInline = 16;
    struct Slot
    {
        std::int32_t index = kNone;
        std::uint32_t hash = 0; // the length in the top byte
        char head[kInline] = {};
    };

    static Slot slotFor(TextView key, int index)
    {
        // FNV-1a: identifiers that differ only in their last digits, as records near each
        // other in a file mostly do, land near each other in the table; a stronger mix
        // measured slower for the cache misses it spreads.
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (const char c : key) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ull;
        }
        Slot slot;
        slot.index = index;
        const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(key.size(), 255));
        slot.hash = (static_cast<std::uint32_t>(h ^ (h >> 32)) & 0x00FF'FFFFu) | length << 24;
        key.copy(slot.head, kInline);
        return slot;
    }

    template <class KeyOf>
    static bool same(const Slot& slot, const Slot& probe, TextView key, KeyOf keyOf)
    {
        if (slot.hash != probe.hash || std::memcmp(slot.head, probe.head, kInline) != 0)
            return false;
        return key.size() <= kInline || keyOf(slot.index) == key;
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
};

} // namespace kinscope
