#pragma once

// The ordinance commands: the Family Detail dialog's showings of the highlighted individual, the
// updates the user takes over from the ordinance record page, and saving them as an ordinance
// update file. The window shows what a showing holds and reports what the user did; the tests
// drive the same calls.

#include "familysearch/family_detail.h"
#include "familysearch/ordinance_update_file.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace kinscope {

class Browser;
class Document;
class FileDialogs;
class Prompts;

// One showing of the Family Detail dialog.
struct FamilyDetailShowing
{
    int individual = 0; // the highlighted person's record number
    FamilyDetailGedcom gedcom;
    // The record frame, in the comparison view only. Its gender is the file's.
    OrdinancePageRecord page;
    OrdinanceComparison ordinances;
    bool comparison() const { return ordinances.comparing(); }
};

class OrdinanceCommands : public QObject
{
    Q_OBJECT

public:
    // highlightedPerson gives the person the user highlighted.
    OrdinanceCommands(Document& document, Browser& browser, Prompts& prompts, FileDialogs& files,
                      std::function<int()> highlightedPerson, QObject* parent = nullptr);

    // Family Detail up to the dialog: begins the showing of the highlighted individual, which is
    // ready (showingReady) once the page in the browser window has been read, in the comparison
    // view when the page is that individual's ordinance record. False, and nothing shown, when
    // no named individual is highlighted or a page is still loading.
    bool showFamilyDetail();
    // The showing that is ready, null when none.
    const FamilyDetailShowing* showing() const;
    // cmdUpdate, with the check boxes as the user left them.
    void takeOver(const OrdinanceChecks& checked);
    // The dialog has closed: by OK, which stores what Update took over and marks the person, or
    // by its close box, which applies nothing.
    void closeShowing(bool byOk);

    // File > Save Ordinance Update (OUP) File: offered from the first update taken until another
    // file is read or the file is closed.
    bool saveAvailable() const;
    void saveCommand();
    // The overwrite question, the file written whole or not at all, and the report. False when
    // nothing was written. A link at path is replaced only if the user says so, and never
    // written through; a pipe, a device or a folder there is refused.
    bool saveOrdinanceUpdateFile(const QString& path);

    // The time the file header gives; the clock's by default.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // busy(true) and busy(false) bracket reading an ordinance record page.
    void setBusyPointer(std::function<void(bool)> busy) { m_busy = std::move(busy); }

signals:
    void showingReady();
    void saveAvailabilityChanged();

private:
    // The page's text has come (nothing when it could not be read) for the showing asked for
    // as request.
    void pageRead(quint64 request, const std::optional<QString>& text);
    void ready(FamilyDetailShowing showing);
    void setSaveAvailable(bool available);
    // The questions before path is written; false when it is not to be.
    bool confirmTarget(const QString& path);

    Document& m_document;
    Browser& m_browser;
    Prompts& m_prompts;
    FileDialogs& m_files;
    std::function<int()> m_highlightedPerson;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    std::function<void(bool)> m_busy;
    std::optional<FamilyDetailShowing> m_showing;
    // The showing that waits for the page's text, and which request it answers
    std::optional<FamilyDetailShowing> m_pending;
    quint64 m_request = 0;
    bool m_saveAvailable = false;
};

// The file name the save dialog proposes for a GEDCOM file: its name up to and with the last
// ".", then "OUP", in the same folder; empty when the name has no ".".
QString proposedUpdateFileName(const QString& gedcomPath);

} // namespace kinscope
