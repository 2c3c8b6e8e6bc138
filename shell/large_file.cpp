/*
 * Decides whether a GEDCOM file's byte size calls for a question before it is read, and asks it.
 * Free memory comes from the MemAvailable line of a meminfo file. largeFileReason checks the
 * individual limit first and memory second. declinesLargeFile turns the reason into a message and
 * a confirm prompt.
 */
#include "shell/large_file.h"

#include "data/gedcom_reader.h"
#include "data/individual_tables.h"
#include "data/native_path.h"
#include "shell/file_properties.h"
#include "shell/prompts.h"

#include <QFile>

#include <limits>

namespace kinscope {
namespace {

// A lean file (a name, a birth, the family links) takes about 150 bytes an individual; the
// royal family's file takes 156. A file this size could hold 450,000 of them, close to the
// limit, where the reading stops with an error.
constexpr std::int64_t kLeanBytesPerIndividual = 150;
constexpr std::int64_t kNearLimit = 450'000;
// The whole meminfo file is a few kilobytes.
constexpr qint64 kMeminfoBound = qint64{64} * 1024;

} // namespace

std::optional<std::int64_t> availableMemoryBytes(const QString& meminfoPath)
{
    QFile file(meminfoPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first 64 KB are read, so a MemAvailable line past that bound yields nothing.
    const QByteArray text = file.read(kMeminfoBound);
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        // simplified collapses runs of blanks, so "MemAvailable:   8000000 kB" splits into three
        // fields, and the second is the count in kilobytes.
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const std::int64_t kilobytes = fields.size() >= 2 ? fields[1].toLongLong(&ok) : 0;
        // Refuses a count whose conversion to bytes would overflow, and also a negative or
        // non-numeric field.
        if (!ok || kilobytes < 0 || kilobytes > std::numeric_limits<std::int64_t>::max() / 1024)
            return std::nullopt;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

LargeFileReason largeFileReason(std::int64_t bytes, std::optional<std::int64_t> availableMemory)
{
    static_assert(kNearLimit < kMaxIndex);
    // 450,000 × 150 = 67,500,000 bytes. A 70,000,000-byte file is reported as near the limit
    // whatever memory is free.
    if (bytes > kNearLimit * kLeanBytesPerIndividual)
        return LargeFileReason::NearIndividualLimit;
    // With 8,000,000,000 bytes free, files over 2,000,000,000 bytes count. Without a memory
    // figure, only the size check applies.
    if (availableMemory && bytes > *availableMemory / 4)
        return LargeFileReason::ScarceMemory;
    return LargeFileReason::None;
}

bool declinesLargeFile(const QString& path, std::int64_t bytes,
                       std::optional<std::int64_t> availableMemory, Prompts& prompts)
{
    const LargeFileReason reason = largeFileReason(bytes, availableMemory);
    if (reason == LargeFileReason::None)
        return false;
    // availableMemory is dereferenced only in the ScarceMemory branch, which largeFileReason
    // returns only when it has a value. The MB figure is rounded down.
    const QString why =
        reason == LargeFileReason::NearIndividualLimit
            ? u"A file of this size may hold more than the 500,000 individuals Kinscope can "
              "read; the reading then stops with an error."_qs
            : u"It is larger than a quarter of the memory your computer has free ("_qs +
                  QString::number(*availableMemory / (qint64{1024} * 1024)) +
                  u" MB), so the computer may become slow while it is open."_qs;
    const QString title = u"GEDCOM File May Be Too Large: "_qs + displayPath(fileNameOf(path));
    const QString text =
        u"The GEDCOM file you are attempting to open is rather large ("_qs +
        QString::number(fileSizeKB(bytes)) + u"KB).\r\n"_qs + why +
        u"\r\n\r\nPlease read the section on Handling Large GEDCOM Files in the HELP file."
        "\r\n\r\nClick OK to Continue or click CANCEL to abort loading this GEDCOM file"_qs;
    // confirm's OK means go on loading, so declining is its negation.
    return !prompts.confirm(title, text);
}

} // namespace kinscope
