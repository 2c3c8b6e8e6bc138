#pragma once

// frmMain: the program's one main window. It hosts the menus, the tool bar, the grid and the
// status bar, and routes each command to the logic.

#include "data/gedcom_reader.h"
#include "grid/grid_interaction.h"
#include "grid/individual_grid.h"
#include "shell/file_properties.h"
#include "shell/prompts.h"
#include "shell/recent_files.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace kinscope {

class GridView;
class ProgressWindow;
class PropertiesDialog;
class SettingsStore;

// The platform services the window's commands use; the application gives the real ones, tests
// give fakes.
struct Services
{
    SettingsStore& settings;
    Prompts& prompts;
    FileDialogs& files;
    Desktop& desktop;
};

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The Load steps of start-up; commandLine is the program's argument text (a GEDCOM path,
    // possibly in double quotes), empty when none was given.
    void load(const QString& commandLine);

    // Commands, as the menus and tool bar run them.
    void openCommand();
    // False when the user kept the file open at the question about unsaved updates.
    bool closeCommand();
    void exitCommand();
    void openRecentFile(int index);
    void clearRecentFiles();
    void showProperties();
    void viewRawFile();
    void findCommand();
    void setTextSize(int points);
    void toggleToolbar();
    void toggleStatusBar();

    // Reads a GEDCOM file as the Open command does after choosing it.
    void ReadGedcomFile(const QString& path);
    void SelectGridRow(int row);
    void UpdateStatusLine();

    const GedcomTables& tables() const { return *m_tables; }
    IndividualGrid& grid() { return *m_grid; }
    GridView& gridView() { return *m_view; }
    GridInteraction& interaction() { return m_interaction; }
    const SelectionState& state() const { return m_state; }
    const RecentFiles& recentFiles() const { return m_recent; }
    QString statusText() const;
    bool reading() const { return m_reading; }
    ProgressWindow& progressWindow() { return *m_progress; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ReadHostImpl;

    void buildMenus();
    QMenu* buildFileMenu();
    QMenu* buildViewMenu();
    QMenu* buildSearchMenu();
    QMenu* buildToolsMenu();
    QMenu* buildHelpMenu();
    void buildToolBar();
    void buildStatusBar();
    void connectGrid();
    void rebuildRecentMenu();
    void setFileCommandsEnabled(bool open);
    bool confirmLosingUpdates(const QString& question);
    void setReading(bool reading);
    void ResetGrid();
    void finishLoad(const QString& path, const ReadResult& result);
    void restoreGeometry();
    void saveSettings();
    void updateClock();
    void updatePanels();
    QAction* action(const QString& name) const;

    void onRowEntered(int row);
    void onRowPressed(int row, int button, int mask, int xTwips, int yTwips);
    void onRowReleased(int row, int button, int mask, int xTwips, int yTwips);
    void onHeaderClicked(int col, int xTwips);

    Services m_services;
    std::unique_ptr<GedcomTables> m_tables;
    IndividualGrid* m_grid = nullptr;
    SelectionState m_state;
    GridInteraction m_interaction;
    RecentFiles m_recent;
    std::unique_ptr<ReadHostImpl> m_readHost;

    GridView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_resourceCombo = nullptr;
    QLabel* m_statusPanel = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_timePanel = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
    QActionGroup* m_textSizes = nullptr;
    ProgressWindow* m_progress = nullptr;
    PropertiesDialog* m_propertiesDialog = nullptr;

    int m_textSize = 11;
    int m_screenSplit = 2;
    bool m_reading = false;
    bool m_closeAfterRead = false;
    bool m_exiting = false;
};

} // namespace kinscope
