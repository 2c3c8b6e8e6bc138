#pragma once

// frmMain: the program's one main window. It hosts the menus, the tool bar, the grid and the
// status bar, and routes each command to the session that runs it.

#include "shell/session.h"
#include "shell/split_screen.h"

#include <QMainWindow>
#include <QTimer>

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
class ResearchPanel;
class SiteCheckDialog;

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
    // The three split-screen commands.
    void applySplit(ScreenSplit split);
    // The browser window where the split puts it; returns the main window's place beside it.
    QRect placeBrowserWindow(ScreenSplit split);
    void showLoginOptions();
    // Tools > Check Sites: the report, started for the highlighted person unless a check is
    // under way.
    void showSiteCheck();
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
    ResearchPanel& researchPanel() { return *m_researchPanel; }
    QString statusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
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
    QMenu* buildResearchMenu();
    void buildResearchPanel();
    QAction* buildGuardItem(QMenu* tools);
    void updateResearchCommands();
    void showResearchFilter();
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
    // The marks of how each resource fits the highlighted person, in the menus and combo box.
    void showFitMarks();
    void showDoubleClickAction();
    void showSearchOptions();
    void rebuildRecentMenu();
    void updateFileCommands();
    void setLoading(bool loading);
    void highlightPerson(int person);
    void applyTextSize();
    void restoreGeometry();
    // Puts the window's frame, outer at the given place and size, inside the screen's area that
    // panels leave free: smaller where it would not fit, moved where it would stick out.
    void placeInsideScreen(QRect outer);
    // The browser window that start-up held back, once this window is on screen.
    void releaseBrowserWhenExposed();
    // The Launch item, named for the chosen program and hidden while none is chosen.
    void showGenealogyProgram();
    void saveSettings();
    void updateClock();
    void updatePanels();
    QAction* action(const QString& name) const;

    void showFindBox();
    // Find Next and Find Previous open the Find box while there is no text to go on with.
    void findAgain(bool backwards);
    void onRowReleased(int person, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                       int column);

    Session m_session;

    GridView* m_view = nullptr;
    FindBox* m_findBox = nullptr;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_resourceCombo = nullptr;
    QLabel* m_statusPanel = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_timePanel = nullptr;
    QLabel* m_livingPanel = nullptr;
    ResearchPanel* m_researchPanel = nullptr;
    QActionGroup* m_researchFilters = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
    QActionGroup* m_textSizes = nullptr;
    ProgressWindow* m_progress = nullptr;
    PropertiesDialog* m_propertiesDialog = nullptr;
    AutoLoginDialog* m_loginOptions = nullptr;
    OptionsDialog* m_optionsDialog = nullptr;
    FamilyDetailDialog* m_familyDetail = nullptr;
    SiteCheckDialog* m_siteCheck = nullptr;

    int m_textSize = 11;
    // As the settings keep it: a number that names no split is kept as it is.
    int m_screenSplit = static_cast<int>(ScreenSplit::Horizontal);
    bool m_closeAfterLoad = false;
    QTimer m_browserRelease;
    // Where start-up put the window, until the window manager has framed it: the frame's size
    // is known only then, and the placement is made again with it.
    enum class StartPlacement : std::uint8_t
    {
        Done,
        Restored,
        Split,
    };
    StartPlacement m_startPlacement = StartPlacement::Done;
    bool m_exiting = false;
};

} // namespace kinscope
