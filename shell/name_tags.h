#pragma once

// Name tags: the marks a user puts on the individual grid's rows to note the people already
// dealt with. The tags of a file live in a small text file beside it, read after the file is
// loaded and written when it is closed or the program ends.

#include <QString>

namespace kinscope {

class Document;
class Prompts;

// The tag file of a GEDCOM file: its path up to the last "." of the file name, then "knt".
// Empty when the file name has no "." (a "." in a folder name does not count), or when that
// would name the GEDCOM file itself.
QString TagFilePath(const QString& gedcomPath);

// The title line of a tag file that has had no tags saved in it yet.
inline constexpr char kTagFileTitle[] = "Kinscope Name Tag File";

class NameTags
{
public:
    NameTags(Document& document, Prompts& prompts);

    // The open file's tag file; empty with no file open or when the file has none.
    QString tagFilePath() const;
    // True once the tags of the open file were changed by a toggle or Tag All, or restored
    // from the tag file; it decides whether a save writes the tag file or deletes it.
    bool TagsChanged() const { return m_changed; }
    // The open file was closed or replaced: its tags went with its rows.
    void forget() { m_changed = false; }

    // Tags or untags a grid row; rows outside the grid are left alone.
    void toggle(int row);
    void tagAll();
    // Removes every mark, the ordinance updates' included, and counts as no change.
    void clearAll();

    // Creates the tag file with its title line unless a file is there; failures go unreported.
    void EnsureTagFile();
    // Restores the tags of a file just loaded, and warns when its tag file cannot be written.
    void LoadTagFile();
    // Writes the tagged rows' numbers in grid order, or deletes the tag file when the tags are
    // unchanged; a failed write is reported and not retried.
    void SaveTagFile();

private:
    int individualCount() const;

    Document& m_document;
    Prompts& m_prompts;
    bool m_changed = false;
};

} // namespace kinscope
