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

class Session;

class ResearchPanel : public QDockWidget
{
    Q_OBJECT

public:
    // actions are the outcome, note and cite commands, shown on the panel's tool bar.
    ResearchPanel(Session& session, const QList<QAction*>& actions, QWidget* parent = nullptr);

    const ResearchPanelModel& model() const { return m_model; }
    QTableView& table() { return *m_table; }
    // The person the rows are about.
    int person() const { return m_person; }

    // Reads the rows afresh for the highlighted person.
    void refresh();

private:
    void showSelectedResource();
    void onActivated(const QModelIndex& index);
    void onPersonChanged(int person);

    Session& m_session;
    ResearchPanelModel m_model;
    QLabel* m_heading = nullptr;
    QTableView* m_table = nullptr;
    int m_person = 0;
};

} // namespace kinscope
