#pragma once

#include "data/keyed_hash.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace kinscope {

// Index from an identifier text to the lowest table index that carries it, so a lookup answers
// exactly what a first-match scan from the lowest index would. Identifiers of the usual form,
// an at sign, a common prefix, a number and an at sign (@I123@), are found by their number in
// a plain array; any others through an open-addressing hash table.
class IdentifierIndex
{
public:
    static constexpr int kNone = -1;

    // keyOf(i) gives the identifier stored at index i, for i from first to last.
    template <class KeyOf> void build(int first, int last, KeyOf keyOf)
    {
        choosePrefix(first, last, keyOf);
        m_longestProbe = 0;
        std::size_t others = 0;
        for (int i = first; i <= last; ++i) {
            prefetch(keyOf(std::min(i + kPrefetchAhead, last)));
            others += !numberOf(keyOf(i)).has_value();
        }
        m_slots.assign(std::bit_ceil(others * 2 + 2), Slot{});
        m_mask = m_slots.size() - 1;
        for (int i = first; i <= last; ++i) {
            prefetch(keyOf(std::min(i + kPrefetchAhead, last)));
            const TextView key = keyOf(i);
            if (const auto number = numberOf(key)) {
                std::int32_t& entry = m_numbered[*number];
                if (entry == kNone)
                    entry = i;
                continue;
            }
            const Slot probe = slotFor(key, i);
            std::size_t length = 1;
            for (std::size_t s = probe.hash & m_mask;; s = (s + 1) & m_mask, ++length) {
                Slot& slot = m_slots[s];
                if (slot.index == kNone) {
                    slot = probe;
                    break;
                }
                if (same(slot, probe, key, keyOf))
                    break; // an earlier index already holds this identifier
            }
            m_longestProbe = std::max(m_longestProbe, length);
        }
    }

    template <class KeyOf> int find(TextView key, KeyOf keyOf) const
    {
        if (const auto number = numberOf(key))
            return m_numbered[*number];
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
        m_numbered.clear();
        m_numbered.shrink_to_fit();
        m_prefix.clear();
    }
    // The most slots an insertion of the last build looked at: a measure of how well the
    // identifiers spread.
    std::size_t longestProbe() const { return m_longestProbe; }
    std::size_t memoryUsed() const
    {
        return m_slots.capacity() * sizeof(Slot) + m_numbered.capacity() * sizeof(std::int32_t);
    }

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
        const std::uint64_t h = keyedHash(key);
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

    // The number of an identifier of the usual form, written without leading zeros so that
    // equal numbers mean equal texts; nothing for any other identifier.
    std::optional<std::size_t> numberOf(TextView key) const
    {
        const std::size_t digits = key.size() - std::min(key.size(), m_prefix.size() + 2);
        if (digits == 0 || digits > 9 || key.front() != '@' || key.back() != '@' ||
            key.substr(1, m_prefix.size()) != m_prefix)
            return std::nullopt;
        const TextView number = key.substr(1 + m_prefix.size(), digits);
        if (number.size() > 1 && number.front() == '0')
            return std::nullopt;
        std::size_t value = 0;
        for (const char c : number) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<std::size_t>(c - '0');
        }
        return value < m_numbered.size() ? std::optional(value) : std::nullopt;
    }

    // The prefix of the first identifier, and numbers up to a few times the count, so that the
    // array stays proportional to the table.
    template <class KeyOf> void choosePrefix(int first, int last, KeyOf keyOf)
    {
        m_prefix.clear();
        m_numbered.clear();
        if (last < first)
            return;
        const TextView key = keyOf(first);
        const auto digit = key.find_first_of("0123456789");
        if (key.size() < 3 || key.front() != '@' || digit == TextView::npos || digit > 9)
            return;
        m_prefix = Text(key.substr(1, digit - 1));
        const auto count = static_cast<std::size_t>(last) - static_cast<std::size_t>(first) + 1;
        m_numbered.assign(count * 4 + 1024, kNone);
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_longestProbe = 0;
    Text m_prefix;
    std::vector<std::int32_t> m_numbered;
};

} // namespace kinscope
