#pragma once

// The lines of a text, decoded, with their fragments, made ready on a thread of their own while
// the reader examines the lines before them. Splitting, decoding and searching are half of a
// load's work and need almost nothing the examination decides, so on a machine with a second
// core they cost little time.

#include "data/charset.h"
#include "data/line_scan.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace kinscope {

struct ScannedLine
{
    Line line;
    Hits hits;
    // The line holds bytes of 0x80 and above that are still to be decoded: the character set
    // may have changed on a line the reader had not yet examined.
    bool undecoded = false;
    // The line's bytes lie in the scanner's room until the next call: it grew on decoding, or
    // it is a copy for the reader to search again, undecoded or not.
    bool borrowed = false;
};

// Lines are decoded in the character set the reader last chose. Only a line that names one
// ("1 CHAR") can change it, so the lines after such a line are left undecoded until the reader
// has examined it. The reader may change a line it was given, within the line's own bytes,
// while the scanner works on the lines after it: the two never touch the same bytes. The padding
// is the point: each thread's state has cache lines of its own.
class ScannedLines // NOLINT(clang-analyzer-optin.performance.Padding)
{
public:
    enum class Mode
    {
        Ahead,  // on a thread of its own, when the machine has a second core
        InLine, // as each batch is asked for
    };

    // The lines the cursor gives, from where it stands. charset is the reader's choice, which
    // it changes only while it examines a line; null when the text needs no decoding.
    ScannedLines(LineCursor& cursor, Mode mode, const LineCharset* charset);
    ~ScannedLines();
    ScannedLines(const ScannedLines&) = delete;
    ScannedLines& operator=(const ScannedLines&) = delete;

    // Ahead where a second core can take the work, otherwise in line.
    static Mode bestMode();

    // The next line with its fragments, nothing after the last. It stays as it is until the
    // next call. Inline, as it runs for every line.
    ScannedLine* next()
    {
        if (m_onCharsetLine) [[unlikely]]
            passCharsetLine();
        if (m_at < m_count) [[likely]] {
            ++m_lineNumber;
            return unpack(m_packed[m_at++]);
        }
        if (!m_thread.joinable())
            return nextInLine();
        return nextBatch();
    }
    // Whether the scanner runs on a thread of its own, and the lines after the last one given
    // may be changing.
    bool ahead() const { return m_thread.joinable(); }
    // Number of the line the last next() gave.
    std::int64_t lineNumber() const { return m_lineNumber; }

private:
    // A batch is small enough for the cores' caches, and large enough that handing it over
    // costs little against scanning it.
    static constexpr std::size_t kBatchLines = 2048;
    static constexpr std::size_t kBatches = 4;

    enum Flag : std::uint8_t
    {
        HighBytes = 1,
        Rescan = 2,        // more fragments, or further on, than the two places hold
        Undecoded = 4,     // see ScannedLine
        Borrowed = 8,      // the offset is in the batch's room
        NamesCharset = 16, // holds "1 CHAR"
    };

    // A line as it crosses from one core to the other. Every cache line that crosses costs
    // about as much as scanning a text line, so it carries the few fragments a line has rather
    // than a place for every fragment.
    struct Packed
    {
        std::uint32_t offset = 0; // of the line in the text, or in the batch's room
        std::uint32_t length = 0;
        std::uint64_t mask = 0;
        std::array<std::uint16_t, 2> pos{}; // of the first two fragments, by their number
        std::uint8_t flags = 0;
    };

    struct Batch
    {
        std::array<Packed, kBatchLines> lines;
        std::vector<char> room; // lines that grew on decoding, each followed by padding
        std::size_t count = 0;
        bool last = false;             // no line follows this batch's
        bool outOfMemory = false;      // the scanner stopped for want of memory
        std::atomic<bool> full{false}; // filled, and not yet handed back
    };

    // The scanner's side, which the reader's thread does not touch while the scanner runs.
    struct Scanner
    {
        LineCursor* cursor = nullptr;
        char* text = nullptr;
        Batch* batches = nullptr;
        bool decodes = false;
        std::uint64_t charsetLines = 0; // lines naming a character set, handed over
        Text decoded;
        // Set by the reader.
        const std::atomic<std::uint64_t>* examinedCharsetLines = nullptr;
        const std::atomic<LineCharset>* charset = nullptr;
        const std::atomic<bool>* stop = nullptr;

        std::uint8_t scan(Line& line, Hits& hits, std::vector<char>& room);
        std::uint8_t decode(Line& line, Hits& hits, std::vector<char>& room);
        void fill(Batch& batch);
        void scanAhead();
    };

    static void pack(Packed& packed, const Hits& hits);
    ScannedLine* nextBatch();
    void passCharsetLine();

    // With one core, handing lines over would only add work: each line is searched as it is
    // asked for, and the reader decodes it, as if there were no scanner.
    ScannedLine* nextInLine()
    {
        const auto line = m_scanner.cursor->next();
        if (!line)
            return nullptr;
        ++m_lineNumber;
        m_current.line.data = line->data;
        m_current.line.length = line->length;
        ::new (static_cast<void*>(&m_current.hits)) Hits(scanFragments(line->data, line->length));
        m_current.undecoded = m_current.hits.highBytes;
        return &m_current;
    }
    ScannedLine* unpack(const Packed& packed)
    {
        const bool borrowed = (packed.flags & Borrowed) != 0;
        m_current.line = {(borrowed ? m_packedRoom : m_text) + packed.offset, packed.length};
        m_current.undecoded = (packed.flags & Undecoded) != 0;
        m_current.borrowed = borrowed;
        m_onCharsetLine = (packed.flags & NamesCharset) != 0;
        Hits& hits = m_current.hits;
        if ((packed.flags & Rescan) != 0) [[unlikely]] {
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

    std::unique_ptr<Batch[]> m_batches;
    const LineCharset* m_readerCharset;
    alignas(64) Scanner m_scanner;
    // Written by the reader, read by the scanner.
    alignas(64) std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_examinedCharsetLines{0};
    std::atomic<LineCharset> m_charset;
    // The reader's side.
    alignas(64) std::size_t m_at = 0; // the next line of the batch the reader has
    std::size_t m_count = 0;          // the lines of that batch
    const Packed* m_packed = nullptr; // ahead: the batch's lines
    char* m_packedRoom = nullptr;     // and its room
    std::size_t m_batch = 0;          // the number of the batch
    bool m_ended = false;             // the last batch has been given
    bool m_onCharsetLine = false;     // the line last given names a character set
    std::uint64_t m_charsetLinesPassed = 0;
    std::int64_t m_lineNumber;
    char* m_text; // the scanner's copy is on a cache line the scanner writes
    ScannedLine m_current;
    std::thread m_thread;
};

} // namespace kinscope
