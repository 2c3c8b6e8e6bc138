#include "data/scan_ahead.h"

#include <QThread>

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
    : m_batches(mode == Mode::Ahead ? std::make_unique<Batch[]>(kBatches) : nullptr),
      m_readerCharset(charset), m_charset(charset ? *charset : LineCharset::Windows1252),
      m_lineNumber(cursor.lineNumber()), m_text(cursor.text())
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
    // The cores this process may run on, not those the machine has.
    return QThread::idealThreadCount() > 1 ? Mode::Ahead : Mode::InLine;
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

// Cuts nothing: searches and decodes the line the cursor gave. A line that shrinks or keeps its
// length is decoded where it stands; one that grows goes to the end of room, and the line is
// left pointing there.
std::uint8_t ScannedLines::Scanner::scan(Line& line, Hits& hits, std::vector<char>& room)
{
    // Built where it goes: a copy of every line's fragments would cost a tenth of the search.
    ::new (static_cast<void*>(&hits)) Hits(scanFragments(line.data, line.length));
    std::uint8_t flags = 0;
    // Decoding can break a fragment but never makes one, so every line that could change the
    // character set is among these.
    const bool namesCharset = hits.has(Char1);
    if (hits.highBytes && decodes)
        flags = decode(line, hits, room);
    if (namesCharset) {
        flags |= NamesCharset;
        ++charsetLines;
    }
    return flags;
}

std::uint8_t ScannedLines::Scanner::decode(Line& line, Hits& hits, std::vector<char>& room)
{
    if (charsetLines != examinedCharsetLines->load())
        return Undecoded;
    const LineCharset set = charset->load();
    if (decodesToItself(set, line.text()))
        return 0;
    decoded.clear();
    decodeLine(set, line.text(), decoded);
    std::uint8_t flags = 0;
    if (decoded.size() <= line.length) {
        std::memcpy(line.data, decoded.data(), decoded.size());
    } else {
        const std::size_t at = room.size();
        room.insert(room.end(), decoded.begin(), decoded.end());
        room.insert(room.end(), kPadding, '\0');
        line.data = room.data() + at;
        flags = Borrowed;
    }
    line.length = decoded.size();
    hits = scanFragments(line.data, line.length);
    return flags;
}

void ScannedLines::Scanner::fill(Batch& batch)
{
    batch.count = 0;
    batch.last = false;
    batch.room.clear();
    Hits hits;
    while (batch.count < kBatchLines) {
        auto line = cursor->next();
        if (!line) {
            batch.last = true;
            return;
        }
        Packed& packed = batch.lines[batch.count++];
        packed.flags = scan(*line, hits, batch.room);
        const char* from = (packed.flags & Borrowed) != 0 ? batch.room.data() : text;
        packed.offset = static_cast<std::uint32_t>(line->data - from);
        packed.length = static_cast<std::uint32_t>(line->length);
        pack(packed, hits);
        // The reader searches such a line again, reading past its end, where this thread may be
        // decoding the next line: it gets a copy with padding of its own.
        if ((packed.flags & (Rescan | Borrowed)) == Rescan) {
            packed.offset = static_cast<std::uint32_t>(batch.room.size());
            batch.room.insert(batch.room.end(), line->data, line->data + line->length);
            batch.room.insert(batch.room.end(), kPadding, '\0');
            packed.flags |= Borrowed;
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

void ScannedLines::passCharsetLine()
{
    // The reader is done with the line, and may have chosen another character set.
    if (m_readerCharset)
        m_charset.store(*m_readerCharset);
    m_examinedCharsetLines.store(++m_charsetLinesPassed);
    m_onCharsetLine = false;
}

ScannedLine* ScannedLines::nextBatch()
{
    if (m_ended)
        return nullptr;
    Batch& batch = m_batches[m_batch % kBatches];
    if (m_packed) { // the reader has a batch to hand back
        ++m_batch;
        batch.full.store(false);
        batch.full.notify_one();
    }
    Batch& coming = m_batches[m_batch % kBatches];
    coming.full.wait(false);
    if (coming.outOfMemory)
        throw std::bad_alloc();
    m_packed = coming.lines.data();
    m_packedRoom = coming.room.data();
    m_count = coming.count;
    m_ended = coming.last;
    m_at = 0;
    return m_count > 0 ? next() : nullptr;
}

} // namespace kinscope
