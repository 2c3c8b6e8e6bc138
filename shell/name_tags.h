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
QString tagFilePathOf(const QString& gedcomPath);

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
    bool changed() const { return m_changed; }
    // False while the open file's tag file is one that Kinscope leaves alone (it could not be
    // read, or it is a link the user keeps): the commands then change nothing and nothing is
    // saved.
    bool available() const { return m_available; }
    // The open file was closed or replaced: its tags went with its rows.
    void forget();

    // Tags or untags a person; one the grid does not show is left alone.
    void toggle(int person);
    void tagAll();
    // Removes every mark, the ordinance updates' included, and counts as no change.
    void clearAll();

    // Creates the tag file with its title line unless a file is there; says once when it
    // cannot be, as the tags then cannot be saved.
    void ensureTagFile();
    // Restores the tags of a file just loaded. A tag file that is a link is read and later
    // replaced only if the user agrees; one that cannot be read or understood is left as it is,
    // with a message, and tagging is off. Warns when the tags could not be saved.
    void loadTagFile();
    // Writes the tagged rows' numbers in grid order. With the tags unchanged it deletes the tag
    // file instead, if the user cleared the tags or the file holds none. A failed write is
    // reported and not retried.
    void saveTagFile();

private:
    int individualCount() const;
    void warnIfUnsaveable(const QString& path);

    Document& m_document;
    Prompts& m_prompts;
    bool m_changed = false;
    bool m_available = true;
    // Set by Clear All; a save then deletes the tag file whatever it holds.
    bool m_cleared = false;
    // The user agreed that the link at the tag file's path gives way to a file of its own.
    bool m_replaceLink = false;
    // The user has heard that the tags cannot be saved.
    bool m_toldUnsaveable = false;
};

} // namespace kinscope
