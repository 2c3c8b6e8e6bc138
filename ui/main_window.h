#pragma once

// frmMain: the program's one main window. It hosts the menus, the tool bar, the grid and the
// status bar, and routes each command to the session that runs it.

#include "shell/session.h"

#include <QMainWindow>

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace kinscope {

class AutoLoginDialog;
class FamilyDetailDialog;
class FindBox;
class GridView;
class OptionsDialog;
class ProgressWindow;
class PropertiesDialog;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The Load steps of start-up; commandLine is the program's argument text (a GEDCOM path,
    // possibly in double quotes), empty when none was given.
    void load(const QString& commandLine);

    void exitCommand();
    void showProperties();
    // The three split-screen commands: 0 none, 1 vertical, 2 horizontal; others do nothing.
    void applySplit(int split);
    void showLoginOptions();
    void showAbout();
    void checkForNewerVersion();
    void setTextSize(int points);
    void toggleToolbar();
    void toggleStatusBar();
    // View > View Family Details, the tool bar's button and a click in the ID # column.
    void showFamilyDetail();

    Session& session() { return m_session; }
    GridView& gridView() { return *m_view; }
    ProgressWindow& progressWindow() { return *m_progress; }
    QString statusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    QMenu* buildFileMenu();
    QMenu* buildEditMenu();
    QMenu* buildViewMenu();
    QMenu* buildSearchMenu();
    QMenu* buildToolsMenu();
    QMenu* buildHelpMenu();
    void buildToolBar();
    void buildStatusBar();
    void connectTagCommands();
    void updateTagCommands();
    void buildOrdinanceCommands();
    void connectSession();
    void connectGrid();
    void connectSearch();
    void showSearchResource();
    void showAddressNotes();
    void showDoubleClickAction();
    void showSearchOptions();
    void rebuildRecentMenu();
    void updateFileCommands();
    void setLoading(bool loading);
    void highlightRow(int row);
    void applyTextSize();
    void restoreGeometry();
    // The browser window that start-up held back, once this window is on screen.
    void releaseBrowserWhenExposed();
    void saveSettings();
    void updateClock();
    void updatePanels();
    QAction* action(const QString& name) const;

    void showFindBox();
    // Find Next and Find Previous open the Find box while there is no text to go on with.
    void findAgain(bool backwards);
    void onRowReleased(int row, int button, int mask, int xTwips, int yTwips);

    Session m_session;

    GridView* m_view = nullptr;
    FindBox* m_findBox = nullptr;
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
    AutoLoginDialog* m_loginOptions = nullptr;
    OptionsDialog* m_optionsDialog = nullptr;
    FamilyDetailDialog* m_familyDetail = nullptr;

    int m_textSize = 11;
    int m_screenSplit = 2;
    bool m_closeAfterLoad = false;
    bool m_exiting = false;
};

} // namespace kinscope
