#include "shell/name_tags.h"

#include "data/native_path.h"
#include "shell/document.h"
#include "shell/prompts.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kinscope {
namespace {

constexpr char kLineEnd[] = "\r\n";
// Every individual of the largest file tagged takes under 4 MB; the rest is room for blanks.
constexpr qint64 kMaxTagFileBytes = qint64{16} << 20;
constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";
const QString kFileIs = u"Warning - The following Name Tag file: "_qs;

// The lines a tag file holds; an end of line after the last one starts no further line.
QList<QByteArray> linesOf(const QByteArray& content)
{
    QList<QByteArray> lines = content.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

bool isNumber(const QByteArray& text)
{
    // Nine digits at most: more would not fit an int, nor any file's ID #.
    return !text.isEmpty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct TagFileRows
{
    std::vector<int> rows;
    // What in the file names no individual; empty when everything does.
    QString failure;
};

// The rows that a tag file names, for a file of count individuals. Blanks around a number, blank
// lines, a byte-order mark and the title line are no trouble; anything else is, as a save would
// drop it.
TagFileRows rowsOf(QByteArray content, int count)
{
    if (content.startsWith(kUtf8Mark))
        content.remove(0, kUtf8Mark.size());
    const QList<QByteArray> lines = linesOf(content);
    TagFileRows found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty() || (i == 0 && line == kTagFileTitle))
            continue;
        const QString where = u"line "_qs + QString::number(i + 1);
        if (!isNumber(line)) {
            found.failure = where + u" holds no ID #"_qs;
            return found;
        }
        const int row = line.toInt();
        if (row < 1 || row > count) {
            found.failure = where + u" holds ID # "_qs + QString::number(row) +
                            u", which the GEDCOM file does not have"_qs;
            return found;
        }
        found.rows.push_back(row);
    }
    return found;
}

// Whether the tag file may hold tags: anything but no file, an empty one or its title line.
bool mayHoldTags(const QString& path)
{
    const SmallFile file = readSmallFile(path, kMaxTagFileBytes);
    if (file.missing)
        return false;
    const TagFileRows found = rowsOf(file.bytes, std::numeric_limits<int>::max());
    return !file.failure.isEmpty() || !found.failure.isEmpty() || !found.rows.empty();
}

QString linkQuestion(const QString& path)
{
    return QStringList{kFileIs,
                       displayPath(path),
                       u"is a symbolic link to:"_qs,
                       displayPath(linkTarget(path)),
                       u"Kinscope will not write through a link. Click OK to read the tags"_qs,
                       u"from it and save them in a file of their own in place of the link,"_qs,
                       u"or Cancel to leave the link alone and name tagging off for this file."_qs}
        .join(u"\r\n"_qs);
}

QString unreadableText(const QString& path, const QString& reason)
{
    return QStringList{kFileIs, displayPath(path), u"could not be read: "_qs + reason + u'.',
                       u"Kinscope leaves the file as it is, and name tagging is off"_qs,
                       u"until the file is fixed and the GEDCOM file is opened again."_qs}
        .join(u"\r\n"_qs);
}

QString writeProtectedText(const QString& path)
{
    return QStringList{
        kFileIs, displayPath(path), u"appears to be write-protected.  The name tagging"_qs,
        u"feature may be used but changes will not be saved"_qs, u"when you exit the program."_qs}
        .join(u"\r\n"_qs);
}

QString unsaveableText(const QString& path, const QString& reason)
{
    return QStringList{
        kFileIs, displayPath(path), u"cannot be saved: "_qs + reason + u".  The name tagging"_qs,
        u"feature may be used but changes will not be saved"_qs, u"when you exit the program."_qs}
        .join(u"\r\n"_qs);
}

// The second line of the save's error: why, where it is not the usual reason.
QString writeErrorText(const QString& path, const QString& reason)
{
    return QStringList{u"Unable to save Name Tag file: "_qs, displayPath(path),
                       reason.isEmpty() ? u"The media or the file may be write-protected."_qs
                                        : reason + u'.',
                       u"Unfortunately all name tag changes will be lost."_qs,
                       u"Please correct the problem and try again."_qs}
        .join(u"\r\n"_qs);
}

} // namespace

QString tagFilePathOf(const QString& gedcomPath)
{
    qsizetype nameStart = gedcomPath.lastIndexOf(u'/') + 1;
#ifdef Q_OS_WIN
    nameStart = std::max(nameStart, gedcomPath.lastIndexOf(u'\\') + 1);
#endif
    // A "." in a folder name would put the tag file beside the folder, in another folder.
    const qsizetype dot = gedcomPath.lastIndexOf(u'.');
    if (dot < nameStart)
        return {};
    QString path = gedcomPath.left(dot + 1) + u"knt"_qs;
    // A GEDCOM file named like a tag file must not be overwritten by its own tags.
    if (path.compare(gedcomPath, Qt::CaseInsensitive) == 0)
        return {};
    return path;
}

NameTags::NameTags(Document& document, Prompts& prompts) : m_document(document), m_prompts(prompts)
{}

QString NameTags::tagFilePath() const
{
    return m_document.isOpen() ? tagFilePathOf(m_document.path()) : QString();
}

int NameTags::individualCount() const
{
    return m_document.tables().IndividualCount;
}

void NameTags::forget()
{
    m_changed = false;
    m_available = true;
    m_cleared = false;
    m_replaceLink = false;
    m_toldUnsaveable = false;
}

void NameTags::toggle(int person)
{
    IndividualGrid& grid = m_document.grid();
    if (!m_available || grid.rowOf(person) == 0)
        return;
    if (!m_changed)
        ensureTagFile();
    m_changed = true;
    grid.setMarked(person, !grid.isMarked(person));
}

void NameTags::tagAll()
{
    if (!m_available)
        return;
    m_document.grid().setMarkedRange(1, individualCount(), true);
    if (!m_changed)
        ensureTagFile();
    m_changed = true;
}

void NameTags::clearAll()
{
    if (!m_available)
        return;
    m_document.grid().setMarkedRange(1, individualCount(), false);
    m_changed = false;
    m_cleared = true;
}

void NameTags::ensureTagFile()
{
    const QString path = tagFilePath();
    if (path.isEmpty() || nativeFileInfo(path).exists)
        return;
    if (!createNewFile(path, QByteArray(kTagFileTitle) + kLineEnd))
        warnIfUnsaveable(path);
}

void NameTags::warnIfUnsaveable(const QString& path)
{
    if (m_toldUnsaveable)
        return;
    QString reason;
    switch (saveObstacle(path)) {
    case SaveObstacle::None:
        return;
    case SaveObstacle::ReadOnlyFile:
        m_prompts.warn(u"Warning - Name Tag File is Write Protected"_qs, writeProtectedText(path));
        m_toldUnsaveable = true;
        return;
    case SaveObstacle::ReadOnlyFolder:
        reason = u"its folder cannot be written"_qs;
        break;
    case SaveObstacle::ReadOnlyFileSystem:
        reason = u"it is on a read-only file system"_qs;
        break;
    case SaveObstacle::SharedFile:
        reason = u"its folder cannot be written, and it has other names (hard links) that "
                 u"writing it in place would change"_qs;
        break;
    }
    m_prompts.warn(u"Warning - Name Tag File Cannot Be Saved"_qs, unsaveableText(path, reason));
    m_toldUnsaveable = true;
}

void NameTags::loadTagFile()
{
    const QString path = tagFilePath();
    if (path.isEmpty())
        return;
    if (nativeFileInfo(path).isLink) {
        m_replaceLink =
            m_prompts.confirm(u"Warning - Name Tag File is a Link"_qs, linkQuestion(path));
        m_available = m_replaceLink;
        if (!m_available)
            return;
    }
    const SmallFile file = readSmallFile(path, kMaxTagFileBytes);
    // With no tag file yet, the user hears of a folder that takes none on tagging a name.
    if (file.missing)
        return;
    const TagFileRows found =
        file.failure.isEmpty() ? rowsOf(file.bytes, individualCount()) : TagFileRows{};
    const QString failure = file.failure.isEmpty() ? found.failure : file.failure;
    if (!failure.isEmpty()) {
        m_available = false;
        m_prompts.warn(u"Warning - Name Tag File Cannot Be Read"_qs, unreadableText(path, failure));
        return;
    }
    if (!found.rows.empty()) {
        m_document.grid().toggleMarked(found.rows);
        m_changed = true;
    }
    warnIfUnsaveable(path);
}

void NameTags::saveTagFile()
{
    const QString path = tagFilePath();
    if (path.isEmpty() || !m_available)
        return;
    const NativeFileInfo info = nativeFileInfo(path);
    const bool foreignLink = info.isLink && !m_replaceLink;
    if (!m_changed) {
        // Tags that another program wrote meanwhile are not the user's to lose.
        if (!foreignLink && (m_cleared || !mayHoldTags(path)))
            removeFile(path);
        return;
    }
    QByteArray content;
    for (const int person : m_document.grid().markedPersons()) {
        if (person <= individualCount())
            content.append(numberText(person)).append(kLineEnd);
    }
    const QString failure =
        writeWholeFile(path, content, m_replaceLink ? LinkAtPath::Replace : LinkAtPath::Refuse);
    if (failure.isEmpty())
        return;
    const QString reason = foreignLink ? failure : notRegularFile(path);
    m_prompts.warn(u"Error Writing Name Tag File"_qs, writeErrorText(path, reason));
}

} // namespace kinscope
