#include "shell/name_tags.h"

#include "data/native_path.h"
#include "shell/document.h"
#include "shell/prompts.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace kinscope {
namespace {

constexpr char kLineEnd[] = "\r\n";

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

QString writeProtectedText(const QString& path)
{
    return QStringList{u"Warning - The following Name Tag file: "_qs, displayPath(path),
                       u"appears to be write-protected.  The name tagging"_qs,
                       u"feature may be used but changes will not be saved"_qs,
                       u"when you exit the program."_qs}
        .join(u"\r\n"_qs);
}

QString writeErrorText(const QString& path)
{
    return QStringList{u"Unable to save Name Tag file: "_qs, displayPath(path),
                       u"The media or the file may be write-protected."_qs,
                       u"Unfortunately all name tag changes will be lost."_qs,
                       u"Please correct the problem and try again."_qs}
        .join(u"\r\n"_qs);
}

} // namespace

QString TagFilePath(const QString& gedcomPath)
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
    return m_document.isOpen() ? TagFilePath(m_document.path()) : QString();
}

int NameTags::individualCount() const
{
    return m_document.tables().IndividualCount;
}

void NameTags::toggle(int row)
{
    IndividualGrid& grid = m_document.grid();
    if (row < 1 || row >= grid.Rows())
        return;
    if (!m_changed)
        EnsureTagFile();
    m_changed = true;
    grid.setMarked(row, !grid.isMarked(row));
}

void NameTags::tagAll()
{
    m_document.grid().setMarkedRange(1, individualCount(), true);
    if (!m_changed)
        EnsureTagFile();
    m_changed = true;
}

void NameTags::clearAll()
{
    m_document.grid().setMarkedRange(1, individualCount(), false);
    m_changed = false;
}

void NameTags::EnsureTagFile()
{
    const QString path = tagFilePath();
    if (!path.isEmpty() && !nativeFileInfo(path).exists)
        createNewFile(path, QByteArray(kTagFileTitle) + kLineEnd);
}

void NameTags::LoadTagFile()
{
    const QString path = tagFilePath();
    QFile file;
    if (path.isEmpty() || !openForReading(file, path).isEmpty())
        return;
    const IndividualGrid& grid = m_document.grid();
    std::vector<int> rows;
    for (const QByteArray& line : linesOf(file.readAll())) {
        bool number = false;
        const int row = line.trimmed().toInt(&number);
        // The title line, or anything else that names no row, ends the tags.
        if (!number || row < 1 || row >= grid.Rows())
            break;
        rows.push_back(row);
    }
    file.close();
    if (!rows.empty()) {
        m_document.grid().toggleMarked(rows);
        m_changed = true;
    }
    if (nativeFileInfo(path).readOnly)
        m_prompts.warn(u"Warning - Name Tag File is Write Protected"_qs, writeProtectedText(path));
}

void NameTags::SaveTagFile()
{
    const QString path = tagFilePath();
    if (path.isEmpty())
        return;
    if (!m_changed) {
        removeFile(path);
        return;
    }
    const IndividualGrid& grid = m_document.grid();
    QByteArray content;
    for (int row = 1; row <= individualCount(); ++row) {
        if (grid.isMarked(row))
            content.append(grid.TextMatrix(row, 0)).append(kLineEnd);
    }
    if (!writeWholeFile(path, content).isEmpty())
        m_prompts.warn(u"Error Writing Name Tag File"_qs, writeErrorText(path));
}

} // namespace kinscope
