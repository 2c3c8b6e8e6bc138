#pragma once

// The web searches as the main window, its tool bar, the grid's double-click and start-up run
// them: the selected resource, the search options, the double-click action, and each search
// for the highlighted individual handed to the browser window. Searches show no messages but two:
// a search form that could not be filled says why, and the user's current sites file reports its
// unusable lines once.

#include "search/search_command.h"
#include "search/search_menus.h"
#include "shell/current_sites.h"
#include "shell/form_fill.h"

#include <QObject>

namespace kinscope {

class Session;
class SettingsStore;

// Every site's origin from the "Hosts" section, each under its site's key; a missing or
// unusable value gives the site's https default.
SiteOrigins siteOrigins(const SettingsStore& settings);

class SearchController : public QObject
{
    Q_OBJECT

public:
    explicit SearchController(Session& session);

    const ResourceSelection& selection() const { return m_selector.selection(); }
    const SearchOptions& options() const;
    const Text& SearchYear() const { return m_searchYear; }
    // The checked item of the double-click submenu, as an index into doubleClickItems(); kept in
    // the settings.
    int DoubleClickAction() const { return m_doubleClickAction; }

    // Start-up: the options at their start values, but for the year range and the double-click
    // action kept from the last run; the IGI as the resource, without touching
    // the menus; then the combo box's first Click, which selects the IGI in full.
    void resetOptions();
    void resetSelection();
    void selectStartResource();

    // A resource's menu item, and the tool bar buttons and double-click item that select one.
    void SelectSearchResource(int code);
    // The combo box's Click at a list index of the selected group.
    void comboClicked(int listIndex);
    void setDoubleClickAction(int index);
    // OK of the options dialog; the year range is kept in the settings.
    void setOptions(const SearchOptions& options);
    // However the options dialog closed: the highlighted row's region under the options now in
    // force, and the row highlighted again.
    void optionsDialogClosed();

    // The address set the searches open, kept in the settings.
    AddressSet addressSet() const;
    void setAddressSet(AddressSet set);
    // The current sites' file the user may amend the set with.
    CurrentSitesFile& currentSites() { return m_currentSites; }
    // A resource's or general search's tool tip under the address set in force: what the
    // current sites put in place of a service that is gone. Empty when there is none.
    QString resourceNote(int code);
    QString generalNote(GeneralSearch search);

    // A search for the individual of the highlighted row.
    void search(const SearchCommand& command);
    // A double-click on a grid row: a FreeBMD search when a modifier key is held, else the
    // checked double-click action. A row without names does nothing.
    void doubleClick(int row);

signals:
    // A resource was selected: the menus, the combo box and the tool bar follow.
    void resourceSelected();
    // The double-click item was chosen, the one already checked included.
    void doubleClickActionChanged();
    void addressSetChanged();
    // A search form could not be filled; why says so for the status line.
    void formNotFilled(const QString& why);

private:
    void run(const SearchCommand& command, int row, bool applySelection);
    // The lines of the user's file that cannot be used, once per version of the file.
    void reportAddressProblems();
    void open(const SearchTarget& target);
    void publishSelection();
    // The steps that follow every selection, whichever control made it.
    void selected();

    Session& m_session;
    ResourceSelector m_selector;
    Text m_searchYear;
    int m_doubleClickAction = 0;
    CurrentSitesFile m_currentSites{defaultCurrentSitesPath()};
    FormFill m_formFill;
};

} // namespace kinscope
