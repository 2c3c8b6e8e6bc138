#pragma once

// The web searches as the main window, its tool bar, the grid's double-click and start-up run
// them: the selected resource, the search options, the IGI region of a person, the double-click
// action, and each search for the highlighted individual handed to the browser window. Searches
// show no messages but two: a search form that could not be filled says why, and the user's current
// sites file reports its unusable lines once.

#include "search/search_command.h"
#include "search/search_fit.h"
#include "search/search_menus.h"
#include "shell/current_sites.h"
#include "shell/form_fill.h"

#include <QObject>

#include <functional>
#include <map>

namespace kinscope {

class Browser;
class Document;
class Prompts;
class ResearchLog;
class SettingsStore;

// Every site's origin from the "Hosts" section, each under its site's key; a missing or
// unusable value gives the site's https default.
SiteOrigins siteOrigins(const SettingsStore& settings);

class SearchController : public QObject
{
    Q_OBJECT

public:
    // highlightedPerson gives the person the searches act on. Every search asks research's
    // guard first and is logged in it.
    SearchController(const Document& document, SettingsStore& settings, Prompts& prompts,
                     Browser& browser, ResearchLog& research,
                     std::function<int()> highlightedPerson, QObject* parent = nullptr);

    const ResourceSelection& selection() const { return m_selector.selection(); }
    const SearchOptions& options() const { return m_options; }
    // The year the last search took from its person.
    const Text& searchYear() const { return m_searchYear; }
    // The IGI region of person under the options in force: the region of the birth or
    // christening place, World Misc. for no one.
    IgiRegion region(int person) const;
    // The checked item of the double-click submenu, as an index into doubleClickItems(); kept in
    // the settings.
    int doubleClickAction() const { return m_doubleClickAction; }

    // Start-up: the options at their start values, but for the year range and the double-click
    // action kept from the last run; the IGI as the resource, without touching
    // the menus; then the combo box's first Click, which selects the IGI in full.
    void resetOptions();
    void resetSelection();
    void selectStartResource();

    // A resource's menu item, and the tool bar buttons and double-click item that select one.
    void selectResource(int code);
    // The combo box's Click at a list index of the selected group.
    void comboClicked(int listIndex);
    void setDoubleClickAction(int index);
    // OK of the options dialog; the year range is kept in the settings.
    void setOptions(const SearchOptions& options);

    // The address set the searches open, kept in the settings.
    AddressSet addressSet() const;
    void setAddressSet(AddressSet set);
    // The current sites' file the user may amend the set with.
    CurrentSitesFile& currentSites() { return m_currentSites; }
    // A resource's or general search's tool tip under the address set in force: what the
    // current sites put in place of a service that is gone. Empty when there is none.
    QString resourceNote(int code);
    QString generalNote(GeneralSearch search);

    // How each resource of the current sites fits the highlighted person, by code; empty under
    // the classic set, which shows no marks, and when no one is highlighted.
    const std::map<int, ResourceFit>& fits() const { return m_fits; }
    // Works the fits out afresh: the highlighted person, the address set or its file changed.
    void refreshFit();

    // A search for the highlighted person.
    void search(const SearchCommand& command);
    // A double-click on person's row with the modifiers the click carried: a FreeBMD search when
    // Shift, Ctrl or Alt is held, else the checked double-click action. A person without names
    // does nothing.
    void doubleClick(int person, Qt::KeyboardModifiers modifiers);
    // Selects the resource and runs the kind's search on it, as the Research panel does.
    void searchOn(int code, SearchKind kind);

signals:
    // A resource was selected: the menus, the combo box, the tool bar and the status line follow.
    void resourceSelected();
    // The options changed, and with them the region of the highlighted person.
    void optionsChanged();
    // The double-click item was chosen, the one already checked included.
    void doubleClickActionChanged();
    void addressSetChanged();
    // A search form could not be filled; why says so for the status line.
    void formNotFilled(const QString& why);
    void fitChanged();
    // A search ran on a resource that cannot hold its person; the notice says why, for the
    // status line.
    void cannotHold(const QString& notice);

private:
    void run(const SearchCommand& command, int person, bool applySelection);
    // The lines of the user's file that cannot be used, once per version of the file.
    void reportAddressProblems();
    void open(const SearchTarget& target);
    // The steps that follow every selection, whichever control made it.
    void selected();
    // The notice for a search of a resource that cannot hold the person.
    void noticeFit(const SearchCommand& command, int person);

    const Document& m_document;
    SettingsStore& m_settings;
    Prompts& m_prompts;
    Browser& m_browser;
    ResearchLog& m_research;
    std::function<int()> m_highlightedPerson;
    ResourceSelector m_selector;
    SearchOptions m_options;
    Text m_searchYear;
    int m_doubleClickAction = 0;
    CurrentSitesFile m_currentSites{defaultCurrentSitesPath()};
    FormFill m_formFill;
    std::map<int, ResourceFit> m_fits;
};

} // namespace kinscope
