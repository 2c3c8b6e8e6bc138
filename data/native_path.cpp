/*
 * Moves file names and contents between Qt and the system. On Unix each byte of a path that starts
 * no well-formed UTF-8 sequence becomes one QString unit in 0xDC80–0xDCFF, and nativePath turns it
 * back into the same byte, so a name read from disk opens again. Reads open only regular files,
 * without waiting. Writes go to a new file beside the target that is renamed over it, or in place
 * when the folder takes no new file. Elsewhere Qt's own file classes do the work.
 */
#include "data/native_path.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace kinscope {
namespace {

// A byte b that starts no sequence becomes unit 0xDC00 + b; only bytes 0x80 and above can fail, so
// escapes are lone surrogates that decoded UTF-8 never holds. Byte 0xE9 becomes 0xDCE9.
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
    // The lead byte fixes the length and the smallest value that length may carry, so overlong
    // forms fail below: E0 80 80 decodes to 0, under 0x800. C0, C1, F5 and above and stray
    // continuation bytes start nothing.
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
    // A sequence cut off by the end is not one; its lead byte is escaped and the bytes after it
    // are looked at again.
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
            // Only this one byte is escaped and the scan goes on at the next, so a bad lead byte
            // swallows none of the valid bytes after it.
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
    // The loop runs one step past the end so that the last run is flushed. Runs between escapes go
    // through toUtf8 whole, and each escape gives back its byte: a, 0xDCE9, b becomes 61 E9 62.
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
    // Each escape is shown as the Latin-1 character of its byte, 0xDCE9 as é; the result is for
    // showing, as nativePath would write é as C3 A9.
    QString shown = path;
    for (QChar& c : shown) {
        if (isEscape(c.unicode()))
            c = QChar(static_cast<char16_t>(c.unicode() - kEscapeBase));
    }
    return shown;
}

namespace {

QString tooLarge(qint64 limit)
{
    // A limit of whole megabytes shows in MB, any other in whole KB rounded down: 5242880 gives 5
    // MB, 1536000 gives 1500 KB.
    constexpr qint64 kMB = qint64{1} << 20;
    const QString size = limit % kMB == 0 ? QString::number(limit / kMB) + u" MB"_qs
                                          : QString::number(limit / 1024) + u" KB"_qs;
    return u"Larger than %1, more than Kinscope reads of such a file"_qs.arg(size);
}

QString linkRefused()
{
    return u"Is a symbolic link, and Kinscope will not write through a link"_qs;
}

} // namespace

#ifdef Q_OS_UNIX
namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return systemError(EISDIR);
    if (S_ISFIFO(mode))
        return u"Is a named pipe (FIFO), not a regular file"_qs;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"Is a device, not a regular file"_qs;
    if (S_ISSOCK(mode))
        return u"Is a socket, not a regular file"_qs;
    return u"Is not a regular file"_qs;
}

struct OpenedFile
{
    // fd stays -1 on every failure, and failure is empty exactly when fd is set.
    int fd = -1;
    int error = 0; // errno of a failed open
    QString failure;
    struct stat info = {};
};

// Opening a named pipe waits for a writer, and a device may wait for its line, unless the open
// does not wait: so nothing waits, and what is not a regular file is closed again unread.
OpenedFile openRegularFile(const QString& path)
{
    OpenedFile opened;
    const int fd =
        ::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        opened.error = errno;
        opened.failure = systemError(opened.error);
        return opened;
    }
    // Reads of a regular file then wait for the disk as they always do.
    if (::fstat(fd, &opened.info) != 0 ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        opened.failure = systemError(errno);
    else if (!S_ISREG(opened.info.st_mode))
        opened.failure = notRegularReason(opened.info.st_mode);
    if (!opened.failure.isEmpty()) {
        ::close(fd);
        return opened;
    }
    opened.fd = fd;
    return opened;
}

} // namespace

// Empty on success, the failure text otherwise. Once QFile opens the descriptor it closes it with
// itself; when QFile fails it is closed here.
QString openForReading(QFile& file, const QString& path)
{
    const OpenedFile opened = openRegularFile(path);
    if (opened.fd < 0)
        return opened.failure;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return file.errorString();
    }
    return {};
}

SmallFile readSmallFile(const QString& path, qint64 limit)
{
    const OpenedFile opened = openRegularFile(path);
    // The third field marks a missing file, set only when open failed with ENOENT.
    if (opened.fd < 0)
        return {{}, opened.failure, opened.error == ENOENT};
    const auto closeFile = qScopeGuard([&opened] { ::close(opened.fd); });
    // The size fstat saw is checked first, but the file can grow, so the read below still stops at
    // limit + 1 bytes.
    if (opened.info.st_size > limit)
        return {{}, tooLarge(limit)};
    // One byte more than the limit tells a file that grew past it.
    const qint64 most = limit + 1;
    // The buffer starts at the file's size, at least 4096 and at most limit + 1, and doubles when
    // full: with limit 10000 and size 0 it grows 4096, 8192, 10001.
    QByteArray bytes(std::min<qint64>(std::max<qint64>(opened.info.st_size, 4096), most),
                     Qt::Uninitialized);
    qint64 count = 0;
    for (;;) {
        if (count == bytes.size()) {
            if (count == most)
                return {{}, tooLarge(limit)};
            bytes.resize(std::min(count * 2, most));
        }
        const ssize_t n =
            ::read(opened.fd, bytes.data() + count, static_cast<std::size_t>(bytes.size() - count));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {{}, systemError(errno)};
        if (n == 0)
            break;
        count += n;
    }
    bytes.truncate(count);
    return {bytes, {}};
}

// isLink comes from lstat and the rest from stat through any link, so a link to nothing has isLink
// but not exists. readOnly reads only the owner's write bit.
NativeFileInfo nativeFileInfo(const QString& path)
{
    const QByteArray name = nativePath(path);
    NativeFileInfo found;
    struct stat info;
    found.isLink = ::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode);
    if (::stat(name.constData(), &info) != 0)
        return found;
    found.exists = true;
    found.isFile = S_ISREG(info.st_mode);
    found.size = static_cast<qint64>(info.st_size);
    found.readOnly = (info.st_mode & S_IWUSR) == 0;
    return found;
}

QString linkTarget(const QString& path)
{
    char target[PATH_MAX];
    // readlink writes no terminating NUL, so the returned length bounds the name; an error gives
    // an empty string.
    const ssize_t length = ::readlink(nativePath(path).constData(), target, sizeof target);
    return length > 0 ? pathFromNative(QByteArrayView(target, length)) : QString();
}

QString notRegularFile(const QString& path)
{
    struct stat info;
    // Empty when nothing can be stat'ed at path, following links, or it is a regular file.
    if (::stat(nativePath(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return notRegularReason(info.st_mode);
}

namespace {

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
    // A random number in base 36 names each try. O_EXCL makes a taken name fail with EEXIST, which
    // tries another, up to 100 times; any other error returns at once with errno set.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Writes content over the file that seen describes, where its folder takes no new file. A file
// with other names is left alone: they would change with it.
QString writeInPlace(const QByteArray& target, const struct stat& seen, QByteArrayView content)
{
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a pipe put at the name from
    // blocking the open.
    const int fd = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    struct stat now;
    int error = ::fstat(fd, &now) != 0 ? errno : 0;
    QString refusal;
    // Device and inode must still match the caller's earlier lstat, or another file now stands at
    // the name.
    if (error == 0 && (now.st_dev != seen.st_dev || now.st_ino != seen.st_ino))
        refusal = u"The file was replaced while it was being saved"_qs;
    else if (error == 0 && now.st_nlink > 1)
        refusal = u"Has other names (hard links), which writing it in place would change"_qs;
    const auto size = static_cast<off_t>(content.size());
    // Space for longer content is reserved before any byte is written, so a full disk fails before
    // the old content is touched. posix_fallocate returns its error rather than setting errno.
    if (error == 0 && refusal.isEmpty() && size > now.st_size) {
        error = ::posix_fallocate(fd, 0, size);
        if (error == EOPNOTSUPP)
            error = 0;
    }
    const bool writing = error == 0 && refusal.isEmpty();
    if (writing && !writeAll(fd, content))
        error = errno;
    // ftruncate cuts off the old tail when the new content is shorter.
    if (writing && error == 0 && ::ftruncate(fd, size) != 0)
        error = errno;
    if (writing && error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return !refusal.isEmpty() ? refusal : error != 0 ? systemError(error) : QString();
}

} // namespace

// All checks come from one lstat, which writeInPlace later compares with. When no file beside the
// target can be made for want of rights, an existing file is written in place; otherwise the new
// file, complete and synced, is renamed over the target.
QString writeWholeFile(const QString& path, QByteArrayView content, LinkAtPath link)
{
    const QByteArray target = nativePath(path);
    struct stat existing;
    bool exists = ::lstat(target.constData(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        if (link == LinkAtPath::Refuse)
            return linkRefused();
        // Renamed over, the link goes and the file takes its place like a new one.
        exists = false;
    }
    if (exists && !S_ISREG(existing.st_mode))
        return notRegularReason(existing.st_mode);
    if (exists && (existing.st_mode & S_IWUSR) == 0)
        return systemError(EACCES);
    QByteArray temporary;
    // The temporary file takes the replaced file's permission bits, or 0666 less the umask for a
    // new file.
    const int fd = createBeside(target, exists ? existing.st_mode & 07777 : 0666, temporary);
    if (fd < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM))
            return writeInPlace(target, existing, content);
        return systemError(error);
    }
    // open() gives the mode less the umask; a replaced file keeps its own.
    bool done = (!exists || ::fchmod(fd, existing.st_mode & 07777) == 0) && writeAll(fd, content) &&
                ::fsync(fd) == 0;
    int error = done ? 0 : errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    // rename replaces the target in one step, so a reader sees either the old file or the whole
    // new one.
    if (done && ::rename(temporary.constData(), target.constData()) != 0) {
        done = false;
        error = errno;
    }
    // On any failure the temporary file is removed and the target is left as it was.
    if (!done) {
        ::unlink(temporary.constData());
        return systemError(error);
    }
    return {};
}

// Checks follow writeWholeFile: a read-only file system, then a file the effective user cannot
// write. A writable, searchable folder lets the temporary file be made; without it a missing file
// cannot be created, and an existing file is written in place unless it has other names.
SaveObstacle saveObstacle(const QString& path)
{
    const QByteArray target = nativePath(path);
    const QByteArray folder = folderOf(target);
    struct statvfs volume;
    if (::statvfs(folder.constData(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0)
        return SaveObstacle::ReadOnlyFileSystem;
    struct stat existing;
    const bool file = ::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    // The rights of the effective user, which is whom the save runs as.
    if (file && ((existing.st_mode & S_IWUSR) == 0 ||
                 ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0))
        return SaveObstacle::ReadOnlyFile;
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return SaveObstacle::None;
    if (!file)
        return SaveObstacle::ReadOnlyFolder;
    return existing.st_nlink > 1 ? SaveObstacle::SharedFile : SaveObstacle::None;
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
    if (::lstat(name.constData(), &info) != 0)
        return false;
    // A link is removed whatever it points to; otherwise only a regular file whose owner write bit
    // is set.
    if (!S_ISLNK(info.st_mode) && (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0))
        return false;
    return ::unlink(name.constData()) == 0;
}
#else
QString openForReading(QFile& file, const QString& path)
{
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return info.isDir() ? u"Is a directory"_qs : u"Is not a regular file"_qs;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

SmallFile readSmallFile(const QString& path, qint64 limit)
{
    QFile file;
    if (const QString failure = openForReading(file, path); !failure.isEmpty())
        return {{}, failure, !QFileInfo::exists(path)};
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    if (bytes.size() > limit)
        return {{}, tooLarge(limit)};
    return {bytes, {}};
}

NativeFileInfo nativeFileInfo(const QString& path)
{
    const QFileInfo info(path);
    return {info.exists(), info.isFile(), info.size(),
            info.exists() && !(info.permissions() & QFileDevice::WriteOwner), info.isSymLink()};
}

QString linkTarget(const QString& path)
{
    return QFileInfo(path).symLinkTarget();
}

QString notRegularFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return info.isDir() ? u"Is a directory"_qs : u"Is not a regular file"_qs;
}

QString writeWholeFile(const QString& path, QByteArrayView content, LinkAtPath link)
{
    const NativeFileInfo info = nativeFileInfo(path);
    if (info.isLink && link == LinkAtPath::Refuse)
        return linkRefused();
    // The link is removed first, so the save makes a new file in its place rather than writing
    // through it.
    if (info.isLink)
        QFile::remove(path);
    else if (info.exists && !info.isFile)
        return notRegularFile(path);
    if (!info.isLink && info.readOnly)
        return u"The file is read-only."_qs;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), content.size()) < 0 ||
        !file.commit())
        return file.errorString();
    return {};
}

SaveObstacle saveObstacle(const QString& path)
{
    const NativeFileInfo info = nativeFileInfo(path);
    if (info.isFile && info.readOnly)
        return SaveObstacle::ReadOnlyFile;
    return QFileInfo(QFileInfo(path).path()).isWritable() ? SaveObstacle::None
                                                          : SaveObstacle::ReadOnlyFolder;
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
