#pragma once

// The Research panel: a dock beside the grid that shows, for the highlighted person, every
// resource with its last search, outcome, note and citation. It follows the highlight, and a
// double-click runs the row's search.

#include "shell/research_panel_model.h"

#include <QDockWidget>

class QAction;
class QLabel;
class QTableView;

namespace kinscope {

class IndividualGrid;
class ResearchLog;
class SearchController;

class ResearchPanel : public QDockWidget
{
    Q_OBJECT

public:
    // actions are the outcome, note and cite commands, shown on the panel's tool bar. The panel
    // reads the log, the selected resource and the grid's names; the window tells it whom to
    // show.
    ResearchPanel(ResearchLog& log, SearchController& search, const IndividualGrid& grid,
                  const QList<QAction*>& actions, QWidget* parent = nullptr);

    const ResearchPanelModel& model() const { return m_model; }
    QTableView& table() { return *m_table; }
    // The person the rows are about.
    int person() const { return m_person; }

    // The highlighted person (0 for none), and whether they may be living.
    void showPerson(int person, bool possiblyLiving);
    // Reads the rows afresh for the person shown.
    void refresh();

private:
    void showSelectedResource();
    void onActivated(const QModelIndex& index);

    ResearchLog& m_log;
    SearchController& m_search;
    const IndividualGrid& m_grid;
    bool m_possiblyLiving = false;
    ResearchPanelModel m_model;
    QLabel* m_heading = nullptr;
    QTableView* m_table = nullptr;
    int m_person = 0;
};

} // namespace kinscope
