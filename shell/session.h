#pragma once

// The program's file workflow: opening, reading, closing and reopening GEDCOM files, the
// highlighted person and the status line that describes them. It assembles the controllers of
// the searches, the tags, the ordinances and the browser window, each given the services it
// needs and the highlighted person. The main window, the command line and the tests all drive
// it; it talks to the user only through the Prompts, FileDialogs and Desktop interfaces.

#include "grid/person_filter.h"
#include "shell/browser_commands.h"
#include "shell/document.h"
#include "shell/grid_interaction.h"
#include "shell/large_file.h"
#include "shell/name_tags.h"
#include "shell/ordinance_commands.h"
#include "shell/prompts.h"
#include "shell/recent_files.h"
#include "shell/research_commands.h"
#include "shell/search_controller.h"
#include "shell/site_check.h"

#include <QObject>

namespace kinscope {

class SettingsStore;

class BrowserFactory;
class Downloader;
class SecretStore;

// The platform services the workflow uses; the application gives the real ones, tests fakes.
struct Services
{
    SettingsStore& settings;
    Prompts& prompts;
    FileDialogs& files;
    Desktop& desktop;
    BrowserFactory& browsers;
    SecretStore& secrets;
    Downloader& downloader;
    // The research log's questions, and its database: research.sqlite in the user's data
    // folder for the program, a file in a temporary folder for tests; empty keeps no log.
    ResearchPrompts& research;
    QString researchPath;
};

class Session : public QObject
{
    Q_OBJECT

public:
    explicit Session(Services services, QObject* parent = nullptr);

    Document& document() { return m_document; }
    const GedcomTables& tables() const { return m_document.tables(); }
    IndividualGrid& grid() { return m_document.grid(); }
    const IndividualGrid& grid() const { return m_document.grid(); }
    const GridInteraction& interaction() const { return m_interaction; }
    RecentFiles& recentFiles() { return m_recent; }
    const RecentFiles& recentFiles() const { return m_recent; }
    Services services() const { return m_services; }
    // What the large-file question takes as the memory free; tests give their own.
    void setMemoryProbe(MemoryProbe probe) { m_availableMemory = std::move(probe); }
    // The browser window and the commands around it.
    BrowserCommands& web() { return m_web; }
    // The name tags of the open file.
    NameTags& tags() { return m_tags; }
    // The web searches: the selected resource, the options and the search commands.
    SearchController& search() { return m_search; }
    // Family Detail and the ordinance update file.
    OrdinanceCommands& ordinances() { return m_ordinances; }
    // The research log: outcomes, notes, citations, the export and the grid's filter.
    ResearchCommands& research() { return m_research; }
    // The grid's rows as the research filter leaves them; views show this in the grid's place.
    PersonFilter& gridFilter() { return m_filter; }

    // Tools > Check Sites: the pages that check every resource of the current sites (whichever
    // set the searches use) for the highlighted person.
    std::vector<SiteProbe> siteProbes();

    // The main window's caption: "Kinscope", or "Kinscope - [path]" with a file open.
    QString title() const;
    // Status bar panel 1.
    const QString& statusText() const { return m_status; }
    // "possibly living" while the highlighted person counts so, else empty.
    const QString& livingText() const { return m_living; }
    // The person every command acts on; 0 before any.
    int highlightedPerson() const { return m_person; }
    bool isLoading() const { return m_document.isLoading(); }
    // Close, Properties and View Raw GEDCOM File apply to an open file.
    bool fileOpen() const { return m_document.isOpen(); }

    // The start-up steps before the windows are placed: the empty grid, the search defaults,
    // the recent files, the highlighted first row and the sign-on page.
    void start();
    // The file named on the command line (a path, possibly in double quotes; empty when none
    // was given), then the automatic sign-on: the last steps of start-up.
    void finishStart(const QString& commandLine);

    // File > Open: asks for a file and reads it.
    void openCommand();
    // Reads path as Open does once the file is chosen.
    void openFile(const QString& path);
    // False when the user kept the file open at the question about unsaved updates.
    bool closeCommand();
    void openRecentFile(int index);
    void clearRecentFiles();
    void viewRawFile();
    // Asks for a name, offering the last one, and highlights the next person whose name holds it.
    void findCommand();
    // The next or the previous person whose name holds the last name asked for; without one they
    // ask as Find does.
    void findNext();
    void findPrevious();
    const QString& findText() const { return m_findText; }
    void setFindText(const QString& text) { m_findText = text; }
    // Reads path; the outcome arrives with loadFinished.
    void readGedcomFile(const QString& path);
    void cancelLoad();

    // The questions before the program ends; false keeps it running.
    bool confirmExit();
    bool confirmClose();
    // What the program keeps when it ends, and the browser window closed.
    void shutdown();
    // Whether closing other than by Exit must still warn that the updates are lost.
    bool updatesLostOnExit() const { return tables().OrdinanceUpdatesPending; }

    // The grid: highlighting a person, entering a person's row by mouse or key, a mouse button
    // released on a row, a header click and the tool bar's sorts. A sort keeps the person
    // highlighted wherever their row goes.
    void highlight(int person);
    void enterPerson(int person);
    MouseUpAction mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int column,
                          int person);
    void headerClick(int xTwips, int col);
    void toolbarSort(Qt::SortOrder order);

signals:
    void statusChanged(const QString& text);
    void livingChanged(const QString& text);
    // The person commands act on is now this one, by highlight, mouse or key.
    void highlightedPersonChanged(int person);
    void titleChanged(const QString& title);
    // The file-dependent commands changed availability (fileOpen(), tags().available()).
    void fileStateChanged();
    void loadingChanged(bool loading);
    void progressChanged();
    // The window highlights this person's row as a whole row and brings it into view; 0
    // highlights none.
    void personHighlighted(int person);
    // The grid went back to its empty state; the window applies its text size again.
    void gridReset();
    // The grid was sorted by col in order; the header shows it.
    void sorted(int col, Qt::SortOrder order);

private:
    bool askFindText();
    void findFrom(bool backwards);
    void updateStatusLine();
    void setStatus(const QString& text);
    void setTitle(const QString& title);
    void resetGrid();
    void onLoadFinished(ReadOutcome outcome);
    void onProgress();
    void finishLoad();
    bool confirmLosingUpdates(const QString& question);
    void applyFilter();

    Services m_services;
    Document m_document;
    PersonFilter m_filter;
    BrowserCommands m_web;
    GridInteraction m_interaction;
    NameTags m_tags;
    RecentFiles m_recent;
    OrdinanceCommands m_ordinances;
    ResearchCommands m_research;
    SearchController m_search;
    QString m_status;
    QString m_living;
    QString m_title;
    QString m_loadingPath;
    // Where the file being read goes in the recent files once it proves readable: -1 at the top
    // as a new entry, an index to move that entry up; nothing for a read outside the list.
    std::optional<int> m_recentIndex;
    ReadStage m_stage = ReadStage::Reading;
    int m_person = 0;
    QString m_findText;
    MemoryProbe m_availableMemory = [] { return availableMemoryBytes(); };
};

// The open error's title and text, for a file that could not be opened or read.
QString openErrorTitle();
QString openErrorText(const QString& path);
// The first line of the same error for a file that opened but held more than Kinscope can take
// (Document::limit, which says what).
QString readErrorText(const QString& path);

} // namespace kinscope
