#pragma once

// The research log as the windows use it: the log of the open file, the outcomes, notes and
// citations the user gives the highlighted person on the selected resource, the grid's filter,
// the export and the guard's setting. It talks to the user only through the Prompts,
// FileDialogs and ResearchPrompts interfaces.

#include "research/research_log.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace kinscope {

class Browser;
class Document;
class FileDialogs;
class Prompts;
class SettingsStore;

enum class ExportFormat
{
    Csv,
    Html,
};

class ResearchCommands : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        const Document& document;
        SettingsStore& settings;
        Prompts& prompts;
        FileDialogs& files;
        ResearchPrompts& questions;
        Browser& browser;
    };
    // Opens the database at databasePath; an empty path keeps no log, and the guard still asks.
    // person gives the highlighted person, resource the selected resource's code.
    ResearchCommands(Services services, const QString& databasePath, std::function<int()> person,
                     std::function<int()> resource, QObject* parent = nullptr);
    ~ResearchCommands() override;

    ResearchLog& log() { return m_log; }
    const ResearchLog& log() const { return m_log; }
    // Whether a database is open: without one nothing is logged.
    bool logging() const { return m_opening.store != nullptr; }

    // Start-up: tells the user what became of a database that could not be opened.
    void start();
    // The open file was loaded: its log, and the logged people it no longer names for the user
    // to find again.
    void fileLoaded();
    void fileClosed();

    bool guardEnabled() const;
    void setGuardEnabled(bool enabled);

    // The highlighted person on the selected resource.
    void markOutcome(Outcome outcome);
    void editNote();
    void setNote(int person, int resource, const QString& note);
    // The browser window's page: its title and address with the outcome.
    void citeBrowserPage();
    void cite(int person, int resource, const QString& title, const QUrl& address);

    // The log of the whole file, or of the tagged people, to a file the user chooses.
    void exportLog(ExportFormat format, bool taggedOnly);
    // Writes the log without asking for a path; false after telling the user why not.
    bool writeExport(const QString& path, ExportFormat format, bool taggedOnly);

    ResearchFilter filter() const { return m_filter; }
    int filterResource() const { return m_filterResource; }
    // The grid shows only the people the filter accepts; NotSearchedOn asks about the selected
    // resource as it is now.
    void setFilter(ResearchFilter filter);
    // Whom the filter accepts, by person number (index 0 unused); empty for no filter.
    std::vector<bool> filterSelection() const;

signals:
    void filterChanged();
    void guardChanged(bool enabled);

private:
    bool ready(int person, int resource);
    void clearFilter();
    bool confirmTarget(const QString& path);

    Services m_services;
    StoreOpening m_opening; // the store, null without a log, and what the user must hear of it
    ResearchLog m_log;
    std::function<int()> m_person;
    std::function<int()> m_resource;
    ResearchFilter m_filter = ResearchFilter::All;
    int m_filterResource = 0;
};

// What identifies the open file to the log: its path and its header's values.
FileIdentity fileIdentityOf(const Document& document);

} // namespace kinscope
