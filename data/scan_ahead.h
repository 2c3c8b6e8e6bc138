#pragma once

// The lines of a text, decoded, with their fragments, made ready on a thread of their own while
// the reader examines the lines before them. Splitting, decoding and searching are half of a
// load's work and need almost nothing the examination decides, so on a machine with a second
// core they cost little time.

#include "data/charset.h"
#include "data/line_scan.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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
    // Decoded, the line grew, and its bytes lie in the scanner's room until the next call.
    bool borrowed = false;
};

// Lines are decoded in the character set the reader last chose. Only a line that names one
// ("1 CHAR") can change it, so the lines after such a line are left undecoded until the reader
// has examined it. The reader may change a line it was given, within the line's own bytes,
// while the scanner works on the lines after it: the two never touch the same bytes.
class ScannedLines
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
    // next call.
    ScannedLine* next();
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

        void fill(Batch& batch);
        void scanAhead();
        void decode(Line& line, Hits& hits, Packed& packed, Batch& batch);
    };

    static void pack(Packed& packed, const Hits& hits);

    std::unique_ptr<Batch[]> m_batches;
    const LineCharset* m_readerCharset;
    alignas(64) Scanner m_scanner;
    // Written by the reader, read by the scanner.
    alignas(64) std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_examinedCharsetLines{0};
    std::atomic<LineCharset> m_charset;
    // The reader's side.
    alignas(64) std::size_t m_batch = 0; // the batch the reader is on
    std::size_t m_at = 0;                // its next line
    bool m_holding = false;              // the reader has the batch
    bool m_onCharsetLine = false;        // the line last given names a character set
    std::uint64_t m_charsetLinesPassed = 0;
    std::int64_t m_lineNumber;
    char* m_text; // the scanner's copy is on a cache line the scanner writes
    ScannedLine m_current;
    std::thread m_thread;
};

} // namespace kinscope
