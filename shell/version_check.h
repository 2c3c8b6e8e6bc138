#pragma once

// Checking the product's web site for a newer version.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QIODevice;

namespace kinscope {

// How a download ended.
enum class DownloadOutcome
{
    Done,
    NoAnswer,  // no server answered: no connection, an unknown host, a time-out
    BadAnswer, // the server answered, but not with the whole file (an error status, too long)
};

// Fetches a web address into a file.
class Downloader
{
public:
    virtual ~Downloader() = default;
    // Starts writing the body of address into file, which is open for writing and stays open
    // until done, and returns at once. done follows once, from the event loop.
    virtual void download(const QUrl& address, QIODevice& file,
                          std::function<void(DownloadOutcome)> done) = 0;
};

// Kinscope's version as the version file states it: major.minor.revision.
QString currentVersionText();

// The first item of a version file: the text up to the first comma or line end, surrounding
// spaces and double quotes removed. Nothing for an empty item.
std::optional<QString> firstItem(const QByteArray& contents);

// What the version file gave: its first item, or why there is none.
struct AvailableVersion
{
    enum class Status
    {
        Read,
        NoConnection, // no server answered
        Unreadable,   // the server answered, but not with a version file (404, empty, too long)
    };
    Status status = Status::NoConnection;
    QString version; // when Read

    bool operator==(const AvailableVersion&) const = default;
};

// Downloads address into a temporary file of the user's temporary folder, deleted again once
// read, and gives its first item to done.
void fetchAvailableVersion(Downloader& downloader, const QUrl& address,
                           std::function<void(const AvailableVersion&)> done);

struct VersionMessage
{
    bool warning = false; // a warning icon; an information icon otherwise
    QString title;
    QString text;
};

// What the check tells the user: why there is no version, otherwise the two versions and
// whether to visit webPage. Any difference counts as a newer version.
VersionMessage versionMessage(const QString& current, const AvailableVersion& available,
                              const QUrl& webPage);

} // namespace kinscope
