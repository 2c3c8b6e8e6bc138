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
};
NativeFileInfo nativeFileInfo(const QString& path);

} // namespace kinscope
