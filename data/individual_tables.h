#pragma once

// The open file's individuals and families as parallel columns, indexed as the GEDCOM reader
// numbers them. Values are slices of one text store, so a column entry costs eight bytes and
// a load copies no value text.

#include "data/identifier_index.h"
#include "data/text.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace kinscope {

// Highest index of every table: a file may hold up to 500,000 individuals and families.
inline constexpr int kMaxIndex = 500'000;
// SubmitterLines holds entries 0 to 50.
inline constexpr int kMaxSubmitterLines = 51;
// IndividualCount while no file is loaded: the empty grid's placeholder rows.
inline constexpr int kPlaceholderRows = 100;

// Thrown when a load tries to store past a limit of the tables; what() says which, in words
// for the user, and the reader ends the load with it.
class CapacityExceeded : public std::runtime_error
{
public:
    explicit CapacityExceeded(
        const char* limit = "The file holds more than Kinscope's tables can hold.")
        : std::runtime_error(limit)
    {}
};

struct TextRef
{
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The bytes that table values are cut from: the loaded file, decoded in place, followed by the
// few texts the reader adds, and a spill for the text that no longer fits where it stood (a
// line whose decoding made it longer, a value whose case mapping did).
//
// A slice of the spill has an offset past the file's bytes, so that looking a value up stays
// one comparison for the file's own text. The spill grows in chunks that never move: text in
// it, and a line being examined there, stay where they are while more is added.
class TextStore
{
public:
    void adopt(std::unique_ptr<char[]> bytes, std::size_t size);
    void clear();

    char* data() { return m_bytes.get(); }
    std::size_t size() const { return m_size; }

    TextView view(TextRef ref) const
    {
        if (ref.offset < m_size) [[likely]]
            return {m_bytes.get() + ref.offset, ref.length};
        return spillView(ref);
    }
    // A slice of the adopted bytes or of the spill.
    TextRef slice(const char* begin, std::size_t length) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(begin);
        const auto first = reinterpret_cast<std::uintptr_t>(m_bytes.get());
        if (at >= first && at - first < m_size && length > 0) [[likely]]
            return {static_cast<std::uint32_t>(at - first), static_cast<std::uint32_t>(length)};
        return spillSlice(begin, length);
    }
    TextRef slice(TextView text) const { return slice(text.data(), text.size()); }

    // Room in the spill for length bytes, which stay where they are until the store is cleared.
    char* spill(std::size_t length);
    // A copy of text in the spill.
    TextRef add(TextView text);

    std::size_t memoryUsed() const;
    // Largest file whose slices fit a TextRef.
    static constexpr std::size_t kMaxBytes = 0xFFFF'FFF0u;

private:
    // Spill offsets are divided into slots of this many bytes; a chunk fills one slot or, for a
    // longer text, several in a row.
    static constexpr int kSlotShift = 16;
    static constexpr std::size_t kSlotSize = std::size_t{1} << kSlotShift;

    struct Chunk
    {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::uint64_t offset = 0; // of its first byte
    };

    TextView spillView(TextRef ref) const;
    TextRef spillSlice(const char* begin, std::size_t length) const;
    void addChunk(std::size_t length);

    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    std::vector<Chunk> m_chunks;
    std::vector<const char*> m_slots; // the start of every slot
    std::size_t m_used = 0;           // bytes taken of the last chunk
};

// One text column of a table: indexes 0 to kMaxIndex are valid and read as empty text until
// written. Storage grows with the highest index written, not with the capacity.
class TextColumn
{
public:
    explicit TextColumn(const TextStore& store) : m_store(&store) {}

    TextView operator[](int index) const { return m_store->view(ref(index)); }
    TextRef ref(int index) const
    {
        return static_cast<std::size_t>(index) < m_refs.size() ? m_refs[index] : TextRef{};
    }
    bool isEmpty(int index) const { return ref(index).length == 0; }

    // Small enough to inline where the reader stores a value: the reader mostly writes the
    // entry just past the last, into room reserved for it.
    void set(int index, TextRef value)
    {
        const auto at = static_cast<std::size_t>(index);
        if (at < m_refs.size())
            m_refs[at] = value;
        else if (at == m_refs.size() && at < m_refs.capacity() && index <= kMaxIndex)
            m_refs.push_back(value);
        else
            setBeyond(index, value);
    }
    void clear() { m_refs.clear(); }
    // Room for entries up to index count - 1 without moving the column; memory that is never
    // written stays untouched.
    void reserve(std::size_t count) { m_refs.reserve(count); }
    // Gives back room reserved beyond what was written, when that is much more.
    void fitToContent()
    {
        if (m_refs.capacity() > m_refs.size() + m_refs.size() / 2 + 1024)
            m_refs.shrink_to_fit();
    }
    std::size_t memoryUsed() const { return m_refs.capacity() * sizeof(TextRef); }

private:
    // Past the capacity, or below 0, an error of the load.
    void setBeyond(int index, TextRef value);

    const TextStore* m_store;
    std::vector<TextRef> m_refs;
};

// A text column that holds its own values, for texts few individuals have or that do not come
// from the file. Only the entries written take room.
class OwnedTextColumn
{
public:
    TextView operator[](int index) const
    {
        const auto found = m_values.find(index);
        return found == m_values.end() ? TextView() : TextView(found->second);
    }
    bool isEmpty(int index) const { return operator[](index).empty(); }
    void set(int index, Text value)
    {
        if (index < 0 || index > kMaxIndex)
            throw CapacityExceeded();
        if (value.empty())
            m_values.erase(index);
        else
            m_values.insert_or_assign(index, std::move(value));
    }
    void clear() { m_values.clear(); }

private:
    std::unordered_map<int, Text> m_values;
};

struct IndividualTable
{
    explicit IndividualTable(const TextStore& s);
    void clear();
    std::vector<TextColumn*> columns();
    std::vector<const TextColumn*> columns() const;

    // IndividualID of individual k is stored at k - 1; every other column at k.
    TextColumn IndividualID, Surname, GivenName, Sex;
    TextColumn BirthDate, BirthPlace, ChrDate, ChrPlace, BirthOrChrDate, BirthOrChrPlace;
    TextColumn DeathDate, DeathPlace, BurialDate, BurialPlace;
    TextColumn BaptismDate, BaptismTemple, EndowmentDate, EndowmentTemple;
    TextColumn SealToParentsDate, SealToParentsTemple, SealToSpouseDate, SealToSpouseTemple;
    TextColumn FamilySpouseID, FamilyChildID;
    TextColumn SpouseSurname, SpouseGivenName;
    TextColumn FatherSurname, FatherGivenName, MotherSurname, MotherGivenName;
    // The record's RESN: "privacy", "confidential", "locked" or whatever the file wrote.
    TextColumn Restriction;
    // The family whose marriage fills the individual's spouse and marriage grid cells, 0 when
    // the linkage found none.
    std::vector<std::int32_t> SpouseFamily;
    // The name's NPFX and NSFX and the record's TITL, one to a line; few individuals have any.
    OwnedTextColumn NameAffixes;
};

struct FamilyTable
{
    explicit FamilyTable(const TextStore& s);
    void clear();
    std::vector<TextColumn*> columns();

    TextColumn FamilyID, HusbID, WifeID, MarriageDate, MarriagePlace;
    TextColumn FamilySealToSpouseDate, FamilySealToSpouseTemple;
};

// Pending ordinance changes by individual number; empty text means no change. The values come
// from the ordinance record page, not from the file.
struct OrdinanceUpdateTable
{
    void clear();
    bool hasUpdate(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < HasUpdate.size() &&
               HasUpdate[static_cast<std::size_t>(index)];
    }
    void setHasUpdate(int index);

    OwnedTextColumn BaptismDate, BaptismTemple, EndowmentDate, EndowmentTemple;
    OwnedTextColumn SealToParentsDate, SealToParentsTemple, SealToSpouseDate, SealToSpouseTemple;
    std::vector<bool> HasUpdate;
};

// Everything Kinscope knows about the open file.
class GedcomTables
{
public:
    GedcomTables();
    GedcomTables(const GedcomTables&) = delete;
    GedcomTables& operator=(const GedcomTables&) = delete;

    // Room for a file of the given number of lines, which bounds the records it can hold.
    void reserveFor(std::int64_t lines);
    // After a read: the room reserved by line count is given back where records were fewer.
    void fitToContent();
    void clearOrdinanceUpdates();

    // The file's bytes become the store that values are sliced from.
    void adoptText(std::unique_ptr<char[]> bytes, std::size_t size)
    {
        store.adopt(std::move(bytes), size);
    }

    // Identifier lookups with the results of first-match scans; built once per load.
    void buildIndexes();
    // Individual number of the first record carrying id, 0 when none.
    int individualById(TextView id) const;
    // Number of the first family carrying id, 0 when none.
    int familyById(TextView id) const;
    // The individuals family j names as husband and wife (individualById of HusbID and WifeID).
    int husbandOf(int j) const { return m_husbands[static_cast<std::size_t>(j)]; }
    int wifeOf(int j) const { return m_wives[static_cast<std::size_t>(j)]; }

    TextView text(TextRef ref) const { return store.view(ref); }
    std::size_t memoryUsed() const;

    TextStore store;
    IndividualTable individuals;
    FamilyTable families;
    OrdinanceUpdateTable ordinanceUpdates;
    std::vector<TextRef> SubmitterLines;
    int SubmitterLineCount = 0;
    int IndividualCount = kPlaceholderRows;
    int FamilyCount = 0;
    bool OrdinanceUpdatesPending = false;

private:
    IdentifierIndex m_individualIndex;
    IdentifierIndex m_familyIndex;
    // Resolved once per family rather than once per member.
    std::vector<std::int32_t> m_husbands;
    std::vector<std::int32_t> m_wives;
};

} // namespace kinscope
