#include "data/native_path.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kinscope {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(char16_t unit)
{
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

// Length of the well-formed UTF-8 sequence at p, or 0 when none starts there.
int sequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = *p;
    if (c < 0x80)
        return 1;
    int length = 0;
    char32_t min = 0;
    char32_t value = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        min = 0x80;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        min = 0x800;
        value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        min = 0x10000;
        value = c & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (p[i] & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < min || value > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

QString pathFromNative(QByteArrayView bytes)
{
#ifdef Q_OS_UNIX
    QString path;
    path.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const int length = sequenceLength(p, end);
        if (length == 0) {
            path += QChar(static_cast<char16_t>(kEscapeBase + *p));
            ++p;
            continue;
        }
        path += QString::fromUtf8(reinterpret_cast<const char*>(p), length);
        p += length;
    }
    return path;
#else
    return QString::fromLocal8Bit(bytes);
#endif
}

QByteArray nativePath(const QString& path)
{
#ifdef Q_OS_UNIX
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isEscape(path[i].unicode()))
            continue;
        bytes += QStringView(path).mid(from, i - from).toUtf8();
        if (i < path.size())
            bytes += static_cast<char>(path[i].unicode() - kEscapeBase);
        from = i + 1;
    }
    return bytes;
#else
    return path.toLocal8Bit();
#endif
}

QString displayPath(const QString& path)
{
    QString shown = path;
    for (QChar& c : shown) {
        if (isEscape(c.unicode()))
            c = QChar(static_cast<char16_t>(c.unicode() - kEscapeBase));
    }
    return shown;
}

QString openForReading(QFile& file, const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
#else
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
#endif
}

NativeFileInfo nativeFileInfo(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(nativePath(path).constData(), &info) != 0)
        return {};
    return {true, S_ISREG(info.st_mode), static_cast<qint64>(info.st_size),
            (info.st_mode & S_IWUSR) == 0};
#else
    const QFileInfo info(path);
    return {info.exists(), info.isFile(), info.size(),
            info.exists() && !(info.permissions() & QFileDevice::WriteOwner)};
#endif
}

#ifdef Q_OS_UNIX
namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool writeAll(int fd, QByteArrayView content)
{
    const char* p = content.data();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, p, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        p += written;
        left -= written;
    }
    return true;
}

// A new file beside target, named after it, opened for writing; -1 when none can be made.
int createBeside(const QByteArray& target, mode_t mode, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

QString writeWholeFile(const QString& path, QByteArrayView content)
{
    QByteArray target = nativePath(path);
    struct stat existing;
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && (existing.st_mode & S_IWUSR) == 0)
        return systemError(EACCES);
    // Through a link, as writing in place would go: the link stays a link.
    if (exists) {
        if (char* real = ::realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    QByteArray temporary;
    const int fd = createBeside(target, exists ? existing.st_mode & 07777 : 0666, temporary);
    if (fd < 0)
        return systemError(errno);
    // open() gives the mode less the umask; a replaced file keeps its own.
    bool done = (!exists || ::fchmod(fd, existing.st_mode & 07777) == 0) && writeAll(fd, content) &&
                ::fsync(fd) == 0;
    int error = done ? 0 : errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::rename(temporary.constData(), target.constData()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        ::unlink(temporary.constData());
        return systemError(error);
    }
    return {};
}

bool createNewFile(const QString& path, QByteArrayView content)
{
    const int fd =
        ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, content);
    return ::close(fd) == 0 && written;
}

bool removeFile(const QString& path)
{
    const QByteArray name = nativePath(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0 || (info.st_mode & S_IWUSR) == 0)
        return false;
    return ::unlink(name.constData()) == 0;
}
#else
QString writeWholeFile(const QString& path, QByteArrayView content)
{
    if (nativeFileInfo(path).readOnly)
        return u"The file is read-only."_qs;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), content.size()) < 0 ||
        !file.commit())
        return file.errorString();
    return {};
}

bool createNewFile(const QString& path, QByteArrayView content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    return file.write(content.data(), content.size()) == content.size();
}

bool removeFile(const QString& path)
{
    return QFile::remove(path);
}
#endif

} // namespace kinscope
