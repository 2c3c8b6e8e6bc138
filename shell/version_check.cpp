/*
 * Reads the first item of a downloaded version file and turns the result into the message the
 * update check shows. fetchAvailableVersion opens a temporary file and hands it to a Downloader.
 * In the completion callback it maps the outcome to a status, rewinds the file and parses a
 * bounded prefix with firstItem. versionMessage then words that status, comparing the two version
 * texts exactly.
 */
#include "shell/version_check.h"

#include <QDir>
#include <QTemporaryFile>

#include <memory>

namespace kinscope {

namespace {

// A version file is one short line; anything longer is not one.
constexpr qint64 kVersionFileBytes = 4096;

// The one title every message of versionMessage carries.
const QString kTitle = u"Checking For Kinscope Web Update"_qs;

} // namespace

QString currentVersionText()
{
    // The installed version is a string literal fixed at build time. versionMessage compares it
    // verbatim with the file's item.
    return QStringLiteral(KINSCOPE_VERSION);
}

std::optional<QString> firstItem(const QByteArray& contents)
{
    const QString text = QString::fromUtf8(contents);
    qsizetype start = 0;
    // Only spaces and tabs are skipped before the item. A file that starts with a line break
    // therefore gives an empty item, and so nothing.
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    QString item;
    // A quoted item runs to the next quote, with commas and line ends inside kept and no trimming.
    // For example, "\"1.2.3\",x" gives 1.2.3, and with no closing quote the item runs to the end
    // of the text.
    if (start < text.size() && text[start] == u'"') {
        const qsizetype close = text.indexOf(u'"', start + 1);
        item = text.mid(start + 1, close < 0 ? -1 : close - start - 1);
    } else {
        qsizetype end = start;
        while (end < text.size() && text[end] != u',' && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // An unquoted item stops at the first comma, CR or LF and is then trimmed, so "  4.0.1 ,x"
        // gives 4.0.1.
        item = text.mid(start, end - start).trimmed();
    }
    // An item that ends up empty, as from "," or "\"\"", counts as no item.
    if (item.isEmpty())
        return std::nullopt;
    return item;
}

void fetchAvailableVersion(Downloader& downloader, const QUrl& address,
                           std::function<void(const AvailableVersion&)> done)
{
    using Status = AvailableVersion::Status;
    const AvailableVersion unreadable{Status::Unreadable, {}};
    // A file of our own in the user's temporary folder: no fixed path another user could
    // have placed there first. It is removed when the last holder lets go, whatever happens.
    auto file =
        std::make_shared<QTemporaryFile>(QDir::tempPath() + u"/Kinscope Version XXXXXX.txt"_qs);
    // When no temporary file can be made, done is called before this function returns. Callers
    // must therefore cope with done running synchronously.
    if (!file->open()) {
        done(unreadable);
        return;
    }
    // The callback owns a copy of the shared pointer, so the file behind this reference lives
    // until the download has finished and been read.
    QIODevice& target = *file;
    downloader.download(address, target,
                        [file, unreadable, done = std::move(done)](DownloadOutcome outcome) {
                            switch (outcome) {
                            case DownloadOutcome::Done:
                                break;
                            case DownloadOutcome::NoAnswer:
                                done({Status::NoConnection, {}});
                                return;
                            case DownloadOutcome::BadAnswer:
                                done(unreadable);
                                return;
                            }
                            // Written data is flushed and the file rewound before reading back. A
                            // failure of either step reports Unreadable.
                            if (!file->flush() || !file->seek(0)) {
                                done(unreadable);
                                return;
                            }
                            // At most kVersionFileBytes bytes are read, so the item comes from
                            // that prefix even when the file is longer.
                            const auto item = firstItem(file->read(kVersionFileBytes));
                            done(item ? AvailableVersion{Status::Read, *item} : unreadable);
                        });
}

VersionMessage versionMessage(const QString& current, const AvailableVersion& available,
                              const QUrl& webPage)
{
    switch (available.status) {
    case AvailableVersion::Status::Read:
        break;
    case AvailableVersion::Status::NoConnection:
        // A failed connection and an unreadable file both show a warning with no version lines,
        // only the reason and a request to retry.
        return {true, kTitle,
                u"No Active Internet Connection Available\r\nPlease try again later"_qs};
    case AvailableVersion::Status::Unreadable:
        return {true, kTitle,
                u"The version file on the Kinscope web site could not be read\r\nPlease try "
                "again later"_qs};
    }
    const QString versions = u"Current Installed Version: "_qs + current + u"      "_qs +
                             u"Internet Version Available: "_qs + available.version + u"\r\n"_qs;
    // Equality is exact text. An installed 2.0.0 against 1.9.9 on the web, or a difference in
    // case, still leads to the warning that asks for a visit.
    if (available.version == current)
        return {
            false, kTitle,
            versions +
                u"You are using the latest version of Kinscope\r\nNo further action required"_qs};
    // The address is appended on the line after the request to visit.
    return {true, kTitle,
            versions + u"Please visit the Kinscope Web Site To Download the Latest Version\r\n"_qs +
                webPage.toString()};
}

} // namespace kinscope
