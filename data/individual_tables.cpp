/*
 * Implements the text store and the two tables whose columns hold slices of it. A TextRef below
 * the adopted file's size points into the file's bytes, while a higher one points into spill
 * chunks, reached through a table of 64 KB slots. Columns grow only to the highest index written.
 * GedcomTables reserves columns by line count before a read and trims them afterwards.
 * buildIndexes reads the counts and ID columns, so it runs once they are filled, and it resolves
 * each family's husband and wife once.
 */
#include "data/individual_tables.h"

#include <algorithm>
#include <cstring>

namespace kinscope {

void TextStore::adopt(std::unique_ptr<char[]> bytes, std::size_t size)
{
    // Clearing first drops the old spill chunks and slots, because spill offsets are counted from
    // the new size.
    clear();
    m_bytes = std::move(bytes);
    m_size = size;
}

void TextStore::clear()
{
    m_bytes.reset();
    m_size = 0;
    m_chunks.clear();
    m_slots.clear();
    m_used = 0;
}

TextView TextStore::spillView(TextRef ref) const
{
    if (ref.length == 0)
        return {};
    // For example, with m_size 1000 and offset 70536, at is 69536, which is slot 1 at byte 4000. A
    // text in a multi-slot chunk stays contiguous, because the chunk's slots share one allocation.
    const std::size_t at = ref.offset - m_size;
    return {m_slots[at >> kSlotShift] + (at & (kSlotSize - 1)), ref.length};
}

TextRef TextStore::spillSlice(const char* begin, std::size_t length) const
{
    if (length == 0)
        return {};
    // Only pointers into a chunk can be turned into an offset. The chunk's starting offset plus
    // the distance from its start gives the TextRef.
    const auto at = reinterpret_cast<std::uintptr_t>(begin);
    // Text is sliced while it is fresh, so the last chunk is nearly always the one.
    for (auto chunk = m_chunks.rbegin(); chunk != m_chunks.rend(); ++chunk) {
        const auto first = reinterpret_cast<std::uintptr_t>(chunk->bytes.get());
        if (at >= first && at - first < chunk->size)
            return {static_cast<std::uint32_t>(chunk->offset + (at - first)),
                    static_cast<std::uint32_t>(length)};
    }
    throw std::logic_error("a slice of text outside the store");
}

char* TextStore::spill(std::size_t length)
{
    // When the last chunk's room is too small, a new chunk starts. The unused tail of the old
    // chunk is never used.
    if (m_chunks.empty() || length > m_chunks.back().size - m_used)
        addChunk(length);
    char* at = m_chunks.back().bytes.get() + m_used;
    m_used += length;
    return at;
}

void TextStore::addChunk(std::size_t length)
{
    // Rounds up to whole slots. A length of 70000 takes 2 slots (131072 bytes), and a length of 0
    // still takes 1.
    const std::size_t slotCount = std::max<std::size_t>(1, (length + kSlotSize - 1) / kSlotSize);
    const std::uint64_t offset = m_size + std::uint64_t{m_slots.size()} * kSlotSize;
    // Every spill offset must fit the 32-bit offset of a TextRef.
    if (offset + slotCount * kSlotSize > std::uint64_t{1} << 32)
        throw CapacityExceeded("The file holds more text than Kinscope can hold (4 GB).");
    // make_unique_for_overwrite skips zeroing the bytes, which are written by the caller of spill
    // before any read.
    Chunk chunk{std::make_unique_for_overwrite<char[]>(slotCount * kSlotSize),
                slotCount * kSlotSize, offset};
    for (std::size_t i = 0; i < slotCount; ++i)
        m_slots.push_back(chunk.bytes.get() + i * kSlotSize);
    m_chunks.push_back(std::move(chunk));
    m_used = 0;
}

void TextColumn::setBeyond(int index, TextRef value)
{
    if (index < 0 || index > kMaxIndex)
        throw CapacityExceeded();
    // Entries skipped by the resize read as the empty TextRef.
    m_refs.resize(static_cast<std::size_t>(index) + 1);
    m_refs[static_cast<std::size_t>(index)] = value;
}

TextRef TextStore::add(TextView text)
{
    // Empty text gets the zero ref and takes no spill room.
    if (text.empty())
        return {};
    char* at = spill(text.size());
    std::memcpy(at, text.data(), text.size());
    // The spill pointer lies outside the file's bytes, so slice falls through to spillSlice.
    return slice(at, text.size());
}

std::size_t TextStore::memoryUsed() const
{
    // Counts whole chunks, including the unused tails of chunks that were left behind.
    std::size_t total = m_size;
    for (const Chunk& chunk : m_chunks)
        total += chunk.size;
    return total;
}

IndividualTable::IndividualTable(const TextStore& s)
    : IndividualID(s), Surname(s), GivenName(s), Sex(s), BirthDate(s), BirthPlace(s), ChrDate(s),
      ChrPlace(s), BirthOrChrDate(s), BirthOrChrPlace(s), DeathDate(s), DeathPlace(s),
      BurialDate(s), BurialPlace(s), BaptismDate(s), BaptismTemple(s), EndowmentDate(s),
      EndowmentTemple(s), SealToParentsDate(s), SealToParentsTemple(s), SealToSpouseDate(s),
      SealToSpouseTemple(s), FamilySpouseID(s), FamilyChildID(s), SpouseSurname(s),
      SpouseGivenName(s), FatherSurname(s), FatherGivenName(s), MotherSurname(s),
      MotherGivenName(s), Restriction(s)
{}

namespace {

// clear, reserveFor, fitToContent and memoryUsed all walk this list. A new column must be added
// here as well as in the constructor.
template <class Column, class Table> std::vector<Column*> columnsOf(Table& t)
{
    return {&t.IndividualID,      &t.Surname,
            &t.GivenName,         &t.Sex,
            &t.BirthDate,         &t.BirthPlace,
            &t.ChrDate,           &t.ChrPlace,
            &t.BirthOrChrDate,    &t.BirthOrChrPlace,
            &t.DeathDate,         &t.DeathPlace,
            &t.BurialDate,        &t.BurialPlace,
            &t.BaptismDate,       &t.BaptismTemple,
            &t.EndowmentDate,     &t.EndowmentTemple,
            &t.SealToParentsDate, &t.SealToParentsTemple,
            &t.SealToSpouseDate,  &t.SealToSpouseTemple,
            &t.FamilySpouseID,    &t.FamilyChildID,
            &t.SpouseSurname,     &t.SpouseGivenName,
            &t.FatherSurname,     &t.FatherGivenName,
            &t.MotherSurname,     &t.MotherGivenName,
            &t.Restriction};
}

} // namespace

std::vector<TextColumn*> IndividualTable::columns()
{
    return columnsOf<TextColumn>(*this);
}

std::vector<const TextColumn*> IndividualTable::columns() const
{
    return columnsOf<const TextColumn>(*this);
}

void IndividualTable::clear()
{
    for (TextColumn* column : columns())
        column->clear();
    // These two are not TextColumns, so they are missed by the loop above.
    SpouseFamily.clear();
    NameAffixes.clear();
}

FamilyTable::FamilyTable(const TextStore& s)
    : FamilyID(s), HusbID(s), WifeID(s), MarriageDate(s), MarriagePlace(s),
      FamilySealToSpouseDate(s), FamilySealToSpouseTemple(s)
{}

std::vector<TextColumn*> FamilyTable::columns()
{
    return {&FamilyID,
            &HusbID,
            &WifeID,
            &MarriageDate,
            &MarriagePlace,
            &FamilySealToSpouseDate,
            &FamilySealToSpouseTemple};
}

void FamilyTable::clear()
{
    for (TextColumn* column : columns())
        column->clear();
}

void OrdinanceUpdateTable::clear()
{
    for (OwnedTextColumn* column :
         {&BaptismDate, &BaptismTemple, &EndowmentDate, &EndowmentTemple, &SealToParentsDate,
          &SealToParentsTemple, &SealToSpouseDate, &SealToSpouseTemple})
        column->clear();
    HasUpdate.clear();
}

void OrdinanceUpdateTable::setHasUpdate(int index)
{
    if (index < 0 || index > kMaxIndex)
        throw CapacityExceeded();
    // Grows only when needed, and new entries in between read false.
    if (static_cast<std::size_t>(index) >= HasUpdate.size())
        HasUpdate.resize(static_cast<std::size_t>(index) + 1);
    HasUpdate[static_cast<std::size_t>(index)] = true;
}

GedcomTables::GedcomTables() : individuals(store), families(store) {}

void GedcomTables::clearOrdinanceUpdates()
{
    ordinanceUpdates.clear();
    OrdinanceUpdatesPending = false;
}

void GedcomTables::reserveFor(std::int64_t lines)
{
    // A 10-line file reserves 11 entries per column. A file of two million lines is clamped to
    // 500,001.
    const auto count =
        static_cast<std::size_t>(std::clamp<std::int64_t>(lines + 1, 1, kMaxIndex + 1));
    for (TextColumn* column : individuals.columns())
        column->reserve(count);
    for (TextColumn* column : families.columns())
        column->reserve(count);
}

void GedcomTables::fitToContent()
{
    for (TextColumn* column : individuals.columns())
        column->fitToContent();
    for (TextColumn* column : families.columns())
        column->fitToContent();
}

void GedcomTables::buildIndexes()
{
    // Individual k's ID is stored at k - 1, so the range is 0 to IndividualCount - 1. Families are
    // stored at their own numbers, 1 to FamilyCount.
    m_individualIndex.build(0, IndividualCount - 1,
                            [this](int i) { return individuals.IndividualID[i]; });
    m_familyIndex.build(1, FamilyCount, [this](int j) { return families.FamilyID[j]; });
    // Sized FamilyCount + 1 so that family numbers index the vectors directly. Entry 0 stays 0.
    m_husbands.assign(static_cast<std::size_t>(FamilyCount) + 1, 0);
    m_wives.assign(static_cast<std::size_t>(FamilyCount) + 1, 0);
    for (int j = 1; j <= FamilyCount; ++j) {
        // Indexes past the last family read as empty text.
        prefetch(families.HusbID[j + kPrefetchAhead]);
        prefetch(families.WifeID[j + kPrefetchAhead]);
        m_husbands[static_cast<std::size_t>(j)] = individualById(families.HusbID[j]);
        m_wives[static_cast<std::size_t>(j)] = individualById(families.WifeID[j]);
    }
}

int GedcomTables::individualById(TextView id) const
{
    const int i = m_individualIndex.find(id, [this](int k) { return individuals.IndividualID[k]; });
    // Turns the 0-based position into an individual number, so 0 is free to mean not found. For
    // example, position 4 becomes individual 5.
    return i == IdentifierIndex::kNone ? 0 : i + 1;
}

int GedcomTables::familyById(TextView id) const
{
    const int j = m_familyIndex.find(id, [this](int k) { return families.FamilyID[k]; });
    // The family index was built on family numbers, so no shift is needed.
    return j == IdentifierIndex::kNone ? 0 : j;
}

std::size_t GedcomTables::memoryUsed() const
{
    std::size_t total =
        store.memoryUsed() + m_individualIndex.memoryUsed() + m_familyIndex.memoryUsed();
    for (const TextColumn* column : individuals.columns())
        total += column->memoryUsed();
    // SpouseFamily is a plain vector and is counted by its capacity.
    total += individuals.SpouseFamily.capacity() * sizeof(std::int32_t);
    return total;
}

} // namespace kinscope
