#pragma once

// File names as the system spells them. On Linux a name is a string of bytes that need not be
// UTF-8 (a file copied from an old disk may carry Latin-1 letters). Such bytes are kept in a
// QString as lone surrogates U+DC80 to U+DCFF, one for each byte, so the name reaches the system
// again unchanged; Qt's own conversion would replace them and open another name.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace kinscope {

QString pathFromNative(QByteArrayView bytes);
QByteArray nativePath(const QString& path);
// The path for people to read: every byte that is not UTF-8 shows as its Latin-1 letter.
QString displayPath(const QString& path);

// Opens path for reading by its system name: an empty text, or why it cannot be read in the
// system's words. Only a regular file is opened: a named pipe, a device or a folder is refused
// at once, without waiting for a writer or a line.
QString openForReading(QFile& file, const QString& path);

// The whole of a file that is small by nature, as a tag file or a file of addresses.
struct SmallFile
{
    QByteArray bytes;
    // Why the file was not read; empty when it was.
    QString failure;
    // Nothing is at path, or the link there leads nowhere; failure says so too.
    bool missing = false;
};
// Reads path through openForReading, refusing a file of more than limit bytes.
SmallFile readSmallFile(const QString& path, qint64 limit);

struct NativeFileInfo
{
    // What the name leads to, through a link.
    bool exists = false;
    bool isFile = false;
    qint64 size = 0;
    // The owner may not write it: the file's read-only attribute where the system has one.
    bool readOnly = false;
    // The name itself is a symbolic link, wherever it leads.
    bool isLink = false;
};
NativeFileInfo nativeFileInfo(const QString& path);

// Where the symbolic link at path leads, as the link says it; empty for anything else.
QString linkTarget(const QString& path);
// Why what is at path is not a regular file, as "Is a directory"; empty for a regular file or
// nothing at all.
QString notRegularFile(const QString& path);

enum class LinkAtPath
{
    Refuse,
    // The link itself gives way to the file; what it leads to is never written.
    Replace,
};

// Makes content the whole of path: written to a new file in the same folder, then renamed over
// path, so that path holds its old content or all of the new, never a part. Where the folder
// takes no new file but the file may be written, it is written in place instead, with its
// space taken first, so that a full disk leaves it as it was. A symbolic link at path is never
// written through; anything else that is not a regular file, and a file that its owner may not
// write, is left as it is. Returns an empty text, or why the file could not be written.
QString writeWholeFile(const QString& path, QByteArrayView content,
                       LinkAtPath link = LinkAtPath::Refuse);

// What would keep writeWholeFile from writing path, as far as can be told beforehand.
enum class SaveObstacle
{
    None,
    // The file may not be written, by its read-only attribute or by its owner's choice.
    ReadOnlyFile,
    // Its folder takes no new file, and there is no file to write in place.
    ReadOnlyFolder,
    ReadOnlyFileSystem,
    // Its folder takes no new file, and writing it in place would change its other names
    // (hard links) too.
    SharedFile,
};
SaveObstacle saveObstacle(const QString& path);

// Creates path with content; false when something is there already (a link included) or it
// cannot be created.
bool createNewFile(const QString& path, QByteArrayView content);
// False when there was nothing to remove or it could not be removed. A file that its owner may
// not write is left alone, as where read-only files cannot be deleted, and so is anything but a
// file or a link.
bool removeFile(const QString& path);

} // namespace kinscope
