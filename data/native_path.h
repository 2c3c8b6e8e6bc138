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
// system's words.
QString openForReading(QFile& file, const QString& path);

struct NativeFileInfo
{
    bool exists = false;
    bool isFile = false;
    qint64 size = 0;
    // The owner may not write it: the file's read-only attribute where the system has one.
    bool readOnly = false;
};
NativeFileInfo nativeFileInfo(const QString& path);

// Makes content the whole of path: written to a new file in the same folder, then renamed over
// path, so that path holds its old content or all of the new, never a part. A file at path that
// its owner may not write is not replaced, as writing it in place would fail. Returns an empty
// text, or why the file could not be written in the system's words.
QString writeWholeFile(const QString& path, QByteArrayView content);
// Creates path with content; false when something is there already or it cannot be created.
bool createNewFile(const QString& path, QByteArrayView content);
// False when there was nothing to remove or it could not be removed. A file that its owner may
// not write is left alone, as where read-only files cannot be deleted.
bool removeFile(const QString& path);

} // namespace kinscope
