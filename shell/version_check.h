#pragma once

// Checking the product's web site for a newer version.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QIODevice;

namespace kinscope {

// Fetches a web address into a file.
class Downloader
{
public:
    virtual ~Downloader() = default;
    // Writes the body of address into file, which is open for writing; false when the address
    // could not be fetched whole. Returns once the download has ended.
    virtual bool downloadToFile(const QUrl& address, QIODevice& file) = 0;
};

// Kinscope's version as the version file states it: major.minor.revision.
QString currentVersionText();

// The first item of a version file: the text up to the first comma or line end, surrounding
// spaces and double quotes removed. Nothing for an empty item.
std::optional<QString> firstItem(const QByteArray& contents);

// Downloads address into a temporary file of the user's temporary folder, deleted again before
// returning, and reads its first item. Nothing when the download failed or the file was empty
// or unreadable.
std::optional<QString> fetchAvailableVersion(Downloader& downloader, const QUrl& address);

struct VersionMessage
{
    bool warning = false; // a warning icon; an information icon otherwise
    QString title;
    QString text;
};

// What the check tells the user: the failure when available is nothing, otherwise the two
// versions and whether to visit webPage. Any difference counts as a newer version.
VersionMessage versionMessage(const QString& current, const std::optional<QString>& available,
                              const QUrl& webPage);

} // namespace kinscope
