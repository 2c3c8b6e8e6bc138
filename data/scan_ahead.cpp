#include "data/scan_ahead.h"

#include <bit>
#include <cstring>
#include <new>
#include <system_error>

namespace kinscope {
namespace {

// After a line that grew on decoding: the fragment search reads up to twenty bytes past a line.
constexpr std::size_t kPadding = 32;

} // namespace

ScannedLines::ScannedLines(LineCursor& cursor, Mode mode, const LineCharset* charset)
    : m_batches(std::make_unique<Batch[]>(kBatches)), m_readerCharset(charset),
      m_charset(charset ? *charset : LineCharset::Windows1252), m_lineNumber(cursor.lineNumber()),
      m_text(cursor.text())
{
    m_scanner.cursor = &cursor;
    m_scanner.text = cursor.text();
    m_scanner.batches = m_batches.get();
    m_scanner.decodes = charset != nullptr;
    m_scanner.examinedCharsetLines = &m_examinedCharsetLines;
    m_scanner.charset = &m_charset;
    m_scanner.stop = &m_stop;
    if (mode == Mode::Ahead) {
        try {
            m_thread = std::thread([scanner = &m_scanner] { scanner->scanAhead(); });
        } catch (const std::system_error&) {
            // No thread to be had: the scanner runs in line.
        }
    }
}

ScannedLines::~ScannedLines()
{
    if (!m_thread.joinable())
        return;
    // The scanner may be waiting for a batch to come back: every batch comes back, and a batch
    // handed back after the stop shows the stop, as every order here is sequentially consistent.
    m_stop.store(true);
    for (std::size_t i = 0; i < kBatches; ++i) {
        m_batches[i].full.store(false);
        m_batches[i].full.notify_one();
    }
    m_thread.join();
}

ScannedLines::Mode ScannedLines::bestMode()
{
    return std::thread::hardware_concurrency() > 1 ? Mode::Ahead : Mode::InLine;
}

void ScannedLines::pack(Packed& packed, const Hits& hits)
{
    packed.mask = hits.mask;
    if (hits.highBytes)
        packed.flags |= HighBytes;
    std::size_t taken = 0;
    for (std::uint64_t mask = hits.mask; mask != 0; mask &= mask - 1) {
        const std::uint32_t at = hits.pos[static_cast<std::size_t>(std::countr_zero(mask))];
        if (taken == packed.pos.size() || at > 0xFFFF) {
            packed.flags |= Rescan;
            return;
        }
        packed.pos[taken++] = static_cast<std::uint16_t>(at);
    }
}

// A line that shrinks or keeps its length is decoded where it stands; one that grows goes to
// the batch's room.
void ScannedLines::Scanner::decode(Line& line, Hits& hits, Packed& packed, Batch& batch)
{
    if (charsetLines != examinedCharsetLines->load()) {
        packed.flags |= Undecoded;
        return;
    }
    const LineCharset set = charset->load();
    if (decodesToItself(set, line.text()))
        return;
    decoded.clear();
    decodeLine(set, line.text(), decoded);
    if (decoded.size() <= line.length) {
        std::memcpy(line.data, decoded.data(), decoded.size());
        line.length = decoded.size();
        hits = scanFragments(line.data, line.length);
        return;
    }
    const std::size_t at = batch.room.size();
    batch.room.insert(batch.room.end(), decoded.begin(), decoded.end());
    batch.room.insert(batch.room.end(), kPadding, '\0');
    packed.flags |= Borrowed;
    packed.offset = static_cast<std::uint32_t>(at);
    line.length = decoded.size();
    hits = scanFragments(batch.room.data() + at, line.length);
}

void ScannedLines::Scanner::fill(Batch& batch)
{
    batch.count = 0;
    batch.last = false;
    batch.room.clear();
    while (batch.count < kBatchLines) {
        auto line = cursor->next();
        if (!line) {
            batch.last = true;
            return;
        }
        Packed& packed = batch.lines[batch.count++];
        packed.offset = static_cast<std::uint32_t>(line->data - text);
        packed.flags = 0;
        Hits hits = scanFragments(line->data, line->length);
        const bool namesCharset = hits.has(Char1);
        if (hits.highBytes && decodes)
            decode(*line, hits, packed, batch);
        packed.length = static_cast<std::uint32_t>(line->length);
        pack(packed, hits);
        // Decoding can break a fragment but never makes one, so every line that could change
        // the character set is among these.
        if (namesCharset) {
            packed.flags |= NamesCharset;
            ++charsetLines;
        }
    }
}

void ScannedLines::Scanner::scanAhead()
{
    for (std::size_t i = 0;; ++i) {
        Batch& batch = batches[i % kBatches];
        batch.full.wait(true);
        if (stop->load())
            return;
        try {
            fill(batch);
        } catch (const std::bad_alloc&) {
            batch.last = true;
            batch.outOfMemory = true;
        }
        batch.full.store(true);
        batch.full.notify_one();
        if (batch.last)
            return;
    }
}

ScannedLine* ScannedLines::next()
{
    if (m_onCharsetLine) {
        // The reader is done with the line, and may have chosen another character set.
        if (m_readerCharset)
            m_charset.store(*m_readerCharset);
        m_examinedCharsetLines.store(++m_charsetLinesPassed);
        m_onCharsetLine = false;
    }
    for (;;) {
        Batch& batch = m_batches[m_batch % kBatches];
        if (!m_holding) {
            if (m_thread.joinable())
                batch.full.wait(false);
            else
                m_scanner.fill(batch);
            if (batch.outOfMemory)
                throw std::bad_alloc();
            m_holding = true;
            m_at = 0;
        }
        if (m_at < batch.count) {
            ++m_lineNumber;
            const Packed& packed = batch.lines[m_at++];
            const bool borrowed = (packed.flags & Borrowed) != 0;
            m_current.line = {(borrowed ? batch.room.data() : m_text) + packed.offset,
                              packed.length};
            m_current.undecoded = (packed.flags & Undecoded) != 0;
            m_current.borrowed = borrowed;
            m_onCharsetLine = (packed.flags & NamesCharset) != 0;
            Hits& hits = m_current.hits;
            if ((packed.flags & Rescan) != 0) {
                hits = scanFragments(m_current.line.data, m_current.line.length);
                return &m_current;
            }
            hits.mask = packed.mask;
            hits.highBytes = (packed.flags & HighBytes) != 0;
            std::size_t taken = 0;
            for (std::uint64_t mask = packed.mask; mask != 0; mask &= mask - 1)
                hits.pos[static_cast<std::size_t>(std::countr_zero(mask))] = packed.pos[taken++];
            return &m_current;
        }
        if (batch.last)
            return nullptr;
        m_holding = false;
        ++m_batch;
        if (m_thread.joinable()) {
            batch.full.store(false);
            batch.full.notify_one();
        }
    }
}

} // namespace kinscope
